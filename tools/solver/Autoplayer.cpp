/*
 * Plays levels in a running world by stepping it frame by frame and feeding it touches, then
 * reports how each went. RunAutoplay calls PlayLevel once per level; PlayLevel waits for a level,
 * lets the bot set the input before each step of play, and after a completion has PressNext tap
 * through to the next one. Completion and failure arrive through static level events whose
 * handlers only set two flags, which the play loop reads between steps. The loops also watch for a
 * quit request, and their time limits count game time, not real time.
 */
#include "tools/solver/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIGraph.h"
#include "game/ui/ClosePanel.h"
#include "game/hooks/CustomRateUsPanel.h"
#include "game/level/GameManager.h"
#include "game/level/IBootState.h"
#include "game/level/Level.h"
#include "game/rope/Rope.h"
#include "game/level/WinManager.h"
#include "sdk/rating/Views/SimpleRatingPrompt.h"

namespace tools {
namespace {

/// Not the joystick's finger, so a tap never reads as steering.
constexpr int kTapFinger = 1;

// A stop (Ctrl-C, SIGTERM) ends the run between two frames.
bool Stopping() { return engine::Application::Get().quitRequested(); }

/// `button`, while a tap on its middle would reach it.
const engine::Button* Tappable(const engine::World& world, const engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return nullptr;
    // Raycasting the middle finds what lies on top there, so a button covered by a pop-up is not
    // tappable; the hit may be a part of the button, such as its label.
    const engine::GameObject* hit = engine::UIGraph::Raycast(world, engine::RectTransform::ScreenRect(button->gameObject()).center());
    return hit && hit->transform().IsChildOf(button->transform()) ? button : nullptr;
}

/// The next button of the win panel on screen, while a tap on its middle would reach it.
const engine::Button* TappableNextButton(const engine::World& world) {
    auto* panel = world.FindObjectOfType<game::WinManager>();
    return Tappable(world, panel ? panel->nextLevelButton.Get() : nullptr);
}

/// What a player taps to get a pop-up out of the way of the win panel: a panel's close
/// button (cross-promotion, no-ad, …) or the rating prompt's "later".
const engine::Button* TappableDismissButton(const engine::World& world) {
    // The kinds are tried in a fixed order and the first reachable button wins, so stacked pop-ups
    // are cleared one tap at a time.
    for (const auto* panel : world.FindObjectsOfType<game::ClosePanel>())
        if (const auto* button = Tappable(world, panel->closeButton.Get())) return button;
    for (const auto* prompt : world.FindObjectsOfType<BrenmoorGames::RatovaModule::Views::SimpleRatingPrompt>())
        if (const auto* button = Tappable(world, prompt->askLaterButton.Get())) return button;
    for (const auto* prompt : world.FindObjectsOfType<game::CustomRateUsPanel>())
        if (const engine::GameObject* close = prompt->closeButton.Get())
            if (const auto* button = Tappable(world, close->GetComponent<engine::Button>())) return button;
    return nullptr;
}

}  // namespace

Autoplayer::Autoplayer(engine::World& world, Options options) : world_(world), options_(options), bot_(options.bot) {
    game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(this), [this] { completed_ = true; });
    game::Level::failLevelEvent.Add(engine::DelegateKey::Named(this), [this] { failed_ = true; });
}

Autoplayer::~Autoplayer() {
    // The handlers capture this and the events outlive the player, so leaving them registered
    // would let a later level write to a destroyed object.
    game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(this));
    game::Level::failLevelEvent.Remove(engine::DelegateKey::Named(this));
}

void Autoplayer::WatchRopeColour(const engine::GameObject& level, LevelResult& result) const {
    // The child search runs once per level; a level without a rope is remembered too, and its
    // result keeps limit and warning step at 0.
    if (ropeLevel_.Get() != &level) {
        ropeLevel_ = engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(&level));
        rope_ = engine::Ref<game::Rope>(const_cast<game::Rope*>(level.GetComponentInChildren<game::Rope>()));
    }
    const game::Rope* rope = rope_.Get();
    if (!rope) return;
    result.ropeLimit = rope->maxLineSize;
    const engine::Color c = rope->color();
    const engine::Color steps[] = {rope->maxLineSizeColor1, rope->maxLineSizeColor2, rope->maxLineSizeColor3};
    for (int i = 0; i < 3; ++i) {
        // The distance is the sum of the three channel differences, alpha left out: 0.98, 0.52,
        // 0.01 against 1, 0.5, 0 gives 0.05 and counts. The maximum keeps the highest step seen,
        // even after the rope returns to an earlier colour.
        const engine::Color& w = steps[i];
        // A colour tween counts once it has nearly arrived.
        if (std::abs(c.r - w.r) + std::abs(c.g - w.g) + std::abs(c.b - w.b) < 0.06f)
            result.warningStep = std::max(result.warningStep, i + 1);
    }
}

engine::GameObject* Autoplayer::LevelOnScreen() const {
    // Asked every frame: the manager found once is kept while it is in play.
    game::GameManager* manager = manager_.Get();
    if (!manager || !manager->gameObject().activeInHierarchy()) {
        manager = world_.FindObjectOfType<game::GameManager>();
        manager_ = engine::Ref<game::GameManager>(manager);
    }
    engine::GameObject* level = manager ? manager->level.Get() : nullptr;
    return level && level->GetComponent<game::Level>() ? level : nullptr;
}

