/*
 * Keeps two versions of the rope: the stored points and the drawn line, whose last point is moved
 * to the body each frame. Update draws first, then casts from the body along the drawn line to add
 * or remove wrap points in the stored list. A pick-up reverses that list into a path for a tween;
 * its completion leads to Arrive, which detaches the item and schedules the delivery. The level's
 * collect event then shows the rope again.
 */
#include "game/rope/RopeBase.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/feel/HapticManager.h"
#include "game/level/Level.h"
#include "game/player/PlayerMovementControllerBase.h"
#include "game/feel/SoundManager.h"
#include "game/SuperInvokeUtil.h"

namespace game {

using engine::Vec3;

void RopeBase::Awake() {
    // Climbs the parents and stops at the nearest one with a Level; a level already set is kept.
    for (engine::Transform* t = transform().parent(); t && !level; t = t->parent())
        level = t->gameObject().GetComponent<Level>();
    // The list starts with both ends, anchor and body, so there is a segment to test before the
    // first wrap.
    ropePositions = {Vec3{}, BodyPosition()};
}

// The event belongs to the class rather than to one level, so the subscription has to be paired
// with the removal in OnDisable.
void RopeBase::OnEnable() { Level::OnCollectibleCollected.Subscribe(this, &RopeBase::AfterCollect); }

void RopeBase::OnDisable() { Level::OnCollectibleCollected.Unsubscribe(this, &RopeBase::AfterCollect); }

Vec3 RopeBase::BodyPosition() const {
    engine::GameObject* body = player.Get();
    return body ? body->transform().position() : Vec3{};
}

PlayerMovementControllerBase* RopeBase::Controller() const {
    engine::GameObject* body = player.Get();
    return body ? body->GetComponent<PlayerMovementControllerBase>() : nullptr;
}

engine::Collider* RopeBase::BodyCollider() const {
    engine::GameObject* body = player.Get();
    return body ? body->GetComponent<engine::Collider>() : nullptr;
}

engine::Color RopeBase::color() const {
    engine::LineRenderer* line = rope.Get();
    return line ? line->material.color : engine::Color::White();
}

void RopeBase::SetColor(engine::Color c) {
    if (engine::LineRenderer* line = rope.Get()) line->material.color = c;
}

// Without a renderer nothing is started, and `onComplete` is not called either.
void RopeBase::TweenColor(engine::Color to, std::function<void()> onComplete) {
    engine::LineRenderer* line = rope.Get();
    if (!line) return;
    auto tween = engine::Tweens::Of(gameObject().world()).ColorTo(*line, to, kColorTweenSeconds);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void RopeBase::Update() {
    // The steps below dereference `rope` unchecked and rely on this guard.
    if (!rope || !player) return;
    const engine::Input& input = gameObject().world().input;
    if (input.GetKey(engine::Key::R)) RestartScene();
    FollowAnchor();
    UpdateRopePositions();
    // Has to follow the redraw, which writes the stored body position, and precede the collision
    // tests, which read the drawn line.
    LastSegmentGoToPlayerPos();
    DetectCollisionEnter();
    if (ropePositions.size() > 2) DetectCollisionExits();
    if (input.GetKey(engine::Key::H)) MoveToFirstLineIndex();
}

void RopeBase::AddPosToRope(Vec3 point) {
    // Points are compared for exact equality, so only an identical point counts as a duplicate.
    if (std::find(ropePositions.begin(), ropePositions.end(), point) != ropePositions.end()) return;
    ropePositions.push_back(point);
    ropePositions.push_back(BodyPosition());
}

void RopeBase::UpdateRopePositions() {
    engine::LineRenderer& line = *rope.Get();
    line.SetPositionCount(static_cast<int>(ropePositions.size()));
    line.SetPositions(ropePositions);
}

void RopeBase::LastSegmentGoToPlayerPos() {
    engine::LineRenderer& line = *rope.Get();
    if (line.positionCount() > 0) line.SetPosition(line.positionCount() - 1, BodyPosition());
}

void RopeBase::DetectCollisionEnter() {
    const engine::LineRenderer& line = *rope.Get();
    if (line.positionCount() < 2) return;
    // The fixed end of the last segment: the newest drawn wrap point, or the anchor when the line
    // has two points.
    const Vec3 lastFixed = line.GetPosition(line.positionCount() - 2);
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(BodyPosition(), lastFixed, collMask, hit)) return;
    // The segment ends on the outline it wraps, so hits near that end are ignored. A larger
    // distance suppresses more wraps: at 20, a hit 15 units from the fixed point adds nothing.
    if (Vec3::Distance(lastFixed, hit.point) <= minCollisionDistance) return;
    // The stored body point comes off so that the new wrap point takes its place; AddPosToRope
    // puts the body back at the end.
    ropePositions.pop_back();
    const std::size_t before = ropePositions.size();
    AddPosToRope(hit.point);
    // Tells whether the point was accepted: from two points the pop leaves one and the append
    // makes three, so feedback plays. A duplicate leaves the size at `before` and stays silent.
    if (ropePositions.size() > before + 1) Feedback(&SoundManager::PlayWrap, engine::HapticPreset::LightImpact);
}

void RopeBase::Feedback(void (SoundManager::*sound)(), engine::HapticPreset haptic) {
    if (SoundManager::IsActive()) (SoundManager::Instance().*sound)();
    if (HapticManager::IsActive()) HapticManager::Instance().SetHaptic(haptic);
}

void RopeBase::DetectCollisionExits() {
    const engine::LineRenderer& line = *rope.Get();
    // Both counts are checked because a wrap added this frame is in the list but not yet drawn.
    if (line.positionCount() < 3 || ropePositions.size() < 3) return;
    // The point before the newest drawn wrap point. With anchor, one wrap point and body, this is
    // the anchor: if the body sees it, the wrap point is no longer needed.
    const Vec3 target = line.GetPosition(line.positionCount() - 3);
    engine::RaycastHit hit;
    // Wrap points lie on obstacle outlines, so a line to one may report the outline at its
    // very end: that does not block it.
    const bool blocked = engine::Physics::Linecast(BodyPosition(), target, collMask, hit) &&
                         Vec3::Distance(hit.point, target) > kOutlineTolerance;
    // The last entry is the body, so the one before it is the newest wrap point.
    if (!blocked) ropePositions.erase(ropePositions.end() - 2);
}

void RopeBase::MoveToFirstLineIndex() {
    engine::GameObject* body = player.Get();
    if (!body) return;
    // Stays disabled for the whole trip; Arrive enables it again.
    if (engine::Collider* collider = BodyCollider()) collider->SetEnabled(false);
    minCollisionDistance = TripCollisionDistance();
    // A reversed copy leads from the body's end to the anchor, and later changes to the rope do
    // not alter the trip.
    std::vector<Vec3> path(ropePositions.rbegin(), ropePositions.rend());
    // At 100 units per second a 50-unit path takes half a second. The callback goes through a Ref,
    // so it does nothing if that is empty on arrival.
    engine::Tweens::Of(gameObject().world())
        .MoveAlongPath(body->transform(), std::move(path), kTripSpeed)
        .OnComplete([self = engine::Ref<RopeBase>(this)] {
            if (RopeBase* r = self.Get()) r->Arrive();
        });
}

void RopeBase::Arrive() {
    playerAnim = true;
    OnArrivedHome();
    if (engine::Collider* collider = BodyCollider()) collider->SetEnabled(true);

    engine::GameObject* body = player.Get();
    engine::Ref<engine::GameObject> item;
    // The first child is taken to be the carried item. Without a child `item` stays empty, and the
    // delivery is still scheduled.
    if (body && body->transform().childCount() > 0) item = &body->transform().GetChild(0)->gameObject();
    if (engine::GameObject* carried = item.Get()) {
        if (auto* rig = carried->GetComponent<engine::SkeletonAnimation>())
            for (engine::Transform* bone : rig->bones())
                if (auto* collider = bone->gameObject().GetComponent<engine::Collider>()) collider->SetTrigger(true);
        // Under the level rather than at the scene's root, so it goes when the level does.
        Level* owner = level.Get();
        carried->transform().SetParent(owner ? &owner->transform() : nullptr);
    }
    // The item is held by Ref during the 0.2 second wait, so Deliver has to check it again. The
    // collect animation below starts before that wait is over.
    Tolvane::Util::SuperInvoke(*this, [this, item] { Deliver(item); }, kDeliverySeconds);
    if (Level* owner = level.Get()) owner->CollectAnimation();
}

// Undoes the arrival state: the line may have been hidden, and `playerAnim` was holding back
// joystick movement.
void RopeBase::AfterCollect() {
    if (engine::LineRenderer* line = rope.Get()) line->SetEnabled(true);
    playerAnim = false;
}

void RopeBase::RestartScene() {
    // The reload removes this rope with its pending requests, so one press restarts once.
    Tolvane::Util::SuperInvoke(*this, [this] {
        engine::World& world = gameObject().world();
        if (engine::Scene* scene = world.GetActiveScene()) world.LoadScene(std::string(scene->name()));
    }, 1.0f);
}

}  // namespace game
