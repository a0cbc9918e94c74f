#pragma once
#include <mutex>
#include <random>
#include <utility>

#include "outside/common/Latency.h"

namespace outside {

/// One SDK's seeded engine, shared by its products and threads.
class SdkRandom {
public:
    explicit SdkRandom(std::mt19937_64 engine) : engine_(std::move(engine)) {}

    template <class F>
    auto With(F&& use) {
        std::lock_guard lock(mutex_);
        return use(engine_);
    }

    double Draw(const Latency& latency) {
        return With([&](std::mt19937_64& engine) { return latency.Draw(engine); });
    }

private:
    std::mutex mutex_;
    std::mt19937_64 engine_;
};

}  // namespace outside
