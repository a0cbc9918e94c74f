#pragma once
#include "sdk/localization/BaseLocalizeHelper.h"
#include "sdk/localization/ILocalizeService.h"
#include "sdk/localization/TranslationFile.h"

namespace BrenmoorGames::Localization {

/// Translations from the language files: each shipped file is copied into the persistent
/// folder once per stamp and read from there.
class DefaultLocalizeService final : public BaseLocalizeHelper, public ILocalizeService {
public:
    bool TryGet(std::string_view key, std::string& value) const override;
    void InvokeLanguageChangeWhenReady() override;

    const TranslationMap& Translations() const { return translations_; }

protected:
    void LoadData(const std::string& targetLanguageCode) override;
    void ClearBusy() override;

private:
    /// Copies the shipped file over the persistent one; false (logged) when that failed.
    bool Import(const std::string& code);

    TranslationMap translations_;
    bool announcePending_ = false;
};

}  // namespace BrenmoorGames::Localization
