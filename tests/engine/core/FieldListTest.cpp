#include "engine/core/FieldList.h"

#include <gtest/gtest.h>

namespace {

enum class Mode { Off, On };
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
    c.ratio = 7;
    auto errors = engine::ReadFields(nlohmann::json::parse(R"({
        "flag": true, "small": -5, "mode": "On", "tint": "#FF800080",
        "items": [{"label": "a"}, {"label": "b"}], "modes": {"x": 1, "y": "Off"}, "ignored": 1
    })"), c);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.small, -5);
    EXPECT_EQ(c.ratio, 7);
    EXPECT_EQ(c.mode, Mode::On);
    EXPECT_FLOAT_EQ(c.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.tint.a, 128 / 255.0f);
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[1].label, "b");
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
    };
    for (const auto& tc : cases) {
        Config c;
        auto errors = engine::ReadFields(nlohmann::json::parse(tc.json), c);
        ASSERT_EQ(errors.size(), 1u) << tc.json;
        EXPECT_EQ(errors[0].rfind(tc.path, 0), 0u) << errors[0];
    }
}

}  // namespace
