#pragma once
#include <future>

#include "outside/common/SdkWorker.h"

namespace outsidetest {

/// Returns once `worker` has run every task due before this one.
inline void Drained(outside::SdkWorker& worker) {
    std::promise<void> done;
    worker.Post([&done] { done.set_value(); });
    done.get_future().wait();
}

}  // namespace outsidetest
