/*
 * Checks what a single Logger sends to the platform log: tag, text layout, severity and the effect
 * of its level. A table of write calls covers the plain, formatted and streamed variants, each
 * captured on its own so that exactly one entry is expected. Further tests cover the extra entry
 * an exception produces and a level source that changes while the logger lives.
 */
#include "sdk/core/logging/Logger.h"

#include <functional>
#include <ostream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"

using namespace BrenmoorGames::Utilities;
using engine::LogSeverity;

namespace {

// Has nothing but a stream operator, which shows that Info accepts a streamable object and writes
// its streamed form.
struct Coins {
    int amount;
    friend std::ostream& operator<<(std::ostream& os, const Coins& c) { return os << c.amount << " coins"; }
};

const std::string& AppId() { return engine::Application::Get().identifier(); }

}  // namespace

TEST(LoggerTest, LinesCarryTagPrefixIdentifierAndSeverity) {
    struct Case {
        const char* name;
        std::function<void(Logger&)> write;
        LogSeverity severity;
        std::string text;
    };
    // Plain lines end in the bracketed identifier, while the Format variants add a space after it.
    // Fatal puts "[!] " before the message and shares Error's severity, and Debug shares Info's.
    // Placeholders are positional: "code {1} from {0}" with "ads" and 204 gives "code 204 from
    // ads".
    const Case cases[] = {
        {"Debug", [](Logger& l) { l.Debug("Initializing..."); }, LogSeverity::Info, "Initializing...\n[" + AppId() + "]"},
        {"Info", [](Logger& l) { l.Info("Initializing..."); }, LogSeverity::Info, "Initializing...\n[" + AppId() + "]"},
        {"Warn", [](Logger& l) { l.Warn("slow"); }, LogSeverity::Warning, "slow\n[" + AppId() + "]"},
        {"Error", [](Logger& l) { l.Error("failed"); }, LogSeverity::Error, "failed\n[" + AppId() + "]"},
        {"Fatal", [](Logger& l) { l.Fatal("failed"); }, LogSeverity::Error, "[!] failed\n[" + AppId() + "]"},
        {"DebugFormat", [](Logger& l) { l.DebugFormat("{0}+{0}", 1); }, LogSeverity::Info, "1+1\n[" + AppId() + "] "},
        {"InfoFormat", [](Logger& l) { l.InfoFormat("Status: {0}. It took {1} seconds.", "ok", 2.5); },
         LogSeverity::Info, "Status: ok. It took 2.5 seconds.\n[" + AppId() + "] "},
        {"ErrorFormat", [](Logger& l) { l.ErrorFormat("code {1} from {0}", "ads", 204); }, LogSeverity::Error,
         "code 204 from ads\n[" + AppId() + "] "},
        {"object", [](Logger& l) { l.Info(Coins{5}); }, LogSeverity::Info, "5 coins\n[" + AppId() + "]"},
        {"number", [](Logger& l) { l.Info(0.25); }, LogSeverity::Info, "0.25\n[" + AppId() + "]"},
    };
    for (const Case& c : cases) {
        // A fresh logger at Debug keeps the level from gating any case, and the capture opened
        // next holds this case's entry alone.
        Logger logger("Tovalo", LogLevel::Debug);
        engine::PlatformLog::ScopedCapture log;
        c.write(logger);
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), 1u) << c.name;
        EXPECT_EQ(entries[0].tag, "Tovalo") << c.name;
        EXPECT_EQ(entries[0].text, c.text) << c.name;
        EXPECT_EQ(entries[0].severity, c.severity) << c.name;
    }
}

TEST(LoggerTest, ExceptionFollowsTheMessageAsItsOwnEntry) {
    Logger logger("Nimbra-Firebase", LogLevel::Debug);
    engine::PlatformLog::ScopedCapture log;
    logger.Warn("fetch failed", std::runtime_error("timed out"));
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, "fetch failed\n[" + AppId() + "]");
    EXPECT_EQ(entries[0].severity, LogSeverity::Warning);
    EXPECT_EQ(entries[1].tag, "Nimbra-Firebase");
    // The type name appears without its namespace, followed by what().
    EXPECT_EQ(entries[1].text, "runtime_error: timed out");
    // The exception entry is an Error even though the message before it was written as a Warning.
    EXPECT_EQ(entries[1].severity, LogSeverity::Error);
}

TEST(LoggerTest, LevelGatesEveryVariant) {
    LogLevel level = LogLevel::Error;
    // The lambda reads level by reference, so the assignments below move the gate of this same
    // logger.
    Logger logger("Tallio", [&] { return level; });
    engine::PlatformLog::ScopedCapture log;
    logger.Debug("d");
    logger.Info("i");
    logger.InfoFormat("{0}", "i");
    // Gating covers the exception overload as a whole: neither the message nor the exception entry
    // appears.
    logger.Warn("w", std::runtime_error("w"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(logger.IsInfoEnabled());
    EXPECT_TRUE(logger.IsErrorEnabled());

    level = LogLevel::Off;  // the level source is asked on every line
    // Off stops even Fatal, the highest level written here.
    logger.Fatal("f");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(logger.IsFatalEnabled());

    level = LogLevel::Warn;
    logger.Warn("w");
    // One entry in total, which also shows that none of the gated calls was held back and written
    // later.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(LoggerTest, WithoutALevelSourceFollowsTheGlobalLevel) {
    // An empty source is allowed and means the global level, which is Debug here.
    Logger logger("Heralda", Logger::LevelSource{});
    EXPECT_EQ(logger.Level(), LogLevel::Debug);
    EXPECT_TRUE(logger.IsDebugEnabled());
}
