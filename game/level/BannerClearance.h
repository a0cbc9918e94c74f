#pragma once
// Keeps the game's play out from under a shown banner, as on a phone where the banner is a
// view above the game: the level's camera fits the level into the space the banner leaves,
// the joystick's ring moves clear of it and the HUD's buttons (this object's children) step
// aside. When the banner hides, everything goes back. Sits on the HUD canvas.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "engine/render/Rect.h"
#include "engine/render/RectTransform.h"

namespace game {

class Level;

class BannerClearance final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BannerClearance";

    /// Room left between the banner and what is kept clear of it, in layout units.
    float margin = 12;

    template <class V>
    void Describe(V& v) {
        v.Field("margin", margin);
    }

    void LateUpdate() override;

    /// Window pixels taken from the bottom and the top of the screen by the banner.
    struct Insets {
        float bottom = 0;
        float top = 0;
    };
    static Insets InsetsFor(const std::optional<engine::Rect>& banner, engine::Vec2 screen, float marginPixels);

private:
    template <class T>
    struct Kept {
        engine::Ref<T> target;
        engine::Vec2 base;
    };

    std::optional<engine::Rect> BannerArea() const;
    void FitCamera(const Insets& insets, engine::Vec2 screen);
    void LiftJoysticks(const Insets& insets, engine::Vec2 screen);
    void MoveButtons(const std::optional<engine::Rect>& banner, float marginPixels, float scale);

    bool applied_ = false;
    std::vector<Kept<engine::Joystick>> joysticks_;
    std::vector<Kept<engine::RectTransform>> buttons_;
    bool buttonsFound_ = false;
};

}  // namespace game
