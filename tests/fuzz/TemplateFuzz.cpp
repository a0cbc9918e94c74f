// Templates (levels, prefabs, panels, scenes) are packaged JSON read by the template builder
// and every component's field list: any document must build, or be reported, and the built
// tree must live through its first frames and be torn down, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/GameComponents.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    game::RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    static const engine::Resources resources(fuzzing::AssetsDir());
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    std::vector<std::string> errors;
    world.Instantiate(json, nullptr, &errors);
    for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60);
    return 0;
}
