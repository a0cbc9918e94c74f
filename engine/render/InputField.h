#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/Drawable.h"

namespace engine {

class World;

/// A single-line text entry. A finger that goes down on it focuses it, one that goes down
/// elsewhere ends the editing; while focused the window backend types into it.
class InputField : public Drawable {
public:
    std::string text;
    /// Characters (UTF-8 code points) it takes at most; 0 for no limit.
    int characterLimit = 0;
    /// Raised with the text when editing ends (Return, or a touch elsewhere).
    Event<const std::string&> onEndEdit;

    template <class V>
    void Describe(V& v) {
        v.Field("text", text);
        v.Field("characterLimit", characterLimit);
    }

    bool isFocused() const { return focused_; }
    void ActivateInputField() { focused_ = true; }
    /// Ends the editing, raising onEndEdit when it was focused.
    void DeactivateInputField();
    /// Typed text (UTF-8), cut at the character limit.
    void Type(std::string_view typed);
    /// Removes the last character.
    void DeleteBackward();

    /// The focused field of the loaded scenes, or null.
    static InputField* Focused(const World& world);

    void OnEnable() override;
    void OnDisable() override;

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return UIOnly(); }

private:
    void Track();
    bool focused_ = false;
};

}  // namespace engine
