/*
 * Shows a star panel and tells the caller once it is closed by a button. Star presses go to
 * Choose, which records the count and redraws, while the other two buttons go to Finish, which
 * closes the panel and runs the stored callback. The open panel, the callback and the star count
 * are the shared state, and Close resets the panel and the count but leaves the callback alone.
 */
#include "outside/review/ReviewSheet.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"

namespace outside {
namespace {
constexpr const char* kTag = "Outside-Review";

// Null both when the path is missing and when the object there has no Button.
engine::Button* ButtonAt(engine::GameObject& sheet, const std::string& path) {
    auto* found = sheet.transform().Find(path);
    return found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
}
}  // namespace

bool ReviewSheet::Show(OnClosed onClosed) {
    Close();
    engine::GameObject* sheet = world_.InstantiateResource(kTemplate);
    if (!sheet) {
        engine::LogError(kTag, fmt::format("cannot make its review sheet from \"{}\"; nothing is shown", kTemplate));
        return false;
    }
    world_.DontDestroyOnLoad(*sheet);
    sheet_ = sheet;
    onClosed_ = std::move(onClosed);
    // Must follow the assignment of sheet_, through which Choose finds the panel. It clears the
    // template's fills and disables submit.
    Choose(0);
    auto wire = [&](const std::string& path, std::function<void()> action) {
        engine::Button* button = ButtonAt(*sheet, path);
        if (!button) return engine::LogError(kTag, "its review sheet has no button " + path);
        // The button goes with the sheet, so the subscription needs no undoing.
        button->onClick.Add(engine::DelegateKey::Named(button), std::move(action));
    };
    for (int star = 1; star <= kStars; ++star) wire(fmt::format("Sheet/Stars/Star{}", star), [this, star] { Choose(star); });
    wire("Sheet/SubmitButton", [this] { Finish(); });
    wire("Sheet/NotNowButton", [this] { Finish(); });
    return true;
}

void ReviewSheet::Choose(int stars) {
    stars_ = stars;
    engine::GameObject* sheet = sheet_.Get();
    if (!sheet) return;
    // Fills up to the chosen star are on and the rest off: with 3, stars 1 to 3 are filled, 4 and
    // 5 are not.
    for (int star = 1; star <= kStars; ++star)
        if (auto* fill = sheet->transform().Find(fmt::format("Sheet/Stars/Star{}/Fill", star)))
            fill->gameObject().SetActive(star <= stars);
    if (engine::Button* submit = ButtonAt(*sheet, "Sheet/SubmitButton")) submit->interactable = stars > 0;
}

void ReviewSheet::Finish() {
    // Logged before Close, which sets the count back to 0.
    engine::LogInfo(kTag, stars_ > 0 ? fmt::format("the player submitted {} stars", stars_) : "the player closed the sheet");
    // The callback is taken out first and run last, so it can call Show again without its new
    // callback or panel being cleared.
    auto onClosed = std::exchange(onClosed_, nullptr);
    Close();
    if (onClosed) onClosed();
}

void ReviewSheet::Close() {
    if (auto* sheet = sheet_.Get()) world_.Destroy(*sheet);
    sheet_.Reset();
    stars_ = 0;
}

}  // namespace outside
