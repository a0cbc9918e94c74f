/*
 * Maps layer names to indices and bit masks through one table, where an empty string marks an
 * unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& t = names();
    // The lowest index wins when a name repeats; skipping unnamed slots makes an empty name return
    // -1.
    for (int i = 0; i < kCount; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

// A negative index becomes huge in the cast, so at() throws for it too.
const std::string& Layers::LayerToName(int layer) { return names().at(static_cast<std::size_t>(layer)); }

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) throw std::out_of_range("layer index");
    names()[static_cast<std::size_t>(layer)] = std::move(name);
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    // Unknown names add no bit; with the initial names, "Water" and "UI" give 16 | 32 = 48.
    for (auto n : list)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace engine
