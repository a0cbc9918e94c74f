/*
 * Keeps delayed tasks in a map under unique keys and gives the browser timer only the key.
 * Cancelling erases the entry, so a timer that still fires finds nothing to run.
 */
#include "engine/platform/EventLoop.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <map>
#include <utility>

namespace engine {
namespace {

struct Pending {
    const void* owner;
    std::function<void()> task;
};

std::map<std::uintptr_t, Pending>& Timers() {
    static std::map<std::uintptr_t, Pending> timers;
    return timers;
}

void Fire(void* key) {
    auto& timers = Timers();
    const auto found = timers.find(reinterpret_cast<std::uintptr_t>(key));
    if (found == timers.end()) return;  // cancelled
    // Taken out of the map before it runs, so the task may itself schedule or cancel timers.
    auto task = std::move(found->second.task);
    timers.erase(found);
    task();
}

}  // namespace

void RunOnEventLoop(double seconds, const void* owner, std::function<void()> task) {
    static std::uintptr_t next = 0;
    const std::uintptr_t key = ++next;
    Timers().emplace(key, Pending{owner, std::move(task)});
    // The key travels as the pointer's value and is never dereferenced. 0.25 seconds becomes 250
    // ms.
    emscripten_async_call(&Fire, reinterpret_cast<void*>(key), seconds > 0 ? static_cast<int>(seconds * 1000) : 0);
}

void CancelEventLoopTasks(const void* owner) {
    std::erase_if(Timers(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

}  // namespace engine
