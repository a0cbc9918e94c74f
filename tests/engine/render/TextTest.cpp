/*
 * Covers text from line breaking to drawing. The TextLayoutTest cases call LayOut directly and
 * compare the pieces and their positions, while TextLinkTest puts a marked-up paragraph on a
 * canvas and asks which link lies under a screen point, or which labels reach the draw list. Both
 * rely on the estimated character width, so that expected positions can be worked out by hand.
 */
#include "engine/render/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "UITestScene.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::Text;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextRuns;
using engine::Vec2;

// Widths without a backend are estimated: 0.55 of the size per character, so at size 20 each
// character is 11 units wide.
constexpr float kCharWidth = 11;

TEST(TextLayoutTest, WrapsBetweenWordsToFitTheWidth) {
    // Ten characters fit. "aaaa bbbb " is exactly ten, and its trailing space stays with the first
    // line instead of indenting the second.
    const auto block = TextLayout::LayOut({{"aaaa bbbb cccc", {}}}, "", 20, 10 * kCharWidth, true, TextAlignment::Left);
    ASSERT_EQ(block.pieces.size(), 2u);
    EXPECT_EQ(block.pieces[0].text, "aaaa bbbb ");
    EXPECT_EQ(block.pieces[1].text, "cccc");
    // Piece positions grow downwards from the top of the block, unlike the screen points used
    // further down, where y grows upwards.
    EXPECT_FLOAT_EQ(block.pieces[1].position.y, block.pieces[0].lineHeight);
    EXPECT_FLOAT_EQ(block.height, 2 * block.pieces[0].lineHeight);
}

TEST(TextLayoutTest, ALongWordWithoutSpacesBreaksBetweenCharacters) {
    // Japanese has no spaces: three characters of three bytes each fit a line.
    const std::string word = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A";
    // Five characters take 15 bytes, so the lines hold 9 and 6 bytes. Measuring bytes as
    // characters would fit only one on a line, and cutting at any byte could split a character.
    const auto block = TextLayout::LayOut({{word, {}}}, "", 20, 3 * kCharWidth, true, TextAlignment::Left);
    ASSERT_EQ(block.pieces.size(), 2u);
    EXPECT_EQ(block.pieces[0].text, word.substr(0, 9));
    EXPECT_EQ(block.pieces[1].text, word.substr(9));
}

TEST(TextLayoutTest, StylesStaySeparatePiecesOnALine) {
    engine::TextStyle bold;
    bold.bold = true;
    const auto block =
        TextLayout::LayOut({{"ab ", {}}, {"cd", bold}, {"\nef", {}}}, "", 20, 1000, false, TextAlignment::Left);
    ASSERT_EQ(block.pieces.size(), 3u);
    EXPECT_FLOAT_EQ(block.pieces[1].position.x, 3 * kCharWidth);
    EXPECT_TRUE(block.pieces[1].style.bold);
    // The newline that opens the third run starts a new line and is left out of the piece, so "ef"
    // begins at x = 0.
    EXPECT_EQ(block.pieces[2].text, "ef");
    EXPECT_FLOAT_EQ(block.pieces[2].position.x, 0);
}

TEST(TextLayoutTest, CentredLinesShareTheSpareWidth) {
    const auto block = TextLayout::LayOut({{"ab", {}}}, "", 20, 100, false, TextAlignment::Center);
    ASSERT_EQ(block.pieces.size(), 1u);
    // The spare width is 100 - 22 = 78, so the line starts at 39.
    EXPECT_FLOAT_EQ(block.pieces[0].position.x, (100 - 2 * kCharWidth) / 2);
}

// A 600 x 200 paragraph centred on the reference screen: x 240…840, y 860…1060.
constexpr std::string_view kParagraph = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Paragraph", "components": [{"type": "RectTransform", "sizeDelta": [600, 200]},
        {"type": "Text", "fontSize": 20, "richText": true, "wrap": true, "alignment": "Left",
         "text": "Tap <link=\"privacy\"><b>here</b></link> or <link=\"terms\">there</link>"}]}]})";

