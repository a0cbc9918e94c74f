/*
 * Feeds hand-built SDL events to an event pump and checks the touches, keys, text and lifecycle
 * callbacks that come out in a world run without a window. Mouse, Key and Window fill a zeroed
 * event and hand it through Send to the pump. Touches and keys are read after the next
 * headless.Step(), while pause and focus callbacks and the end of text editing are checked
 * straight after the event. Tests of the return to a window also call AfterEvents once per frame,
 * because the pump counts its wait for the focus there.
 */
#include "engine/backend/sdl/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/InputField.h"
#include "engine/render/RectTransform.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

struct LifecycleRecorder : engine::Component {
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

class SdlEventPumpTest : public ::testing::Test {
protected:
    // At the full height of 960 a 9:16 game is 960 * 9 / 16 = 540 wide, and the remaining 1000 -
    // 540 = 460 pixels are split between the two bars. The positions expected below rest on these
    // numbers.
    SdlEventPumpTest() {
        // A 1000 x 960 window: the 540 x 960 game sits between bars 230 pixels wide.
        pump.SetLetterbox(engine::Letterbox::Fit({1000, 960}, {1000, 960}, 9.0f / 16.0f));
    }
    engine::World& world() { return headless.world(); }
    void Send(SDL_Event event) { pump.Handle(event, world()); }
    // SDL_Event is a union, so the fields are written through the member that belongs to the type.
    // A type other than motion is filled in as a left button event.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        Send(e);
    }
    void Key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        Send(e);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        Send(e);
    }
    // EXPECT_EQ does not end the test, so touch 0 is still fetched when the count is wrong.
    const engine::Touch& Only() {
        EXPECT_EQ(world().input.touchCount(), 1);
        return world().input.GetTouch(0);
    }

    testsupport::HeadlessWorld headless;
    engine::SdlEventPump pump;
};

TEST_F(SdlEventPumpTest, MouseIsOneFingerInGameScreenPixels) {
    // Window pixels count down from the top and game pixels up from the bottom: x is 230 - 230 = 0
    // and y is 960 - 960 = 0.
    Mouse(SDL_MOUSEBUTTONDOWN, 230, 960);
    headless.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, (Vec2{0, 0})) << "bottom-left corner of the game";
    EXPECT_EQ(Only().fingerId, engine::SdlEventPump::kMouseFinger);

    Mouse(SDL_MOUSEMOTION, 500, 480);
    headless.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().position, (Vec2{270, 480}));
    // A frame without a new event turns the held finger from Moved to Stationary.
    headless.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);

    Mouse(SDL_MOUSEBUTTONUP, 500, 480);
    headless.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Mouse(SDL_MOUSEMOTION, 600, 100);  // no button: only the pointer moves
    headless.Step();
    EXPECT_EQ(world().input.touchCount(), 0);
    // The left bar comes off x, 600 - 230 = 370, and y is turned over, 960 - 100 = 860.
    EXPECT_EQ(world().input.mousePosition, (Vec2{370, 860}));

    Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
    headless.Step();
    EXPECT_EQ(world().input.touchCount(), 0);
}

TEST_F(SdlEventPumpTest, KeysReachTheGameUnlessAFieldIsBeingTyped) {
    Key(SDL_KEYDOWN, SDLK_n);
    headless.Step();
    EXPECT_TRUE(world().input.GetKeyDown(engine::Key::N));
    Key(SDL_KEYUP, SDLK_n);
    headless.Step();

    auto& go = world().CreateGameObject("Field");
    go.AddComponent<engine::RectTransform>();
    auto& field = go.AddComponent<engine::InputField>();
    field.ActivateInputField();
    std::string ended;
    field.onEndEdit.Add(engine::DelegateKey::Named(this), [&](const std::string& text) { ended = text; });
    // SDL reports typed text apart from key presses. The text event puts "12" in the field, the N
    // press after it must change neither the field nor the game's keys, and the backspace leaves
    // "1".
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "12");
    Send(typed);
    Key(SDL_KEYDOWN, SDLK_n);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    headless.Step();
    EXPECT_FALSE(world().input.GetKeyDown(engine::Key::N)) << "typing is not play";
    EXPECT_EQ(field.text, "1");
    // Return ends the edit while the event is handled, so no Step is needed before the checks.
    Key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "1");
}

