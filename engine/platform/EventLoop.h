#pragma once
// The page's event loop, for the browser build: work that runs on a thread of its own on the
// desktop runs from timers here instead, between frames.
#include <functional>

namespace engine {

/// Runs `task` on the event loop `seconds` from now (0: as soon as the page is idle), unless
/// `owner` has cancelled its timers by then. Main thread.
void RunOnEventLoop(double seconds, const void* owner, std::function<void()> task);
/// Drops every timer of `owner` that has not fired yet; an owner calls it before it goes.
void CancelEventLoopTasks(const void* owner);

}  // namespace engine
