#pragma once
#include "sdk/localization/ILocalizeHelper.h"

namespace BrenmoorGames::Localization {

/// The main source of translations, which announces language changes once loaded.
class ILocalizeService : public virtual ILocalizeHelper {
public:
    /// Raises Globra::OnLanguageChange once the active language's texts are loaded.
    virtual void InvokeLanguageChangeWhenReady() = 0;
};

}  // namespace BrenmoorGames::Localization
