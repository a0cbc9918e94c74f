/*
 * Chooses the popup's buttons from the config each time it is enabled and turns their clicks into
 * a store visit or a skip. A skip goes from OnSkipVersionButton to CloseRoutine, which raises the
 * static Closed event, waits and then destroys the popup. Gatlor listens to that event in soft
 * mode, so the boot can go on while the popup is still closing.
 */
#include "sdk/forceupdate/UpdateRequiredPopup.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/forceupdate/Gatlor.h"

namespace BrenmoorGames::GatlorModule {
namespace {
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject().SetActive(shown);
}
}  // namespace

void UpdateRequiredPopup::Validate() {
    // These checks only log; the other methods test their references again, so a template lacking
    // one button still works with the rest.
    if (!animator.Get()) engine::LogError(kTypeName, "Animator component is missing.");
    if (!updateButton.Get()) engine::LogError(kTypeName, "updateButton is null.");
    if (!skipVersionButton.Get()) engine::LogError(kTypeName, "skipVersionButton is null.");
    if (!updateSoftButton.Get()) engine::LogError(kTypeName, "updateSoftButton is null.");
    if (const GatlorConfig* config = Gatlor::Config(); config && config->playStoreLink.empty())
        engine::LogError(kTypeName, "playStoreLink is empty.");
}

void UpdateRequiredPopup::OnEnable() {
    const GatlorConfig* config = Gatlor::Config();
    // Without a config the popup is soft, so the player can still skip it.
    forceUpdate_ = config && config->forceUpdate;
    Show(updateButton, forceUpdate_);
    Show(updateSoftButton, !forceUpdate_);
    Show(skipVersionButton, !forceUpdate_);
    if (auto* b = updateButton.Get()) b->onClick.Subscribe(this, &UpdateRequiredPopup::OnUpdateClick);
    if (auto* b = updateSoftButton.Get()) b->onClick.Subscribe(this, &UpdateRequiredPopup::OnUpdateClick);
    if (auto* b = skipVersionButton.Get()) b->onClick.Subscribe(this, &UpdateRequiredPopup::OnSkipVersionButton);
}

// Undoes the subscriptions of OnEnable, so enabling the popup again does not stack a second
// handler on a button.
void UpdateRequiredPopup::OnDisable() {
    if (auto* b = updateButton.Get()) b->onClick.Unsubscribe(this, &UpdateRequiredPopup::OnUpdateClick);
    if (auto* b = updateSoftButton.Get()) b->onClick.Unsubscribe(this, &UpdateRequiredPopup::OnUpdateClick);
    if (auto* b = skipVersionButton.Get()) b->onClick.Unsubscribe(this, &UpdateRequiredPopup::OnSkipVersionButton);
}

void UpdateRequiredPopup::OnUpdateClick() {
    const GatlorConfig* config = Gatlor::Config();
    if (!config || config->playStoreLink.empty()) return Gatlor::Instance().Logger().Error("playStoreLink is empty.");
    engine::Application::Get().OpenURL(config->playStoreLink);
}

void UpdateRequiredPopup::OnSkipVersionButton() {
    // A second tap during the closing animation would raise Closed twice.
    if (closing_) return;
    closing_ = true;
    // A missing animator costs only the animation; the routine below still closes the popup.
    if (auto* anim = animator.Get()) anim->SetTrigger(close);
    StartRoutine(CloseRoutine());
}

engine::Routine UpdateRequiredPopup::CloseRoutine() {
    RaiseCloseEvent();
    co_await engine::WaitForSeconds{kCloseDelay};
    engine::World::Current().Destroy(gameObject());
}

void UpdateRequiredPopup::RaiseCloseEvent() { Closed.Invoke(); }

}  // namespace BrenmoorGames::GatlorModule
