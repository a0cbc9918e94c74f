/*
 * Simulates and draws a burst of paper pieces. Burst fills pieces_ from a seeded generator, in UI
 * units from the rect's corner; Update ages and moves them and drops the expired ones; Draw turns
 * the visible ones into quads in screen pixels through the object's placement. A negative age is a
 * launch delay: Update only counts it up and Opacity hides the piece until it reaches 0.
 */
#include "engine/render/Confetti.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectTransform.h"
#include "engine/render/ShapeGeometry.h"

namespace engine {

void Confetti::Burst() {
    const Rect rect = RectTransform::ScreenRect(gameObject());
    const Vec2 ppu = RectTransform::Place(gameObject()).pixelsPerUnit;
    // Back from pixels to UI units; a zero scale gives a zero span instead of a division by zero.
    const Vec2 span{ppu.x > 0 ? rect.size.x / ppu.x : 0, ppu.y > 0 ? rect.size.y / ppu.y : 0};
    // Each burst gets its own sequence: seed 1 starts the first from 1 and the second from 7920.
    std::mt19937 random(seed + 7919u * bursts_++);
    std::uniform_real_distribution<float> unit(0, 1);
    pieces_.clear();
    // Also keeps the colour pick below from taking a remainder by zero.
    if (colors.empty()) return;
    for (int i = 0; i < count; ++i) {
        const bool left = i % 2 == 0;
        // Up and inwards, 60…85 degrees from the floor.
        float a = (60 + 25 * unit(random)) * kDegToRad;
        // Between 55% and 100% of launchSpeed, so 1265 to 2300 at the default.
        float speed = launchSpeed * (0.55f + 0.45f * unit(random));
        Piece piece;
        piece.position = {left ? 0 : span.x, span.y * 0.05f};
        // The cosine is positive for these angles, so the sign alone turns the left popper's
        // pieces right and the right one's left.
        piece.velocity = {(left ? 1 : -1) * std::cos(a) * speed, std::sin(a) * speed};
        piece.angle = 360 * unit(random);
        piece.spin = (unit(random) - 0.5f) * 1400;
        piece.age = -0.25f * unit(random);  // not all leave at once
        piece.color = colors[static_cast<std::size_t>(i) % colors.size()];
        pieces_.push_back(piece);
    }
}

float Confetti::Opacity(const Piece& piece) const {
    if (piece.age < 0) return 0;
    // With a lifetime of 3.2 the fade starts at 2.4, and a piece aged 2.8 is at 0.5.
    float fadeStart = lifetime * 0.75f;
    if (piece.age <= fadeStart) return 1;
    return std::clamp(1 - (piece.age - fadeStart) / (lifetime - fadeStart), 0.0f, 1.0f);
}

void Confetti::Update() {
    const float dt = gameObject().world().clock.unscaledDeltaTime();
    for (Piece& piece : pieces_) {
        piece.age += dt;
        if (piece.age < 0) continue;
        // Air drag: fast pieces slow hard, then drift down at a paper's pace.
        float drag = std::exp(-2.2f * dt);
        // The exponential makes the drag independent of the frame rate: two half steps multiply to
        // the same factor as one whole step.
        piece.velocity = piece.velocity * drag;
        piece.velocity.y -= gravity * dt * 0.6f;
        // The spin serves as a phase, so pieces sway out of step with each other.
        piece.velocity.x += std::sin(piece.age * 6 + piece.spin) * 40 * dt;
        piece.position = piece.position + piece.velocity * dt;
        piece.angle += piece.spin * dt;
    }
    std::erase_if(pieces_, [this](const Piece& piece) { return piece.age >= lifetime; });
}

void Confetti::Draw(DrawContext& context) const {
    const auto& placed = context.placed();
    DrawList& list = context.Out();
    for (const auto& piece : pieces_) {
        float opacity = Opacity(piece);
        if (opacity <= 0) continue;
        // Turning paper: its width swings as it flips.
        Vec2 size{pieceSize.x * placed.pixelsPerUnit.x, pieceSize.y * placed.pixelsPerUnit.y};
        // Swings between 25% and 100% of the width, so a piece never thins to nothing.
        size.x *= 0.25f + 0.75f * std::abs(std::cos(piece.age * 7 + piece.spin));
        auto quad = ShapeGeometry::Outline(ShapeKind::Box, size, 0, {});
        Vec2 at = placed.screenRect.position +
                  Vec2{piece.position.x * placed.pixelsPerUnit.x, piece.position.y * placed.pixelsPerUnit.y};
        // Turned about its own origin first, then moved into place; the other order would swing it
        // around the screen's corner.
        for (Vec2& p : quad) p = at + DrawContext::Rotate(p, piece.angle);
        DrawContext::Polygon(list, std::move(quad), DrawContext::Fade(piece.color, opacity * placed.alpha),
                             DrawContext::Identity());
    }
}

}  // namespace engine
