/*
 * Runs a real ImGui host over a probe overlay that counts its callbacks, and checks input routing,
 * context lifetime and drawing. Events go through Send: the host sees each one first, and those it
 * lets through reach the pump, which feeds the headless world's input. A world step then makes
 * that input visible to the assertions. All tests share one off-screen window and renderer, and
 * are skipped when SDL cannot provide them.
 */
#include "engine/backend/sdl/ImGuiHost.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/backend/sdl/SdlEventPump.h"
#include "support/HeadlessWorld.h"

namespace {

struct ProbeOverlay final : engine::WindowOverlay {
    bool open = false;
    int created = 0, destroyed = 0, built = 0;
    void OnContextCreated() override { ++created; }
    void OnContextDestroyed() override { ++destroyed; }
    bool IsOpen() const override { return open; }
    std::optional<engine::Key> PassThroughKey() const override { return engine::Key::F12; }
    void Build() override {
        ++built;
        // Position and size must be set before Begin to apply to this window. Covering 0 to 200 on
        // both axes puts pixel (100, 100) inside the panel and (400, 600) outside it.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({200, 200});
        ImGui::Begin("Probe");
        ImGui::TextUnformatted("probe");
        ImGui::End();
    }
};

// A window and renderer on SDL's off-screen video driver, so the host makes its real ImGui
// context without a display. Made once and left up for the program: taking them down
// unloads the GL libraries SDL opened for them, whose own allocations then read as leaks.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    static const Offscreen& Get() {
        // The lambda runs once, on the first call. A failed step returns early with the remaining
        // pointers null, which SetUp turns into a skip.
        static const Offscreen offscreen = [] {
            Offscreen made;
            // SDL picks its video driver during initialisation, so the hint has to come first.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return made;
            made.window = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
            if (made.window) made.renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_SOFTWARE);
            return made;
        }();
        return offscreen;
    }
};

class ImGuiHostTest : public ::testing::Test {
protected:
    // 540 / 960 equals 9 / 16, so there are no bars and window and game pixels have the same
    // scale.
    ImGuiHostTest() { pump.SetLetterbox(engine::Letterbox::Fit({540, 960}, {540, 960}, 9.0f / 16.0f)); }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies use the renderer without
        // checking it.
        if (!renderer) GTEST_SKIP() << "no off-screen SDL renderer: " << SDL_GetError();
    }
    // As the window's loop does it.
    void Send(engine::ImGuiHost& host, const SDL_Event& event) {
        // A false result from Dispatch means the overlay keeps the event, and the world never
        // hears of it.
        if (host.Dispatch(event)) pump.Handle(event, headless.world());
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    Uint32 PixelAt(int x, int y) {
        Uint32 pixel = 0;
        SDL_Rect at{x, y, 1, 1};
        // The last argument is the row pitch: one ARGB pixel takes 4 bytes. Opaque black therefore
        // reads as 0xFF000000.
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel;
    }

    SDL_Window* window = Offscreen::Get().window;
    SDL_Renderer* renderer = Offscreen::Get().renderer;
    testsupport::HeadlessWorld headless;
    engine::SdlEventPump pump;
    ProbeOverlay overlay;
};

TEST_F(ImGuiHostTest, WhileOpenTheLevelGetsNoInputButThePassThroughKeyAndReleases) {
    engine::ImGuiHost host(overlay, window, renderer);
    auto& input = headless.world().input;
    Send(host, Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));  // a finger down before the panel opens
    headless.Step();
    ASSERT_EQ(input.touchCount(), 1);

    overlay.open = true;
    // The press reached the game before the panel opened. If its release were withheld, the game's
    // touch would stay down for as long as the panel is open.
    Send(host, Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    Send(host, Key(SDL_KEYDOWN, SDLK_w));
    headless.Step();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended) << "a release still ends the game's touch";
    EXPECT_FALSE(input.GetKeyDown(engine::Key::W));
    Send(host, Key(SDL_KEYUP, SDLK_w));
    Send(host, Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Send(host, Key(SDL_KEYDOWN, SDLK_F12));
    headless.Step();
    // The first touch ended in the previous step and the new press was withheld, so no touch is
    // left.
    EXPECT_EQ(input.touchCount(), 0) << "the tap was the panel's";
    EXPECT_TRUE(input.GetKeyDown(engine::Key::F12)) << "the game can close the panel";

    overlay.open = false;
    // This releases a press the game never saw. It must not produce a touch of its own, so the
    // next press is the only one counted.
    Send(host, Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    Send(host, Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    headless.Step();
    EXPECT_EQ(input.touchCount(), 1) << "closed, the game has its input back";
}

// The inner scope destroys the host before the last check, which is how the test sees
// OnContextDestroyed being called.
TEST_F(ImGuiHostTest, TheContextLivesWithTheHostAndTheOverlayIsDrawnOnlyWhileOpen) {
    {
        engine::ImGuiHost host(overlay, window, renderer);
        EXPECT_EQ(overlay.created, 1);
        // A known black background lets one pixel tell whether the overlay was drawn.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        host.Render();
        EXPECT_EQ(overlay.built, 0);
        EXPECT_EQ(PixelAt(100, 100), 0xFF000000u);

        overlay.open = true;
        host.Render();
        EXPECT_EQ(overlay.built, 1);
        EXPECT_NE(PixelAt(100, 100), 0xFF000000u) << "the probe's window is drawn over the frame";
        EXPECT_EQ(PixelAt(400, 600), 0xFF000000u) << "and nothing outside it";
        EXPECT_EQ(overlay.destroyed, 0);
    }
    EXPECT_EQ(overlay.destroyed, 1);
}

}  // namespace