// The base fixture has registered the component types and created the world before this
// constructor builds the paragraph. The text pointer refers to a component of that world.
class TextLinkTest : public rendertest::UITestScene {
protected:
    TextLinkTest() {
        Build(kParagraph);
        text = Find("Canvas/Paragraph").GetComponent<Text>();
        headless.Step();
    }
    // The middle of the n-th character on the first line.
    static Vec2 Character(int n) { return {240 + (n + 0.5f) * kCharWidth, 1060 - 12}; }
    Text* text = nullptr;
};

TEST_F(TextLinkTest, APointResolvesToTheLinkUnderIt) {
    // Without its tags the line reads "Tap here or there": index 0 is the T, 5 lies in "here", 10
    // is the r of "or" and 13 lies in "there". Character(5) is the point (300.5, 1048).
    EXPECT_EQ(text->LinkAt(Character(0)), "") << "plain text";
    EXPECT_EQ(text->LinkAt(Character(5)), "privacy");
    EXPECT_EQ(text->LinkAt(Character(10)), "") << "between the links";
    EXPECT_EQ(text->LinkAt(Character(13)), "terms");
    EXPECT_EQ(text->LinkAt({240 + 5.5f * kCharWidth, 900}), "") << "below the last line";
    EXPECT_EQ(text->LinkAt({100, 1048}), "") << "outside the rect";
}

TEST_F(TextLinkTest, ScrollingMovesLinesOutOfTheRect) {
    text->text = "<link=\"top\">first</link>\nsecond";
    text->scrollOffset = 24;  // one line of a 20-unit font
    // The point is 12 units below the top edge. Scrolled by 24 it meets the text at 36, inside the
    // second line, which has no link. No frame is stepped, so LinkAt has to take the new text and
    // offset into account by itself.
    EXPECT_EQ(text->LinkAt(Character(1)), "");
    text->scrollOffset = 0;
    EXPECT_EQ(text->LinkAt(Character(1)), "top");
}

TEST_F(TextLinkTest, RunsGivenDirectlyReplaceTheMarkup) {
    engine::TextStyle link;
    link.link = "given";
    // Runs take precedence over the text field but do not overwrite it, so ClearRuns brings back
    // the parsed markup with its links.
    text->SetRuns(TextRuns{{"xyz", link}});
    EXPECT_EQ(text->LinkAt(Character(1)), "given");
    text->ClearRuns();
    EXPECT_EQ(text->LinkAt(Character(5)), "privacy");
}

TEST_F(TextLinkTest, EachStyledStretchIsDrawnAsItsOwnLabelAndScrolledOutLinesAreNot) {
    text->text = "one <b><color=#00C000>two</color></b> <i>three</i>\nhidden";
    text->scrollOffset = 0;
    // A line takes 24 units; the 6 that remain are too few for the second one, so "hidden" gets no
    // label.
    text->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {600, 30};  // room for one line
    engine::DrawListBuilder builder{headless.resources()};
    std::vector<engine::DrawList::Label> labels;
    // The draw list mixes item types in a variant; get_if returns null for the others, which are
    // skipped.
    for (const auto& item : builder.Build(world(), {1080, 1920}).items)
        if (auto* label = std::get_if<engine::DrawList::Label>(&item)) labels.push_back(*label);
    // The plain space between the bold and the italic word is a stretch of its own, yet three
    // labels are expected: blank text must not produce one.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "one ");
    EXPECT_EQ(labels[1].text, "two");
    EXPECT_TRUE(labels[1].bold);
    // C0 in hexadecimal is 192, divided by 255 for the green channel.
    EXPECT_EQ(labels[1].color, (engine::Color{0, 192 / 255.0f, 0, 1}));
    EXPECT_EQ(labels[2].text, "three");
    EXPECT_TRUE(labels[2].italic);
    // The added 1 tolerates an overlap of less than one unit between the rects.
    EXPECT_LT(labels[0].rect.xMax(), labels[2].rect.xMin() + 1) << "laid out left to right";
}

}  // namespace
