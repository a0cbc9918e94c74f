#pragma once
#include <string>
#include <utility>

namespace BrenmoorGames::Toolkin {

/// How an asynchronous outside-SDK call ended: completed, or faulted with the SDK's message
/// (where the SDK's own task would carry an exception).
struct TaskOutcome {
    bool faulted = false;
    std::string message;

    static TaskOutcome Completed() { return {}; }
    static TaskOutcome Faulted(std::string why) { return {true, std::move(why)}; }
};

}  // namespace BrenmoorGames::Toolkin
