#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// When each step of the boot chain began and ended, and when the game scene became
/// playable; `wrapling --boot-trace` prints it. Main thread.
class BootTrace {
public:
    struct Moment {
        double seconds = 0;  // wall time since the process started
        int64_t frame = 0;
    };
    struct Entry {
        std::string module;
        std::optional<float> bar;
        Moment start;
        std::optional<Moment> end;
        std::string result;  // "Initialized", "FailedToInitialize" or "not built"; empty while pending
    };

    std::size_t Begin(std::string module, std::optional<float> bar);
    void End(std::size_t entry, std::string result);
    void GameScenePlayable();

    const std::vector<Entry>& entries() const { return entries_; }
    const std::optional<Moment>& playable() const { return playable_; }

    /// A table, one line per step in the order the steps began, then the playable line.
    void Print(std::ostream& out) const;

    /// Seconds of wall time since the process started.
    static double SinceProcessStart();

private:
    static Moment Now();

    std::vector<Entry> entries_;
    std::optional<Moment> playable_;
};

}  // namespace app
