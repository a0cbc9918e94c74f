/*
 * Checks how markdown becomes a flat list of styled text runs. Some tests join the runs and
 * compare the plain text, which shows separators, list markers and replaced bytes; others look up
 * a run by its text and inspect its style. ValidUtf8 is also tested by itself.
 */
#include "engine/render/MarkdownText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MarkdownText;
using engine::TextRun;
using engine::TextRuns;

std::string Plain(const TextRuns& runs) {
    std::string plain;
    for (const TextRun& run : runs) plain += run.text;
    return plain;
}

// Finds the first run that contains the text, or null. Text split across two runs is not found,
// and the pointer is valid as long as the runs are.
const TextRun* RunWith(const TextRuns& runs, std::string_view text) {
    for (const TextRun& run : runs)
        if (run.text.find(text) != std::string::npos) return &run;
    return nullptr;
}

TEST(MarkdownTextTest, BlocksAreSeparatedAndListsGetTheirMarkers) {
    // A line break inside a paragraph turns into a space, blocks are parted by one blank line, and
    // nothing trails after the last one.
    const TextRuns runs = MarkdownText::ToRuns(
        "# Privacy\n\nWe keep\nlittle.\n\n- ads\n- analytics\n\n1. one\n2. two\n\n```\ncode line\n```\n", {});
    EXPECT_EQ(Plain(runs),
              "Privacy\n\nWe keep little.\n\n\xE2\x80\xA2 ads\n\xE2\x80\xA2 analytics\n\n1. one\n2. two\n\ncode line");
}

TEST(MarkdownTextTest, NestedListsAreIndented) {
    // The bytes E2 80 A2 are the bullet character; a nested item gains two spaces in front of it.
    EXPECT_EQ(Plain(MarkdownText::ToRuns("- a\n  - b\n- c\n", {})),
              "\xE2\x80\xA2 a\n  \xE2\x80\xA2 b\n\xE2\x80\xA2 c");
}

TEST(MarkdownTextTest, SpansCarryTheirStyle) {
    const TextRuns runs = MarkdownText::ToRuns(
        "## Terms\n\nSee *this*, **that** and `code` at [our site](https://example.com/terms).", {});
    const TextRun* heading = RunWith(runs, "Terms");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->style.bold);
    EXPECT_GT(heading->style.scale, 1.2f);
    EXPECT_TRUE(RunWith(runs, "this")->style.italic);
    EXPECT_TRUE(RunWith(runs, "that")->style.bold);
    EXPECT_EQ(RunWith(runs, "code")->style.font, MarkdownText::kMonospaceFont);
    const TextRun* link = RunWith(runs, "our site");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->style.link, "https://example.com/terms");
    EXPECT_EQ(RunWith(runs, "See ")->style.link, "");
}

TEST(MarkdownTextTest, EntitiesAndBrokenBytesBecomeText) {
    // An unknown entity stays as written, while a reference to a surrogate, which is no character,
    // becomes U+FFFD.
    EXPECT_EQ(Plain(MarkdownText::ToRuns("a &amp; b &#169; &bogus; &#xD800;", {})),
              "a & b \xC2\xA9 &bogus; \xEF\xBF\xBD");
    // The lone E9 gives one replacement; the cut-off F0 9F gives two, one for each byte.
    EXPECT_EQ(Plain(MarkdownText::ToRuns("caf\xE9 \xF0\x9F", {})), "caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(MarkdownTextTest, ValidUtf8KeepsGoodTextAndReplacesEachBrokenByte) {
    struct Case {
        std::string in, out;
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string bad = "\xEF\xBF\xBD";
    // Broken sequences are replaced byte by byte, not as a unit. The last case would encode a
    // value above U+10FFFF, so its four bytes give four replacements.
    for (const Case& c : {Case{"plain", "plain"}, Case{"\xE3\x81\x82", "\xE3\x81\x82"},
                          Case{"\xC0\xAF", bad + bad},            // overlong '/'
                          Case{"\xED\xA0\x80", bad + bad + bad},  // a surrogate
                          Case{"\x80x", bad + "x"}, Case{"\xF4\x90\x80\x80", bad + bad + bad + bad}})
        EXPECT_EQ(MarkdownText::ValidUtf8(c.in), c.out);
}

TEST(MarkdownTextTest, EmptyAndBlankDocumentsGiveNoRuns) {
    EXPECT_TRUE(MarkdownText::ToRuns("", {}).empty());
    EXPECT_TRUE(MarkdownText::ToRuns("\n\n   \n", {}).empty());
}

}  // namespace
