/*
 * Sends simulated touches to a Button and counts the clicks its onClick event reports. The fixture
 * builds the canvas, finds the button and adds a counting listener, so a test just has to touch
 * the screen and compare clicks. The cases cover where a press starts and ends, the order of
 * listeners, and which overlays take a touch before it reaches the button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/render/Button.h"

namespace {

using engine::Button;
using engine::Vec2;

// A 400 x 200 button centred on the reference screen (x 340…740, y 860…1060) with an icon.
constexpr std::string_view kButton = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Next", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
        {"type": "Button"}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
         {"type": "Image"}]}]}]})";
// The button's centre, which also lies on the icon (x 500…580, y 920…1000).
constexpr Vec2 kInside{540, 960};
// Same x, but 240 units above the button's top edge at 1060.
constexpr Vec2 kOutside{540, 1300};

class ButtonTest : public rendertest::UITestScene {
protected:
    ButtonTest() {
        Build(kButton);
        button = Find("Canvas/Next").GetComponent<Button>();
        button->onClick.Add(engine::DelegateKey::Named(this), [this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TapInsideClicksOnceWhenTheFingerLifts) {
    Down(kInside);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->CurrentColor(), button->pressedColor);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Up(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    // Further frames without a touch must not repeat the click.
    headless.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnlyAPressThatStartsAndEndsOnTheButtonClicks) {
    Down(kInside);
    Up(kOutside);  // dragged off before lifting
    Down(kOutside);
    Up(kInside);  // started elsewhere
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());

    button->interactable = false;
    Tap(kInside);
    EXPECT_EQ(clicks, 0) << "not interactable";
    EXPECT_EQ(button->CurrentColor(), button->disabledColor);
}

TEST_F(ButtonTest, ListenersRunInTheOrderTheyWereAdded) {
    // Both listeners and the lambda append to one vector, so its contents record the order of the
    // calls.
    struct Listener {
        std::vector<std::string>* calls;
        std::string name;
        void Heard() { calls->push_back(name); }
    };
    std::vector<std::string> calls;
    Listener first{&calls, "first"}, second{&calls, "second"};
    button->onClick.Subscribe(&first, &Listener::Heard);
    button->onClick.Add(engine::DelegateKey::Named(&calls), [&] { calls.push_back("lambda"); });
    button->onClick.Subscribe(&second, &Listener::Heard);
    // The repeated subscription neither adds a second call nor moves the first one to the end.
    button->onClick.Subscribe(&first, &Listener::Heard);  // the same target and method: kept once
    Tap(kInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "lambda", "second"}));
}

TEST_F(ButtonTest, WhatIsDrawnOverTheButtonDecidesWhetherItGetsTheTouch) {
    struct Case {
        const char* what;
        const char* overlay;
        int clicks;
    } cases[] = {
        {"a panel image over it blocks", R"({"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "Image"})",
         0},
        {"an image that takes no touches lets it through",
         R"({"type": "RectTransform", "sizeDelta": [1080, 1920]}, {"type": "Image", "raycastTarget": false})", 1},
        {"an image without a rect of its own lets it through", R"({"type": "Image"})", 1},
        {"a text over it lets it through", R"({"type": "RectTransform"}, {"type": "Text", "text": "hint"})", 1},
    };
    for (const Case& c : cases) {
        // Built as a separate root after the canvas, which puts it over the button.
        auto& overlay = Build(std::string(R"({"name": "Overlay", "components": [)") + c.overlay + "]}");
        // The fixture's counter runs on across cases, so it starts again from zero before each
        // tap.
        clicks = 0;
        Tap(kInside);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        world().Destroy(overlay);
        // Lets the destruction take effect, so that the next case meets just its own overlay.
        headless.Step();
    }
    clicks = 0;
    Tap(kInside);  // on the icon, which takes the touch itself
    EXPECT_EQ(clicks, 1) << "the icon belongs to the button";
}

}  // namespace
