#include "sdk/core/debugpanel/imgui/DebugPanelWindow.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "sdk/core/debugpanel/DebugPanel.h"
#include "sdk/core/logging/LogLevel.h"
#include "sdk/core/lifecycle/SdkTestWorld.h"
#include "sdk/core/runtime/EngineMainThreadDispatcher.h"

using namespace BrenmoorGames::Toolkin;

namespace {

// An ImGui context with no platform or renderer behind it: frames are built and their draw
// data made, which is all the panel's window does with ImGui.
class BareImGui {
public:
    BareImGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {540, 960};
        io.DeltaTime = 1.0f / 60;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~BareImGui() { ImGui::DestroyContext(); }
    BareImGui(const BareImGui&) = delete;
    BareImGui& operator=(const BareImGui&) = delete;

    /// Frames of `window`, with the sections named in `open` unfolded, until a new window or
    /// table has settled its layout; returns the last frame's vertices.
    int Frames(DebugPanelWindow& window, std::initializer_list<const char*> open = {}) {
        int vertices = 0;
        for (int i = 0; i < 3; ++i) vertices = Frame(window, open);
        return vertices;
    }

    /// A tap at `at` (pixels from the top left): the button down in one frame, up in the next.
    void Tap(DebugPanelWindow& window, ImVec2 at) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.MouseDown[0] = true;
        Frame(window, {});
        io.MouseDown[0] = false;
        Frame(window, {});
    }

private:
    static int Frame(DebugPanelWindow& window, std::initializer_list<const char*> open) {
        ImGui::NewFrame();
        window.Build();
        // Unfolds for the next frame, as a click on the header would; appending to the
        // window after the panel made it leaves its size and place as the panel set them.
        ImGui::Begin("Debug panel");
        for (const char* category : open) ImGui::GetStateStorage()->SetInt(ImGui::GetID(category), 1);
        ImGui::End();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }
};

struct WindowWorld {
    sdktest::SdkTestWorld sdk;
    DebugPanel& panel = DebugPanel::Instance();
    DebugPanelWindow window{panel};
    WindowWorld() { panel.Clear(); }
    ~WindowWorld() {
        panel.Clear();
        panel.SetInitialized(false);
        panel.SetOpen(false);
    }
};

TEST(DebugPanelWindowTest, TheLibraryIsInitializedWhileItsContextExists) {
    WindowWorld w;
    EXPECT_FALSE(w.window.IsOpen());
    w.window.OnContextCreated();
    EXPECT_TRUE(w.panel.IsInitialized());
    w.panel.SetOpen(true);
    EXPECT_TRUE(w.window.IsOpen());
    EXPECT_EQ(w.window.PassThroughKey(), engine::Key::F12);
    w.window.OnContextDestroyed();
    EXPECT_FALSE(w.panel.IsInitialized());
}

TEST(DebugPanelWindowTest, DrawsEveryKindOfEntryOnlyInAnUnfoldedSection) {
    WindowWorld w;
    bool on = true;
    int count = 3;
    double ratio = 0.5;
    std::string title = "Level";
    auto level = BrenmoorGames::Utilities::LogLevel::Info;
    int presses = 0;
    w.panel.AddOption(DebugOption::View<bool>("On", "Probe", 1, [&] { return on; }, [&](bool v) { on = v; }));
    w.panel.AddOption(DebugOption::View<int>("Count", "Probe", 2, [&] { return count; }, [&](int v) { count = v; }));
    w.panel.AddOption(DebugOption::View<double>("Ratio", "Probe", 3, [&] { return ratio; }, [&](double v) { ratio = v; }));
    w.panel.AddOption(DebugOption::View<std::string>("Title", "Probe", 4, [&] { return title; },
                                                     [&](std::string v) { title = std::move(v); }));
    w.panel.AddOption(DebugOption::View<decltype(level)>("Level", "Probe", 5, [&] { return level; },
                                                          [&](decltype(level) v) { level = v; }));
    w.panel.AddOption(DebugOption::View<int>("Shows", "Probe", 6, [] { return 2; }));
    w.panel.AddOption(DebugOption::Button("Press", "Probe", 7, [&] { ++presses; }));
    w.panel.AddOption(DebugOption::View<bool>("Other", "Other", 1, [] { return false; }));
    w.panel.SetOpen(true);

    BareImGui imgui;
    const int folded = imgui.Frames(w.window);
    const int unfolded = imgui.Frames(w.window, {"Probe"});
    EXPECT_GT(unfolded, folded) << "an unfolded section draws its rows";
    const int both = imgui.Frames(w.window, {"Probe", "Other"});
    EXPECT_GT(both, unfolded);
    EXPECT_EQ(presses, 0) << "drawing runs no action";
    EXPECT_TRUE(on);
}

TEST(DebugPanelWindowTest, ATappedButtonActsOnTheMainThreadAfterTheFrameThatDrewIt) {
    WindowWorld w;
    EngineMainThreadDispatcher::Inject();
    int presses = 0;
    w.panel.AddOption(DebugOption::Button("Press", "Probe", 1, [&] { ++presses; }));
    w.panel.SetOpen(true);
    BareImGui imgui;
    imgui.Frames(w.window, {"Probe"});
    // Up from below the panel's one row, the first thing a tap meets is the button.
    for (float y = 300; y > 40 && presses == 0; y -= 4) {
        imgui.Tap(w.window, {60, y});
        EXPECT_EQ(presses, 0) << "not while ImGui draws";
        w.sdk.Step();
    }
    EXPECT_EQ(presses, 1);
}

}  // namespace
