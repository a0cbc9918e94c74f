/*
 * Checks focus and typing in an InputField. Taps on the screen give and take focus, and the
 * fixture collects the texts reported by onEndEdit. The typing cases call Type and DeleteBackward
 * directly on the field and compare the text left over.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/InputField.h"

namespace {

using engine::InputField;

class InputFieldTest : public rendertest::UITestScene {
protected:
    // The field is centred on the reference screen and covers x 340…740, y 900…1020, so a tap at
    // (540, 960) hits it and one at (100, 100) misses.
    InputFieldTest() {
        Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "LevelSelect", "components": [{"type": "RectTransform", "sizeDelta": [400, 120]},
                {"type": "InputField", "characterLimit": 3}]}]})");
        field = Find("Canvas/LevelSelect").GetComponent<InputField>();
        field->onEndEdit.Add(engine::DelegateKey::Named(this),
                             [this](const std::string& text) { ended.push_back(text); });
    }
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TouchFocusesItAndATouchElsewhereEndsTheEditing) {
    EXPECT_EQ(InputField::Focused(world()), nullptr);
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::Focused(world()), field);
    field->Type("12");
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"12"}));
    // Nothing is being edited by now, so a further tap outside must not report again.
    Tap({100, 300});
    EXPECT_EQ(ended.size(), 1u) << "ends once";
}

TEST_F(InputFieldTest, TypingKeepsWholeCharactersWithinTheLimit) {
    struct Case {
        const char* typed;
        int backspaces;
        const char* expected;
    } cases[] = {
        {"12345", 0, "123"},
        {"7\xC3\xA9\xE2\x82\xAC!", 0, "7\xC3\xA9\xE2\x82\xAC"},  // 7, e-acute, euro sign: three characters
        {"7\xC3\xA9\xE2\x82\xAC", 1, "7\xC3\xA9"},
        {"ab", 5, ""},
    };
    for (const Case& c : cases) {
        field->text.clear();
        field->Type(c.typed);
        // One call removes a whole character: the euro sign goes with all three of its bytes. With
        // "ab" and five calls, the last three find nothing to delete.
        for (int i = 0; i < c.backspaces; ++i) field->DeleteBackward();
        EXPECT_EQ(field->text, c.expected) << c.typed;
    }
}

}  // namespace
