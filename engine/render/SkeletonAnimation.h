#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// A rigged character: bones are descendants of the component's object, animations are
/// keyframed offsets from the bones' setup pose (their transforms when the component
/// awoke). Tracks play one named animation each, later tracks over earlier ones; time
/// follows the frame clock's scaled time.
class SkeletonAnimation : public Component {
public:
    struct AngleKey {
        float time = 0;   // seconds from the start of the animation
        float angle = 0;  // degrees about z, added to the setup rotation
        template <class V>
        void Describe(V& v) {
            v.Field("time", time);
            v.Field("angle", angle);
        }
    };
    struct VectorKey {
        float time = 0;
        Vec3 value{};
        template <class V>
        void Describe(V& v) {
            v.Field("time", time);
            v.Field("value", value);
        }
    };
    /// One bone's keys; a bone path is relative to the component's object ("Body/Arm").
    struct BoneTimeline {
        std::string bone;
        std::vector<AngleKey> rotate;
        std::vector<VectorKey> translate;  // added to the setup position
        std::vector<VectorKey> scale;      // multiplies the setup scale
        template <class V>
        void Describe(V& v) {
            v.Field("bone", bone);
            v.Field("rotate", rotate);
            v.Field("translate", translate);
            v.Field("scale", scale);
        }
    };
    struct Animation {
        std::string name;
        /// Seconds; 0 means up to the last key.
        float duration = 0;
        std::vector<BoneTimeline> timelines;
        template <class V>
        void Describe(V& v) {
            v.Field("name", name);
            v.Field("duration", duration);
            v.Field("timelines", timelines);
        }
    };
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float time = 0;  // seconds played
    };

    std::vector<Animation> animations;
    /// Multiplies the frame time.
    float timeScale = 1;

    template <class V>
    void Describe(V& v) {
        v.Field("animations", animations);
        v.Field("timeScale", timeScale);
    }

    /// Plays `name` on `trackIndex` from its start; false (and the track unchanged) when
    /// there is no animation of that name.
    bool SetAnimation(int trackIndex, std::string_view name, bool loop);
    /// The track's entry, or null when nothing was set on it.
    const TrackEntry* GetCurrent(int trackIndex) const;
    const Animation* FindAnimation(std::string_view name) const;
    /// The bones the animations move, in the order first named.
    std::vector<Transform*> bones() const;

    void Awake() override;
    void Update() override;

private:
    struct Bone {
        Ref<GameObject> object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    Bone* FindBone(std::string_view path);
    void Apply();

    std::vector<std::pair<std::string, Bone>> bones_;
    std::vector<std::optional<TrackEntry>> tracks_;
};

}  // namespace engine
