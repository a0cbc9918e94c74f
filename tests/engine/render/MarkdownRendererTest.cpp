/*
 * Checks scrolling and link taps in a markdown document shown in a rect smaller than its content.
 * The fixture loads a link followed by twenty short paragraphs and records each address reported
 * by onLinkClicked. Touches then either tap or drag, and the tests compare the scroll position and
 * the recorded addresses.
 */
#include "engine/render/MarkdownRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"

namespace {

using engine::MarkdownRenderer;
using engine::Vec2;

// A 600 x 100 document area centred on the reference screen: x 240…840, y 910…1010; at a
// font size of 20 each line is 24 units high and each character about 11 wide.
constexpr std::string_view kDocument = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Body", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
        {"type": "Text", "fontSize": 20, "alignment": "Left"}, {"type": "MarkdownRenderer", "text": "Body"}]}]})";

class MarkdownRendererTest : public rendertest::UITestScene {
protected:
    MarkdownRendererTest() {
        Build(kDocument);
        renderer = Find("Canvas/Body").GetComponent<MarkdownRenderer>();
        renderer->onLinkClicked.Add(engine::DelegateKey::Named(this), [this](std::string url) { clicked.push_back(url); });
        std::string markdown = "[terms](https://example.com/terms)\n\n";
        for (int i = 0; i < 20; ++i) markdown += "line " + std::to_string(i) + "\n\n";
        renderer->SetSource(markdown);
        // A frame passes with the new source before a test touches it.
        headless.Step();
    }
    // Down, move and up are sent in turn, with a step after the first two, so the movement happens
    // while the finger is held.
    void Drag(Vec2 from, Vec2 to) {
        headless.script().TouchDown(NextFrame(), 0, from);
        headless.Step();
        headless.script().TouchMove(NextFrame(), 0, to);
        headless.Step();
        Up(to);
    }
    MarkdownRenderer* renderer = nullptr;
    std::vector<std::string> clicked;
};

// Two characters into "terms" and half a line below the top edge: (262, 998).
constexpr Vec2 kFirstLink{240 + 2 * 11, 1010 - 12};

TEST_F(MarkdownRendererTest, ATapOnALinkNamesItsAddress) {
    Tap(kFirstLink);
    EXPECT_EQ(clicked, std::vector<std::string>{"https://example.com/terms"});
    // Thirty character widths in, well past the five letters of the link.
    Tap({240 + 30 * 11, 1010 - 12});  // beside the link
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(MarkdownRendererTest, DraggingScrollsWithinTheDocumentAndIsNoTap) {
    // With less room the 60-unit drag below could be cut short by the limit.
    ASSERT_GT(renderer->MaxScroll(), 100);
    Drag(kFirstLink, kFirstLink + Vec2{0, 60});
    EXPECT_NEAR(renderer->Scroll(), 60, 0.5f);
    EXPECT_TRUE(clicked.empty()) << "a drag that ends on a link does not open it";
    Drag({540, 920}, {540, 2000});
    EXPECT_FLOAT_EQ(renderer->Scroll(), renderer->MaxScroll());
    // The finger moves down by 3000 units, far more than is scrolled, so the position stops at 0.
    Drag({540, 1000}, {540, -2000});
    EXPECT_FLOAT_EQ(renderer->Scroll(), 0);
}

TEST_F(MarkdownRendererTest, ANewSourceStartsAtTheTop) {
    renderer->SetScroll(50);
    renderer->SetSource("# short");
    EXPECT_EQ(renderer->Scroll(), 0);
    // A single line fits into the 100 units of height, leaving nothing to scroll.
    EXPECT_EQ(renderer->MaxScroll(), 0);
}

}  // namespace
