/*
 * Adds a length limit to the shared rope. Each redraw compares the point count with the limit and
 * starts a warning tween; past the limit, the end of the last tween triggers the snap-back, which
 * drops the wrap points. The overrides for arrival and delivery hide the line, then retire the
 * item and free the body.
 */
#include "game/rope/Rope.h"

#include "game/player/PlayerMovementControllerBase.h"
#include "game/feel/SoundManager.h"

namespace game {

using engine::Vec3;

void Rope::FollowAnchor() {
    if (engine::GameObject* mouth = mouthFollower.Get())
        ropePositions.front() = mouth->transform().position() + mouthFollowerOffset;
}

void Rope::UpdateRopePositions() {
    engine::LineRenderer& line = *rope.Get();
    const int count = static_cast<int>(ropePositions.size());
    if (count > maxLineSize - 20) RopeColorBehaviour();
    // Past the limit the drawn rope keeps its length until the snap-back.
    if (count > maxLineSize) TweenColor(maxLineSizeColor4, [self = engine::Ref<Rope>(this)] {
            if (Rope* r = self.Get()) r->SnapBack();
        });
    else line.SetPositionCount(count);
    line.SetPositions(ropePositions);
}

// A touched item's green takes precedence over the warnings. With a limit of 150, 131 to 139
// points give the first colour, 141 to 144 the second, and 146 or more the third.
void Rope::RopeColorBehaviour() {
    const int n = static_cast<int>(ropePositions.size());
    const int m = maxLineSize;
    const PlayerMovementControllerBase* controller = Controller();
    if (controller && controller->isCollectible) TweenColor(engine::Color::Green());
    else if (n > m - 20 && n < m - 10) TweenColor(maxLineSizeColor1);
    else if (n > m - 10 && n < m - 5) TweenColor(maxLineSizeColor2);
    else if (n > m - 5) TweenColor(maxLineSizeColor3);
}

void Rope::SnapBack() {
    engine::LineRenderer* line = rope.Get();
    if (!line || line->positionCount() == 0) return;
    // Read before the line shrinks to two points, which would drop this last one.
    const Vec3 body = line->GetPosition(line->positionCount() - 1);
    line->SetPositionCount(2);
    // The anchor at index 0 stays, so the rope becomes one straight segment to the body.
    ropePositions.resize(2);
    ropePositions[1] = body;
    line->SetPosition(1, body);
    TweenColor(ropeMaterial.color);
    Feedback(&SoundManager::PlaySnapBack, engine::HapticPreset::HeavyImpact);
}

void Rope::OnArrivedHome() {
    if (engine::LineRenderer* line = rope.Get()) line->SetEnabled(false);
    minCollisionDistance = kFollowCollisionDistance;
}

void Rope::Deliver(engine::Ref<engine::GameObject> item) {
    // Deactivated before the event is raised, so listeners already find the item inactive.
    if (engine::GameObject* carried = item.Get()) carried->SetActive(false);
    CheckLevelEnd.Invoke();
    if (PlayerMovementControllerBase* controller = Controller()) controller->ReleaseItem();
}

}  // namespace game
