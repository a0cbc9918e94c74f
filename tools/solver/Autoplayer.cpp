#include "tools/solver/Autoplayer.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/IBootState.h"
#include "game/Level.h"

namespace tools {

Autoplayer::Autoplayer(engine::World& world, Options options) : world_(world), options_(options) {
    game::Level::complateLevelEvent.Add(engine::DelegateKey::Named(this), [this] { completed_ = true; });
}

Autoplayer::~Autoplayer() { game::Level::complateLevelEvent.Remove(engine::DelegateKey::Named(this)); }

engine::GameObject* Autoplayer::LevelOnScreen() const {
    auto* manager = world_.FindObjectOfType<game::GameManager>();
    engine::GameObject* level = manager ? manager->level.Get() : nullptr;
    return level && level->GetComponent<game::Level>() ? level : nullptr;
}

std::string Autoplayer::TemplateIdOf(int index) const {
    auto* boot = world_.FindObjectOfType<game::IBootState>(true);
    if (!boot) return "?";
    const auto& levels = boot->LevelOrderInUse().levels;
    return index >= 0 && static_cast<std::size_t>(index) < levels.size() ? levels[static_cast<std::size_t>(index)].Id
                                                                         : "?";
}

LevelResult Autoplayer::PlayLevel() {
    LevelResult result;
    for (double waited = 0; !LevelOnScreen(); waited += kFrameSeconds) {
        if (waited > options_.appearTimeLimit) return result;
        world_.Step(kFrameSeconds);
    }
    engine::GameObject* level = LevelOnScreen();
    auto& manager = *world_.FindObjectOfType<game::GameManager>();
    result.shownNumber = manager.currentLevelId;
    result.templateId = TemplateIdOf(manager.levelID);
    const double start = world_.clock.time();
    completed_ = false;
    while (!completed_ && world_.clock.time() - start < options_.levelTimeLimit && LevelOnScreen() == level) {
        bot_.BeforeFrame(*level, world_.input, static_cast<float>(kFrameSeconds));
        world_.Step(kFrameSeconds);
    }
    bot_.Release(world_.input);
    result.completed = completed_;
    result.gameSeconds = world_.clock.time() - start;
    result.stats = bot_.stats();
    if (completed_) manager.NextLevelButtonClicked();
    return result;
}

int RunAutoplay(engine::World& world, int levels, std::ostream& out, Autoplayer::Options options) {
    Autoplayer player(world, options);
    int completed = 0;
    double seconds = 0;
    for (int i = 0; i < levels; ++i) {
        LevelResult r = player.PlayLevel();
        if (r.templateId.empty()) {
            out << "no level appeared within " << options.appearTimeLimit << " game seconds\n";
            break;
        }
        seconds += r.gameSeconds;
        out << fmt::format("Level {:<5} {:<16} {:>7.1f} s  {}\n", r.shownNumber, r.templateId, r.gameSeconds,
                           r.completed ? "completed" : "NOT COMPLETED")
            << std::flush;
        if (!r.completed) break;
        ++completed;
    }
    out << fmt::format("{} of {} levels completed in {:.1f} game seconds\n", completed, levels, seconds);
    return completed == levels ? 0 : 1;
}

}  // namespace tools
