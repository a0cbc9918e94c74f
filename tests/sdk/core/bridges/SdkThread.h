#pragma once
// Runs an outside SDK's answers on threads of their own, as the real SDKs do, and remembers
// the thread the last one ran on.
#include <functional>
#include <thread>
#include <vector>

namespace bridgetest {

class SdkThread {
public:
    ~SdkThread() { Join(); }
    void Answer(std::function<void()> answer) {
        threads_.emplace_back([this, answer = std::move(answer)] {
            lastId = std::this_thread::get_id();
            answer();
        });
    }
    /// Waits until every answer has been given (and posted on by the bridge).
    void Join() {
        for (auto& t : threads_) t.join();
        threads_.clear();
    }
    std::thread::id lastId;

private:
    std::vector<std::thread> threads_;
};

/// An Adjust service that a test initializes, or not.
class ScriptedAdjust final : public BrenmoorGames::Toolkin::IAdjustDeviceId {
public:
    std::string id;
    void WhenInitialized(std::function<void()> callback) override { waiting.push_back(std::move(callback)); }
    std::string AdjustID() const override { return id; }
    void Initialize() {
        for (auto& w : std::exchange(waiting, {})) w();
    }
    std::vector<std::function<void()>> waiting;
};

}  // namespace bridgetest
