#include "sdk/core/debugpanel/ModuleDebugger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/core/lifecycle/Module.h"
#include "sdk/core/lifecycle/ProbeModule.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/debugpanel/OpenDebugPanel.h"

using namespace BrenmoorGames::Toolkin;
using ::testing::ElementsAre;

namespace {

// Declared ahead because the debugger names the module as a template argument while the module
// names the debugger in turn.
class PanelModule;

class PanelDebugger final : public ModuleDebugger<PanelDebugger, PanelModule, sdktest::ProbeModuleConfig> {
public:
    // Counts runs of InitializeOptionalParameters, so a test can tell a rebuild of the optional
    // entries from merely showing them.
    int optionalSetUps = 0;
    int volume = 3;
    BrenmoorGames::Utilities::LogLevel level = BrenmoorGames::Utilities::LogLevel::Info;

protected:
    void InitializeOptionalParameters() override {
        ++optionalSetUps;
        // The last argument sets the place among the optional entries, not the order of these
        // calls: Reset is added last with 1 and yet is shown before Volume with 2.
        AddOptionalView("Volume", [this] { return volume; }, [this](int v) { volume = v; }, 2);
        // The getter returns a plain int, so the value type is given explicitly.
        AddOptionalView<std::int64_t>("Peak", [] { return 9; }, 3);
        // Added without a setter, which makes the entry read-only: it reads as the text "Info" and
        // refuses a write.
        AddOptionalView("Level", [this] { return level; }, 4);
        AddOptionalButton("Reset", [this] { volume = 0; }, 1);
    }
};

class PanelModule final : public Module<PanelModule, sdktest::ProbeModuleConfig, PanelDebugger> {
public:
    BrenmoorGames::Utilities::ILog& Logger() override { return BrenmoorGames::Utilities::LogManager::GetLogger("Panel"); }
    int starts = 0;

protected:
    void OnInitialize(std::function<void(InitializationResult)> setResult) override {
        ++starts;
        // Answers within the call, so a press on Initialize leaves the module ready by the time
        // the press returns.
        setResult(InitializationResult::Initialized);
    }
};

/// A launch whose app panel is up, with the dispatcher running.
struct PanelWorld {
    sdktest::SdkTestWorld sdk;
    sdktest::OpenDebugPanel open;
    DebugPanel& panel = open.panel;
    explicit PanelWorld(const char* config = R"({"enabled": true})") { sdk.WriteConfig("ProbeModuleConfig", config); }
    std::vector<std::string> Names() const { return panel.VisibleNames("PanelModule"); }
};

}  // namespace

