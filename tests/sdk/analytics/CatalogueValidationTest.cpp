/*
 * Checks the validator for the analytics event catalogue in two ways. A table of small catalogues
 * fixes the severity and the exact text of each finding, and the catalogue packaged with the app
 * then has to pass the same validator without any finding. The packaged tokens are also held to
 * the name and length limits of the services that receive them, which the validator's own result
 * does not show.
 */
#include "sdk/analytics/CatalogueValidation.h"

#include <cstdlib>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HeadlessWorld.h"

using namespace BrenmoorGames::TallioModule;
using Level = CatalogueValidation::Level;

namespace {

TEST(CatalogueValidationTest, EachFindingHasItsLineAndLevel) {
    struct Case {
        const char* events;
        Level level;
        std::string message;
    };
    // A result carries the most severe level found and the lines of its findings, each starting
    // with a newline. In the last case item a has a space error and an empty Adjust token and item
    // b has only the latter, so the level is Error while all three lines are kept. An item with
    // both tokens empty gets one combined line instead of two, and a missing field counts as
    // empty.
    const Case cases[] = {
        {R"({"a": {"token": "a", "_adjustToken": "abc123"}})", Level::None, ""},
        {R"({"": {"token": "a", "_adjustToken": "abc123"}})", Level::Error, "\n[ERROR] There is an item with an empty key"},
        {R"({" a": {"token": "a", "_adjustToken": "abc123"}})", Level::Error,
         "\n[ERROR] The item \" a\" ends or starts with a space."},
        {R"({"a": null})", Level::Error, "\n[ERROR] The item \"a\" has null value."},
        {R"({"a": {"token": "a ", "_adjustToken": "abc123"}})", Level::Error,
         "\n[ERROR] The token of item \"a\" ends or starts with a space character."},
        {R"({"a": {}})", Level::Warning, "\n[WARNING] The adjust token and token of item \"a\" is empty."},
        {R"({"a": {"token": "a"}})", Level::Warning, "\n[WARNING] The adjust token of item \"a\" is empty."},
        {R"({"a": {"token": "a", "_adjustToken": " abc12"}})", Level::Error,
         "\n[ERROR] The adjust token of item \"a\" ends or starts with a space character."},
        {R"({"a": {"_adjustToken": "abc123"}})", Level::Warning, "\n[WARNING] The token of item \"a\" is empty."},
        {R"({"a": {"token": "a", "_adjustToken": "", "_overrideAdjustTokenForIOS": true, "_adjustTokenIOS": "ios001"}})",
         Level::Warning,
         "\n[WARNING] The adjust token of item \"a\" is empty."
         "\n[WARNING] Override token for IOS is selected yet Adjust Android Token of item \"a\" is empty."},
        {R"({"a": {"token": "a", "_adjustToken": "abc123", "_overrideAdjustTokenForIOS": true}})", Level::Warning,
         "\n[WARNING] Override token for IOS is selected yet Adjust IOS Token of item \"a\" is empty."},
        {R"({"a": {"token": " a"}, "b": {"token": "b"}})", Level::Error,
         "\n[ERROR] The token of item \"a\" ends or starts with a space character."
         "\n[WARNING] The adjust token of item \"a\" is empty."
         "\n[WARNING] The adjust token of item \"b\" is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.events);
        // Of takes the object of events, not the whole catalogue file. The parsed object iterates
        // in key order, so the findings for a come before those for b.
        const CatalogueValidation result = CatalogueValidation::Of(nlohmann::json::parse(c.events));
        EXPECT_EQ(result.level, c.level);
        // The whole text is compared, so the order of the findings and their line breaks are fixed
        // too.
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(CatalogueValidationTest, ThePackagedCatalogueIsCleanAndItsTokensAreWhatTheServicesAccept) {
    std::ifstream file(testsupport::PackagedAssets() / "Config/TallioConfig.json");
    // Stops here if the asset cannot be opened, before the parser is given an unreadable stream.
    ASSERT_TRUE(file);
    const nlohmann::json events = nlohmann::json::parse(file).at("events");
    const CatalogueValidation result = CatalogueValidation::Of(events);
    EXPECT_EQ(result.level, Level::None) << result.message;

    // One letter followed by up to 39 letters, digits or underscores, so a name of 40 characters
    // passes and one of 41 does not.
    const std::regex firebaseName("[A-Za-z][A-Za-z0-9_]{0,39}");
    // The match has to cover the complete token, hence the open end: "ga_start" is reserved, while
    // "game_start" is not.
    const std::regex reserved("(firebase_|google_|ga_).*");
    for (auto it = events.begin(); it != events.end(); ++it) {
        SCOPED_TRACE(it.key());
        // A missing key throws and fails the test, so each packaged event needs both a token and
        // an Adjust token.
        const std::string token = it.value().at("token");
        EXPECT_TRUE(std::regex_match(token, firebaseName));
        EXPECT_FALSE(std::regex_match(token, reserved));
        // Only the length is checked: six characters, as in "lvl001".
        EXPECT_EQ(it.value().at("_adjustToken").get<std::string>().size(), 6u);
    }
    // These are catalogue keys, not tokens. An event missing from the catalogue would still be
    // sent, but under its own name, so a lost entry is easy to overlook without this check.
    for (const char* name : {"LevelEvent", "AppOpenAdsEvent", "AdRevenue_Total", "level1_start", "level7_complete",
                             "level12_fail", "last_level_skip", "onDeeplink"})
        EXPECT_TRUE(events.contains(name)) << name;
}

}  // namespace
