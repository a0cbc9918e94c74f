#pragma once
// The localization service over the packaged translation files, started as the app's boot
// starts it, with its data folder in a temp directory and the language the test names.
#include <string>

#include "engine/io/PlayerPrefs.h"
#include "sdk/core/foundation/StartupHooks.h"
#include "sdk/localization/Globra.h"
#include "sdk/localization/LocalizationUtility.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace testsupport {

class ShippedLanguages {
public:
    explicit ShippedLanguages(engine::PlayerPrefs& prefs, const std::string& code = "en") {
        using namespace BrenmoorGames;
        Toolkin::StartupHooks::BeginLaunch();
        Localization::LocalizationUtility::SetFolders(PackagedAssets() / "StreamingAssets", data_.path());
        prefs.SetString("PrefActiveLanguage", code);
        Localization::Globra::InjectDefault();
    }

private:
    TempDir data_;
};

}  // namespace testsupport
