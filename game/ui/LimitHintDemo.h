#pragma once
#include <array>
#include <string_view>

#include "engine/render/Drawable.h"

namespace game {

/// The limit hint's animation, drawn in its rect: a rope runs from an anchor through a row
/// of pegs, turning through the warning colours as it wraps each one, flashes the snap-back
/// colour past the last and springs back to a straight line in its normal colour.
class LimitHintDemo : public engine::Drawable {
public:
    static constexpr std::string_view kTypeName = "LimitHintDemo";

    engine::Color normal{0.96f, 0.62f, 0.75f, 1};
    std::array<engine::Color, 3> warnings{{{1, 0.85f, 0.2f, 1}, {1, 0.5f, 0.1f, 1}, {1, 0.15f, 0.1f, 1}}};
    engine::Color snap{0.55f, 0, 0, 1};
    /// Seconds since the hint was shown; the animation loops on it.
    float phase = 0;
    /// Seconds of one loop.
    float period = 3;

    template <class V>
    void Describe(V& v) {
        v.Field("period", period);
    }

    void Draw(engine::DrawContext& context) const override;
    std::optional<engine::DrawSpace> Space() const override { return UIOnly(); }
    bool DrawsAlone() const override { return true; }

    /// The rope's colour and how many pegs it has wrapped at `t` (0…1 of a loop); after the
    /// snap-back it has wrapped none.
    struct Frame {
        engine::Color colour;
        int wrapped = 0;
        bool snapped = false;
    };
    Frame At(float t) const;

    static constexpr int kPegs = 4;
};

}  // namespace game
