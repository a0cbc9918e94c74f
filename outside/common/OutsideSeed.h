#pragma once
#include <cstdint>
#include <random>
#include <string_view>

namespace outside {

/// The one seed all the substitutes' randomness comes from, so a run replays with `--seed`.
class OutsideSeed {
public:
    explicit OutsideSeed(std::uint64_t value) : value_(value) {}
    /// A fresh seed for a run that names none.
    static OutsideSeed Random();

    std::uint64_t value() const { return value_; }
    /// The engine of one SDK: the same seed and name always give the same sequence, and
    /// one SDK drawing more never shifts another's.
    std::mt19937_64 EngineFor(std::string_view sdk) const;

private:
    std::uint64_t value_;
};

}  // namespace outside
