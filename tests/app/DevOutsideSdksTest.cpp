#include "app/DevOutsideSdks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "engine/io/PlayerPrefs.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

TEST(DevOutsideSdksTest, EveryPackagedProfileLoadsAndEverySdkIsHandedOn) {
    auto prefs = engine::PlayerPrefs::InMemory();
    const outside::OutsideProfiles profiles(engine::Resources(testsupport::PackagedAssets()), {}, outside::OutsideSeed(3));
    app::DevOutsideSdks substitutes(prefs, profiles);
    const app::OutsideSdks sdks = substitutes.sdks();
    const void* all[] = {sdks.firebaseApp, sdks.crashReporting, sdks.firebaseRemoteConfig, sdks.firebaseAnalytics,
                         sdks.firebaseMessaging, sdks.admost, sdks.admostRemoteConfig, sdks.admostAttribution,
                         sdks.mediation, sdks.advertisingIds, sdks.facebook, sdks.engineServices};
    for (const void* sdk : all) EXPECT_NE(sdk, nullptr);
}

TEST(DevOutsideSdksTest, TheProgramRefusesABadOverlayNamingTheFileAndFieldAndPlaysWithAGoodOne) {
    testsupport::TempDir dir;
    const auto bad = dir.path() / "bad.json", good = dir.path() / "good.json";
    std::ofstream(bad) << R"({"Max": {"countryCode": 90}})";
    std::ofstream(good) << R"({"Firebase": {"app": {"dependencyStatus": "UnavailableDisabled"}}})";
    const std::string data = (dir.path() / "data").string();

    std::ostringstream out, err;
    EXPECT_EQ(app::RunProgram({"--headless", "--frames", "2", "--data-dir", data, "--outside", bad.string()}, out, err), 2);
    EXPECT_NE(err.str().find("Config/Outside/Max.json with " + bad.string()), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("countryCode: expected a string"), std::string::npos) << err.str();

    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunProgram({"--headless", "--frames", "2", "--data-dir", data, "--outside", good.string(), "--seed",
                               "11"},
                              out2, err2),
              0)
        << err2.str();
}

}  // namespace
