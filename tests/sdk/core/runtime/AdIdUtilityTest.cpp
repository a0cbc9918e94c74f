/*
 * Follows an advertising id from a source that answers on another thread to the caller's callback
 * on the main thread. FetchAndDo asks the registered source, the answer goes through the main
 * thread dispatcher, and the next frame delivers it. Without a source the callback runs directly.
 */
#include "sdk/core/runtime/AdIdUtility.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/outside/IAdvertisingIdSource.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

using namespace BrenmoorGames::Toolkin;

namespace {

/// Answers every request at once on a thread of its own, as the Adjust SDK does.
class WorkerThreadSource final : public IAdvertisingIdSource {
public:
    void RequestGoogleAdId(std::function<void(std::string)> onId) override {
        // Joining makes the request synchronous: by the time it returns, the id has been handed
        // over and answeredOn can be read without a lock.
        std::thread([this, onId = std::move(onId)] {
            answeredOn = std::this_thread::get_id();
            onId("38400000-8cf0-41bd-b23e-10b96e40000d");
        }).join();
    }
    std::thread::id answeredOn;
};

struct Fetched {
    std::vector<std::string> ids;
    std::thread::id thread;
};

void Fetch(Fetched& into) {
    // The callback may run a frame later, so the Fetched object must outlive that frame.
    AdIdUtility::FetchAndDo([&into](std::string id) {
        into.ids.push_back(std::move(id));
        into.thread = std::this_thread::get_id();
    });
}

}  // namespace

TEST(AdIdUtilityTest, AnIdFromTheSourcesThreadReachesTheCallbackOnTheMainThreadInTheNextFrame) {
    sdktest::SdkTestWorld sdk;
    EngineMainThreadDispatcher::Inject();
    WorkerThreadSource source;
    AdIdUtility::SetSource(&source);
    Fetched fetched;
    Fetch(fetched);
    // Clears the static pointer to a local source; the answer is already queued by now.
    AdIdUtility::SetSource(nullptr);

    EXPECT_NE(source.answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(fetched.ids.empty()) << "ran on the source's thread";
    sdk.Step();
    ASSERT_EQ(fetched.ids, std::vector<std::string>{"38400000-8cf0-41bd-b23e-10b96e40000d"});
    EXPECT_EQ(fetched.thread, std::this_thread::get_id());
}

TEST(AdIdUtilityTest, WithoutASourceTheCallbackGetsAnEmptyId) {
    sdktest::SdkTestWorld sdk;
    Fetched fetched;
    Fetch(fetched);
    // No frame is stepped, so the callback has to run before FetchAndDo returns.
    ASSERT_EQ(fetched.ids.size(), 1u);
    EXPECT_EQ(fetched.ids[0], "");
}
