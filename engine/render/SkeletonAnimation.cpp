/*
 * Poses bones from keyframes on any number of tracks. FindBone remembers each bone with its setup
 * pose at the first lookup, and Awake triggers that for all timelines before this code moves
 * anything. SetAnimation fills a track, Update advances the track times, and both end in Apply,
 * which resets the known bones and then lays the tracks over them in index order.
 */
#include "engine/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Keyframes.h"

namespace engine {
namespace {

// A positive stated duration wins; otherwise the latest key of any timeline sets the length, and
// an animation without keys has length 0.
float Duration(const SkeletonAnimation::Animation& animation) {
    if (animation.duration > 0) return animation.duration;
    float last = 0;
    for (const auto& t : animation.timelines) {
        for (const auto& k : t.rotate) last = std::max(last, k.time);
        for (const auto& k : t.translate) last = std::max(last, k.time);
        for (const auto& k : t.scale) last = std::max(last, k.time);
    }
    return last;
}

// These overloads let Sample read angle and vector keys through the same code.
float Value(const SkeletonAnimation::AngleKey& k) { return k.angle; }
Vec3 Value(const SkeletonAnimation::VectorKey& k) { return k.value; }

template <class Key>
auto Sample(const std::vector<Key>& keys, float time) {
    return SampleKeys(keys, time, [](const Key& k) { return Value(k); });
}

}  // namespace

// The lookup matters beyond the warning: it stores the setup poses that Apply starts from.
void SkeletonAnimation::Awake() {
    for (const auto& animation : animations)
        for (const auto& timeline : animation.timelines)
            if (!FindBone(timeline.bone))
                PlatformLog::Write(LogSeverity::Warning, "SkeletonAnimation",
                                   name() + ": animation \"" + animation.name + "\" names no bone \"" +
                                       timeline.bone + "\"");
}

// An empty path means this object itself. A path that is not found is not remembered, so it is
// searched for again on the next call.
SkeletonAnimation::Bone* SkeletonAnimation::FindBone(std::string_view path) {
    for (auto& [bonePath, bone] : bones_)
        if (bonePath == path) return &bone;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (!t) return nullptr;
    bones_.push_back({std::string(path), Bone{&t->gameObject(), t->localPosition, t->localRotation, t->localScale}});
    return &bones_.back().second;
}

// Lists only bones already looked up, leaving out those whose object is gone.
std::vector<Transform*> SkeletonAnimation::bones() const {
    std::vector<Transform*> list;
    for (const auto& [path, bone] : bones_)
        if (GameObject* go = bone.object.Get()) list.push_back(&go->transform());
    return list;
}

const SkeletonAnimation::Animation* SkeletonAnimation::FindAnimation(std::string_view animationName) const {
    auto it = std::find_if(animations.begin(), animations.end(),
                           [animationName](const Animation& a) { return a.name == animationName; });
    return it == animations.end() ? nullptr : &*it;
}

// On failure the track keeps what it was playing. On success it starts from time 0, even if the
// same animation was already running there.
bool SkeletonAnimation::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    if (trackIndex < 0 || !FindAnimation(animationName)) {
        PlatformLog::Write(LogSeverity::Warning, "SkeletonAnimation",
                           name() + ": no animation \"" + std::string(animationName) + "\"");
        return false;
    }
    // Lower slots added on the way stay empty: index 2 on an empty list makes three slots, and
    // Apply skips the first two.
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex)) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    tracks_[static_cast<std::size_t>(trackIndex)] = TrackEntry{std::string(animationName), loop, 0};
    // Shows the first pose at once instead of at the next Update.
    Apply();
    return true;
}

// Null for an index out of range as well as for an empty slot.
const SkeletonAnimation::TrackEntry* SkeletonAnimation::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    const auto& track = tracks_[static_cast<std::size_t>(trackIndex)];
    return track ? &*track : nullptr;
}

void SkeletonAnimation::Update() {
    const float dt = gameObject().world().clock.deltaTime() * timeScale;
    // Time is left to run past the end; Apply wraps or clamps its own copy.
    for (auto& track : tracks_)
        if (track) track->time += dt;
    Apply();
}

void SkeletonAnimation::Apply() {
    // From the setup pose every time, so a bone the new animation leaves alone settles back.
    for (auto& [path, bone] : bones_)
        if (GameObject* go = bone.object.Get()) {
            Transform& t = go->transform();
            t.localPosition = bone.position;
            t.localRotation = bone.rotation;
            t.localScale = bone.scale;
        }
    for (const auto& track : tracks_) {
        if (!track) continue;
        const Animation* animation = FindAnimation(track->animation);
        if (!animation) continue;
        const float length = Duration(*animation);
        float time = track->time;
        // With a length of 2 and a time of 5, a looping track samples at 1 and a single run holds
        // its last pose at 2. The zero-length case comes first because fmod by 0 gives NaN.
        if (length <= 0) time = 0;
        else if (track->loop) time = std::fmod(time, length);
        else time = std::min(time, length);
        // Each channel is computed from the setup pose, not from the current one, so a later track
        // replaces an earlier one on the channels it keys and leaves the others. Translation adds
        // and scale multiplies: a setup scale of 2 with a key of 1.5 gives 3.
        for (const auto& timeline : animation->timelines) {
            Bone* bone = FindBone(timeline.bone);
            GameObject* go = bone ? bone->object.Get() : nullptr;
            if (!go) continue;
            Transform& t = go->transform();
            if (!timeline.rotate.empty())
                t.localRotation = bone->rotation * Quat::AngleAxis(Sample(timeline.rotate, time), {0, 0, 1});
            if (!timeline.translate.empty()) t.localPosition = bone->position + Sample(timeline.translate, time);
            if (!timeline.scale.empty()) t.localScale = bone->scale * Sample(timeline.scale, time);
        }
    }
}

}  // namespace engine