std::string Autoplayer::TemplateIdOf(int index) const {
    auto* boot = world_.FindObjectOfType<game::IBootState>(true);
    if (!boot) return "?";
    const auto& levels = boot->LevelOrderInUse().levels;
    // An index out of range gives "?" rather than an empty text, because an empty templateId tells
    // RunAutoplay that no level appeared.
    return index >= 0 && static_cast<std::size_t>(index) < levels.size() ? levels[static_cast<std::size_t>(index)].Id
                                                                         : "?";
}

LevelResult Autoplayer::PlayLevel() {
    LevelResult result;
    for (double waited = 0; !LevelOnScreen(); waited += kFrameSeconds) {
        // At 60 steps a second the default limit of 120 game seconds allows about 7200 steps. The
        // untouched result, with its empty templateId, marks the failure.
        if (waited > options_.appearTimeLimit || Stopping()) return result;
        world_.Step(kFrameSeconds);
    }
    engine::GameObject* level = LevelOnScreen();
    auto& manager = *world_.FindObjectOfType<game::GameManager>();
    result.shownNumber = manager.currentLevelId;
    result.templateId = TemplateIdOf(manager.levelID);
    const double start = world_.clock.time();
    // Cleared only once the level is up, so that events raised while waiting are not taken for
    // this level's.
    completed_ = failed_ = false;
    const engine::Ref<engine::GameObject> levelRef(level);
    while (!completed_ && !failed_ && world_.clock.time() - start < options_.levelTimeLimit && LevelOnScreen() == level &&
           !Stopping()) {
        bot_.BeforeFrame(*level, world_.input, static_cast<float>(kFrameSeconds));
        world_.Step(kFrameSeconds);
        // The step may have destroyed the level, so its raw pointer must not be used below before
        // this check.
        if (!levelRef.Get()) break;
        WatchRopeColour(*level, result);
        if (options_.afterFrame) options_.afterFrame(*level);
        if (options_.stopAtSnapBack && bot_.stats().snapBacks > 0) break;
    }
    // However the loop ended, the bot lets go of the input before PressNext queues taps of its
    // own.
    bot_.Release(world_.input);
    // The win panel opens in the frame of the completion.
    if (trace_ && completed_)
        *trace_ << fmt::format("win panel {:.2f} s after the last lift; the trip home took {:.2f} s of it\n",
                               world_.clock.time() - start - bot_.lastLiftSeconds(),
                               bot_.lastArrivalSeconds() - bot_.lastLiftSeconds());
    result.completed = completed_;
    result.failed = failed_;
    result.gameSeconds = world_.clock.time() - start;
    result.stats = bot_.stats();
    if (completed_ && options_.pressNext) result.nextLevelShown = PressNext(*level);
    return result;
}

void Autoplayer::Tap(engine::Vec2 screenPoint) {
    // Press and lift each get their own step, so the game sees the finger down in one frame and
    // gone in the next.
    world_.input.QueueTouch(kTapFinger, screenPoint, true);
    world_.Step(kFrameSeconds);
    world_.input.QueueTouch(kTapFinger, screenPoint, false);
    world_.Step(kFrameSeconds);
}

bool Autoplayer::PressNext(const engine::GameObject& finishedLevel) {
    const engine::Ref<engine::GameObject> finished(const_cast<engine::GameObject*>(&finishedLevel));
    // A player taps once the panel has opened: the button is where it was a frame ago.
    std::optional<engine::Rect> lastRect;
    for (double waited = 0; waited < options_.appearTimeLimit && !Stopping(); waited += kFrameSeconds) {
        engine::GameObject* onScreen = LevelOnScreen();
        // A different level object is the proof of success, whichever tap brought it.
        if (onScreen && onScreen != finished.Get()) return true;
        const engine::Button* button = TappableNextButton(world_);
        if (!button) button = TappableDismissButton(world_);
        const auto rect = button ? std::optional(engine::RectTransform::ScreenRect(button->gameObject())) : std::nullopt;
        // Two looks in a row must agree: a button at y 300, 280, 280 is tapped at the third.
        // Clearing lastRect makes a further tap wait for two equal looks again, and a frame
        // without a button breaks the row.
        if (rect && rect == lastRect) {
            Tap(rect->center());
            lastRect.reset();
            continue;
        }
        lastRect = rect;
        world_.Step(kFrameSeconds);
    }
    return false;
}

int RunAutoplay(engine::World& world, int levels, std::ostream& out, Autoplayer::Options options) {
    Autoplayer player(world, options);
    int completed = 0;
    double seconds = 0;
    for (int i = 0; i < levels; ++i) {
        LevelResult r = player.PlayLevel();
        if (r.templateId.empty()) {
            if (Stopping()) out << "stopped before the next level appeared\n";
            else out << "no level appeared within " << options.appearTimeLimit << " game seconds\n";
            break;
        }
        seconds += r.gameSeconds;
        out << fmt::format("Level {:<5} {:<16} {:>7.1f} s  {}\n", r.shownNumber, r.templateId, r.gameSeconds,
                           !r.completed       ? (Stopping() ? "stopped" : "NOT COMPLETED")
                           : r.nextLevelShown ? "completed"
                           : Stopping()       ? "completed, then stopped"
                                              : "completed, but the next button brought no level")
            << std::flush;
        // A level finished just before a quit request still counts, though no next level came.
        // With 5 asked for and the quit right after the second, the summary says 2 of 5 and the
        // exit code is 1.
        if (r.completed && (r.nextLevelShown || Stopping())) ++completed;
        if (!r.completed || !r.nextLevelShown || Stopping()) break;
    }
    out << fmt::format("{} of {} levels completed in {:.1f} game seconds\n", completed, levels, seconds);
    return completed == levels ? 0 : 1;
}

}  // namespace tools
