/*
 * Declares a view that keeps two sets of state: references to the text components it writes to,
 * and cached strings it builds the paragraph from. Initialize creates the lookup helper over the
 * view's own data store, and OnLanguageChange then refills the cache and the components. The cache
 * lets the paragraph be rebuilt without new lookups.
 */
#pragma once
// The consent prompt's texts in the active language, from a data store of its own: the
// thanks line, the confirm button and the paragraph with its privacy and terms links.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Text.h"
#include "sdk/localization/BaseDataStore.h"
#include "sdk/localization/BasicLocalizeHelper.h"
#include "sdk/localization/LocalizedViewBase.h"

namespace BrenmoorGames::ConsentModule {

class DataConsentLocalizedView final : public Localization::LocalizedViewBase {
public:
    static constexpr const char* kTypeName = "DataConsentLocalizedView";
    /// {0} the link identifier, {1} the visible text.
    static constexpr const char* highlightFormat = "<link=\"{0}\"><color=#00C000><b>{1}</b></color></link>";
    static constexpr const char* kPrivacyLinkId = "privacy";
    static constexpr const char* kTermsLinkId = "terms";

    // The entry names looked up in dataStore; renaming one here without renaming it in the data
    // leaves that text empty.
    struct Keys {
        static constexpr const char* ThanksForDownloading = "ThanksForDownloading";
        static constexpr const char* NativeConsentParagraph = "NativeConsentParagraph";
        static constexpr const char* DataConsentParagraph = "DataConsentParagraph";
        static constexpr const char* DataConsentCheck = "DataConsentCheck";
        static constexpr const char* DataConsentCheckPP = "DataConsentCheckPP";
        static constexpr const char* DataConsentCheckToS = "DataConsentCheckToS";
        static constexpr const char* ConfirmAndPlay = "ConfirmAndPlay";
        static constexpr const char* OK = "OK";
    };

    Localization::BaseDataStore dataStore;
    engine::Ref<engine::Text> ThanksForDownloadingText;
    engine::Ref<engine::Text> DataConsentCheckText;
    engine::Ref<engine::Text> ConfirmAndPlayText;

    template <class V>
    void Describe(V& v) {
        // The store's inner Data is described directly under the name "dataStore", without a level
        // for the wrapper.
        v.Field("dataStore", dataStore.Data);
        v.Field("ThanksForDownloadingText", ThanksForDownloadingText);
        v.Field("DataConsentCheckText", DataConsentCheckText);
        v.Field("ConfirmAndPlayText", ConfirmAndPlayText);
    }

    void Awake() override;
    /// Rebuilds the paragraph from the cached texts.
    void SetConsentCheckText();
    /// A link in `highlightFormat`.
    static std::string Highlight(const std::string& id, const std::string& visibleText);

protected:
    void Initialize() override;
    void OnLanguageChange() override;
    void OnFontChange(const Localization::Font& font) override;
    // Null until Initialize has created the helper; the view keeps ownership.
    Localization::ILocalizeHelper* Localizer() override { return helper_.get(); }

private:
    // Gives an empty string before Initialize, and SetConsentCheckText takes emptiness as the sign
    // that a text is not there yet.
    std::string Lookup(const char* key) const;
    void SetConfirmText(const char* key);

    std::unique_ptr<Localization::BasicLocalizeHelper> helper_;
    std::string dataConsentCheckMainText;
    std::string dataConsentParagraph;
    // Written in the native branch only; the other branch formats into a local string.
    std::string dataConsentParagraphNew;
    std::string nativeConsentParagraph_;
    // These two defaults last only until the first OnLanguageChange, which overwrites them with
    // the lookup result even if that is empty.
    std::string dataConsentCheckPpPart = "Privacy Policy";
    std::string dataConsentCheckTosPart = "Terms of Service";
};

}  // namespace BrenmoorGames::ConsentModule
