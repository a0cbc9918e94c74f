#include "outside/adjust/DevAdvertisingIdSource.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

/// What the source's callbacks delivered, from whichever thread they ran on.
class Answers {
public:
    std::function<void(std::string)> Callback() {
        return [this](std::string id) {
            std::lock_guard lock(mutex_);
            ids_.push_back(std::move(id));
            threads_.push_back(std::this_thread::get_id());
            arrived_.notify_all();
        };
    }
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, limit, [&] { return ids_.size() >= count; });
    }
    std::vector<std::string> ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> ids_;
    std::vector<std::thread::id> threads_;
};

}  // namespace

TEST(DevAdvertisingIdSourceTest, AnswersAfterItsDelayOnItsOwnThreadWithTheStableIdOfThisInstall) {
    auto prefs = engine::PlayerPrefs::InMemory();
    Answers answers;
    const auto asked = std::chrono::steady_clock::now();
    {
        outside::DevAdvertisingIdSource source(prefs, {.answerDelaySeconds = 0.05});
        source.RequestGoogleAdId(answers.Callback());
        source.RequestGoogleAdId(answers.Callback());
        ASSERT_TRUE(answers.WaitFor(2));
    }
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(50));

    const auto ids = answers.ids();
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_TRUE(std::regex_match(ids[0], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << ids[0];
    for (auto thread : answers.threads()) EXPECT_NE(thread, std::this_thread::get_id());
    // Another source over the same preferences is the same install.
    outside::DevAdvertisingIdSource again(prefs, {});
    EXPECT_EQ(again.InstallId(), ids[0]);
}

TEST(DevAdvertisingIdSourceTest, RequestsStillWaitingWhenItIsDestroyedAreDropped) {
    auto prefs = engine::PlayerPrefs::InMemory();
    Answers answers;
    {
        outside::DevAdvertisingIdSource source(prefs, {.answerDelaySeconds = 60});
        source.RequestGoogleAdId(answers.Callback());
    }
    EXPECT_FALSE(answers.WaitFor(1, std::chrono::milliseconds(50)));
}
