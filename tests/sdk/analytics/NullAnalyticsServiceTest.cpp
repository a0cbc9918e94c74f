/*
 * Puts the three null services through one shared scenario: inject, initialize, ask for readiness,
 * send an event. They differ in what they report, as the engine one claims success and the other
 * two a failure, yet none of them counts as ready. The services stay registered from one round to
 * the next, because the loop runs within a single test world.
 */
#include "sdk/analytics/NullAnalyticsService.h"

#include <memory>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsTestWorld.h"
#include "sdk/analytics/Tallio.h"

using namespace BrenmoorGames::TallioModule;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::ElementsAre;

namespace {

class NullAnalyticsServiceTest : public analyticstest::AnalyticsTest {};

TEST_F(NullAnalyticsServiceTest, EachAnswersAtOnceAndWarnsWhenUsed) {
    struct Case {
        // A plain function pointer is enough, as Inject is static and needs no object.
        void (*inject)();
        std::string name;
        InitializationResult result;
        std::string warning;
    };
    const Case cases[] = {
        {&NullEngineAnalyticsService::Inject, "NullEngineAnalyticsService", InitializationResult::Initialized,
         "You are using engine analytics service without importing it! Is this intentional?"},
        {&NullGameAnalyticsService::Inject, "NullGameAnalyticsService", InitializationResult::FailedToInitialize,
         "You are using game analytics service without importing it! Is this intentional?"},
        {&NullFacebookAnalyticsService::Inject, "NullFacebookAnalyticsService", InitializationResult::FailedToInitialize,
         "You are using facebook analytics service without importing it! Is this intentional?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as a growth of one, since the list already holds the services of earlier
        // rounds.
        const auto before = Tallio::Services().size();
        c.inject();
        ASSERT_EQ(Tallio::Services().size(), before + 1);
        // The newest entry is the one just injected, and the size check above guarantees that
        // back() has something to return.
        IAnalyticsService& service = *Tallio::Services().back();
        service.Initialize();
        std::optional<InitializationResult> result;
        service.WhenReady([&result](InitializationResult r) { result = r; });
        // Nothing is advanced after WhenReady, so the answer must have come during that call.
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(service.Ready()) << "never ready, whatever it reports";
        service.SendCustom("LevelEvent", {{"LevelID", std::string("7")}});
        // The warning has to be the sole line under this tag, so the whole sequence logs it
        // exactly once.
        EXPECT_THAT(Lines(c.name), ElementsAre(c.warning));
    }
}

}  // namespace
