/*
 * Checks how the default folders follow from three environment variables, which each case sets or
 * clears for its own loop round only.
 */
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PathsTest, DefaultsFollowTheEnvironment) {
    struct Case {
        std::optional<std::string> assets, xdgDataHome, home;
        std::string expectedAssets, expectedData;
    };
    // An empty variable counts as unset. A relative XDG_DATA_HOME is ignored too, and the data
    // folder then falls back to .local/share under HOME.
    const Case cases[] = {
        {"/opt/assets", "/xdg", "/home/p", "/opt/assets", "/xdg/wrapling"},
        {std::nullopt, std::nullopt, "/home/p", WRAPLING_ASSETS_DIR, "/home/p/.local/share/wrapling"},
        {"", "", "/home/p", WRAPLING_ASSETS_DIR, "/home/p/.local/share/wrapling"},
        {"/a", "relative/xdg", "/home/p", "/a", "/home/p/.local/share/wrapling"},
    };
    for (const Case& c : cases) {
        ScopedEnv assets("WRAPLING_ASSETS", c.assets), xdg("XDG_DATA_HOME", c.xdgDataHome), home("HOME", c.home);
        Paths paths = Paths::Defaults();
        EXPECT_EQ(paths.packagedAssets, c.expectedAssets);
        EXPECT_EQ(paths.persistentData, c.expectedData);
        EXPECT_EQ(paths.streamingAssets(), std::filesystem::path(c.expectedAssets) / "StreamingAssets");
    }
}

}  // namespace
}  // namespace engine
