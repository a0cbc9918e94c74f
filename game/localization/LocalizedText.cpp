/*
 * Writes a translated text and its font into the Text beside it, on enabling, on a language change
 * and when the key is replaced. The language subscription lasts from OnEnable to OnDisable.
 */
#include "game/localization/LocalizedText.h"

#include "engine/render/Text.h"
#include "game/localization/TextLocalization.h"
#include "sdk/localization/Globra.h"

namespace game {
using BrenmoorGames::Localization::Globra;

void LocalizedText::OnEnable() {
    Globra::OnLanguageChange.Subscribe(this, &LocalizedText::OnLanguageChange);
    Refresh();
}

void LocalizedText::OnDisable() { Globra::OnLanguageChange.Unsubscribe(this, &LocalizedText::OnLanguageChange); }

void LocalizedText::OnDestroy() { OnDisable(); }

void LocalizedText::Set(std::string newKey, std::vector<std::string> newArguments) {
    key = std::move(newKey);
    arguments = std::move(newArguments);
    // A disabled component just stores the values, since OnEnable refreshes anyway.
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    auto* text = gameObject().GetComponent<engine::Text>();
    // An empty key leaves the Text's own content and font as they were.
    if (!text || key.empty()) return;
    text->text = TextLocalization::Translate(key, arguments);
    text->font = TextLocalization::CurrentFont();
}

void LocalizedText::OnLanguageChange(std::string /*languageCode*/) { Refresh(); }

}  // namespace game
