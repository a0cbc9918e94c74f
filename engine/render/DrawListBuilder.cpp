/*
 * Builds one frame's draw list, back to front. Enabled drawables are collected with their sort
 * keys and ordered with the world before the UI. World drawables write to pending lists in the
 * DrawContext, which are sorted and appended once all have drawn; UI drawables then append
 * directly to the result. The one context serves both passes, so the world's items must be moved
 * over before it is switched to the UI.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/UIGraph.h"

namespace engine {
namespace {

/// A drawable's place in the frame: its pass, the order inside the pass (sorting or canvas
/// order), then where its object sits in the scenes' hierarchy (scene, root, child indices)
/// and its place among the object's components, which settle equal orders.
struct Entry {
    Drawable* drawable;
    DrawSpace space;
    int order;
    std::vector<std::size_t> place;
    std::size_t component;
};

std::size_t IndexIn(const auto& list, const auto* item) {
    // An item that is not found yields the list's length and so sorts behind those that are.
    return static_cast<std::size_t>(std::ranges::find(list, item) - list.begin());
}

// Walks from the object up to its root, then reverses, so the scene comes first. The third child
// of the second root in the first scene gets {0, 1, 2}; its parent's {0, 1} is a prefix, compares
// as smaller and is drawn first, behind the child.
std::vector<std::size_t> HierarchyPlace(const GameObject& object, const std::vector<const Scene*>& scenes) {
    std::vector<std::size_t> place;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) place.push_back(IndexIn(t->parent()->children(), t));
    const GameObject& root = t->gameObject();
    const Scene* scene = root.scene();
    place.push_back(scene ? IndexIn(scene->rootObjects(), &root) : 0);
    place.push_back(IndexIn(scenes, scene));
    std::ranges::reverse(place);
    return place;
}

std::size_t ComponentIndex(const Component& component) {
    const auto& components = component.gameObject().components();
    return static_cast<std::size_t>(
        std::ranges::find_if(components, [&](const auto& c) { return c.get() == &component; }) - components.begin());
}

}  // namespace

DrawList DrawListBuilder::Build(const World& world, Vec2 screen) {
    DrawList list;
    list.screen = screen;
    const Camera* camera = Camera::main();
    list.background = camera ? camera->backgroundColor : Color{0.55f, 0.8f, 0.95f, 1};
    std::optional<DrawContext::CameraView> view;
    if (camera) {
        // A size of zero or less falls back to 5, which also keeps the division below valid.
        const float ortho = camera->orthographicSize > 0 ? camera->orthographicSize : 5;
        // The size covers half the height, so a screen 1920 pixels high at size 5 has 1920 / 10 =
        // 192 pixels per unit.
        view = DrawContext::CameraView{camera->transform().position().xy(), screen.y / (2 * ortho), screen};
    }
    DrawContext context(art_, screen, view);

    // Added before anything else, so it lies behind both passes; it is stretched over the whole
    // screen and only drawn when it is a vector sprite.
    if (const auto& background = art_.Art("Background"); background.vector)
        DrawContext::VectorSpriteLayers(list, *background.vector, screen * 0.5f, screen, {}, Color::White(),
                                        std::max(screen.x, screen.y), DrawContext::Identity());

    const auto scenes = world.sceneVisitOrder();
    std::vector<Entry> entries;
    for (Drawable* drawable : Drawable::Enabled(world)) {
        auto space = drawable->Space();
        // World drawing reads the camera view, so without a camera these drawables must not reach
        // Draw.
        if (!space || (*space == DrawSpace::World && !camera)) continue;
        entries.push_back(
            {drawable, *space, 0, HierarchyPlace(drawable->gameObject(), scenes), ComponentIndex(*drawable)});
        // World entries keep 0 here, as their order is known only when Draw passes it to Out.
        if (*space == DrawSpace::UI) entries.back().order = UIGraph::SortingOrder(drawable->gameObject());
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        if (a.space != b.space) return a.space == DrawSpace::World;
        if (a.space == DrawSpace::UI && a.order != b.order) return a.order < b.order;
        return std::tie(a.place, a.component) < std::tie(b.place, b.component);
    });

    // After the sort, the first UI entry splits the two passes; with no UI this is the end.
    auto ui = std::ranges::find(entries, DrawSpace::UI, &Entry::space);
    for (auto it = entries.begin(); it != ui; ++it) it->drawable->Draw(context);
    // Stable, so lists of equal order keep the hierarchy order in which they were drawn.
    std::ranges::stable_sort(context.world_, {}, &DrawContext::Pending::order);
    for (auto& pending : context.world_)
        for (auto& item : pending.items.items) list.items.push_back(std::move(item));

    // From here on Out returns the frame's list itself, which puts UI items on top of the world's.
    context.ui_ = true;
    context.uiList_ = &list;
    while (ui != entries.end()) {
        const GameObject& object = ui->drawable->gameObject();
        // The sort leaves the components of one object next to each other, so this run shares one
        // placement.
        auto end = std::find_if(ui, entries.end(), [&](const Entry& e) { return &e.drawable->gameObject() != &object; });
        // If any component of the object draws alone, those that do not are skipped.
        const bool alone = std::any_of(ui, end, [](const Entry& e) { return e.drawable->DrawsAlone(); });
        context.placed_ = RectTransform::Place(object);
        for (; ui != end; ++ui)
            if (!alone || ui->drawable->DrawsAlone()) ui->drawable->Draw(context);
    }
    return list;
}

}  // namespace engine
