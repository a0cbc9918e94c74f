#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/BootStep.h"
#include "app/BootTrace.h"

namespace app {

/// Runs the boot steps in table order: each waiting step lets the next begin only on its
/// module's readiness, whatever the result; every step is written to the trace. Main thread.
class BootChain {
public:
    using FillBar = std::function<void(float value)>;

    BootChain(std::vector<BootStep> steps, BootTrace& trace);
    ~BootChain();
    BootChain(const BootChain&) = delete;
    BootChain& operator=(const BootChain&) = delete;

    /// Begins the first step; `done` runs once the last step lets the chain go on.
    /// A chain runs once.
    void Run(FillBar fillBar, std::function<void()> done);

    const std::vector<BootStep>& steps() const { return steps_; }

private:
    void Begin(std::size_t index);
    void Next(std::size_t index);

    std::vector<BootStep> steps_;
    BootTrace& trace_;
    FillBar fillBar_;
    std::function<void()> done_;
    // Readiness may arrive after the chain's owner has gone; callbacks check this first.
    std::shared_ptr<BootChain*> self_;
};

}  // namespace app
