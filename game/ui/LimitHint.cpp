/*
 * Looks each frame for a rope with a limit in the current level, runs the demo for showSeconds and
 * then stores the hint as done. Hide forgets shownOn_, so an interrupted run starts again from
 * zero.
 */
#include "game/ui/LimitHint.h"

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "game/level/GameManager.h"
#include "game/ui/LimitHintDemo.h"
#include "game/rope/Rope.h"

namespace game {

void LimitHint::Start() {
    done_ = engine::World::Current().prefs().GetInt(hintPrefs, 0) == 1;
    Hide();
}

void LimitHint::Update() {
    if (done_) return;
    const engine::GameObject* level = GameManager::HasInstance() ? GameManager::Instance().level.Get() : nullptr;
    const Rope* rope = level ? level->GetComponentInChildren<Rope>() : nullptr;
    if (!rope || rope->maxLineSize >= kUnlimited) return Hide();
    // A change of level restarts the count: after 4 of 6 seconds on one level, the next limited
    // level gets the full 6.
    if (shownOn_ != level) {
        shownOn_ = level;
        shownFor_ = 0;
        if (auto* root = panel.Get()) root->SetActive(true);
    }
    // Real time: the hint runs its course even while a pop-up slows the game.
    shownFor_ += gameObject().world().clock.unscaledDeltaTime();
    if (LimitHintDemo* drawn = demo.Get()) {
        // Taken from the rope on each update, so the demo shows this level's own colours.
        drawn->normal = rope->ropeMaterial.color;
        drawn->warnings = {rope->maxLineSizeColor1, rope->maxLineSizeColor2, rope->maxLineSizeColor3};
        drawn->snap = rope->maxLineSizeColor4;
        drawn->phase = shownFor_;
    }
    if (shownFor_ >= showSeconds) Finish();
}

void LimitHint::Hide() {
    if (auto* root = panel.Get()) root->SetActive(false);
    shownOn_ = nullptr;
}

void LimitHint::Finish() {
    done_ = true;
    engine::World::Current().prefs().SetInt(hintPrefs, 1);
    engine::World::Current().prefs().Save();
    Hide();
}

}  // namespace game
