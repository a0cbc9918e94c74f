/*
 * Walks the step table through calls between two methods: Next picks the step at an index or ends
 * the chain, and Begin starts it and arranges the following call to Next. A waiting step hands
 * that call to its readiness callback, while any other step makes it at once, so its readiness may
 * come in when later steps are already running.
 */
#include "app/BootChain.h"

#include <utility>

#include "engine/platform/PlatformLog.h"
#include "sdk/core/lifecycle/InitializationResult.h"

namespace app {

BootChain::BootChain(std::vector<BootStep> steps, BootTrace& trace)
    : steps_(std::move(steps)), trace_(trace), self_(std::make_shared<BootChain*>(this)) {}

// Clears the pointer the callbacks look through, so a late readiness finds null and leaves the
// chain alone.
BootChain::~BootChain() { *self_ = nullptr; }

void BootChain::Run(FillBar fillBar, std::function<void()> done) {
    fillBar_ = std::move(fillBar);
    done_ = std::move(done);
    Next(0);
}

void BootChain::Next(std::size_t index) {
    if (index < steps_.size()) return Begin(index);
    // Empties done_ before the call, so it cannot run twice; an empty one is skipped.
    if (auto done = std::exchange(done_, nullptr)) done();
}

void BootChain::Begin(std::size_t index) {
    const BootStep& step = steps_[index];
    const std::size_t entry = trace_.Begin(step.module, step.bar);
    if (step.bar && fillBar_) fillBar_(*step.bar);
    if (step.before) step.before();
    if (!step.start) {
        engine::LogInfo("AppInitialize", step.module + " is not built yet; its step reports at once");
        trace_.End(entry, "not built");
        if (step.onReady) step.onReady();
        return Next(index + 1);
    }
    std::weak_ptr<BootChain*> self = self_;
    step.start().WhenReady([self, index, entry](BrenmoorGames::Toolkin::InitializationResult result) {
        auto alive = self.lock();
        if (!alive || !*alive) return;
        BootChain& chain = **alive;
        const BootStep& ready = chain.steps_[index];
        chain.trace_.End(entry, std::string(BrenmoorGames::Toolkin::ToString(result)));
        if (ready.onReady) ready.onReady();
        if (ready.waits) chain.Next(index + 1);
    });
    // The callback makes this call for waiting steps, so a step moves the chain on from one place
    // only.
    if (!step.waits) Next(index + 1);
}

}  // namespace app
