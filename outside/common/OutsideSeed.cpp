#include "outside/common/OutsideSeed.h"

namespace outside {

OutsideSeed OutsideSeed::Random() {
    std::random_device device;
    return OutsideSeed((static_cast<std::uint64_t>(device()) << 32) | device());
}

std::mt19937_64 OutsideSeed::EngineFor(std::string_view sdk) const {
    // FNV-1a: a name hash that stays the same across builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : sdk) hash = (hash ^ c) * 1099511628211ull;
    std::seed_seq seq{static_cast<std::uint32_t>(value_), static_cast<std::uint32_t>(value_ >> 32),
                      static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(hash >> 32)};
    return std::mt19937_64(seq);
}

}  // namespace outside
