/*
 * While a banner is shown, works out each frame how much of the screen it takes and refits the
 * camera, the joysticks and the HUD buttons around it. The banner's area comes from the level flow
 * gate; camera and joysticks get it as insets, the buttons as a rectangle. Each step starts from
 * base values instead of the last frame's result, so repeated runs do not drift and one run
 * without a banner restores the layout.
 */
#include "game/level/BannerClearance.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "game/hooks/ILevelFlowGate.h"
#include "game/level/Level.h"

namespace game {
namespace {

// The joystick's rim is drawn a little outside its radius.
constexpr float kRingOutside = 1.08f;

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// On a screen 2000 pixels high with a margin of 20, a banner from y 0 to 150 gives bottom 170, and
// one from 1850 to 2000 gives top 170. At most one side is set, and never beyond half the screen.
BannerClearance::Insets BannerClearance::InsetsFor(const std::optional<engine::Rect>& banner, engine::Vec2 screen,
                                                   float marginPixels) {
    Insets insets;
    if (!banner || banner->size.x <= 0 || banner->size.y <= 0) return insets;
    // A banner takes its strip from the nearer edge.
    if (banner->center().y < screen.y / 2) insets.bottom = std::clamp(banner->yMax() + marginPixels, 0.0f, screen.y / 2);
    else insets.top = std::clamp(screen.y - banner->yMin() + marginPixels, 0.0f, screen.y / 2);
    return insets;
}

std::optional<engine::Rect> BannerClearance::BannerArea() const {
    auto* gate = gameObject().world().FindObjectOfType<ILevelFlowGate>(true);
    return gate ? gate->BannerScreenArea() : std::nullopt;
}

void BannerClearance::LateUpdate() {
    const engine::World& world = gameObject().world();
    const engine::Vec2 screen = engine::Canvas::ScreenSize(world);
    const float scale = engine::Canvas::ScaleFactor(screen, engine::Canvas::kReferenceResolution);
    const std::optional<engine::Rect> banner = BannerArea();
    // Without a banner nothing is touched, except once to give back what one took.
    if (!banner && !applied_) return;
    // The first frame after the banner hides still runs the steps below, with empty insets, and
    // clears this flag.
    applied_ = banner.has_value();
    const Insets insets = InsetsFor(banner, screen, margin * scale);
    FitCamera(insets, screen);
    LiftJoysticks(insets, screen);
    MoveButtons(banner, margin * scale, scale);
}

void BannerClearance::FitCamera(const Insets& insets, engine::Vec2 screen) {
    const Level* level = gameObject().world().FindObjectOfType<Level>();
    engine::Camera* camera = engine::Camera::main();
    if (!level || !camera) return;
    // The level's view, as its own start set it, squeezed into the band the banner leaves.
    const float base = static_cast<float>(level->orthSize);
    const float band = screen.y - insets.bottom - insets.top;
    // An inset takes at most half the height, so this guards the division below against a window
    // with no height.
    if (band <= 0) return;
    const float size = base * screen.y / band;
    engine::Vec3 position = level->cameraOffset;
    // Lowers the view by half the inset difference in world units, which centres the level in the
    // free band. With base 5, height 2000 and bottom 200, the size becomes 5.56 and the camera
    // drops by 0.556.
    position.y -= (insets.bottom - insets.top) * size / screen.y;
    camera->orthographicSize = size;
    camera->transform().SetPosition(position);
}

void BannerClearance::LiftJoysticks(const Insets& insets, engine::Vec2 screen) {
    std::erase_if(joysticks_, [](const Kept<engine::Joystick>& kept) { return !kept.target.Get(); });
    for (engine::Joystick* joystick : gameObject().world().FindObjectsOfType<engine::Joystick>()) {
        auto known = std::ranges::find_if(joysticks_, [joystick](const auto& kept) { return kept.target.Get() == joystick; });
        // The base anchor is recorded at first sight, before the write below; taken later, it
        // would hold an already lifted position.
        if (known == joysticks_.end()) known = joysticks_.insert(joysticks_.end(), {engine::Ref(joystick), joystick->anchor});
        const float ring = joystick->ScreenRadius() * kRingOutside;
        const float baseY = known->base.y * screen.y;
        float y = baseY;
        // With a bottom inset of 170 and a ring of 108 the centre goes no lower than 278; a
        // joystick already higher stays put.
        if (insets.bottom > 0) y = std::max(y, insets.bottom + ring);
        if (insets.top > 0) y = std::min(y, screen.y - insets.top - ring);
        joystick->anchor = {known->base.x, y / screen.y};
    }
}

void BannerClearance::MoveButtons(const std::optional<engine::Rect>& banner, float marginPixels, float scale) {
    if (!buttonsFound_) {
        // Collected once, before any button has moved, so the stored positions are the layout's
        // own. Children added later are not followed.
        buttonsFound_ = true;
        for (engine::Transform* child : gameObject().transform().children()) {
            auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
            if (rect && child->gameObject().GetComponent<engine::Button>()) buttons_.push_back({engine::Ref(rect), rect->anchoredPosition});
        }
    }
    for (auto& kept : buttons_) {
        engine::RectTransform* rect = kept.target.Get();
        if (!rect) continue;
        // Back to the base first, so the overlap is measured at the button's home position.
        rect->anchoredPosition = kept.base;
        if (!banner || scale <= 0) continue;
        const engine::Rect area{banner->position - engine::Vec2{0, marginPixels}, banner->size + engine::Vec2{0, 2 * marginPixels}};
        const engine::Rect at = engine::RectTransform::ScreenRect(rect->gameObject());
        if (!Overlap(at, area)) continue;
        const bool bannerBelow = banner->center().y < at.center().y;
        // If the widened banner reaches up to 170 and the button starts at 100, it rises 70
        // pixels, which is 35 layout units at scale 2.
        const float pixels = bannerBelow ? area.yMax() - at.yMin() : -(at.yMax() - area.yMin());
        rect->anchoredPosition.y += pixels / scale;
    }
}

}  // namespace game
