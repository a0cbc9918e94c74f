/*
 * Checks the tab-separated dump of the debug panel from two sides. The first test prints a panel
 * holding a small module of its own inside the test process, edits a value and prints again. The
 * other two run the real program in a child process, split its output into rows and group them by
 * category, then compare names and priorities. Each dumped row has four columns: category,
 * priority, name and value.
 */
#include "tools/debug/DebugCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <sstream>

#include "sdk/core/debugpanel/ModuleDebugger.h"
#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/lifecycle/ProbeModule.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "support/ChildProgram.h"
#include "support/TempDir.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// The debugger's base needs the module type and the module's base needs the debugger, so one has
// to be declared ahead. For the same reason the debugger's method is defined only after the module
// is complete.
class DumpedModule;

class DumpedDebugger final : public ModuleDebugger<DumpedDebugger, DumpedModule, sdktest::ProbeModuleConfig> {
protected:
    void InitializeOptionalParameters() override;
};

class DumpedModule final : public Module<DumpedModule, sdktest::ProbeModuleConfig, DumpedDebugger> {
public:
    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger("Dumped"); }
    bool muted = false;
    double volume = 0.25;
    // The tab would split the value into two columns if it were printed as it is; the dump is
    // expected to show a space in its place.
    std::string tag = "two\twords";

protected:
    void OnInitialize(std::function<void(InitializationResult)> setResult) override {
        setResult(InitializationResult::Initialized);
    }
};

void DumpedDebugger::InitializeOptionalParameters() {
    auto& module = DumpedModule::Instance();
    // The priorities are given as 2, 1, 3 so that the dump can show sorting by priority and not by
    // order of adding. Only this view has a setter, which lets the test write to it. The lambdas
    // refer to the module instance, so each dump reads the current values.
    AddOptionalView("Muted", [&module] { return module.muted; }, [&module](bool on) { module.muted = on; }, 2);
    AddOptionalView("Volume", [&module] { return module.volume; }, 1);
    AddOptionalView("Tag", [&module] { return module.tag; }, 3);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the dump said, row by row, split into its four columns.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(text)) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        // Cuts a cell at each tab; the text after the last tab is added below.
        // "DumpedModule\t2\tMuted\tfalse" gives three cells here and "false" as the fourth.
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            cells.push_back(line.substr(from, tab - from));
        cells.push_back(line.substr(from));
        // The child's stdout and stderr share one file, so lines that do not split into four cells
        // are skipped. The header line has four as well and is left for the caller to drop.
        if (cells.size() == 4) rows.push_back(std::move(cells));
    }
    return rows;
}

TEST(DebugCommandTest, PrintsEveryEntryExpandedInPanelOrderAndAnEditShowsInTheNextDump) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", R"({"enabled": true})");
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    DumpedModule::Inject();
    sdk.Advance(5.1);

    std::ostringstream first;
    tools::PrintDebugPanel(panel, first);
    // The required entries start at the lowest int, -2147483648, and rise by one, which puts them
    // ahead of the module's own views. Numbers show three decimals, so 0.25 becomes 0.250.
    EXPECT_THAT(Lines(first.str()),
                ElementsAre("category\tpriority\tname\tvalue", "DumpedModule\t-2147483648\tEnabled\ttrue",
                            "DumpedModule\t-2147483647\tReady\tfalse",
                            "DumpedModule\t-2147483646\tState\tFailedToInitialize",
                            "DumpedModule\t-2147483645\tInitialize\t[button]",
                            "DumpedModule\t-2147483644\tInitializationDuration\t0.000",
                            "DumpedModule\t0\tCollapseOptions\t[button]", "DumpedModule\t1\tVolume\t0.250",
                            "DumpedModule\t2\tMuted\tfalse", "DumpedModule\t3\tTag\ttwo words"));

    // Writing through the panel entry runs the view's setter, so the module's field changes and
    // the next dump reads it back.
    ASSERT_TRUE(panel.Find("DumpedModule", "Muted")->Write(DebugValue{true}));
    EXPECT_TRUE(DumpedModule::Instance().muted);
    sdk.Advance(1.0 / 60);
    std::ostringstream next;
    tools::PrintDebugPanel(panel, next);
    EXPECT_NE(next.str().find("DumpedModule\t2\tMuted\ttrue\n"), std::string::npos) << next.str();
    EXPECT_EQ(Lines(next.str()).size(), Lines(first.str()).size()) << "an expanded page is not expanded twice";
}

