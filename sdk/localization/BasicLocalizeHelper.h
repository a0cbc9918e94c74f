#pragma once
#include "sdk/localization/BaseDataStore.h"
#include "sdk/localization/BaseLocalizeHelper.h"

namespace BrenmoorGames::Localization {

/// Translations from a data store, falling back to the default language's text.
class BasicLocalizeHelper final : public BaseLocalizeHelper {
public:
    /// `dataStore` must outlive the helper.
    explicit BasicLocalizeHelper(const BaseDataStore& dataStore) : dataStore_(dataStore) {}

    bool TryGet(std::string_view key, std::string& value) const override;

protected:
    void LoadData(const std::string&) override { ClearBusy(); }

private:
    const BaseDataStore& dataStore_;
};

}  // namespace BrenmoorGames::Localization
