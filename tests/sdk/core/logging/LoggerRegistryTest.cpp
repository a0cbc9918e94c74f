/*
 * Exercises a registry that hands out one logger per name and decides where its level comes from.
 * A configured level comes first, then the level or source given by whoever created the logger,
 * then the global level. Each test owns its registry, so names reused between tests do not meet.
 */
#include "sdk/core/logging/LoggerRegistry.h"

#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"

using namespace BrenmoorGames::Utilities;

TEST(LoggerRegistryTest, ConfiguredLevelWinsOverTheModulesOwnSource) {
    LoggerRegistry registry(LoggerConfig{{{"Tovalo", LogLevel::Error}}});
    Logger& logger = registry.GetLogger("Tovalo");  // asks to follow the global level
    EXPECT_EQ(logger.Level(), LogLevel::Error);
    // The second request returns the same object and its level source is ignored.
    EXPECT_EQ(&registry.GetLogger("Tovalo", [] { return LogLevel::Debug; }), &logger);
    EXPECT_EQ(logger.Level(), LogLevel::Error);

    engine::PlatformLog::ScopedCapture log;
    logger.Info("Initializing...");
    EXPECT_TRUE(log.entries().empty());
    logger.Error("failed");
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(LoggerRegistryTest, WithoutConfigurationEveryLoggerWritesEverything) {
    // With nullopt there is no configured level for any name, so the logger falls back to the
    // global Debug.
    LoggerRegistry registry(std::nullopt);
    Logger& logger = registry.GetLogger("Ratova");
    EXPECT_EQ(logger.Level(), LogLevel::Debug);
    engine::PlatformLog::ScopedCapture log;
    logger.Debug("d");
    logger.Info("i");
    logger.Warn("w");
    logger.Error("e");
    logger.Fatal("f");
    EXPECT_EQ(log.entries().size(), 5u);
}

TEST(LoggerRegistryTest, FirstCreatorsLevelSourceWins) {
    LoggerRegistry registry(std::nullopt);
    Logger& first = registry.GetLogger("Gatlor", [] { return LogLevel::Warn; });
    EXPECT_EQ(registry.GetLogger("Gatlor", [] { return LogLevel::Debug; }).Level(), LogLevel::Warn);
    // The name is taken, so creation returns false and the level stays at Warn.
    EXPECT_FALSE(registry.CreateLogger("Gatlor", LogLevel::Fatal));
    EXPECT_EQ(first.Level(), LogLevel::Warn);
    EXPECT_TRUE(registry.CreateLogger("Notara", LogLevel::Fatal));
    EXPECT_EQ(registry.GetLogger("Notara").Level(), LogLevel::Fatal);
}

TEST(LoggerRegistryTest, ThreadsAskingForTheSameNameShareOneLogger) {
    LoggerRegistry registry(std::nullopt);
    // One slot per thread: no two threads write the same element, so the vector needs no lock.
    std::vector<Logger*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            // Cycling through four names makes the threads race on both creation and lookup.
            for (int i = 0; i < 200; ++i) seen[t] = &registry.GetLogger("Tovalo-Applovin" + std::to_string(i % 4));
            // The loop ends at i = 199, which gives suffix 3, so this last request brings each
            // slot to the common name compared below.
            seen[t] = &registry.GetLogger("Tovalo-Applovin0");
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(std::set<Logger*>(seen.begin(), seen.end()).size(), 1u);
}
