/*
 * Checks which asset and data folders Paths::Defaults() picks for given environment variables,
 * with their fallbacks.
 */
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace engine {
namespace {

using testsupport::ScopedEnv;

TEST(PathsTest, DefaultsFollowTheEnvironment) {
    struct Case {
        std::optional<std::string> assets, xdgDataHome, home;
        std::string expectedAssets, expectedData;
    };
    // Empty variables fall back like absent ones, and a relative XDG_DATA_HOME is passed over:
    // "relative/xdg" with HOME "/home/p" gives "/home/p/.local/share/wrapling".
    const Case cases[] = {
        {"/opt/assets", "/xdg", "/home/p", "/opt/assets", "/xdg/wrapling"},
        {std::nullopt, std::nullopt, "/home/p", WRAPLING_ASSETS_DIR, "/home/p/.local/share/wrapling"},
        {"", "", "/home/p", WRAPLING_ASSETS_DIR, "/home/p/.local/share/wrapling"},
        {"/a", "relative/xdg", "/home/p", "/a", "/home/p/.local/share/wrapling"},
    };
    for (const Case& c : cases) {
        // Set before Defaults() reads them, and held until the checks are done.
        ScopedEnv assets("WRAPLING_ASSETS", c.assets), xdg("XDG_DATA_HOME", c.xdgDataHome), home("HOME", c.home);
        Paths paths = Paths::Defaults();
        EXPECT_EQ(paths.packagedAssets, c.expectedAssets);
        EXPECT_EQ(paths.persistentData, c.expectedData);
        EXPECT_EQ(paths.streamingAssets(), std::filesystem::path(c.expectedAssets) / "StreamingAssets");
    }
}

}  // namespace
}  // namespace engine
