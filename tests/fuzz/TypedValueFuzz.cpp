// `prefs set` and `store set` read "TYPE:TEXT" values typed by testers: any argument must
// give a value or a one-line error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tools/prefs/TypedValue.h"
#include "tools/store/StoreValue.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto argument = fuzzing::Text(data, size);
    const auto prefsValue = tools::ParseTypedValue(argument);
    if (prefsValue.value.has_value() == !prefsValue.error.empty()) std::abort();
    const auto storeValue = tools::ParseStoreValue(argument);
    if (storeValue.value.has_value() == !storeValue.error.empty()) std::abort();
    // The store takes every type the preferences take.
    if (prefsValue.value && !storeValue.value) std::abort();
    return 0;
}
