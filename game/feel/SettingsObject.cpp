/*
 * Ties one stored setting to a toggle button: Start loads the state, subscribes to the click and
 * draws the sprite, and each click flips, stores, redraws and then notifies the behaviour beside
 * it.
 */
#include "game/feel/SettingsObject.h"

#include "engine/io/PlayerPrefs.h"
#include "game/level/IBootState.h"
#include "game/feel/IButtonBehaviour.h"

namespace game {

void SettingsObject::Start() {
    auto& world = engine::World::Current();
    appInitialize = world.FindObjectOfType<IBootState>(true);
    // Leaving here, before the button is looked up, keeps the click unsubscribed, so no value is
    // stored under an empty key.
    if (SettingsKey(prefs).empty()) {
        engine::LogError(kTypeName, "\"" + gameObject().name + "\" names no known setting; the toggle does nothing");
        return;
    }
    state = IsSettingOn(world.prefs(), prefs);
    DevLog(appInitialize, StateLine(std::string(SettingsKey(prefs)) + " State", state));
    button = GetComponent<engine::Button>();
    image = GetComponent<engine::Image>();
    buttonBehaviour = GetComponent<IButtonBehaviour>();
    if (auto* b = button.Get()) b->onClick.Subscribe(this, &SettingsObject::ButtonClick);
    SetButtonSprite();
}

void SettingsObject::SetButtonSprite() {
    auto* img = image.Get();
    if (!img) return;
    img->sprite = state ? onSprite : offSprite;
    img->SetNativeSize();
}

void SettingsObject::ButtonClick() {
    state = !state;
    auto& stored = engine::World::Current().prefs();
    StoreSetting(stored, prefs, state);
    stored.Save();  // a setting the player chose survives a crash
    SetButtonSprite();
    // Comes after StoreSetting because the manager reads the value back from the preferences.
    if (buttonBehaviour) buttonBehaviour->ButtonClick();
}

}  // namespace game
