#include "engine/render/Drawable.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/render/UIGraph.h"

namespace engine {
namespace {

// Kept here rather than in the world: only rendering needs it. A world's entry goes when
// its last drawable is disabled, which a world's teardown does for every object.
std::unordered_map<const World*, std::vector<Drawable*>>& Lists() {
    static std::unordered_map<const World*, std::vector<Drawable*>> lists;
    return lists;
}

}  // namespace

void Drawable::OnEnable() { Lists()[&gameObject().world()].push_back(this); }

void Drawable::OnDisable() {
    auto& lists = Lists();
    auto it = lists.find(&gameObject().world());
    if (it == lists.end()) return;
    std::erase(it->second, this);
    if (it->second.empty()) lists.erase(it);
}

std::optional<DrawSpace> Drawable::Space() const {
    return UIGraph::IsUI(gameObject()) ? DrawSpace::UI : DrawSpace::World;
}

std::optional<DrawSpace> Drawable::UIOnly() const {
    if (UIGraph::IsUI(gameObject())) return DrawSpace::UI;
    return std::nullopt;
}

std::span<Drawable* const> Drawable::Enabled(const World& world) {
    auto& lists = Lists();
    auto it = lists.find(&world);
    if (it == lists.end()) return {};
    return it->second;
}

}  // namespace engine