using Pages = std::map<std::string, std::vector<std::vector<std::string>>>;

// The real program's dump after ten seconds of headless play, by category.
Pages DumpedPages() {
    // Holds both the console file and the program's data folder, so it must outlive the child. A
    // fresh folder also keeps saved data from other runs out of the dump.
    testsupport::TempDir data;
    const auto console = data.path() / "console.txt";
    testsupport::ChildProgram child(
        WRAPLING_PROGRAM, {"debug", "dump", "--frames", "600", "--data-dir", (data.path() / "data").string()},
        {.output = console});
    // ExitCode waits for the child to end, so it has to come before the output is parsed or the
    // file might be incomplete. This is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_EQ(child.ExitCode(), 0) << child.Output();
    Pages pages;
    for (auto& row : Rows(child.Output()))
        if (row[0] != "category") pages[row[0]].push_back(row);
    return pages;
}

// Every module present has its page, the required entries first in rising priority.
TEST(DebugCommandTest, TheProgramDumpsEveryModulePageAfterAHeadlessRun) {
    Pages pages = DumpedPages();
    for (const char* category : {"DataUsageConsentManager", "PrivacyPolicy", "Nimbra", "Hoardly", "Tallio", "Notara",
                                 "Ratova", "Gatlor", "Heralda", "Tovalo"}) {
        // A category missing from the dump yields an empty page here, and the size check then
        // stops the test under its name before page[0] to page[2] are read.
        const auto& page = pages[category];
        ASSERT_GE(page.size(), 5u) << category;
        EXPECT_THAT((std::vector<std::string>{page[0][2], page[1][2], page[2][2]}), ElementsAre("Enabled", "Ready", "State"))
            << category;
        // Compares each row with the one before it; equal priorities are allowed.
        for (std::size_t i = 1; i < page.size(); ++i)
            EXPECT_LE(std::stoll(page[i - 1][1]), std::stoll(page[i][1])) << category << " " << page[i][2];
        EXPECT_EQ(page[0][1], std::to_string(INT_MIN)) << category;
    }
    const auto& consent = pages["DataUsageConsentManager"];
    const auto has = [&](const std::string& name) {
        for (const auto& row : consent)
            if (row[2] == name) return true;
        return false;
    };
    for (const char* name : {"UserConsent", "UserAdTracking", "IsGDPRRequired", "IsCCPARequired", "GDPRFailure",
                             "SetUserConsentToYes", "SetUserConsentToNo", "SetUserConsentToUnknown"})
        EXPECT_TRUE(has(name)) << name;
}

