/*
 * Drives the testers' corner: Start decides from the boot state whether it shows, Update polls F12
 * and the toggle's hold, and the two buttons flip the debug group or jump to a level. A long hold
 * and a click share the toggle button, so TrackHold sets holdUsed_ and DevButtonToggle uses it to
 * ignore the click that ends such a hold. Update also compares the panel's state with countedOpen_
 * to keep the shared pop-up counter balanced.
 */
#include "game/ui/DebugManager.h"

#include <charconv>
#include <cstdint>

#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "sdk/core/debugpanel/DebugPanel.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (auto* go = object.Get()) go->SetActive(visible);
}
}  // namespace

void DebugManager::Start() {
    const auto* boot = engine::World::Current().FindObjectOfType<IBootState>(true);
    ShowTesterCorner(boot && boot->IsTester());
    if (auto* toggle = testerToggleButton.Get())
        if (auto* button = toggle->GetComponent<engine::Button>())
            button->onClick.Subscribe(this, &DebugManager::DevButtonToggle);
    if (auto* confirm = levelSelectButton.Get()) confirm->onClick.Subscribe(this, &DebugManager::DebugLevelSelectorButton);
}

void DebugManager::Update() {
    auto& panel = BrenmoorGames::Toolkin::DebugPanel::Instance();
    if (tester_) {
        if (engine::World::Current().input.GetKeyDown(engine::Key::F12)) panel.ToggleOpen();
        TrackHold();
    }
    // Outside the tester check, so a panel that is open while tester_ is false is counted too.
    CountPanelAsPopUp();
}

void DebugManager::TrackHold() {
    auto* toggle = testerToggleButton.Get();
    auto* button = toggle ? toggle->GetComponent<engine::Button>() : nullptr;
    const double now = engine::World::Current().clock.unscaledTime();
    // The click of a release has to arrive before this reset, or DevButtonToggle no longer sees
    // holdUsed_ and flips the group.
    if (!button || !button->pressed()) {
        holdStart_ = -1;
        holdUsed_ = false;  // a release outside the button clicks nothing, so nothing is left to swallow
        return;
    }
    if (holdStart_ < 0) holdStart_ = now;
    // Acts once per hold: a press at 10.0 s toggles the panel on the first update from 11.0 s on,
    // and holdUsed_ then blocks a second toggle while the button stays down.
    if (!holdUsed_ && now - holdStart_ >= kPanelHoldSeconds) {
        BrenmoorGames::Toolkin::DebugPanel::Instance().ToggleOpen();
        holdUsed_ = true;
    }
}

void DebugManager::CountPanelAsPopUp() {
    const bool open = BrenmoorGames::Toolkin::DebugPanel::Instance().IsOpen();
    // Without a GameManager countedOpen_ keeps its old value, so the change is still counted on a
    // later frame once there is one.
    if (open == countedOpen_ || !GameManager::HasInstance()) return;
    GameManager::Instance().isPopUpOpen += open ? 1 : -1;
    countedOpen_ = open;
}

void DebugManager::OnDestroy() {
    // Takes back this object's own share, since no later Update would lower the counter.
    if (countedOpen_ && GameManager::HasInstance()) --GameManager::Instance().isPopUpOpen;
    countedOpen_ = false;
    if (auto* toggle = testerToggleButton.Get())
        if (auto* button = toggle->GetComponent<engine::Button>())
            button->onClick.Unsubscribe(this, &DebugManager::DevButtonToggle);
    if (auto* confirm = levelSelectButton.Get())
        confirm->onClick.Unsubscribe(this, &DebugManager::DebugLevelSelectorButton);
}

void DebugManager::ShowTesterCorner(bool tester) {
    tester_ = tester;
    isDebug = tester;
    Show(testerToggleButton, isDebug);
    Show(testerObjectGroup, isDebug);
}

void DebugManager::DevButtonToggle() {
    if (holdUsed_) {  // the release of a hold that opened or closed the panel
        holdUsed_ = false;
        return;
    }
    isDebug = !isDebug;
    Show(testerObjectGroup, isDebug);
}

std::optional<int> DebugManager::ParseLevelNumber(std::string_view text) {
    // The 16-bit type sets the upper limit: "32767" parses, "32768" is out of range. "12a" fails
    // because parsing stops before the end, and "-1" parses but is refused as negative.
    int16_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

void DebugManager::DebugLevelSelectorButton() {
    auto* field = levelSelect.Get();
    if (!field) return;
    auto number = ParseLevelNumber(field->text);
    if (!number) return;
    GameManager::Instance().DebugLevelSelectorButtonClicked(*number);
    field->text.clear();
}

}  // namespace game
