/*
 * Keeps a list of boot steps with the wall time and frame number of their start and end, and
 * prints it as a table. Begin appends an entry and returns its index, which the caller keeps and
 * hands to End. Entries are never removed, so an index stays good while other steps begin and end
 * in between.
 */
#include "app/BootTrace.h"

#include <chrono>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace app {
namespace {
// Taken while the program's statics are set up, before main: the process start as near as
// the program itself can see it.
const auto kProcessStart = std::chrono::steady_clock::now();

// 1.5 s at frame 42 gives "   1.500 s (frame   42)", 23 characters, which fits the 24-wide start
// and end columns of Print; longer numbers widen the row instead of being cut.
std::string Format(const BootTrace::Moment& m) { return fmt::format("{:8.3f} s (frame {:4})", m.seconds, m.frame); }
}  // namespace

double BootTrace::SinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

BootTrace::Moment BootTrace::Now() {
    // Moments taken before a world exists are recorded as frame 0.
    const int64_t frame = engine::World::HasCurrent() ? engine::World::Current().clock.frameCount() : 0;
    return {SinceProcessStart(), frame};
}

std::size_t BootTrace::Begin(std::string module, std::optional<float> bar) {
    entries_.push_back({std::move(module), bar, Now(), std::nullopt, {}});
    return entries_.size() - 1;
}

void BootTrace::End(std::size_t entry, std::string result) {
    // Throws std::out_of_range for an index that Begin has not returned.
    auto& e = entries_.at(entry);
    e.end = Now();
    e.result = std::move(result);
}

void BootTrace::GameScenePlayable() { playable_ = Now(); }

void BootTrace::Print(std::ostream& out) const {
    out << "boot chain (wall time since the process started)\n";
    out << fmt::format("{:>3}  {:<24} {:>4}  {:<24} {:<24} {}\n", "#", "module", "bar", "start", "end", "result");
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& e = entries_[i];
        out << fmt::format("{:>3}  {:<24} {:>4}  {:<24} {:<24} {}\n", i + 1, e.module,
                           e.bar ? fmt::format("{:.1f}", *e.bar) : std::string("-"), Format(e.start),
                           e.end ? Format(*e.end) : std::string("-"), e.result.empty() ? "pending" : e.result);
    }
    if (playable_) out << "game scene playable after " << Format(*playable_) << "\n";
    else out << "game scene not playable yet\n";
}

}  // namespace app