TEST_F(SdlEventPumpTest, WindowStateBecomesPauseAndFocusAndCancelsTheFinger) {
    auto& recorder = world().CreateGameObject("Recorder").AddComponent<LifecycleRecorder>();
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
    headless.Step();
    // The button is never released here: losing the focus alone has to end the touch, as Canceled
    // and not as Ended.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    headless.Step();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_HIDDEN);  // arrives with a minimise on some desktops
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

// What X11 sends around a minimise and a restore, frame by frame: the window is shown and
// restored at once, its focus comes some frames later (SDL holds a focus-in back 200 ms).
TEST_F(SdlEventPumpTest, ReturnToTheWindowIsFocusWhilePausedThenResumeWhateverTheDesktopsOrder) {
    // Each inner list holds the events of one frame. An empty list is a frame without events,
    // which still counts towards the pump's wait for the focus.
    const struct {
        const char* what;
        std::vector<std::vector<SDL_WindowEventID>> frames;
        std::vector<std::string> calls;
    } cases[] = {
        {"X11 restore: focus frames after the restore",
         {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}, {},
          {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED}, {}, {}, {},
          {SDL_WINDOWEVENT_FOCUS_GAINED}},
         {"blur", "pause", "focus", "resume"}},
        {"minimised before the focus goes",
         {{SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_RESTORED},
          {SDL_WINDOWEVENT_FOCUS_GAINED}},
         {"blur", "pause", "focus", "resume"}},
        {"a focus switch alone", {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}}, {"blur", "focus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A pump remembers the window's state between events, so each case starts with its own.
        engine::SdlEventPump fresh;
        auto& recorder = world().CreateGameObject("Recorder").AddComponent<LifecycleRecorder>();
        for (const auto& frame : c.frames) {
            for (SDL_WindowEventID id : frame) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = static_cast<Uint8>(id);
                fresh.Handle(e, world());
            }
            // Runs after the frame's last event, so the pump judges the frame as a whole and the
            // order inside it does not matter.
            fresh.AfterEvents(world());
            headless.Step();
        }
        EXPECT_EQ(recorder.calls, c.calls);
        // Destroy takes effect at the end of a frame; the Step after it removes this recorder
        // before the next case begins.
        world().Destroy(recorder.gameObject());
        headless.Step();
    }
}

TEST_F(SdlEventPumpTest, RestoredWindowWhoseFocusNeverComesResumesAfterItsWait) {
    auto& recorder = world().CreateGameObject("Recorder").AddComponent<LifecycleRecorder>();
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    // Starting at 1, the loop makes one call fewer than kFocusWaitFrames. The single call after it
    // completes the wait and brings the focus and the resume.
    for (int frame = 1; frame < engine::SdlEventPump::kFocusWaitFrames; ++frame) pump.AfterEvents(world());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "pause"})) << "still waiting for the focus";
    pump.AfterEvents(world());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(recorder.calls.size(), 4u) << "the late focus is no second return";
}

// A paused game may be ended by the system without another word: what it holds must be on the
// disk by then, for any program that reads the file.
TEST(SdlEventPumpPrefsTest, MinimisingTheWindowSavesThePreferencesToTheFileAtOnce) {
    testsupport::TempDir dir;
    const auto file = dir.path() / std::string(engine::PlayerPrefs::kFileName);
    testsupport::HeadlessWorld headless(engine::PlayerPrefs::Open(file));
    engine::SdlEventPump pump;
    headless.prefs().SetInt("CurrentLevelID", 4);
    headless.Step();

    SDL_Event minimized{};
    minimized.type = SDL_WINDOWEVENT;
    minimized.window.event = SDL_WINDOWEVENT_MINIMIZED;
    pump.Handle(minimized, headless.world());

    // Neither AfterEvents nor Step has run since the event, so the save must have happened inside
    // Handle. The second store then reads the file while the first is still open.
    EXPECT_FALSE(headless.prefs().HasUnsavedChanges());
    EXPECT_EQ(engine::PlayerPrefs::OpenReadOnly(file).GetInt("CurrentLevelID"), 4);
}

}  // namespace
