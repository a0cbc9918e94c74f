/*
 * Drives the tester corner: whether it shows, and a level number typed there that jumps to that
 * level. Start takes the tester flag from IBootState and subscribes the two buttons; a press on
 * the confirm button parses the field and hands the number to GameManager.
 */
#include "game/DebugManager.h"

#include <charconv>
#include <cstdint>

#include "game/GameManager.h"
#include "game/IBootState.h"

namespace game {
namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (auto* go = object.Get()) go->SetActive(visible);
}
}  // namespace

void DebugManager::Start() {
    const auto* boot = engine::World::Current().FindObjectOfType<IBootState>(true);
    // Without an IBootState in the scenes the player counts as no tester and the corner stays
    // hidden.
    ShowTesterCorner(boot && boot->IsTester());
    if (auto* toggle = testerToggleButton.Get())
        if (auto* button = toggle->GetComponent<engine::Button>())
            button->onClick.Subscribe(this, &DebugManager::DevButtonToggle);
    if (auto* confirm = levelSelectButton.Get()) confirm->onClick.Subscribe(this, &DebugManager::DebugLevelSelectorButton);
}

void DebugManager::OnDestroy() {
    if (auto* toggle = testerToggleButton.Get())
        if (auto* button = toggle->GetComponent<engine::Button>())
            button->onClick.Unsubscribe(this, &DebugManager::DevButtonToggle);
    if (auto* confirm = levelSelectButton.Get())
        confirm->onClick.Unsubscribe(this, &DebugManager::DebugLevelSelectorButton);
}

void DebugManager::ShowTesterCorner(bool tester) {
    isDebug = tester;
    Show(testerToggleButton, isDebug);
    Show(testerObjectGroup, isDebug);
}

// Flips only the object group; the toggle button itself stays visible, so the group can be opened
// again.
void DebugManager::DevButtonToggle() {
    isDebug = !isDebug;
    Show(testerObjectGroup, isDebug);
}

// Accepts whole text from 0 to 32767: "12" gives 12, while "", "12a", "-3" and "32768" give
// nullopt.
std::optional<int> DebugManager::ParseLevelNumber(std::string_view text) {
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
    // Reached only after an accepted number; rejected text stays in the field.
    field->text.clear();
}

}  // namespace game
