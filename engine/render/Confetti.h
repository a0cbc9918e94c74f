#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

/// A burst of paper pieces over the UI each time the object is enabled: two poppers at
/// the bottom corners of its rect shoot them up and inwards, gravity and air bring them
/// down fluttering. Driven by the frame clock's real time, so it runs while the game is paused.
class Confetti : public Drawable {
public:
    struct Piece {
        Vec2 position;  // UI units from the rect's bottom-left corner
        Vec2 velocity;  // UI units per second
        float angle = 0;  // degrees
        float spin = 0;   // degrees per second
        float age = 0;    // seconds
        Color color;
    };

    int count = 140;
    /// Seconds a piece lives; it fades over its last quarter.
    float lifetime = 3.2f;
    float launchSpeed = 2300;
    /// UI units per second squared.
    float gravity = 1900;
    Vec2 pieceSize{28, 16};
    std::vector<Color> colors{{1, 0.78f, 0.24f, 1}, {0.3f, 0.76f, 0.42f, 1}, {0.49f, 0.44f, 0.88f, 1},
                              {1, 0.45f, 0.55f, 1}, {0.25f, 0.7f, 0.95f, 1}};
    /// Same seed, same burst.
    uint32_t seed = 1;

    template <class V>
    void Describe(V& v) {
        v.Field("count", count);
        v.Field("lifetime", lifetime);
        v.Field("launchSpeed", launchSpeed);
        v.Field("gravity", gravity);
        v.Field("pieceSize", pieceSize);
        v.Field("colors", colors);
        v.Field("seed", seed);
    }

    const std::vector<Piece>& pieces() const { return pieces_; }
    /// 0…1: how opaque a piece is at its age.
    float Opacity(const Piece& piece) const;
    void Burst();

    void OnEnable() override {
        Drawable::OnEnable();
        Burst();
    }
    void OnDisable() override {
        Drawable::OnDisable();
        pieces_.clear();
    }
    void Update() override;

    void Draw(DrawContext& context) const override;
    std::optional<DrawSpace> Space() const override { return UIOnly(); }

private:
    std::vector<Piece> pieces_;
    uint32_t bursts_ = 0;
};

}  // namespace engine
