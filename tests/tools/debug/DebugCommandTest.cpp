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

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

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
    std::string tag = "two\twords";

protected:
    void OnInitialize(std::function<void(InitializationResult)> setResult) override {
        setResult(InitializationResult::Initialized);
    }
};

void DumpedDebugger::InitializeOptionalParameters() {
    auto& module = DumpedModule::Instance();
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
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            cells.push_back(line.substr(from, tab - from));
        cells.push_back(line.substr(from));
        if (cells.size() == 4) rows.push_back(std::move(cells));
    }
    return rows;
}

TEST(DebugCommandTest, PrintsEveryEntryExpandedInPanelOrderAndAnEditShowsInTheNextDump) {
    sdktest::SdkTestWorld sdk;
    sdk.WriteConfig("ProbeModuleConfig", R"({"enabled": true})");
    DebugPanel& panel = DebugPanel::Instance();
    panel.Clear();
    panel.SetInitialized(true);
    EngineMainThreadDispatcher::Inject();
    DumpedModule::Inject();
    sdk.Advance(5.1);

    std::ostringstream first;
    tools::PrintDebugPanel(panel, first);
    EXPECT_THAT(Lines(first.str()),
                ElementsAre("category\tpriority\tname\tvalue", "DumpedModule\t-2147483648\tEnabled\ttrue",
                            "DumpedModule\t-2147483647\tReady\tfalse",
                            "DumpedModule\t-2147483646\tState\tFailedToInitialize",
                            "DumpedModule\t-2147483645\tInitialize\t[button]",
                            "DumpedModule\t-2147483644\tInitializationDuration\t0.000",
                            "DumpedModule\t0\tCollapseOptions\t[button]", "DumpedModule\t1\tVolume\t0.250",
                            "DumpedModule\t2\tMuted\tfalse", "DumpedModule\t3\tTag\ttwo words"));

    ASSERT_TRUE(panel.Find("DumpedModule", "Muted")->Write(DebugValue{true}));
    EXPECT_TRUE(DumpedModule::Instance().muted);
    sdk.Advance(1.0 / 60);
    std::ostringstream next;
    tools::PrintDebugPanel(panel, next);
    EXPECT_NE(next.str().find("DumpedModule\t2\tMuted\ttrue\n"), std::string::npos) << next.str();
    EXPECT_EQ(Lines(next.str()).size(), Lines(first.str()).size()) << "an expanded page is not expanded twice";
    panel.Clear();
    panel.SetInitialized(false);
}

// The real program: after ten seconds of headless play every module present has its page,
// the required entries first in rising priority.
TEST(DebugCommandTest, TheProgramDumpsEveryModulePageAfterAHeadlessRun) {
    testsupport::TempDir data;
    const auto console = data.path() / "console.txt";
    testsupport::ChildProgram child(
        WRAPLING_PROGRAM, {"debug", "dump", "--frames", "600", "--data-dir", (data.path() / "data").string()},
        {.output = console});
    ASSERT_EQ(child.ExitCode(), 0) << child.Output();
    std::map<std::string, std::vector<std::vector<std::string>>> pages;
    for (auto& row : Rows(child.Output()))
        if (row[0] != "category") pages[row[0]].push_back(row);
    for (const char* category : {"DataUsageConsentManager", "PrivacyPolicy", "Nimbra", "Hoardly"}) {
        const auto& page = pages[category];
        ASSERT_GE(page.size(), 5u) << category << "\n" << child.Output();
        EXPECT_THAT((std::vector<std::string>{page[0][2], page[1][2], page[2][2]}), ElementsAre("Enabled", "Ready", "State"))
            << category;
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

}  // namespace
