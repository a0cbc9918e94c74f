#pragma once
// The stores' binary encoding: a version byte, the value tagged by type, and a SHA-256
// digest of both, so that any change to the bytes is caught rather than read as data.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/core/logging/TypeName.h"
#include "sdk/core/vaultry/Value.h"
#include "sdk/core/vaultry/ValueConversion.h"

namespace BrenmoorGames::VaultryModule {

class VaultryUtils {
public:
    /// Lists, maps and records nest at most this deep, in both directions.
    static constexpr int kMaxDepth = 64;

    /// Throws std::runtime_error when the value nests deeper than kMaxDepth.
    static std::vector<std::uint8_t> Encode(const Value& value);
    /// Throws std::runtime_error for anything Encode did not produce.
    static Value Decode(std::span<const std::uint8_t> bytes);

    template <StorableValue T>
    static std::vector<std::uint8_t> Serialize(const T& value) {
        return Encode(ToValue(value));
    }

    template <StorableValue T>
    static T Deserialize(std::span<const std::uint8_t> bytes) {
        T out{};
        if (!FromValue(Decode(bytes), out)) {
            throw std::runtime_error("the stored value is not a " + std::string(Utilities::TypeName<T>()));
        }
        return out;
    }
};

}  // namespace BrenmoorGames::VaultryModule
