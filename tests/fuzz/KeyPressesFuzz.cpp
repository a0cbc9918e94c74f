// The --press list is typed by testers: any text must give presses or a one-line error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/input/ScriptedInput.h"
#include "FuzzSupport.h"

namespace {
// The game's keys and a frame range like the program's.
constexpr engine::Key kKeys[] = {engine::Key::N, engine::Key::B, engine::Key::R, engine::Key::S,
                                 engine::Key::H, engine::Key::W, engine::Key::F, engine::Key::Space};
constexpr int kLastFrame = 1'000'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (const auto& press : engine::ScriptedInput::ParsePresses(fuzzing::Text(data, size), kKeys, kLastFrame))
            if (press.frame < 0 || press.frame > kLastFrame) std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
