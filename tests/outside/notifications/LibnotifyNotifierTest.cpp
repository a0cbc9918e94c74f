#include "outside/notifications/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/PlatformLog.h"
#include "support/ChildProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

// A session bus of the test's own, with no notification service on it and none to start.
class PrivateSessionBus {
public:
    PrivateSessionBus()
        : socket_(dir_.path() / "bus"),
          daemon_("/usr/bin/dbus-daemon", {"--nofork", "--config-file=" + WriteConfig().string()},
                  {.output = dir_.path() / "daemon.txt"}) {
        for (int i = 0; i < 200 && !std::filesystem::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool ready() const { return std::filesystem::exists(socket_); }
    std::string address() const { return "unix:path=" + socket_.string(); }
    std::string daemonOutput() const { return daemon_.Output(); }

private:
    std::filesystem::path WriteConfig() {
        const auto file = dir_.path() / "bus.conf";
        std::ofstream(file) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:path="
                            << (dir_.path() / "bus").string()
                            << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                               "<allow own=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n";
        return file;
    }

    testsupport::TempDir dir_;
    std::filesystem::path socket_;
    testsupport::ChildProgram daemon_;
};

// libnotify is opened at the first posting that has a bus to post to, and whatever the bus
// answers is said in the log: without a bus the posting is logged and nothing is loaded.
TEST(LibnotifyNotifierTest, OpensLibnotifyOnlyWithABusAndLogsWhatTheDesktopAnswered) {
    engine::PlatformLog::ScopedCapture log;
    auto notifier = outside::MakePlatformNotifier("Wrapling");
    {
        testsupport::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        notifier->Post("First", "no bus", "");
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "no desktop notification service"));
    EXPECT_FALSE(log.Contains("loaded libnotify.so.4"));

    PrivateSessionBus bus;
    ASSERT_TRUE(bus.ready()) << bus.daemonOutput();
    testsupport::ScopedEnv ours("DBUS_SESSION_BUS_ADDRESS", bus.address());
    notifier->Post("Second", "a bus without the service", "");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "loaded libnotify.so.4"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "posted \"Second\": \"a bus without the service\" (the desktop refused it: "));
    notifier.reset();  // libnotify's own clean-up, through the same opened library
}

}  // namespace
