#pragma once
// The start-up hooks of SDK types, in an order the app states explicitly: one list runs
// before the first scene loads, one after it has loaded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BrenmoorGames::Toolkin {

enum class StartupPhase { BeforeFirstSceneLoad, AfterFirstSceneLoad };

class StartupHooks {
public:
    void Add(StartupPhase phase, std::string name, std::function<void()> hook);
    /// Runs the phase's hooks in the order they were added; a phase runs once. Running
    /// BeforeFirstSceneLoad begins a new launch (see CurrentLaunch). Main thread.
    void Run(StartupPhase phase);

    /// The names of a phase's hooks, in running order.
    std::vector<std::string> Names(StartupPhase phase) const;

    /// Counts launches in this process. Scene singletons left shutting down by an earlier
    /// launch (its world has gone) are found or created afresh in the next one.
    static std::uint64_t CurrentLaunch();
    static void BeginLaunch();

private:
    struct Hook {
        StartupPhase phase;
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    bool ran_[2] = {false, false};
};

}  // namespace BrenmoorGames::Toolkin
