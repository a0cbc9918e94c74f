/*
 * Reads JSON into structs whose Describe template hands a visitor pairs of member name and
 * reference, and checks both the values stored and the problems returned. Config covers the kinds
 * of field, Inner gives nested paths, and Labelled has a field whose bad value is merely a
 * warning. ReadFields returns its problems as a list with a severity and a text that starts with
 * the path, so the tests look at the struct and that list together.
 */
#include "engine/core/FieldList.h"

#include <gtest/gtest.h>

namespace {

enum class Mode { Off, On };
// An unknown name returns false and leaves `m` as it was.
bool ParseEnum(std::string_view s, Mode& m) {
    if (s == "Off") m = Mode::Off;
    else if (s == "On") m = Mode::On;
    else return false;
    return true;
}

struct Inner {
    std::string label;
    template <class V>
    void Describe(V& v) {
        v.Field("label", label);
    }
};

struct Config {
    bool flag = false;
    int8_t small = 0;
    double ratio = 0;
    Mode mode = Mode::Off;
    engine::Color tint;
    std::vector<Inner> items;
    std::map<std::string, Mode> modes;
    template <class V>
    void Describe(V& v) {
        v.Field("flag", flag);
        v.Field("small", small);
        v.Field("ratio", ratio);
        v.Field("mode", mode);
        v.Field("tint", tint);
        v.Field("items", items);
        v.Field("modes", modes);
    }
};

TEST(FieldListTest, ReadsEveryKindOfFieldAndKeepsAbsentOnes) {
    Config c;
    // The JSON has no "ratio", so this value must still be there after the read.
    c.ratio = 7;
    auto errors = engine::ReadFields(nlohmann::json::parse(R"({
        "flag": true, "small": -5, "mode": "On", "tint": "#FF800080",
        "items": [{"label": "a"}, {"label": "b"}], "modes": {"x": 1, "y": "Off"}
    })"), c);
    EXPECT_TRUE(errors.empty()) << errors.front().text;
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.small, -5);
    EXPECT_EQ(c.ratio, 7);
    EXPECT_EQ(c.mode, Mode::On);
    // The colour's digits are read as red, green, blue, alpha: "#FF800080" gives green 0x80 and
    // alpha 0x80, both 128. With alpha first, green would be 0 and alpha 1.
    EXPECT_FLOAT_EQ(c.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.tint.a, 128 / 255.0f);
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[1].label, "b");
    // An enum may be given by number as well as by name: 1 is Mode::On.
    EXPECT_EQ(c.modes.at("x"), Mode::On);
}

TEST(FieldListTest, ReportsEachBadValueWithItsPath) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"small": 300})", "small"},
        {R"({"flag": "yes"})", "flag"},
        {R"({"mode": "Maybe"})", "mode"},
        {R"({"tint": "#12"})", "tint"},
        {R"({"items": [{"label": 3}]})", "items[0].label"},
        {R"({"modes": {"k": "?"}})", "modes.k"},
        {R"({"mode": 2})", "mode"},  // no enumerator has this value
        {R"({"mode": -1})", "mode"},
        {R"({"modes": {"k": 99}})", "modes.k"},
    };
    for (const auto& tc : cases) {
        Config c;
        auto errors = engine::ReadFields(nlohmann::json::parse(tc.json), c);
        ASSERT_EQ(errors.size(), 1u) << tc.json;
        EXPECT_EQ(errors[0].severity, engine::ReadSeverity::Error) << tc.json;
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix and leaves the rest of the wording free.
        EXPECT_EQ(errors[0].text.rfind(tc.path, 0), 0u) << errors[0].text;
    }
}

TEST(FieldListTest, MembersNoFieldNamesAreWarnedWithTheirPathAndChangeNothing) {
    Config c;
    auto problems = engine::ReadFields(nlohmann::json::parse(R"({
        "falg": true, "items": [{"label": "a"}, {"label": "b", "lable": "c"}], "ratio": 2
    })"), c);
    ASSERT_EQ(problems.size(), 2u);
    // The nested element's warning comes before that of the object around it.
    EXPECT_EQ(problems[0].text, "items[1].lable: unknown member");
    EXPECT_EQ(problems[1].text, "falg: unknown member");
    for (const auto& p : problems) EXPECT_EQ(p.severity, engine::ReadSeverity::Warning) << p.text;
    EXPECT_FALSE(c.flag);
    EXPECT_EQ(c.items[1].label, "b");
    EXPECT_EQ(c.ratio, 2);

    // With Ignore the same misspelling yields no problem at all.
    Config quiet;
    EXPECT_TRUE(engine::ReadFields(nlohmann::json::parse(R"({"falg": true})"), quiet, engine::UnknownMembers::Ignore)
                    .empty());
}

// The two fields differ in the Informational tag, so one kind of mistake in both shows what the
// tag changes.
struct Labelled {
    std::string note = "kept";
    int id = 0;
    template <class V>
    void Describe(V& v) {
        v.Field("note", note, engine::Informational{});
        v.Field("id", id);
    }
};

TEST(FieldListTest, BadValueInAnInformationalFieldIsOnlyAWarning) {
    Labelled entry;
    auto problems = engine::ReadFields(nlohmann::json::parse(R"({"note": 7, "id": "x"})"), entry);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].severity, engine::ReadSeverity::Warning);
    EXPECT_EQ(problems[0].text.rfind("note", 0), 0u);
    EXPECT_EQ(problems[1].severity, engine::ReadSeverity::Error);
    // The rejected 7 did not overwrite the default.
    EXPECT_EQ(entry.note, "kept");
}

TEST(FieldListTest, EnumeratorsAreToldFromOtherValues) {
    // The gaps matter: 1 lies between enumerators and 64 just past the last, so a plain range
    // check would not pass. -3 does not fit the unsigned underlying type and must not be wrapped
    // into it.
    enum class Sparse : uint8_t { A = 0, B = 3, C = 63 };
    EXPECT_TRUE(engine::IsEnumerator<Sparse>(0));
    EXPECT_TRUE(engine::IsEnumerator<Sparse>(3));
    EXPECT_TRUE(engine::IsEnumerator<Sparse>(63));
    EXPECT_FALSE(engine::IsEnumerator<Sparse>(1));
    EXPECT_FALSE(engine::IsEnumerator<Sparse>(64));
    EXPECT_FALSE(engine::IsEnumerator<Sparse>(-3));
    EXPECT_TRUE(engine::IsEnumerator<Mode>(1));  // an enum in an unnamed namespace
    EXPECT_FALSE(engine::IsEnumerator<Mode>(2));
}

}  // namespace
