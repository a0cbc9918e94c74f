#pragma once
// Texts of the main service by key: each key's text is an observable value that the view
// updates on language changes, and the listed text elements show it.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Text.h"
#include "sdk/core/foundation/Subject.h"
#include "sdk/localization/LocalizedViewBase.h"

namespace BrenmoorGames::Localization {

class LocalizedView : public LocalizedViewBase {
public:
    static constexpr std::string_view kTypeName = "LocalizedView";
    using Callback = Toolkin::Utilities::Subject<std::string>::Handler;

    /// Key → the text element that shows it.
    std::map<std::string, engine::Ref<engine::Text>> localizedTexts;

    template <class V>
    void Describe(V& v) {
        v.Field("localizedTexts", localizedTexts);
    }

    /// Starts following `key`: `callback` hears its current text at once and each change.
    /// `id` names the subscription for Unsubscribe.
    void Set(const std::string& key, engine::DelegateKey id, Callback callback);
    void Remove(const std::string& key);
    void Subscribe(const std::string& key, engine::DelegateKey id, Callback callback);
    void Unsubscribe(const std::string& key, engine::DelegateKey id);

    /// The key's current text, or null when the view does not follow it.
    const std::string* Text(const std::string& key) const;

protected:
    void Initialize() override;
    void OnLanguageChange() override;
    void OnFontChange(const Font& font) override;
    ILocalizeHelper* Localizer() override;

private:
    std::map<std::string, std::unique_ptr<Toolkin::Utilities::Subject<std::string>>> texts_;
};

}  // namespace BrenmoorGames::Localization
