#include "sdk/core/runtime/AdIdUtility.h"

#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "outside/attribution/DevAdvertisingIdSource.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

using namespace BrenmoorGames::Toolkin;

namespace {

struct Fetched {
    std::vector<std::string> ids;
    std::thread::id thread;
};

void Fetch(Fetched& into) {
    AdIdUtility::FetchAndDo([&into](std::string id) {
        into.ids.push_back(std::move(id));
        into.thread = std::this_thread::get_id();
    });
}

}  // namespace

TEST(AdIdUtilityTest, DevSourceAnswersOnTheMainThreadAfterItsDelayWithAStableId) {
    sdktest::SdkTestWorld sdk;
    EngineMainThreadDispatcher::Inject();
    outside::DevAdvertisingIdSource source(sdk.prefs(), {.answerDelaySeconds = 0.05});
    AdIdUtility::SetSource(&source);
    Fetched fetched;
    Fetch(fetched);
    Fetch(fetched);
    sdk.Step();
    EXPECT_TRUE(fetched.ids.empty());  // not before the delay

    for (int frame = 0; frame < 500 && fetched.ids.size() < 2; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sdk.Step();
    }
    AdIdUtility::SetSource(nullptr);

    ASSERT_EQ(fetched.ids.size(), 2u);
    EXPECT_EQ(fetched.ids[0], fetched.ids[1]);
    EXPECT_TRUE(std::regex_match(fetched.ids[0], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_EQ(fetched.thread, std::this_thread::get_id());
    // Another source over the same preferences is the same install.
    outside::DevAdvertisingIdSource again(sdk.prefs(), {});
    EXPECT_EQ(again.InstallId(), fetched.ids[0]);
}

TEST(AdIdUtilityTest, WithoutASourceTheCallbackGetsAnEmptyId) {
    sdktest::SdkTestWorld sdk;
    Fetched fetched;
    Fetch(fetched);
    ASSERT_EQ(fetched.ids.size(), 1u);
    EXPECT_EQ(fetched.ids[0], "");
}
