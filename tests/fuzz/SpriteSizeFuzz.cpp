// Sprite sizes come from the head of PNG files in the packaged resources: any file must
// give a size or none, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "engine/render/Sprites.h"
#include "FuzzSupport.h"

namespace {
const std::filesystem::path& Root() {
    static const fuzzing::ScratchFolder root(std::filesystem::temp_directory_path(), "wrapling-fuzz-sprites");
    return root.path();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(Root() / "Sprites");
    {
        std::ofstream file(Root() / "Sprites" / "Fuzzed.png", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::Resources resources(Root());
    if (auto pixels = engine::Sprites::PixelSize(resources, "Fuzzed"); pixels && (pixels->x < 0 || pixels->y < 0))
        std::abort();
    return 0;
}
