#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Keyframed animations of a UI element: uniform scale (the object's local scale), alpha
/// and position (offsets from the RectTransform's anchored position when the animator
/// awoke). Values are interpolated linearly between keys; a property without keys in the
/// playing animation is left alone.
class Animator : public Component {
public:
    struct FloatKey {
        float time = 0;  // seconds from the start of the animation
        float value = 0;
        template <class V>
        void Describe(V& v) {
            v.Field("time", time);
            v.Field("value", value);
        }
    };
    struct Vec2Key {
        float time = 0;
        Vec2 value{};
        template <class V>
        void Describe(V& v) {
            v.Field("time", time);
            v.Field("value", value);
        }
    };
    struct Animation {
        std::string name;
        bool loop = false;
        std::vector<FloatKey> scale;
        std::vector<FloatKey> alpha;
        std::vector<Vec2Key> position;
        /// Raised when the animation reaches its end (each lap when looping); "" for none.
        std::string endEvent;
        template <class V>
        void Describe(V& v) {
            v.Field("name", name);
            v.Field("loop", loop);
            v.Field("scale", scale);
            v.Field("alpha", alpha);
            v.Field("position", position);
            v.Field("endEvent", endEvent);
        }
        /// Seconds: the time of the last key.
        float Duration() const;
    };
    /// Animations shared by many templates, as a packaged asset.
    struct Controller {
        std::vector<Animation> animations;
        std::string defaultAnimation;
        template <class V>
        void Describe(V& v) {
            v.Field("animations", animations);
            v.Field("defaultAnimation", defaultAnimation);
        }
    };

    /// A packaged Controller ("Animations/PopUp"); when set, it replaces the fields below.
    std::string controller;
    std::vector<Animation> animations;
    /// Plays whenever the animator is enabled.
    std::string defaultAnimation;
    /// Real time instead of the scaled game time, so UI moves while the game is paused.
    bool unscaledTime = true;

    template <class V>
    void Describe(V& v) {
        v.Field("controller", controller);
        v.Field("animations", animations);
        v.Field("defaultAnimation", defaultAnimation);
        v.Field("unscaledTime", unscaledTime);
    }

    /// The id SetTrigger takes for a trigger name; the same for the same name in every run.
    static int StringToHash(std::string_view name);
    /// Plays the animation named by the trigger from its start; unknown triggers are ignored.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    /// Plays `name` from its start; false (and nothing changes) when there is no such animation.
    bool Play(std::string_view name);

    /// The animation playing (or finished and holding its last pose), or null.
    const Animation* current() const;
    /// Seconds into the current animation.
    float time() const { return time_; }
    bool finished() const { return finished_; }
    /// The event an animation raises by name (its endEvent); made on first use.
    Event<>& AnimationEvent(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void Raise(const std::string& name);

    Vec2 restPosition_{};
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
    std::map<std::string, std::unique_ptr<Event<>>, std::less<>> events_;
};

}  // namespace engine
