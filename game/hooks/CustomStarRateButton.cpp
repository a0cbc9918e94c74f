/*
 * Turns a tap on one star into a numbered answer for the panel and switches that star's fill
 * image. The click handler is held only while the component is enabled, and the panel hears
 * nothing but numbers from 1 to 5.
 */
#include "game/hooks/CustomStarRateButton.h"

#include <charconv>

#include "engine/platform/PlatformLog.h"
#include "game/hooks/CustomRateUsPanel.h"

namespace game {

void CustomStarRateButton::OnEnable() {
    Toggle(false);
    if (auto* b = button.Get()) b->onClick.Subscribe(this, &CustomStarRateButton::OnClick);
}

void CustomStarRateButton::OnDisable() {
    if (auto* b = button.Get()) b->onClick.Unsubscribe(this, &CustomStarRateButton::OnClick);
}

int CustomStarRateButton::StarNumber() const {
    const std::string& name = gameObject().name;
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must parse: "3" gives 3, while "3 (1)" leaves text over, "6" is out of range
    // and an empty name is no number, so each of these gives 0.
    if (error != std::errc{} || end != name.data() + name.size() || number < 1 || number > 5) return 0;
    return number;
}

void CustomStarRateButton::OnClick() {
    const int stars = StarNumber();
    if (stars == 0)
        return engine::LogError(kTypeName, "a star's object is named \"" + gameObject().name + "\", not 1 to 5; its tap is ignored");
    if (auto* panel = customRateUsPanel.Get()) panel->OnRateStarClick(stars);
}

void CustomStarRateButton::Toggle(bool lit) {
    if (auto* image = fill.Get()) image->gameObject().SetActive(lit);
}

bool CustomStarRateButton::lit() const {
    const engine::Image* image = fill.Get();
    return image && image->gameObject().activeSelf();
}

}  // namespace game
