#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tools/solver/Autoplayer.h"

namespace tools {

/// How hard a level played, read from the solver's route, and whether a level order rises
/// gently: no level may fall below half the average of the ten before it, except a rest
/// level, of which there is at most one in any ten in a row; and each block of ten (entries
/// 1–10, 11–20, …) is harder on average than the block before, rest levels aside.
class DifficultyCurve {
public:
    static constexpr std::size_t kWindow = 10;
    static constexpr double kLowestShare = 0.5;

    struct Entry {
        std::string id;
        double difficulty = 0;
        bool rest = false;
    };
    struct Problem {
        std::size_t index = 0;  // into the entries
        std::string what;
    };

    /// Route length in body radii over ten, 1.5 a wrap, up to 4 for the peak rope points
    /// against the limit, 2 a saw passed.
    static double Measure(const LevelResult& played);
    /// Dips below the curve and rest levels too close together.
    static std::vector<Problem> Check(std::span<const Entry> order);
    /// Blocks of ten no harder on average than the block before.
    static std::vector<Problem> CheckBlocks(std::span<const Entry> order);
    /// The mean difficulty of each block of ten, rest levels left out (0 for a block of rests only).
    static std::vector<double> BlockMeans(std::span<const Entry> order);
};

}  // namespace tools
