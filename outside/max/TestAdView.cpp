#include "outside/max/TestAdView.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/UIGraph.h"

namespace outside {
namespace {
using BrenmoorGames::TovaloModule::AdViewPosition;

// Each new creative in the next colour, so a refresh can be seen.
constexpr std::array<engine::Color, 4> kCreativeColors{{
    {0.18f, 0.44f, 0.87f, 1},
    {0.85f, 0.33f, 0.24f, 1},
    {0.16f, 0.62f, 0.38f, 1},
    {0.55f, 0.30f, 0.75f, 1},
}};

// Anchor and pivot of each docked position: x from the left, y from the bottom.
engine::Vec2 Dock(AdViewPosition position) {
    // Anchor and pivot share the value, so with an offset of zero the ad's own corner lies on the
    // same corner of its parent. BottomRight gives {1, 0}: right edge on right edge, bottom on
    // bottom.
    switch (position) {
    case AdViewPosition::TopLeft: return {0, 1};
    case AdViewPosition::TopCenter: return {0.5f, 1};
    case AdViewPosition::TopRight: return {1, 1};
    case AdViewPosition::Centered: return {0.5f, 0.5f};
    case AdViewPosition::CenterLeft: return {0, 0.5f};
    case AdViewPosition::CenterRight: return {1, 0.5f};
    case AdViewPosition::BottomLeft: return {0, 0};
    case AdViewPosition::BottomCenter: return {0.5f, 0};
    case AdViewPosition::BottomRight: return {1, 0};
    }
    // Reached only by a value outside the listed positions; it docks at the bottom centre.
    return {0.5f, 0};
}

engine::GameObject* Find(engine::GameObject& root, std::string_view path) {
    // The path is relative to `root`; null when nothing lies there, which callers must check.
    auto* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

std::unique_ptr<TestAdView> TestAdView::Open(engine::World& world, std::function<void()> onTap) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<TestAdView> view(new TestAdView(world));
    engine::GameObject* root = world.InstantiateResource(kTemplate);
    if (!root) {
        engine::LogError("Outside-Max", fmt::format("cannot make its ad view from \"{}\"", kTemplate));
        return nullptr;
    }
    // The ad outlives a change of scene, so it goes only when something destroys it; the
    // destructor does that.
    world.DontDestroyOnLoad(*root);
    view->root_ = root;
    engine::GameObject* drawn = view->view();
    // A template without a "View" or without a Button on it still opens; it just reports no taps.
    if (auto* button = drawn ? drawn->GetComponent<engine::Button>() : nullptr)
        button->onClick.Add(engine::DelegateKey::Named(view.get()), std::move(onTap));
    // On a phone the view lies above the game's surface: what goes down on it never reaches the game.
    TestAdView* self = view.get();
    // The input keeps a raw pointer. It stays good because moving the unique_ptr does not move the
    // object, and the destructor takes the entry out again under the same key.
    world.input.AddNativeView(self, [self](engine::Vec2 at) { return self->Covers(at); });
    return view;
}

TestAdView::~TestAdView() {
    // Comes before the object is destroyed, so the input cannot ask Covers of a view that is half
    // gone. It also runs when Open gives up early, before anything was registered.
    world_.input.RemoveNativeView(this);
    if (auto* root = root_.Get()) world_.Destroy(*root);
}

bool TestAdView::Covers(engine::Vec2 screenPoint) const {
    engine::GameObject* drawn = view();
    // Checks the whole chain of parents, not just the view's own flag, so a view under an inactive
    // root covers nothing.
    if (!drawn || !drawn->activeInHierarchy()) return false;
    // Only where it is on top: what the SDK or the system shows over it takes its own touches.
    engine::GameObject* hit = engine::UIGraph::Raycast(world_, screenPoint);
    // The topmost hit may be a part inside the view, so it is matched by ancestry and not by
    // equality.
    return hit && hit->transform().IsChildOf(drawn->transform());
}

engine::GameObject* TestAdView::view() const {
    engine::GameObject* root = root_.Get();
    return root ? Find(*root, "View") : nullptr;
}

void TestAdView::Show(const Look& look) {
    engine::GameObject* drawn = view();
    if (!drawn) return;
    // SetActive is called only on a real change, so repeated Shows with the same visibility do not
    // toggle the object.
    if (drawn->activeSelf() != look.visible) drawn->SetActive(look.visible);
    // A hidden view keeps its last place, colours and text. That is harmless to the next visible
    // Show, which writes them all again.
    if (!look.visible) return;
    auto* rect = drawn->GetComponent<engine::RectTransform>();
    if (!rect) return;
    if (look.expanded) {
        // Expanded wins over both `position` and `point`, and its size comes from the canvas, so
        // density plays no part.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = engine::Canvas::kReferenceResolution * 0.9f;
    } else if (look.position) {
        rect->anchorMin = rect->anchorMax = rect->pivot = Dock(*look.position);
        rect->anchoredPosition = {0, 0};
        // Points become pixels here: 320 x 50 points at density 2 make 640 x 100.
        rect->sizeDelta = look.sizePoints * look.density;
    } else {
        // Anchored at the top left, where the canvas counts y upwards while `point` counts it
        // downwards, hence the minus. Point (10, 20) at density 2 becomes (20, -40).
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {look.point.x * look.density, -look.point.y * look.density};
        rect->sizeDelta = look.sizePoints * look.density;
    }
    if (auto* background = drawn->GetComponent<engine::Image>()) background->color = look.background;
    // The colours repeat after the last one: creative 5 takes index 1. The cast to an unsigned
    // type keeps the index in range for a negative number too.
    if (engine::GameObject* creative = Find(*drawn, "Creative"))
        if (auto* image = creative->GetComponent<engine::Image>())
            image->color = kCreativeColors[static_cast<std::size_t>(look.creative) % kCreativeColors.size()];
    if (engine::GameObject* label = Find(*drawn, "Label"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = look.expanded ? look.label + "\nTap to collapse" : look.label;
}

}  // namespace outside
