/*
 * Scores played levels and checks that an ordered list of them gets harder. Measure turns one
 * playthrough's stats into a number; Check compares each entry with those just before it, and
 * CheckBlocks compares whole blocks through BlockMeans. Problems carry the zero-based index of the
 * entry they concern.
 */
#include "tools/levels/DifficultyCurve.h"

#include <algorithm>

#include <fmt/format.h>

namespace tools {

// Route length 50, 2 wraps, 6 of 12 rope points and 1 hazard give 5 + 3 + 2 + 2 = 12. Without a
// rope limit the pressure term is 0.
double DifficultyCurve::Measure(const LevelResult& played) {
    const SolverBot::Stats& s = played.stats;
    const double pressure = played.ropeLimit > 0 ? std::min(1.0, double(s.maxRopePoints) / played.ropeLimit) : 0;
    return s.routeLength / 10.0 + 1.5 * s.wraps + 4 * pressure + 2 * s.hazardsPassed;
}

std::vector<DifficultyCurve::Problem> DifficultyCurve::Check(std::span<const Entry> order) {
    std::vector<Problem> problems;
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Near the start the window is shorter; as i begins at 1 it holds at least one entry, so
        // the average never divides by zero.
        const std::size_t from = i > kWindow ? i - kWindow : 0;
        if (order[i].rest) {
            // Any ten in a row hold at most one rest: none among the nine before.
            for (std::size_t j = i >= kWindow - 1 ? i - (kWindow - 1) : 0; j < i; ++j)
                if (order[j].rest)
                    problems.push_back({i, fmt::format("rest level {} places after the rest level {}", i - j, order[j].id)});
            // A rest level may be easy, so it skips the average test, though its difficulty still
            // counts in later entries' averages.
            continue;
        }
        double sum = 0;
        for (std::size_t j = from; j < i; ++j) sum += order[j].difficulty;
        const double average = sum / double(i - from);
        if (order[i].difficulty < kLowestShare * average)
            problems.push_back({i, fmt::format("difficulty {:.1f} is below half the average {:.1f} of the levels before it",
                                               order[i].difficulty, average)});
    }
    return problems;
}

std::vector<DifficultyCurve::Problem> DifficultyCurve::CheckBlocks(std::span<const Entry> order) {
    std::vector<Problem> problems;
    const std::vector<double> means = BlockMeans(order);
    // Equal means are a problem too. With 25 entries the last block is reported at index 20 as
    // "entries 21-25".
    for (std::size_t b = 1; b < means.size(); ++b)
        if (means[b] <= means[b - 1])
            problems.push_back({b * kWindow, fmt::format("entries {}-{} average {:.1f}, not above the {:.1f} of the ten before",
                                                         b * kWindow + 1, std::min(order.size(), (b + 1) * kWindow),
                                                         means[b], means[b - 1])});
    return problems;
}

std::vector<double> DifficultyCurve::BlockMeans(std::span<const Entry> order) {
    std::vector<double> means;
    for (std::size_t from = 0; from < order.size(); from += kWindow) {
        double sum = 0;
        int counted = 0;
        for (std::size_t i = from; i < std::min(order.size(), from + kWindow); ++i)
            if (!order[i].rest) sum += order[i].difficulty, ++counted;
        // Rest levels are left out of the mean; a block of nothing else yields 0.
        means.push_back(counted ? sum / counted : 0);
    }
    return means;
}

}  // namespace tools
