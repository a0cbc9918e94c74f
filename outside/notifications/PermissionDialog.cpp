/*
 * Makes the permission panel from its template, fills in the texts and ties both buttons to the
 * caller's callback. Show keeps the panel in dialog_, and a press runs Close and then the callback
 * with true or false. Closing by any other way, by a second Show or by the destructor, removes the
 * panel without reporting an answer.
 */
#include "outside/notifications/PermissionDialog.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"
#include "outside/notifications/NotificationsTag.h"

namespace outside {
bool PermissionDialog::Show(const std::string& appName, OnAnswer onAnswer) {
    // At most one panel is open at a time; an earlier one goes even if the new template then
    // cannot be made.
    Close();
    engine::GameObject* dialog = world_.InstantiateResource(kTemplate);
    if (!dialog) {
        engine::LogError(kNotificationsTag, fmt::format("cannot make its permission dialog from \"{}\"; nothing is shown", kTemplate));
        return false;
    }
    world_.DontDestroyOnLoad(*dialog);  // a scene change must not take the open question with it
    dialog_ = dialog;
    // Title and body are optional: where the object or its Text is missing, the panel is shown
    // with what the template holds.
    if (auto* title = dialog->transform().Find("Window/Title"))
        if (auto* text = title->gameObject().GetComponent<engine::Text>())
            text->text = fmt::format("Allow {} to send you notifications?", appName);
    if (auto* body = dialog->transform().Find("Window/Body"))
        if (auto* text = body->gameObject().GetComponent<engine::Text>())
            text->text = "Notifications may include reminders and news about the game. You can turn them off at any "
                         "time in the system settings.";
    // Makes one action per button. Close runs before onAnswer, so a callback that calls Show again
    // does not have its new panel closed.
    auto answer = [this, onAnswer](bool allowed) {
        return [this, onAnswer, allowed] {
            Close();
            onAnswer(allowed);
        };
    };
    OnClick(*dialog, "Window/AllowButton", answer(true));
    OnClick(*dialog, "Window/DontAllowButton", answer(false));
    return true;
}

void PermissionDialog::Close() {
    if (auto* dialog = dialog_.Get()) world_.Destroy(*dialog);
    dialog_.Reset();
}

void PermissionDialog::OnClick(engine::GameObject& dialog, const char* buttonPath, std::function<void()> action) {
    auto* found = dialog.transform().Find(buttonPath);
    auto* button = found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    // A missing button is logged and skipped; the other one is still wired and Show still returns
    // true.
    if (!button) return engine::LogError(kNotificationsTag, fmt::format("its permission dialog has no button {}", buttonPath));
    // The button goes with its dialog, so the subscription needs no undoing.
    button->onClick.Add(engine::DelegateKey::Named(button), std::move(action));
}

}  // namespace outside
