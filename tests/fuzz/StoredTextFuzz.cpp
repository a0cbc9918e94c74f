// A stored store text is whatever the preferences file holds: opening it must either give
// the map back or fail with an error, never crash or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "sdk/core/vaultry/StoredText.h"

using namespace BrenmoorGames::VaultryModule;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const ValueMap values = StoredText::Read({reinterpret_cast<const char*>(data), size});
        // What reads back must write again.
        (void)StoredText::Make(values);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
