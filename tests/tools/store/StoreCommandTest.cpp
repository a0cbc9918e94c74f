/*
 * Runs the store command in-process against a preferences file in a temporary folder and checks
 * exit code, output and error text. SetUp fills the file with two stores and two plain
 * preferences, the baseline for the expected listings. A test then calls Run, which hands the
 * command only its arguments and the folder, and reads results back through a newly opened
 * PlayerPrefs. The two sides meet on disk, so a test that changes preferences must call Save
 * before Run.
 */
#include "tools/store/StoreCommand.h"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/PlatformLog.h"
#include "sdk/core/vaultry/VaultryPreferences.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::VaultryModule;
using engine::PlayerPrefs;

namespace {

struct Reward {
    static constexpr RecordName kRecordName{"Reward"};

    std::string item;
    std::int32_t amount = 0;
    template <class V>
    void Describe(V& v) {
        v.Field("item", item);
        v.Field("amount", amount);
    }
};

struct Result {
    int code;
    std::string out;
    std::string err;
};

class StoreCommandTest : public testing::Test {
protected:
    // Runs afresh for each test, on that test's own folder. Tovalo ends with five values and
    // hoardly with one, the counts the list tests expect.
    void SetUp() override {
        auto prefs = Prefs();
        auto tovalo = Vaultry::FromPreferences(prefs, "Tovalo");
        tovalo->Set("interstitialShows", 3);
        tovalo->Set("revenueMicros", std::int64_t{9'000'000'000});
        tovalo->Set("ratio", 0.1f);
        tovalo->Set("firstShow", DateTime(std::chrono::nanoseconds(1'710'406'800'123'456'789)));
        tovalo->Set("rewards", std::vector<Reward>{{"hint", 2}});
        tovalo->Save();
        auto hoardly = Vaultry::FromPreferences(prefs, "hoardly");
        hoardly->Set("coins", 5);
        hoardly->Save();
        prefs.SetString("LevelID", "4");
        prefs.SetString("Lingo Language", "English");
        prefs.Save();
    }

    // Opens the file anew on each call, so a read after Run sees what the command left on disk and
    // not an older object's state.
    PlayerPrefs Prefs() { return PlayerPrefs::Open(dir.path() / PlayerPrefs::kFileName); }

    Result Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = tools::RunStoreCommand(args, dir.path(), out, err);
        return {code, out.str(), err.str()};
    }

    testsupport::TempDir dir;
};

}  // namespace

TEST_F(StoreCommandTest, ListShowsTheStoresAndNotPlainPreferences) {
    auto prefs = Prefs();
    // Text that is no valid store must show as corrupted instead of vanishing or failing the whole
    // list.
    prefs.SetString("Nimbra", "tampered");
    prefs.Save();
    const Result r = Run({"list"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Capitals sort before small letters, hence hoardly last; a single value is written without
    // the plural s.
    EXPECT_EQ(r.out, "Nimbra\tcorrupted\nTovalo\t5 values\nhoardly\t1 value\n");
}

TEST_F(StoreCommandTest, ShowPrintsEveryValueWithItsType) {
    const Result r = Run({"show", "Tovalo"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["interstitialShows"], (nlohmann::json{{"type", "int32"}, {"value", 3}}));
    EXPECT_EQ(json["revenueMicros"], (nlohmann::json{{"type", "int64"}, {"value", 9'000'000'000}}));
    // 0.1f widened to double is about 0.100000001, which does not equal 0.1, so the command has to
    // print the float's short decimal form.
    EXPECT_EQ(json["ratio"], (nlohmann::json{{"type", "float"}, {"value", 0.1}}));
    // The seconds part 1710406800 is 09:00 on 14 March 2024 UTC, and all nine digits of the
    // fraction must survive.
    EXPECT_EQ(json["firstShow"], (nlohmann::json{{"type", "datetime"}, {"value", "2024-03-14T09:00:00.123456789Z"}}));
    const auto& reward = json["rewards"]["value"][0];
    EXPECT_EQ(reward["type"], "record");
    EXPECT_EQ(reward["record"], "Reward");
    EXPECT_EQ(reward["value"]["item"], (nlohmann::json{{"type", "string"}, {"value", "hint"}}));

    const Result one = Run({"show", "hoardly", "coins"});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(nlohmann::json::parse(one.out), (nlohmann::json{{"type", "int32"}, {"value", 5}}));
}

TEST_F(StoreCommandTest, SetStoresTheTypedValueAndKeepsTheRest) {
    struct Case {
        const char* argument;
        Value expected;
    };
    const Case cases[] = {
        {"int:-7", Value(-7)},
        {"long:9000000000", Value(std::int64_t{9'000'000'000})},
        {"float:1.5", Value(1.5f)},
        {"double:2.5", Value(2.5)},
        {"bool:true", Value(true)},
        {"bool:false", Value(false)},
        {"str:a:b c", Value("a:b c")},
        {"str:", Value("")},
    };
    // Each case overwrites the same key and then reopens the file, so a value left from the case
    // before would fail the comparison; coins shows that the rest of the store is kept.
    for (const Case& c : cases) {
        const Result r = Run({"set", "hoardly", "value", c.argument});
        ASSERT_EQ(r.code, 0) << c.argument << ": " << r.err;
        auto prefs = Prefs();
        auto store = Vaultry::FromPreferences(prefs, "hoardly");
        ASSERT_NE(store->Find("value"), nullptr) << c.argument;
        EXPECT_EQ(*store->Find("value"), c.expected) << c.argument;
        EXPECT_EQ(store->Get<std::int32_t>("coins"), 5) << c.argument;
    }
    EXPECT_EQ(Run({"set", "Notara", "scheduled", "int:2"}).code, 0);  // a new store
    auto prefs = Prefs();
    EXPECT_EQ(Vaultry::FromPreferences(prefs, "Notara")->Get<std::int32_t>("scheduled"), 2);
}

TEST_F(StoreCommandTest, ValueSetOverARecordReadsAsTheDefaultWithAWarning) {
    // The command accepts a value of another type than the old one. The mismatch surfaces when the
    // list is read: it comes back empty with a warning, and the other values stay readable.
    ASSERT_EQ(Run({"set", "Tovalo", "rewards", "str:none"}).code, 0);
    auto prefs = Prefs();
    auto store = Vaultry::FromPreferences(prefs, "Tovalo");
    engine::PlatformLog::ScopedCapture log;
    EXPECT_TRUE(store->Get<std::vector<Reward>>("rewards").empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, R"("rewards" in store "Tovalo" holds a string)"));
    EXPECT_EQ(store->Get<std::int32_t>("interstitialShows"), 3);
}

TEST_F(StoreCommandTest, CorruptedStoreIsReportedAndLeftAlone) {
    std::string text;
    {
        auto prefs = Prefs();
        text = prefs.GetString("Tovalo");
        // Swapping one character in the middle damages the store; an A becomes B and anything else
        // becomes A, so the text is sure to change.
        text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
        prefs.SetString("Tovalo", text);
        prefs.Save();
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", "Tovalo"},
                                                 std::vector<std::string>{"set", "Tovalo", "coins", "int:1"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_EQ(r.err, "store: store Tovalo is corrupted\n") << args[0];
    }
    // The refused set must not have written a fresh store over the damaged one.
    EXPECT_EQ(Prefs().GetString("Tovalo"), text);
}

TEST_F(StoreCommandTest, MissingStoreOrKeyExitsWithOne) {
    EXPECT_EQ(Run({"show", "Nimbra"}).code, 1);
    EXPECT_EQ(Run({"show", "hoardly", "gems"}).code, 1);
}

TEST_F(StoreCommandTest, BadArgumentsExitWithTwoAndOneLine) {
    // Covers a missing or unknown command, too many or too few arguments, a value without a type
    // prefix, values that do not parse as their type, and an unknown type.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"drop", "Tovalo"},
        {"list", "extra"},
        {"show"},
        {"set", "hoardly", "coins"},
        {"set", "hoardly", "coins", "5"},
        {"set", "hoardly", "coins", "int:five"},
        {"set", "hoardly", "coins", "bool:yes"},
        {"set", "hoardly", "coins", "long:1.5"},
        {"set", "hoardly", "coins", "date:2024-01-01"},
    };
    for (const auto& args : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

namespace {

TEST_F(StoreCommandTest, ShowPrintsBytesThatAreNotUtf8Escaped) {
    ASSERT_EQ(Run({"set", "hoardly", "name\xFE", "str:Wrap\xFFling"}).code, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "hoardly"}, std::vector<std::string>{"show", "hoardly", "name\xFE"}}) {
        const Result r = Run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto json = nlohmann::json::parse(r.out);
        // The whole-store form is keyed by the escaped name, with a backslash and xFE spelled out
        // as four characters, while the lookup argument holds the raw byte.
        const auto& name = args.size() == 3 ? json : json["name\\xFE"];
        EXPECT_EQ(name["value"], "Wrap\\xFFling") << r.out;
        EXPECT_TRUE(name.contains("note")) << r.out;
    }
    // Text that is UTF-8 carries no note.
    EXPECT_FALSE(nlohmann::json::parse(Run({"show", "Tovalo"}).out)["rewards"]["value"][0]["value"]["item"].contains("note"));
}

TEST_F(StoreCommandTest, EmptyStoreTextIsNoStoreForListAndShow) {
    {
        auto prefs = Prefs();
        prefs.SetString("Nimbra", "");
        prefs.Save();
    }
    const Result list = Run({"list"});
    EXPECT_EQ(list.out, "Tovalo\t5 values\nhoardly\t1 value\n");
    const Result show = Run({"show", "Nimbra"});
    EXPECT_EQ(show.code, 1);
    EXPECT_EQ(show.err, "store: no store \"Nimbra\"\n");
}

TEST_F(StoreCommandTest, PlainPreferenceIsNotAStoreAndIsLeftAlone) {
    {
        auto prefs = Prefs();
        prefs.SetInt("CurrentLevelID", 12);
        prefs.Save();
    }
    // One preference is text and the other an integer; show and set must refuse both.
    for (const char* id : {"LevelID", "CurrentLevelID"}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"show", id}, std::vector<std::string>{"set", id, "coins", "int:1"}}) {
            const Result r = Run(args);
            EXPECT_EQ(r.code, 1) << id << " " << args[0];
            EXPECT_EQ(r.err, "store: " + std::string(id) + " is not a store but a plain preference (see wrapling prefs)\n");
        }
    }
    auto prefs = Prefs();
    EXPECT_EQ(prefs.GetString("LevelID"), "4");
    EXPECT_EQ(prefs.GetInt("CurrentLevelID"), 12);
}

}  // namespace
