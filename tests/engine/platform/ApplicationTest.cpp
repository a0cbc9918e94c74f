/*
 * Checks the application's identity values and the path of a URL through OpenURL. A URL is first
 * accepted or refused by its form, a store link is rewritten to its web address, and the result is
 * recorded, logged and handed to a replaceable opener. Most tests install a small function as the
 * opener and watch what it receives. The desktop opener is tested with a real child process that
 * writes down its arguments.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/PlatformLog.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(ApplicationTest, IdentityComesFromTheBuild) {
    const Application& app = Application::Get();
    // Compared with the build's own definitions and not with literal text, so a new version needs
    // no change here.
    EXPECT_EQ(app.identifier(), WRAPLING_APP_IDENTIFIER);
    EXPECT_EQ(app.version(), WRAPLING_APP_VERSION);
    EXPECT_EQ(app.platform(), "Linux");
    EXPECT_FALSE(app.isEditor());
}

TEST(ApplicationTest, OnlyWebAndStoreURLsReachTheOpener) {
    struct Case {
        std::string url;
        std::string opened;  // what the opener gets; empty when refused
    };
    const std::string store(Application::kStoreWebPage);
    const std::vector<Case> cases = {
        {"https://example.com/privacy?lang=en", "https://example.com/privacy?lang=en"},
        {"HTTP://example.com", "HTTP://example.com"},
        {"https://example.com/a;b&c=$(id)", "https://example.com/a;b&c=$(id)"},  // harmless: no shell runs
        {"market://details?id=com.brenmoor.wrapling", store + "details?id=com.brenmoor.wrapling"},
        {"MARKET://details?id=x&referrer=y", store + "details?id=x&referrer=y"},
        {"market://details?id=", ""},
        {"market://search?q=puzzle", ""},
        {"market:", ""},
        {"mailto:support@example.com", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"--help", ""},
        {"https:", ""},
        {"", ""},
        {"https://example.com/\n--new-window", ""},
    };
    for (const Case& c : cases) {
        // A new Application for each row means that lastOpenedURL can only come from this row. For
        // a refused URL it must still be empty.
        Application app;
        std::vector<std::string> opened;
        app.SetUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        PlatformLog::ScopedCapture log;
        const bool accepted = !c.opened.empty();

        EXPECT_EQ(app.OpenURL(c.url), accepted) << c.url;
        EXPECT_EQ(opened, accepted ? std::vector{c.opened} : std::vector<std::string>{}) << c.url;
        EXPECT_EQ(app.lastOpenedURL(), c.opened) << c.url;
        // The refusal message is expected exactly when the URL is refused, so an accepted one must
        // not log it either.
        EXPECT_EQ(log.Contains(LogSeverity::Error, "OpenURL refused"), !accepted) << c.url;
        if (accepted) {
            // The log shows the URL after rewriting, which for store links differs from the one
            // passed in.
            EXPECT_TRUE(log.Contains(LogSeverity::Info, "OpenURL " + c.opened)) << c.url;
        }
    }
}

TEST(ApplicationTest, WithoutAnOpenerTheURLIsRecordedAndLogged) {
    Application app;
    // An empty function stands for having no opener. OpenURL then still succeeds, so callers see
    // the same result as on a machine with a browser.
    app.SetUrlOpener({});
    PlatformLog::ScopedCapture log;
    EXPECT_TRUE(app.OpenURL("https://example.com/terms"));
    EXPECT_EQ(app.lastOpenedURL(), "https://example.com/terms");
    EXPECT_TRUE(log.Contains(LogSeverity::Info, "OpenURL https://example.com/terms"));
}

TEST(ApplicationTest, FailingOpenerIsReported) {
    Application app;
    app.SetUrlOpener([](const std::string&) { return false; });
    // The URL is acceptable, so the false comes from the opener: the result covers the opening as
    // well as the form of the URL.
    EXPECT_FALSE(app.OpenURL("https://example.com"));
}

// A stand-in for xdg-open that writes its argument count and first argument to a file.
std::filesystem::path WriteRecordingOpener(const std::filesystem::path& dir) {
    auto script = dir / "opener";
    auto out = dir / "args";
    // The script writes to a temporary name and then renames it. A rename within one folder
    // happens in one go, so the waiting test cannot see a half-written file. The unnamed stream
    // closes at the end of this statement, before the script is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
                          << out.string() << ".tmp' '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

TEST(ApplicationTest, DesktopOpenerPassesTheURLAsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    auto marker = dir.path() / "injected";
    // A shell would expand or split this text: the touch would create the marker file, and the
    // spaces would yield several arguments.
    const std::string url = "https://example.com/?q=$(touch " + marker.string() + ")&x=`id` 'quoted' ;true";

    ASSERT_TRUE(Application::DesktopOpener(WriteRecordingOpener(dir.path()).string())(url));

    auto args = dir.path() / "args";
    // The program runs on its own and may finish after the call returns, so the test polls for its
    // file for up to 1000 * 10 ms, or ten seconds.
    for (int i = 0; i < 1000 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream text;
    text << std::ifstream(args).rdbuf();
    // The count of 1 shows that the URL was not split, and the exact text shows that no character
    // was expanded or lost.
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ApplicationTest, DesktopOpenerReportsAMissingProgram) {
    PlatformLog::ScopedCapture log;
    // A program that cannot be started must be known before the call returns, since the failure
    // appears in the result as well as in the log.
    EXPECT_FALSE(Application::DesktopOpener("/nonexistent/opener")("https://example.com"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "cannot start /nonexistent/opener"));
}

}  // namespace
}  // namespace engine
