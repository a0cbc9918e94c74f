/*
 * Feeds made-up route tables and interface directories to SystemReachability in the first two
 * tests, so those don't depend on the machine's network. DefaultRouteInterface is tested on text
 * alone, and ReadFrom on a temporary copy of the layout found under /proc and /sys. The last test
 * goes through Current, whose static override has to be cleared again.
 */
#include "sdk/core/runtime/SystemReachability.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace BrenmoorGames::Toolkin;

namespace {
constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
}

TEST(SystemReachabilityTest, DefaultRouteIsFoundOnlyWhenUp) {
    struct Case {
        std::string rows;
        std::optional<std::string> iface;
    };
    // Flags are hex bits: 1 is up, 2 is gateway. The first row has 0003, both bits, and
    // destination 00000000, so wlp2s0 is chosen; 0002 lacks the up bit. In the two-row case the
    // scan must go past eth0's local route to reach wwan0.
    const Case cases[] = {
        {"wlp2s0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n", "wlp2s0"},
        {"eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", std::nullopt},  // not a default route
        {"eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", std::nullopt},  // route down
        {"eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
         "wwan0\t00000000\t0A00000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n",
         "wwan0"},
        {"garbage\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(SystemReachability::DefaultRouteInterface(kHeader + c.rows), c.iface);
    }
}

TEST(SystemReachabilityTest, FallsBackToAnInterfaceThatIsUpOtherThanLoopback) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> interfaces;  // name, operstate
        NetworkReachability expected;
    };
    const Case cases[] = {
        {{{"lo", "unknown"}}, NetworkReachability::NotReachable},
        {{{"lo", "up"}, {"eth0", "down"}}, NetworkReachability::NotReachable},
        {{{"lo", "up"}, {"eth0", "up"}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{{"rmnet0", "up"}}, NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        // A header without rows has no default route, which forces the decision onto the operstate
        // files.
        std::ofstream(dir.path() / "route") << kHeader;
        for (const auto& [name, state] : c.interfaces) {
            std::filesystem::create_directories(dir.path() / "net" / name);
            std::ofstream(dir.path() / "net" / name / "operstate") << state << "\n";
        }
        EXPECT_EQ(SystemReachability::ReadFrom(dir.path() / "route", dir.path() / "net"), c.expected);
    }
}

TEST(SystemReachabilityTest, OverrideWinsUntilCleared) {
    SystemReachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(SystemReachability::Current(), NetworkReachability::NotReachable);
    SystemReachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(SystemReachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // The override is static, so leaving it set would leak into later tests in the process.
    SystemReachability::SetOverride(std::nullopt);
    EXPECT_EQ(SystemReachability::Current(), SystemReachability::ReadFrom("/proc/net/route", "/sys/class/net"));
}
