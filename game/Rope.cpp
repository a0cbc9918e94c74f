/*
 * Keeps the rope as a list of points from the mouth, through the corners it wraps around, to the
 * body. Update copies the list to the line renderer, moves the drawn end to the body, then adds or
 * removes corners by line casts against obstacles. Too many points recolour the rope and finally
 * snap it back to two. MoveToFirstLineIndex, Arrive and Deliver form the trip home in that order,
 * and AfterCollect makes the rope usable again.
 */
#include "game/Rope.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/Level.h"
#include "game/PlayerMovementController.h"
#include "game/SuperInvokeUtil.h"

namespace game {

using engine::Vec3;

void Rope::Awake() {
    // Walks up from the parent and stops at the nearest Level; `level` stays null if there is
    // none.
    for (engine::Transform* t = transform().parent(); t && !level; t = t->parent())
        level = t->gameObject().GetComponent<Level>();
    // The list starts with its two ends. The first is a placeholder until Update sets it from the
    // mouth.
    ropePositions = {Vec3{}, BodyPosition()};
}

void Rope::OnEnable() { Level::OnCollectibleCollected.Subscribe(this, &Rope::AfterCollect); }

void Rope::OnDisable() { Level::OnCollectibleCollected.Unsubscribe(this, &Rope::AfterCollect); }

Vec3 Rope::BodyPosition() const {
    engine::GameObject* body = player.Get();
    return body ? body->transform().position() : Vec3{};
}

PlayerMovementController* Rope::Controller() const {
    engine::GameObject* body = player.Get();
    return body ? body->GetComponent<PlayerMovementController>() : nullptr;
}

engine::Collider* Rope::BodyCollider() const {
    engine::GameObject* body = player.Get();
    return body ? body->GetComponent<engine::Collider>() : nullptr;
}

engine::Color Rope::color() const {
    engine::LineRenderer* line = rope.Get();
    return line ? line->material.color : engine::Color::White();
}

void Rope::SetColor(engine::Color c) {
    if (engine::LineRenderer* line = rope.Get()) line->material.color = c;
}

void Rope::TweenColor(engine::Color to, std::function<void()> onComplete) {
    engine::LineRenderer* line = rope.Get();
    if (!line) return;
    auto tween = engine::Tweens::Of(gameObject().world()).ColorTo(*line, to, kColorTweenSeconds);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void Rope::Update() {
    // UpdateRopePositions, LastSegmentGoToPlayerPos and both collision checks dereference `rope`
    // unchecked and rely on this test.
    if (!rope || !player) return;
    const engine::Input& input = gameObject().world().input;
    if (input.GetKey(engine::Key::R)) RestartScene();
    if (engine::GameObject* mouth = mouthFollower.Get())
        ropePositions.front() = mouth->transform().position() + mouthFollowerOffset;
    UpdateRopePositions();
    LastSegmentGoToPlayerPos();
    DetectCollisionEnter();
    // With only the two ends left there is no corner to release.
    if (ropePositions.size() > 2) DetectCollisionExits();
    if (input.GetKey(engine::Key::H)) MoveToFirstLineIndex();
}

void Rope::AddPosToRope(Vec3 point) {
    if (std::find(ropePositions.begin(), ropePositions.end(), point) != ropePositions.end()) return;
    ropePositions.push_back(point);
    ropePositions.push_back(BodyPosition());
}

void Rope::UpdateRopePositions() {
    engine::LineRenderer& line = *rope.Get();
    const int count = static_cast<int>(ropePositions.size());
    // With maxLineSize at 100, the warning colours are considered from 81 points on.
    if (count > maxLineSize - 20) RopeColorBehaviour();
    // Past the limit the drawn rope keeps its length until the snap-back.
    if (count > maxLineSize) TweenColor(maxLineSizeColor4, [self = engine::Ref<Rope>(this)] {
            if (Rope* r = self.Get()) r->SnapBack();
        });
    else line.SetPositionCount(count);
    line.SetPositions(ropePositions);
}

// Green for a touched item takes precedence over the warnings. With maxLineSize at 100, 85 points
// select maxLineSizeColor1, 92 select maxLineSizeColor2 and 97 select maxLineSizeColor3.
void Rope::RopeColorBehaviour() {
    const int n = static_cast<int>(ropePositions.size());
    const int m = maxLineSize;
    const PlayerMovementController* controller = Controller();
    if (controller && controller->isCollectible) TweenColor(engine::Color::Green());
    else if (n > m - 20 && n < m - 10) TweenColor(maxLineSizeColor1);
    else if (n > m - 10 && n < m - 5) TweenColor(maxLineSizeColor2);
    else if (n > m - 5) TweenColor(maxLineSizeColor3);
}

// Drops all corners and leaves a straight rope from the first point to the body, then fades back
// to the material colour. The end comes from the drawn line, which is fresher than the last list
// entry.
void Rope::SnapBack() {
    engine::LineRenderer* line = rope.Get();
    if (!line || line->positionCount() == 0) return;
    const Vec3 body = line->GetPosition(line->positionCount() - 1);
    line->SetPositionCount(2);
    ropePositions.resize(2);
    ropePositions[1] = body;
    line->SetPosition(1, body);
    TweenColor(ropeMaterial.color);
}

// Has to follow UpdateRopePositions: the list holds the body's position from when its last point
// was added, and copying it would overwrite the current end.
void Rope::LastSegmentGoToPlayerPos() {
    engine::LineRenderer& line = *rope.Get();
    if (line.positionCount() > 0) line.SetPosition(line.positionCount() - 1, BodyPosition());
}

// Casts from the body to the last fixed point, which is the one before the drawn end. An obstacle
// in between becomes a new corner.
void Rope::DetectCollisionEnter() {
    const engine::LineRenderer& line = *rope.Get();
    if (line.positionCount() < 2) return;
    const Vec3 lastFixed = line.GetPosition(line.positionCount() - 2);
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(BodyPosition(), lastFixed, collMask, hit)) return;
    // A hit this close to the last fixed point is taken as the corner already recorded there.
    if (Vec3::Distance(lastFixed, hit.point) <= minCollisionDistance) return;
    // The old body end goes first, since AddPosToRope appends the point and a new end: {mouth,
    // body} becomes {mouth, hit, body}.
    ropePositions.pop_back();
    AddPosToRope(hit.point);
}

// Releases the newest corner once the body has a clear line to the point before it. For {mouth, A,
// B, body} the cast goes to A, and a clear line removes B.
void Rope::DetectCollisionExits() {
    const engine::LineRenderer& line = *rope.Get();
    if (line.positionCount() < 3 || ropePositions.size() < 3) return;
    const Vec3 target = line.GetPosition(line.positionCount() - 3);
    engine::RaycastHit hit;
    // Wrap points lie on obstacle outlines, so a line to one may report the outline at its
    // very end: that does not block it.
    const bool blocked = engine::Physics::Linecast(BodyPosition(), target, collMask, hit) &&
                         Vec3::Distance(hit.point, target) > kOutlineTolerance;
    if (!blocked) ropePositions.erase(ropePositions.end() - 2);
}

// Sends the body back along its own rope: {mouth, A, body} is travelled as body, A, mouth. Arrive
// follows when the tween completes.
void Rope::MoveToFirstLineIndex() {
    engine::GameObject* body = player.Get();
    if (!body) return;
    // Off for the trip; Arrive turns it on again.
    if (engine::Collider* collider = BodyCollider()) collider->SetEnabled(false);
    minCollisionDistance = kTripCollisionDistance;
    std::vector<Vec3> path(ropePositions.rbegin(), ropePositions.rend());
    engine::Tweens::Of(gameObject().world())
        .MoveAlongPath(body->transform(), std::move(path), kTripSpeed)
        .OnComplete([self = engine::Ref<Rope>(this)] {
            if (Rope* r = self.Get()) r->Arrive();
        });
}

void Rope::Arrive() {
    // Makes PlayerMovementController ignore finger movement until AfterCollect resets it.
    playerAnim = true;
    if (engine::LineRenderer* line = rope.Get()) line->SetEnabled(false);
    minCollisionDistance = kFollowCollisionDistance;
    if (engine::Collider* collider = BodyCollider()) collider->SetEnabled(true);

    engine::GameObject* body = player.Get();
    engine::Ref<engine::GameObject> item;
    // PlayerMovementController::Collect parents the item to the body, and the first child is taken
    // to be that item. Another child placed before it would be delivered instead.
    if (body && body->transform().childCount() > 0) item = &body->transform().GetChild(0)->gameObject();
    if (engine::GameObject* carried = item.Get()) {
        if (auto* rig = carried->GetComponent<engine::SkeletonAnimation>())
            for (engine::Transform* bone : rig->bones())
                if (auto* collider = bone->gameObject().GetComponent<engine::Collider>()) collider->SetTrigger(true);
        // Under the level rather than at the scene's root, so it goes when the level does.
        Level* owner = level.Get();
        carried->transform().SetParent(owner ? &owner->transform() : nullptr);
    }
    // Holds the item as a Ref, so Deliver copes with one destroyed during the delay.
    Tolvane::Util::SuperInvoke(*this, [this, item] { Deliver(item); }, kDeliverySeconds);
    if (Level* owner = level.Get()) owner->CollectAnimation();
}

void Rope::Deliver(engine::Ref<engine::GameObject> item) {
    // Hidden before the event is raised, because Level::CheckLevelEnd counts active items as still
    // to be collected.
    if (engine::GameObject* carried = item.Get()) carried->SetActive(false);
    CheckLevelEnd.Invoke();
    if (PlayerMovementController* controller = Controller()) {
        // Forgets the delivered item, so the next lifted finger does not collect it again and the
        // rope no longer counts as touching one.
        controller->isCollectible = false;
        controller->collectible.Reset();
    }
}

// Runs on Level::OnCollectibleCollected and undoes what Arrive did to the line and playerAnim.
void Rope::AfterCollect() {
    if (engine::LineRenderer* line = rope.Get()) line->SetEnabled(true);
    playerAnim = false;
}

// Loads the active scene again by name after one second.
void Rope::RestartScene() {
    // The reload removes this rope with its pending requests, so one press restarts once.
    Tolvane::Util::SuperInvoke(*this, [this] {
        engine::World& world = gameObject().world();
        if (engine::Scene* scene = world.GetActiveScene()) world.LoadScene(std::string(scene->name()));
    }, 1.0f);
}

}  // namespace game
