/*
 * Tests the static logging front end: loading levels from a resources folder, writing through
 * Call, and the per-level gates. Configuration tests load from packaged or temporary assets and
 * read levels back through GetLogger, including from a reference obtained before the load. The
 * Call tests use both real Logger objects, observed through a platform log capture, and a
 * recording ILog that keeps its lines in memory. The loaded configuration is shared static state,
 * so each configuration test loads the one it needs.
 */
#include "sdk/core/logging/LogManager.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

using namespace BrenmoorGames::Utilities;

namespace {

// An ILog that is not a Logger, to check what Call does with foreign logs.
class RecordingLog : public ILog {
public:
    explicit RecordingLog(LogLevel level) : level_(level) {}
    LogLevel Level() const override { return level_; }
    // The Off check is needed because level_ <= level alone would hold for an Off request on an
    // Off log. Otherwise a Warn log accepts Error and refuses Info.
    bool IsEnabled(LogLevel level) const override { return level != LogLevel::Off && level_ <= level; }
    void Write(LogLevel level, LogMessage message) override {
        std::string text;
        message.AppendTo(text);
        lines.push_back({level, text});
    }
    // Drops the exception, so a call with one records the same line as a call without; the case
    // table below counts on that.
    void Write(LogLevel level, LogMessage message, const std::exception&) override { Write(level, message); }
    void WriteFormat(LogLevel level, std::string_view format, fmt::format_args) override {
        // Keeps the raw format string, without filling in the arguments.
        lines.push_back({level, std::string(format)});
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    LogLevel level_;
};

}  // namespace

TEST(LogManagerTest, PackagedConfigurationFixesTheSdkLoggersAtInfo) {
    LogManager::LoadConfig(engine::Resources(testsupport::PackagedAssets()));
    EXPECT_EQ(LogManager::GlobalLevel(), LogLevel::Debug);
    for (const char* name : {"Tovalo", "Nimbra-Firebase", "Admost Bridge", "EngineBridge"}) {
        EXPECT_EQ(LogManager::GetLogger(name).Level(), LogLevel::Info) << name;
    }
    // A name the configuration does not list follows the global level.
    EXPECT_EQ(LogManager::GetLogger("SomeGameScript").Level(), LogLevel::Debug);
}

TEST(LogManagerTest, ConfigurationFollowsTheResourcesItIsLoadedFrom) {
    // The reference is held across both loads below, so a load has to change the level of the
    // existing logger and may not replace the object.
    Logger& early = LogManager::GetLogger("Ratova");  // asked for before any configuration
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Config");
    // The directory must exist first, since ofstream does not create it. The temporary stream
    // closes at the end of this statement, so the whole text is on disk before LoadConfig reads
    // it.
    std::ofstream(assets.path() / "Config" / "LoggerConfig.json") << R"({"Loggers": {"Ratova": "Error", "Gatlor": "Off"}})";

    LogManager::LoadConfig(engine::Resources(assets.path()));
    EXPECT_EQ(early.Level(), LogLevel::Error);
    EXPECT_EQ(LogManager::GetLogger("Gatlor").Level(), LogLevel::Off);
    EXPECT_EQ(LogManager::GetLogger("Tovalo").Level(), LogLevel::Debug);  // not listed in this folder

    // A folder without a configuration file clears the earlier levels: Ratova goes from Error, and
    // Gatlor from Off, back to Debug.
    testsupport::TempDir bare;
    LogManager::LoadConfig(engine::Resources(bare.path()));
    EXPECT_EQ(early.Level(), LogLevel::Debug);
    EXPECT_EQ(LogManager::GetLogger("Gatlor").Level(), LogLevel::Debug);
}

TEST(LogManagerTest, CallWritesAtTheLoggersOwnLevel) {
    // Each case pairs a log's level with the lines one Call should leave. Call takes no level
    // argument and uses the log's own.
    const std::pair<LogLevel, std::vector<std::pair<LogLevel, std::string>>> cases[] = {
        {LogLevel::Debug, {{LogLevel::Debug, "m"}}}, {LogLevel::Info, {{LogLevel::Info, "m"}}},
        {LogLevel::Warn, {{LogLevel::Warn, "m"}}},   {LogLevel::Error, {{LogLevel::Error, "m"}}},
        {LogLevel::Fatal, {{LogLevel::Fatal, "m"}}}, {LogLevel::Off, {}},
    };
    for (const auto& [level, expected] : cases) {
        RecordingLog log(level);
        LogManager::Call(log, "m");
        LogManager::Call(log, "m", std::runtime_error("e"));
        // Call runs twice per case, with and without an exception, so Info expects two Info lines
        // and Off still expects none.
        auto twice = expected;
        twice.insert(twice.end(), expected.begin(), expected.end());
        EXPECT_EQ(log.lines, twice) << static_cast<int>(level);
    }
}

TEST(LogManagerTest, CallOnAnOffLoggerWritesNothing) {
    Logger logger("Hoardly", LogLevel::Off);
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Chest");
    engine::PlatformLog::ScopedCapture capture;
    LogManager::Call(logger, "m");
    LogManager::Call(logger, object, "m");
    LogManager::Call(logger, "m", std::runtime_error("e"));
    EXPECT_TRUE(capture.entries().empty());
}

TEST(LogManagerTest, CallWithAContextIsForLoggersOnly) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Chest");
    // At Debug the level would let the line through, so the silence comes from the log not being a
    // Logger.
    RecordingLog foreign(LogLevel::Debug);
    LogManager::Call(foreign, object, "m");
    EXPECT_TRUE(foreign.lines.empty());

    Logger logger("Hoardly", LogLevel::Warn);
    engine::PlatformLog::ScopedCapture capture;
    LogManager::Call(logger, object, "m");
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].severity, engine::LogSeverity::Warning);
}

TEST(LogManagerTest, GatesPassTheLogOnlyWhenTheLevelIsEnabled) {
    Logger logger("Tallio-Adjust", LogLevel::Warn);
    // A gate returns the log itself when the level is enabled and null otherwise. A Warn logger
    // gives null for Debug and its own address from Warn upwards.
    EXPECT_EQ(LogManager::Debug(logger), nullptr);
    EXPECT_EQ(LogManager::Warn(logger), &logger);
    EXPECT_EQ(LogManager::Error(logger), &logger);
    EXPECT_EQ(LogManager::Fatal(logger), &logger);
    Logger off("Tallio-Admost", LogLevel::Off);
    EXPECT_EQ(LogManager::Fatal(off), nullptr);
}
