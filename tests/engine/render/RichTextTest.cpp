/*
 * Checks the parser that turns tagged markup into styled runs, along with Escape and Plain. Tables
 * pair a markup string with the runs or the plain text it must give. The third argument of Parse
 * is the base font size, 36 here, against which absolute sizes are measured.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;
using engine::TextRuns;
using engine::TextStyle;

// Builds a style inside a table row. It takes a plain function pointer, so the lambdas passed to
// it cannot capture anything.
TextStyle Styled(void (*change)(TextStyle&)) {
    TextStyle style;
    change(style);
    return style;
}

TEST(RichTextTest, TheConsentLinkFormatGivesOneGreenBoldLinkRun) {
    const TextRuns runs =
        RichText::Parse(R"(Read our <link="privacy"><color=#00C000><b>Privacy Policy</b></color></link>.)", {}, 36);
    TextStyle link;
    link.link = "privacy";
    // Hex C0 is 192, and channels run from 0 to 1.
    link.color = Color{0, 192 / 255.0f, 0, 1};
    link.bold = true;
    // Three nested tags around the same text give one run carrying all three styles, not one run
    // per tag.
    EXPECT_EQ(runs, (TextRuns{{"Read our ", {}}, {"Privacy Policy", link}, {".", {}}}));
}

TEST(RichTextTest, TagsStyleTheTextBetweenThem) {
    struct Case {
        std::string markup;
        TextRuns runs;
    };
    // A tag left open, as in the second colour case, styles the text up to the end. Its last hex
    // pair, 80, is the alpha: 128 / 255.
    const std::vector<Case> cases = {
        {"<i>a</i>b", {{"a", Styled([](TextStyle& s) { s.italic = true; })}, {"b", {}}}},
        {"<color=red>x</color>", {{"x", Styled([](TextStyle& s) { s.color = Color::Red(); })}}},
        {"<color=#FF000080>x", {{"x", Styled([](TextStyle& s) { s.color = {1, 0, 0, 128 / 255.0f}; })}}},
        {"<size=150%>x</size>", {{"x", Styled([](TextStyle& s) { s.scale = 1.5f; })}}},
        {"<size=18>x</size>", {{"x", Styled([](TextStyle& s) { s.scale = 0.5f; })}}},  // of a 36-unit font
        {"a<br>b", {{"a\nb", {}}}},
        {"<b>a<i>b</b>c", {{"a", Styled([](TextStyle& s) { s.bold = true; })},
                           {"b", Styled([](TextStyle& s) { s.bold = s.italic = true; })},
                           {"c", {}}}},  // closing <b> closes what opened inside it
        {"<noparse><b></noparse>", {{"<b>", {}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, {}, 36), c.runs) << c.markup;
}

TEST(RichTextTest, WhatIsNoKnownTagIsShownAsWritten) {
    for (std::string markup : {"1 < 2 > 0", "<u>x</u>", "<color=#12>x", "<color=nope>x", "</b>x", "<size=-3>x",
                               "<link=>x", "a <b", "<<b>>"}) {
        std::string plain;
        for (const TextRun& run : RichText::Parse(markup, {}, 36)) plain += run.text;
        std::string expected = markup;
        // The exception in the list: the inner <b> is a real tag and is consumed, while the
        // brackets around it remain as text.
        if (markup == "<<b>>") expected = "<>";
        EXPECT_EQ(plain, expected) << markup;
    }
}

TEST(RichTextTest, EscapedTextComesBackAsWritten) {
    // The text with its own </noparse> is the hard case, since that tag would otherwise end a
    // section meant to be shown literally.
    for (std::string text : {"plain", "<b>bold?</b>", "</noparse><b>x", "a<noparse>b</noparse>c", "<"})
        EXPECT_EQ(RichText::Plain(RichText::Escape(text)), text) << text;
}

TEST(RichTextTest, HostileNestingStaysBounded) {
    std::string markup;
    // Makes 20000 opening tags that are never closed. They must still collapse into a single run
    // with both styles.
    for (int i = 0; i < 10000; ++i) markup += "<b><i>";
    markup += "deep";
    const TextRuns runs = RichText::Parse(markup, {}, 36);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "deep");
    EXPECT_TRUE(runs[0].style.bold && runs[0].style.italic);
}

}  // namespace