// The ad page lists each format's entries at its fixed priorities; app open's states, data and
// buttons go without the format's name.
TEST(DebugCommandTest, TheAdPageListsEveryFormatsEntriesAtTheirPriorities) {
    std::vector<std::pair<std::string, int>> expected{
        {"OpenDebugMenu", 1},
        {"BannerRetryAttempt", 100}, {"AutoLoadBannerAfterInit", 101}, {"AutoShowBannerAfterLoad", 102},
        {"BannerIsLoading", 103}, {"BannerIsLoaded", 104}, {"BannerIsShowing", 105},
        {"BannerEcpmEventThresholds", 149}, {"BannerCumulativeRevenueEventThresholds", 150}, {"BannerLoad", 160},
        {"BannerShow", 161}, {"BannerHide", 162}, {"BannerDestroy", 163},
        {"InterstitialRetryAttempt", 200}, {"AutoLoadInterstitialAfterInit", 201},
        {"AutoLoadInterstitialAfterClose", 202}, {"FirstInterstitialShowCap", 203}, {"InterstitialShowCap", 204},
        {"InterstitialIsLoading", 206}, {"InterstitialIsLoaded", 207}, {"InterstitialIsShowing", 208},
        {"InterstitialIsCapped", 209}, {"InterstitialCooldown", 210}, {"InterstitialNextShowTime", 211},
        {"InterstitialEcpmEventThresholds", 249}, {"InterstitialCumulativeRevenueEventThresholds", 250},
        {"InterstitialLoad", 260}, {"InterstitialShow", 261},
        {"RewardedVideoRetryAttempt", 300}, {"AutoLoadRewardedVideoAfterInit", 301},
        {"AutoLoadRewardedVideoAfterClose", 302}, {"RewardedVideoIsLoading", 303}, {"RewardedVideoIsLoaded", 304},
        {"RewardedVideoIsShowing", 305}, {"RewardedVideoEcpmEventThresholds", 349},
        {"RewardedVideoCumulativeRevenueEventThresholds", 350}, {"RewardedVideoLoad", 360}, {"RewardedVideoShow", 361},
        {"AppOpenRetryAttempt", 400}, {"AutoLoadAppOpenAfterInit", 402}, {"AutoLoadAppOpenAfterClose", 403},
        {"FirstAppOpenShowCap", 404}, {"AppOpenShowCap", 405}, {"IsLoading", 406}, {"IsLoaded", 407},
        {"IsShowing", 408}, {"IsCapped", 409}, {"Cooldown", 410}, {"NextShowTime", 411},
        {"AppOpenEcpmEventThresholds", 449}, {"AppOpenCumulativeRevenueEventThresholds", 450}, {"Load", 460},
        {"Show", 461},
        {"MrecRetryAttempt", 500}, {"AutoLoadMrecAfterInit", 501}, {"MrecIsLoading", 503}, {"MrecIsLoaded", 504},
        {"MrecIsShowing", 505}, {"MrecEcpmEventThresholds", 549}, {"MrecCumulativeRevenueEventThresholds", 550},
        {"MrecLoad", 560}, {"MrecShow", 561}, {"MrecHide", 562}, {"MrecDestroy", 563},
        {"TestTag", 600}, {"ClearTestTag", 601}, {"FirstSession", 602}, {"CumulativeEcpmEvents", 608},
        {"MaxEcpmThreshold", 609}, {"SendEcpmEventsToAdjust", 611}, {"SendAdRevenueEventsToAdjust", 612},
        {"SendEcpmEventsToFirebase", 613}, {"SendAdRevenueEventsToFirebase", 614},
        {"OpenMediationDebuggerOnTestDevices", 617}};
    // Each format's nine views of its last records.
    for (const auto& [prefix, base] : std::vector<std::pair<std::string, int>>{
             {"Banner", 140}, {"Interstitial", 240}, {"RewardedVideo", 340}, {"", 440}, {"Mrec", 540}}) {
        // Priorities count up from the base in the order of this list: BannerSource is 140,
        // BannerRevenue 141, and so on to BannerEcpmInDollar at 148, just below
        // BannerEcpmEventThresholds at 149. The empty prefix gives app open's plain names, with
        // Source at 440.
        int priority = base;
        for (const char* data : {"Source", "Revenue", "LoadingDuration", "WaterfallLatency", "Id", "Tag", "CreativeId",
                                 "Ecpm", "EcpmInDollar"})
            expected.emplace_back(prefix + data, priority++);
    }
    Pages pages = DumpedPages();
    std::map<std::string, int> dumped;
    // Keyed by name alone, so if two rows of the page shared a name, the later one would replace
    // the earlier.
    for (const auto& row : pages["Tovalo"]) dumped[row[2]] = std::stoi(row[1]);
    // The check runs one way: each expected entry must be in the dump, but further entries on the
    // page do not fail the test.
    for (const auto& [name, priority] : expected) {
        // Has to come before the comparison, because dumped[name] would add a missing name with
        // priority 0 and hide that it was absent.
        ASSERT_TRUE(dumped.contains(name)) << name;
        EXPECT_EQ(dumped[name], priority) << name;
    }
    // The five required entries take INT_MIN to INT_MIN + 4, so this is the next place. A missing
    // entry would read as 0 and still fail.
    EXPECT_EQ(dumped["ApplovinMediationService"], INT_MIN + 5) << "the service's view follows the required entries";
}

}  // namespace
