/*
 * Checks the free logging helpers, which choose a logger from the thing passed in: the type name
 * for plain objects and exceptions, the object's name for scene objects. The helper's own level
 * decides whether the line passes the gate, while the logger's level decides the severity it is
 * written with. Loggers that need a particular level are created before the first helper call that
 * uses them.
 */
#include "sdk/core/logging/LogExtensions.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"

using namespace BrenmoorGames::Utilities;

namespace {

struct RewardedVideoStrategy {};
struct BannerStrategy {};
struct InventorySyncError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

TEST(LogExtensionsTest, WarnFromAnObjectUsesTheLoggerOfItsTypeAtThatLoggersLevel) {
    engine::PlatformLog::ScopedCapture log;
    Warn(RewardedVideoStrategy{}, "no fill");  // a new logger follows the global Debug level
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].tag, "RewardedVideoStrategy");
    EXPECT_EQ(entries[0].severity, engine::LogSeverity::Info);  // written at Debug, not Warn

    // Created before its first use, because a logger made by Warn itself would follow the global
    // level and let the line through.
    LogManager::CreateLogger("BannerStrategy", LogLevel::Error);
    Warn(BannerStrategy{}, "hidden");  // Warn is below the logger's level: gated
    // Still the single entry from the first Warn.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(LogExtensionsTest, SceneObjectsLogUnderTheirName) {
    engine::World world;
    engine::GameObject& hud = world.CreateGameObject("HintButton");
    LogManager::CreateLogger("HintButton", LogLevel::Warn);
    engine::PlatformLog::ScopedCapture log;
    Debug(hud, "tapped");  // gated
    Warn(hud, "no hints left");
    Error(hud, "no video");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.tag, "HintButton");
        EXPECT_EQ(entry.severity, engine::LogSeverity::Warning);  // both at the logger's Warn
    }
}

TEST(LogExtensionsTest, ExceptionsLogUnderTheirTypeWithTheExceptionEntry) {
    engine::PlatformLog::ScopedCapture log;
    Log(InventorySyncError("item table missing"), "inventory not loaded");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tag, "InventorySyncError");
    // The application identifier follows the bracket, so the check covers the message and the
    // start of that suffix.
    EXPECT_TRUE(entries[0].text.starts_with("inventory not loaded\n["));
    EXPECT_EQ(entries[1].text, "InventorySyncError: item table missing");
}
