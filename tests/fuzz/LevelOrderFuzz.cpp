// A level order is a packaged text the level flow and `levels check` read: any text must
// give an order or an error, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/level/LevelOrder.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto order = game::LevelOrder::Parse(fuzzing::Text(data, size), &error);
    // Exactly one of the two comes back.
    if (order.has_value() == !error.empty()) std::abort();
    return 0;
}
