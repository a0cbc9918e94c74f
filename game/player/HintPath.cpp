/*
 * Animates a hint route from a single clock, `shownFor_`, which Show resets and Update advances.
 * Dot positions and opacity are computed afresh from it for each draw, so no dot is stored between
 * frames. When the time is up, Update destroys the whole object.
 */
#include "game/player/HintPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawContext.h"

namespace game {

void HintPath::Show(HintRoute route) {
    route_ = std::move(route);
    shownFor_ = 0;
}

float HintPath::Opacity() const {
    // With the default times, 3.2 seconds in leaves 0.3 of the 0.6 second fade, so the opacity is
    // 0.5.
    const float left = showSeconds - shownFor_;
    if (left <= 0) return 0;
    return fadeSeconds > 0 ? std::min(1.0f, left / fadeSeconds) : 1.0f;
}

std::vector<engine::Vec2> HintPath::Dots() const {
    std::vector<engine::Vec2> dots;
    const auto& points = route_.points;
    const float gap = spacing * route_.bodyRadius;
    if (points.size() < 2 || gap <= 0) return dots;
    // The first dot sits `phase` along the path, so the row creeps towards the item.
    float next = std::fmod(shownFor_ * speed * route_.bodyRadius, gap);
    float travelled = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 from = points[i - 1];
        const engine::Vec2 step = points[i] - from;
        const float length = step.Length();
        // `next` is measured from the start of the path, so the spacing carries on round corners.
        // Repeated points give a zero length and are skipped, which avoids dividing by it.
        while (length > 0 && next <= travelled + length) {
            dots.push_back(from + step * ((next - travelled) / length));
            next += gap;
        }
        travelled += length;
    }
    return dots;
}

void HintPath::Update() {
    shownFor_ += engine::World::Current().clock.deltaTime();
    if (shownFor_ >= showSeconds) engine::World::Current().Destroy(gameObject());
}

void HintPath::Draw(engine::DrawContext& context) const {
    const float alpha = Opacity();
    if (alpha <= 0 || !context.hasView()) return;
    const auto& view = context.view();
    const engine::DrawContext::Map toScreen = [view](engine::Vec2 p) { return view.ToScreen(p); };
    engine::DrawList& out = context.Out(sortingOrder);
    const float radius = dotSize * route_.bodyRadius * 0.5f;
    for (engine::Vec2 dot : Dots())
        engine::DrawContext::Shape(out, engine::DrawContext::Circle(dot, radius), engine::DrawContext::Fade(color, alpha),
                                   engine::DrawContext::Fade(outlineColor, alpha), radius * 0.35f, toScreen);
}

}  // namespace game
