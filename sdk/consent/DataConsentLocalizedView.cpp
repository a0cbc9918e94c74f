/*
 * Fills the consent prompt with localized text and builds its paragraph from a format string and
 * two links. A language change looks up every string again, caches the paragraph's parts and
 * rebuilds it from them. The configuration chooses between the short native wording and the longer
 * one with company name and age. The helper must be created by Initialize before lookups can find
 * anything.
 */
#include "sdk/consent/DataConsentLocalizedView.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"
#include "sdk/consent/ConsentPromptViewBase.h"
#include "sdk/consent/DataUsageConsentManager.h"

namespace BrenmoorGames::ConsentModule {

std::string DataConsentLocalizedView::Highlight(const std::string& id, const std::string& visibleText) {
    return fmt::format(fmt::runtime(highlightFormat), id, visibleText);
}

void DataConsentLocalizedView::Awake() {
    if (!ThanksForDownloadingText.Get()) engine::LogWarning(kTypeName, "ThanksForDownloadingText is null, is there a missing reference?");
    if (!ConfirmAndPlayText.Get()) engine::LogWarning(kTypeName, "ConfirmAndPlayText is null, is there a missing reference?");
    // Only reported: the code below checks each reference again and skips a missing one.
    if (!DataConsentCheckText.Get()) engine::LogError(kTypeName, "DataConsentCheckText cannot be null.");
}

void DataConsentLocalizedView::Initialize() {
    helper_ = std::make_unique<Localization::BasicLocalizeHelper>(dataStore);
    helper_->InitializeDefault();
}

std::string DataConsentLocalizedView::Lookup(const char* key) const {
    std::string value;
    if (helper_) helper_->TryGet(key, value);
    return value;
}

void DataConsentLocalizedView::SetConfirmText(const char* key) {
    if (auto* text = ConfirmAndPlayText.Get()) text->text = Lookup(key);
}

void DataConsentLocalizedView::OnLanguageChange() {
    if (auto* text = ThanksForDownloadingText.Get()) text->text = Lookup(Keys::ThanksForDownloading);
    const DataUsageConsentConfig* config = DataUsageConsentManager::Config();
    // The button's wording follows the paragraph's: OK with native texts, ConfirmAndPlay otherwise
    // and also while there is no configuration.
    SetConfirmText(config && config->UseNativeTexts ? Keys::OK : Keys::ConfirmAndPlay);
    dataConsentCheckMainText = Lookup(Keys::DataConsentCheck);
    dataConsentCheckPpPart = Lookup(Keys::DataConsentCheckPP);
    dataConsentCheckTosPart = Lookup(Keys::DataConsentCheckToS);
    dataConsentParagraph = Lookup(Keys::DataConsentParagraph);
    nativeConsentParagraph_ = Lookup(Keys::NativeConsentParagraph);
    SetConsentCheckText();
}

void DataConsentLocalizedView::SetConsentCheckText() {
    // If one of these four is empty, nothing is rebuilt and the text already on screen stays.
    if (dataConsentCheckMainText.empty() || dataConsentCheckPpPart.empty() || dataConsentCheckTosPart.empty() ||
        dataConsentParagraph.empty())
        return;
    const std::string privacy = Highlight(kPrivacyLinkId, dataConsentCheckPpPart);
    const std::string terms = Highlight(kTermsLinkId, dataConsentCheckTosPart);
    const DataUsageConsentConfig* config = DataUsageConsentManager::Config();
    // Stands in while the manager has no configuration; its defaults choose the native wording.
    const DataUsageConsentConfig fallback;
    const DataUsageConsentConfig& settings = config ? *config : fallback;
    engine::Text* paragraph = DataConsentCheckText.Get();
    // The format strings come from localization data, so a bad placeholder shows up only at run
    // time, as an exception. Formatting comes before the assignment, so the old paragraph then
    // stays.
    try {
        if (settings.UseNativeTexts) {
            dataConsentParagraphNew =
                fmt::format(fmt::runtime(nativeConsentParagraph_), ConsentPromptViewBase::kProductName, privacy, terms);
            if (paragraph) paragraph->text = dataConsentParagraphNew;
            SetConfirmText(Keys::OK);
        } else {
            // Both texts are joined before formatting and share one argument list: {0} privacy
            // link, {1} terms link, {2} company, {3} age, which is 16 by default. The native
            // format above numbers the links {1} and {2} instead, so a placeholder cannot be moved
            // between the two.
            const std::string format = dataConsentParagraph + "\n\n" + dataConsentCheckMainText;
            const std::string shown =
                fmt::format(fmt::runtime(format), privacy, terms, settings.CompanyName, settings.AgeRestriction);
            if (paragraph) paragraph->text = shown;
            SetConfirmText(Keys::ConfirmAndPlay);
        }
    } catch (const fmt::format_error& error) {
        engine::LogError(kTypeName, "Format error in: " + dataConsentCheckMainText + "\n" + error.what());
    }
}

void DataConsentLocalizedView::OnFontChange(const Localization::Font& font) {
    for (auto* text : {ThanksForDownloadingText.Get(), ConfirmAndPlayText.Get(), DataConsentCheckText.Get()})
        if (text) text->font = font.file;
}

}  // namespace BrenmoorGames::ConsentModule
