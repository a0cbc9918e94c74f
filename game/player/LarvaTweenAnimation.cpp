/*
 * Repeats a wiggle built from chained tweens. Start records the rest angles and sets the repeat
 * going; each Wiggle settles top, middle and bottom in turn, and the last completion starts the
 * joint swing. The callbacks hold a reference to the component and look it up again, since it may
 * be gone by the time they run.
 */
#include "game/player/LarvaTweenAnimation.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/SuperInvokeUtil.h"

namespace game {
namespace {

// The segments turn only in the picture plane.
engine::Vec3 LocalAngles(const engine::Ref<engine::GameObject>& piece) {
    const engine::GameObject* go = piece.Get();
    return go ? engine::Vec3{0, 0, go->transform().localRotation.EulerZ()} : engine::Vec3{};
}

}  // namespace

// The angles must be recorded before the first wiggle, because later the pieces stand swung out.
void LarvaTweenAnimation::Start() {
    topPieceInitialRotation = LocalAngles(topPiece);
    middlePieceInitialRotation = LocalAngles(middlePiece);
    bottomPieceInitialRotation = LocalAngles(bottomPiece);
    LarvaTween();
}

void LarvaTweenAnimation::LarvaTween() {
    // One round takes three settles of 0.2 seconds and a swing of 0.3, 0.9 in all, so it fits
    // within the one-second repeat. Longer steps would overlap the next round.
    Tolvane::Util::SuperInvoke(*this, [this] { Wiggle(); }, 0, kRepeatSeconds);
}

void LarvaTweenAnimation::Wiggle() {
    engine::GameObject* top = topPiece.Get();
    engine::GameObject* middle = middlePiece.Get();
    engine::GameObject* bottom = bottomPiece.Get();
    // A missing piece skips this round only; the repeat goes on.
    if (!top || !middle || !bottom) return;
    engine::Tweens& tweens = engine::Tweens::Of(gameObject().world());
    engine::Ref<LarvaTweenAnimation> self(this);
    // Each step starts when the one before has finished; a piece gone ends the chain.
    auto swing = [self, &tweens] {
        LarvaTweenAnimation* larva = self.Get();
        if (!larva) return;
        // The targets are local angles, not offsets from the recorded ones: top and bottom go to
        // -15 degrees, the middle to 15.
        const float d = kSwingDegrees;
        if (auto* t = larva->topPiece.Get()) tweens.LocalRotateTo(t->transform(), {0, 0, -d}, kSwingSeconds);
        if (auto* m = larva->middlePiece.Get()) tweens.LocalRotateTo(m->transform(), {0, 0, d}, kSwingSeconds);
        if (auto* b = larva->bottomPiece.Get()) tweens.LocalRotateTo(b->transform(), {0, 0, -d}, kSwingSeconds);
    };
    // The steps are defined last to first because each captures its successor by value.
    auto settleBottom = [self, &tweens, swing] {
        LarvaTweenAnimation* larva = self.Get();
        if (auto* b = larva ? larva->bottomPiece.Get() : nullptr)
            tweens.LocalRotateTo(b->transform(), larva->bottomPieceInitialRotation, kSettleSeconds).OnComplete(swing);
    };
    auto settleMiddle = [self, &tweens, settleBottom] {
        LarvaTweenAnimation* larva = self.Get();
        if (auto* m = larva ? larva->middlePiece.Get() : nullptr)
            tweens.LocalRotateTo(m->transform(), larva->middlePieceInitialRotation, kSettleSeconds)
                .OnComplete(settleBottom);
    };
    tweens.LocalRotateTo(top->transform(), topPieceInitialRotation, kSettleSeconds).OnComplete(settleMiddle);
}

}  // namespace game
