/*
 * Collects callbacks that arrive on the SDK's thread for a test to read on its own. The closures
 * from Callbacks all end in Add, which stores the line, its AdInfo and the current thread under
 * one lock, and the getters return copies taken under that lock, so reading during a delivery is
 * possible.
 */
#pragma once
// Every full-screen callback one subscriber of the mediation substitute heard, as
// "event unit" lines in arrival order, with the threads they ran on.
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "sdk/ads/outside/MediationSdk.h"

namespace maxtest {

// Its closures point back to the recorder, so it must outlive their use. The mutex also keeps it
// from being copied or moved.
class MediationRecorder {
public:
    using Sdk = BrenmoorGames::TovaloModule::MediationSdk;
    using AdInfo = BrenmoorGames::TovaloModule::AdInfo;
    using ErrorInfo = BrenmoorGames::TovaloModule::ErrorInfo;

    Sdk::FullScreenCallbacks Callbacks() {
        Sdk::FullScreenCallbacks c;
        c.onLoaded = [this](const std::string& unit, const AdInfo& info) { Add("loaded", unit, info); };
        c.onLoadFailed = [this](const std::string& unit, const ErrorInfo& error) {
            // A failed load has no ad, so a default AdInfo is stored to keep both lists equally
            // long.
            Add(fmt::format("load failed {}", static_cast<int>(error.code)), unit, {});
        };
        c.onDisplayed = [this](const std::string& unit, const AdInfo& info) { Add("displayed", unit, info); };
        c.onDisplayFailed = [this](const std::string& unit, const ErrorInfo& error, const AdInfo& info) {
            Add(fmt::format("display failed {}", static_cast<int>(error.code)), unit, info);
        };
        c.onClicked = [this](const std::string& unit, const AdInfo& info) { Add("clicked", unit, info); };
        c.onHidden = [this](const std::string& unit, const AdInfo& info) { Add("hidden", unit, info); };
        c.onRevenuePaid = [this](const std::string& unit, const AdInfo& info) { Add("revenue", unit, info); };
        c.onRewardReceived = [this](const std::string& unit, const BrenmoorGames::TovaloModule::Reward& reward,
                                    const AdInfo& info) { Add(fmt::format("reward {}", reward.amount), unit, info); };
        return c;
    }

    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<AdInfo> infos() const {
        std::lock_guard lock(mutex_);
        return infos_;
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    // The thread set is kept, so threads() covers the recorder's whole life and not just the time
    // since the last Clear.
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
        infos_.clear();
    }

private:
    void Add(std::string event, const std::string& unit, const AdInfo& info) {
        std::lock_guard lock(mutex_);
        // An amount of 1 for unit u1 arrives as "reward 1" and is stored as "reward 1 u1".
        events_.push_back(event + " " + unit);
        infos_.push_back(info);
        threads_.insert(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<AdInfo> infos_;
    std::set<std::thread::id> threads_;
};

}  // namespace maxtest
