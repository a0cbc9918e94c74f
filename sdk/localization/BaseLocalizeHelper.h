#pragma once
// What every helper shares: its active language (stored as "PrefActiveLanguage"), the busy
// mark of a load under way, and the fall-back to the default language for languages that
// are not offered. A helper registers with Globra for its whole life.
#include <string>

#include "sdk/localization/ILocalizeHelper.h"

namespace BrenmoorGames::Utilities {
class ILog;
}

namespace BrenmoorGames::Localization {

class BaseLocalizeHelper : public virtual ILocalizeHelper {
public:
    static constexpr const char* kActiveLanguagePref = "PrefActiveLanguage";

    BaseLocalizeHelper();
    ~BaseLocalizeHelper() override;
    BaseLocalizeHelper(const BaseLocalizeHelper&) = delete;
    BaseLocalizeHelper& operator=(const BaseLocalizeHelper&) = delete;

    const std::string& ActiveLanguage() const override { return activeLanguage_; }
    bool IsBusy() const { return busy_; }
    std::string Get(std::string_view key, std::string_view fallback) const override;
    void InitializeDefault() override;

    /// Loads `newLanguage`, or the default language when it is not offered; a change asked
    /// for while a load is under way is dropped. Main thread.
    virtual void Change(const std::string& newLanguage);

protected:
    /// Loads the texts of `targetLanguageCode`, then calls ClearBusy.
    virtual void LoadData(const std::string& targetLanguageCode) = 0;
    virtual void ClearBusy() { busy_ = false; }
    static Utilities::ILog& Logger();

private:
    void SetActiveLanguage(const std::string& code);

    std::string activeLanguage_;
    bool busy_ = false;
};

}  // namespace BrenmoorGames::Localization