TEST(ModuleDebuggerTest, RequiredEntriesAppearAboutFiveSecondsAfterSetUp) {
    PanelWorld w;
    PanelModule::Instance().InitializeDebugger();
    PanelModule::Instance().InitializeDebugger();  // a second call doesn't add the entries twice
    // At 60 frames a second 4.8 s is 288 frames and the following 0.4 s is 24 more, so the entries
    // have to turn up between frames 289 and 312.
    w.sdk.Advance(4.8);
    EXPECT_TRUE(w.Names().empty());
    w.sdk.Advance(0.4);

    EXPECT_THAT(w.Names(), ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration", "ExpandOptions"));
    // Nothing has started the module yet, and FailedToInitialize is the state it begins with.
    EXPECT_EQ(w.panel.Find("PanelModule", "State")->Read(), DebugValue{std::string("FailedToInitialize")});
    EXPECT_TRUE(w.panel.Find("PanelModule", "Initialize")->Press());
    EXPECT_EQ(PanelModule::Instance().starts, 1);
    EXPECT_EQ(w.panel.Find("PanelModule", "Ready")->Read(), DebugValue{true});
    EXPECT_EQ(w.panel.Find("PanelModule", "State")->Read(), DebugValue{std::string("Initialized")});
    // Ready mirrors the module's state, so the panel may read it but a write is refused.
    EXPECT_FALSE(w.panel.Find("PanelModule", "Ready")->Write(DebugValue{false}));

    // Unlike Ready, this entry writes through to the module's configuration.
    ASSERT_TRUE(w.panel.Find("PanelModule", "Enabled")->Write(DebugValue{false}));
    EXPECT_FALSE(PanelModule::Config()->Enabled());
}

TEST(ModuleDebuggerTest, SelfStartingModuleHasNoInitializeButton) {
    PanelWorld w(R"({"enabled": true, "AutoInitialize": true})");
    // Sets up the debugger and also starts the module, since the configuration asks for it; a
    // button for starting by hand would have no use.
    PanelModule::Inject();
    w.sdk.Advance(5.1);
    EXPECT_THAT(w.Names(), ElementsAre("Enabled", "Ready", "State", "InitializationDuration", "ExpandOptions"));
    EXPECT_EQ(PanelModule::Instance().starts, 1);
}

TEST(ModuleDebuggerTest, ExpandingShowsTheOptionalEntriesAndCollapsingHidesThemAgain) {
    PanelWorld w;
    PanelModule::Instance().InitializeDebugger();
    w.sdk.Advance(5.1);
    // Kept to show that collapsing brings back exactly this list, names and order alike.
    const auto collapsed = w.Names();

    ASSERT_TRUE(w.panel.Find("PanelModule", "ExpandOptions")->Press());
    EXPECT_THAT(w.Names(), ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration",
                                       "CollapseOptions", "Reset", "Volume", "Peak", "Level"));
    // The write passes through the setter lambda into the debugger's own field.
    ASSERT_TRUE(w.panel.Find("PanelModule", "Volume")->Write(DebugValue{7}));
    EXPECT_EQ(PanelModule::ModuleDebugger().volume, 7);
    EXPECT_EQ(w.panel.Find("PanelModule", "Peak")->kind(), DebugOptionKind::Int);
    EXPECT_EQ(w.panel.Find("PanelModule", "Level")->kind(), DebugOptionKind::Enum);
    EXPECT_EQ(w.panel.Find("PanelModule", "Level")->Read(), DebugValue{std::string("Info")});
    EXPECT_FALSE(w.panel.Find("PanelModule", "Level")->Write(DebugValue{std::string("Error")}));

    ASSERT_TRUE(w.panel.Find("PanelModule", "CollapseOptions")->Press());
    EXPECT_EQ(w.Names(), collapsed);
}

TEST(ModuleDebuggerTest, RefreshRebuildsTheOptionalEntriesCollapsed) {
    PanelWorld w;
    auto& debugger = PanelModule::ModuleDebugger();
    PanelModule::Instance().InitializeDebugger();
    w.sdk.Advance(5.1);
    // Expanded on purpose, so that the refresh has an open list to fold up again.
    debugger.ExpandOptions();

    debugger.RefreshOptionalContainer();
    // One run for the first set-up and one for the refresh; expanding adds none.
    EXPECT_EQ(debugger.optionalSetUps, 2);
    EXPECT_EQ(w.Names().back(), "ExpandOptions");
    debugger.ExpandOptions();
    EXPECT_THAT(w.Names(), ElementsAre("Enabled", "Ready", "State", "Initialize", "InitializationDuration",
                                       "CollapseOptions", "Reset", "Volume", "Peak", "Level"));
}

TEST(ModuleDebuggerTest, NothingIsAddedWhileThePanelIsDownAndALaterCallTriesAgain) {
    PanelWorld w;
    w.panel.SetInitialized(false);
    PanelModule::Instance().InitializeDebugger();
    w.sdk.Advance(6);
    EXPECT_TRUE(w.Names().empty());
    // The failed attempt must not count as done, or the second InitializeDebugger call would be
    // dropped as a repeat.
    EXPECT_FALSE(PanelModule::ModuleDebugger().initialized());

    w.panel.SetInitialized(true);
    PanelModule::Instance().InitializeDebugger();
    w.sdk.Advance(5.1);
    // The six required entries, with the optional ones still folded away.
    EXPECT_EQ(w.Names().size(), 6u);
}
