#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The 32 object layers and their names; masks are bit sets of layers.
class Layers {
public:
    static constexpr int kCount = 32;
    /// -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// Names a layer (used once at start-up by the game).
    static void SetName(int layer, std::string name);
    static uint32_t Mask(std::initializer_list<std::string_view> names);
};

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = ~0u;

}  // namespace engine
