#include "game/ui/LimitHintDemo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawContext.h"

namespace game {

using engine::Color;
using engine::DrawContext;
using engine::Vec2;

namespace {

constexpr Color kPeg{0.49f, 0.44f, 0.88f, 1};
constexpr Color kPegEdge{0.24f, 0.23f, 0.42f, 1};
/// Of a loop: wrapping the pegs, then the snap-back colour, then the straight rope.
constexpr float kWrapEnd = 0.62f;
constexpr float kSnapEnd = 0.74f;

}  // namespace

LimitHintDemo::Frame LimitHintDemo::At(float t) const {
    if (t >= kSnapEnd) return {normal, 0, true};
    if (t >= kWrapEnd) return {snap, kPegs, false};
    const int wrapped = std::min(kPegs, static_cast<int>(t / kWrapEnd * (kPegs + 1)));
    // Nothing wrapped: the normal colour; then one warning step a peg, the last held.
    const Color colour = wrapped == 0 ? normal : warnings[static_cast<std::size_t>(std::min(wrapped, 3) - 1)];
    return {colour, wrapped, false};
}

void LimitHintDemo::Draw(DrawContext& context) const {
    const engine::Rect rect = context.placed().screenRect;
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const float alpha = context.placed().alpha;
    const float t = period > 0 ? std::fmod(phase, period) / period : 0;
    const Frame frame = At(t);
    engine::DrawList& list = context.Out();
    const auto identity = DrawContext::Identity();

    // The pegs stand in a row; the rope weaves over and under them from the anchor on the left.
    const float step = rect.size.x / (kPegs + 1);
    const float peg = std::min(step, rect.size.y) * 0.14f;
    const float width = peg * 0.7f;
    auto pegAt = [&](int i) { return rect.position + Vec2{step * static_cast<float>(i + 1), rect.size.y * 0.5f}; };
    const Vec2 anchor = rect.position + Vec2{peg, rect.size.y * 0.5f};
    std::vector<Vec2> rope{anchor};
    for (int i = 0; i < frame.wrapped; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        rope.push_back(pegAt(i) + Vec2{0, side * (peg + width)});
    }
    // The free end: past the last wrapped peg, where the body is heading.
    const float reach = frame.snapped ? 1.0f : std::fmod(t / kWrapEnd * (kPegs + 1), 1.0f);
    const Vec2 from = frame.wrapped > 0 ? pegAt(frame.wrapped - 1) : anchor;
    const Vec2 to = frame.wrapped < kPegs ? pegAt(frame.wrapped) + Vec2{0, (frame.wrapped % 2 == 0 ? 1.0f : -1.0f) * peg * 2.5f}
                                          : rect.position + Vec2{rect.size.x - peg, rect.size.y * 0.5f};
    rope.push_back(frame.snapped ? rect.position + Vec2{rect.size.x - peg, rect.size.y * 0.2f}
                                 : from + (to - from) * std::clamp(reach, 0.0f, 1.0f));
    if (frame.snapped) rope = {anchor, rope.back()};

    for (int i = 0; i < kPegs; ++i)
        DrawContext::Shape(list, DrawContext::Circle(pegAt(i), peg), DrawContext::Fade(kPeg, alpha),
                           DrawContext::Fade(kPegEdge, alpha), peg * 0.25f, identity);
    const Color colour = DrawContext::Fade(frame.colour, alpha);
    for (std::size_t i = 0; i + 1 < rope.size(); ++i)
        DrawContext::Polygon(list, DrawContext::Capsule(rope[i], rope[i + 1], width / 2), colour, identity);
    DrawContext::Polygon(list, DrawContext::Circle(anchor, width), DrawContext::Fade(kPegEdge, alpha), identity);
}

}  // namespace game
