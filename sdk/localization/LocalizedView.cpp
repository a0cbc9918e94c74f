/*
 * Holds one observable text per key and pushes new values to its subscribers. Initialize follows
 * each key in localizedTexts with a callback that writes to its text element, and other code can
 * follow further keys through Set. On a language change each followed key is looked up again in
 * the main service, and its subject passes the text on.
 */
#include "sdk/localization/LocalizedView.h"

#include "sdk/core/logging/LogManager.h"
#include "sdk/localization/Globra.h"

namespace BrenmoorGames::Localization {
namespace {
Utilities::ILog& Log() { return Utilities::LogManager::GetLogger(Globra::kTag); }
}  // namespace

ILocalizeHelper* LocalizedView::Localizer() { return Globra::MainService(); }

void LocalizedView::Initialize() {
    for (auto& [key, text] : localizedTexts) {
        // The callback keeps this pointer, which is stable because map nodes do not move; the
        // entry must not be erased while the key is followed.
        engine::Ref<engine::Text>* element = &text;
        Set(key, engine::DelegateKey::Named(element), [element](bool, std::string value) {
            if (auto* t = element->Get()) t->text = std::move(value);
        });
    }
}

void LocalizedView::Set(const std::string& key, engine::DelegateKey id, Callback callback) {
    // A key already followed keeps its subject, and the new callback is not added; Subscribe adds
    // further listeners.
    if (texts_.count(key)) return Log().Warn(key + " already exists.");
    ILocalizeHelper* helper = Localizer();
    // Without a service the text starts empty and is filled by a later language change.
    auto subject = std::make_unique<Toolkin::Utilities::Subject<std::string>>(helper ? helper->Get(key, "") : "");
    subject->Subscribe(id, std::move(callback));
    texts_.emplace(key, std::move(subject));
}

// Drops the subject together with all its subscriptions, and ends the life of pointers from
// Text().
void LocalizedView::Remove(const std::string& key) {
    if (!texts_.erase(key)) Log().Warn(key + " does not exist.");
}

void LocalizedView::Subscribe(const std::string& key, engine::DelegateKey id, Callback callback) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return Log().Error(key + " does not exist.");
    it->second->Subscribe(id, std::move(callback));
}

void LocalizedView::Unsubscribe(const std::string& key, engine::DelegateKey id) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return Log().Error(key + " does not exist.");
    it->second->Unsubscribe(id);
}

const std::string* LocalizedView::Text(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second->Value();
}

void LocalizedView::OnLanguageChange() {
    ILocalizeHelper* helper = Localizer();
    if (!helper) return;
    for (auto& [key, subject] : texts_) {
        std::string text;
        // A key without a text in the new language keeps the text it had.
        if (helper->TryGet(key, text)) subject->SetValue(std::move(text));
    }
}

// Reaches the elements in localizedTexts; keys followed through Set alone have no element here.
void LocalizedView::OnFontChange(const Font& font) {
    for (auto& [key, text] : localizedTexts)
        if (auto* t = text.Get()) t->font = font.file;
}

}  // namespace BrenmoorGames::Localization
