/*
 * Plays keyframed animations on a UI element. Awake readies the list (loaded from a shared asset
 * when one is named), sorts the keys and notes the rest position. Play selects an entry and
 * rewinds, Update advances the time, and both end in Apply, which writes the pose sampled at time_
 * to the transform and the RectTransform. The playing entry is kept as an index into `animations`,
 * with -1 for none, so reordering or shrinking that list while something plays changes what
 * current() refers to.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Keyframes.h"
#include "engine/render/RectTransform.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "Animator";

template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
    return SampleKeys(keys, t, [](const Key& k) { return k.value; });
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys that share a time keep the order they were listed in.
    std::ranges::stable_sort(keys, {}, &Key::time);
}

}  // namespace

// Takes the largest key time over all three tracks, so the key order does not matter: scale ending
// at 0.3 and alpha at 0.5 give 0.5. No keys at all give 0.
float Animator::Animation::Duration() const {
    float end = 0;
    for (const auto& k : scale) end = std::max(end, k.time);
    for (const auto& k : alpha) end = std::max(end, k.time);
    for (const auto& k : position) end = std::max(end, k.time);
    return end;
}

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash, and unsigned
    // multiplication wraps in a defined way.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash);
}

void Animator::Awake() {
    if (!controller.empty()) {
        if (auto loaded = LoadAsset<Controller>(gameObject().world().resources(), controller)) {
            // Both fields are replaced together, even by empty ones; when loading fails, the
            // component's own values stay in use.
            animations = std::move(loaded->animations);
            defaultAnimation = std::move(loaded->defaultAnimation);
        } else {
            LogError(kTag, "\"" + gameObject().name + "\": no animation controller \"" + controller + "\"");
        }
    }
    for (auto& animation : animations) {
        SortByTime(animation.scale);
        SortByTime(animation.alpha);
        SortByTime(animation.position);
    }
    // Read once, before any pose is applied, so position keys are added to a fixed base and do not
    // pile up from frame to frame.
    if (auto* rect = GetComponent<RectTransform>()) restPosition_ = rect->anchoredPosition;
}

// Play rewinds, so each enabling restarts the default animation; without a default, whatever was
// current carries on from where it stood.
void Animator::OnEnable() {
    if (!defaultAnimation.empty() && !Play(defaultAnimation))
        LogWarning(kTag, "\"" + gameObject().name + "\" has no default animation \"" + defaultAnimation + "\"");
}

bool Animator::Play(std::string_view name) {
    auto it = std::ranges::find(animations, name, &Animation::name);
    if (it == animations.end()) return false;
    current_ = static_cast<int>(it - animations.begin());
    time_ = 0;
    finished_ = false;
    // Shows the first pose at once instead of leaving the old one until the next Update.
    Apply();
    return true;
}

void Animator::SetTrigger(int hash) {
    // The first animation whose name has this hash wins. Looking it up again by name in Play
    // reaches the same entry, since an earlier one with that name would have matched already.
    for (const auto& animation : animations)
        if (StringToHash(animation.name) == hash) {
            Play(animation.name);
            return;
        }
}

const Animator::Animation* Animator::current() const {
    return current_ >= 0 ? &animations[static_cast<std::size_t>(current_)] : nullptr;
}

Event<>& Animator::AnimationEvent(std::string_view name) {
    auto it = events_.find(name);
    // Map nodes do not move, so the returned reference stays valid while events for other names
    // are added.
    if (it == events_.end()) it = events_.emplace(std::string(name), std::make_unique<Event<>>()).first;
    return *it->second;
}

void Animator::Update() {
    // A finished animation holds its last pose and does not raise its end event again.
    if (current_ < 0 || finished_) return;
    const FrameClock& clock = gameObject().world().clock;
    time_ += unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    const Animation& animation = animations[static_cast<std::size_t>(current_)];
    const float duration = animation.Duration();
    if (time_ < duration) {
        Apply();
        return;
    }
    if (animation.loop && duration > 0) {
        // Keeps the overshoot so laps do not drift: with a duration of 0.5, 0.48 plus a step of
        // 0.04 becomes 0.02. The check above keeps a zero duration out of fmod, and such a loop
        // finishes instead.
        time_ = std::fmod(time_, duration);
    } else {
        // Clamped, so the pose that is held is the one at the last key and not past it.
        time_ = duration;
        finished_ = true;
    }
    Apply();
    // Copied: a listener may play another animation or change the list.
    std::string endEvent = animation.endEvent;
    // Raised last: listeners find the end pose in place, and nothing here overwrites an animation
    // they start.
    if (!endEvent.empty()) Raise(endEvent);
}

void Animator::Raise(const std::string& name) {
    // Uses find rather than AnimationEvent, so an event nobody has asked for is not created.
    if (auto it = events_.find(name); it != events_.end()) it->second->Invoke();
}

void Animator::Apply() {
    const Animation* animation = current();
    if (!animation) return;
    if (!animation->scale.empty()) {
        float s = Sample(animation->scale, time_);
        Vec3& scale = transform().localScale;
        // Only x and y are animated; z keeps its value.
        scale = {s, s, scale.z};
    }
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    if (!animation->alpha.empty()) rect->alpha = Sample(animation->alpha, time_);
    if (!animation->position.empty()) rect->anchoredPosition = restPosition_ + Sample(animation->position, time_);
}

}  // namespace engine
