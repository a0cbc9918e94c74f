/*
 * Checks that one seed fixes the random draws of the outside SDKs. EngineFor derives an engine
 * from the seed and the SDK's name, so each SDK has its own sequence, which comes out the same
 * whenever seed and name are the same.
 */
#include "outside/common/OutsideSeed.h"

#include <gtest/gtest.h>

#include "outside/adjust/DevAdvertisingIdSource.h"
#include "outside/common/Latency.h"

namespace {

std::vector<double> Latencies(const outside::OutsideSeed& seed, const char* sdk) {
    auto engine = seed.EngineFor(sdk);
    const outside::Latency latency{0.1, 1.0};
    std::vector<double> drawn;
    // Five draws make it very unlikely that two different engines agree by chance.
    for (int i = 0; i < 5; ++i) drawn.push_back(latency.Draw(engine));
    return drawn;
}

std::string InstallIdFrom(const outside::OutsideSeed& seed) {
    // New in-memory preferences each time, so no id stored by an earlier call can take the place
    // of the draw.
    auto prefs = engine::PlayerPrefs::InMemory();
    outside::DevAdvertisingIdSource source(prefs, {}, seed.EngineFor("Adjust"));
    return source.InstallId();
}

TEST(OutsideSeedTest, TheSameSeedReplaysEverySdksDrawsAndOtherSeedsOrSdksDiffer) {
    const outside::OutsideSeed seed(42);
    EXPECT_EQ(Latencies(seed, "Firebase"), Latencies(outside::OutsideSeed(42), "Firebase"));
    EXPECT_NE(Latencies(seed, "Firebase"), Latencies(outside::OutsideSeed(43), "Firebase"));
    EXPECT_NE(Latencies(seed, "Firebase"), Latencies(seed, "Admost"));
    for (double drawn : Latencies(seed, "Max")) {
        EXPECT_GE(drawn, 0.1);
        EXPECT_LE(drawn, 1.1);
    }
    // A fresh install draws its advertising id from the seed too.
    EXPECT_EQ(InstallIdFrom(seed), InstallIdFrom(outside::OutsideSeed(42)));
    EXPECT_NE(InstallIdFrom(seed), InstallIdFrom(outside::OutsideSeed(43)));
}

}  // namespace
