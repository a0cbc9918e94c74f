#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class World;
class Image;

/// Something with a colour to tween: a `color` of its own (images, texts) or a material's.
template <class T>
concept ColorTarget = requires(T& t) {
    { t.color } -> std::same_as<Color&>;
} || requires(T& t) {
    { t.material.color } -> std::same_as<Color&>;
};

/// Values a tween can blend between.
inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

/// The tweens of one World, its system advanced once a frame after the updates. Main thread
/// only. Each tween targets an object through a handle and ends quietly, without its
/// completion, when that object is destroyed. Value tweens ease out (quadratic) unless told otherwise.
class Tweens : public WorldSystem {
public:
    explicit Tweens(World& world) : world_(world) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The world's tweens, made on first use; they live as long as the world.
    static Tweens& Of(World& world);

    /// Tweens a field of `target` from its value at the first update to `to`.
    template <class T, class V>
    TweenHandle To(T& target, V T::*field, V to, float seconds) {
        return To(target, [field](T& t) -> V& { return t.*field; }, to, seconds);
    }
    /// Tweens the value `slot(target)` refers to.
    template <class T, class Slot, class V>
        requires std::is_invocable_r_v<V&, Slot, T&>
    TweenHandle To(T& target, Slot slot, V to, float seconds) {
        return To(
            target, [slot](T& t) { return slot(t); }, [slot](T& t, V v) { slot(t) = v; }, to, seconds);
    }
    /// Tweens a value reached through a getter and a setter.
    template <class T, class Get, class Set, class V>
        requires std::is_invocable_r_v<V, Get, T&> && std::is_invocable_v<Set, T&, V>
    TweenHandle To(T& target, Get get, Set set, V to, float seconds) {
        return Add(target.id(), std::make_unique<ValueTrack<T, Get, Set, V>>(&target, get, set, to), seconds,
                   Ease::OutQuad);
    }

    template <ColorTarget T>
    TweenHandle ColorTo(T& target, Color to, float seconds) {
        return To(target, [](T& t) -> Color& { return ColorOf(t); }, to, seconds);
    }
    TweenHandle FillAmountTo(Image& image, float to, float seconds);
    TweenHandle LocalMoveTo(Transform& transform, Vec3 to, float seconds);
    /// Turns the shortest way to the local Euler angles (degrees).
    TweenHandle LocalRotateTo(Transform& transform, Vec3 eulerDegrees, float seconds);
    /// Moves in world space from where the object is through `waypoints` along straight
    /// 3D segments, at `speed` world units per second, at an even pace unless eased.
    TweenHandle MoveAlongPath(Transform& transform, std::vector<Vec3> waypoints, float speed);

    /// Stops every tween of `target` (as Kill on each handle); returns how many.
    int Kill(const Object& target, bool complete = false);
    std::size_t activeCount() const;

    FramePhase phase() const override { return FramePhase::AfterUpdate; }
    void Run() override { Update(); }
    /// Advances every tween by one frame of the world's clock.
    void Update();

private:
    /// A value blended from where it stands at the first update to `to`: one allocation, as
    /// some components start one every frame.
    template <class T, class Get, class Set, class V>
    class ValueTrack final : public Tween::Track {
    public:
        ValueTrack(Ref<T> target, Get get, Set set, V to) : target_(target), get_(get), set_(set), to_(to) {}
        bool TargetAlive() const override { return Alive(target_); }
        double Begin() override {
            from_ = get_(*target_.Get());
            return -1;
        }
        void Apply(float progress) override { set_(*target_.Get(), Interpolate(from_, to_, progress)); }

    private:
        Ref<T> target_;
        Get get_;
        Set set_;
        V from_{};
        V to_;
    };
    /// The other kinds, as three functions.
    class FunctionTrack final : public Tween::Track {
    public:
        FunctionTrack(std::function<bool()> alive, std::function<double()> begin, std::function<void(float)> apply)
            : alive_(std::move(alive)), begin_(std::move(begin)), apply_(std::move(apply)) {}
        bool TargetAlive() const override { return alive_(); }
        double Begin() override { return begin_(); }
        void Apply(float progress) override { apply_(progress); }

    private:
        std::function<bool()> alive_;
        std::function<double()> begin_;
        std::function<void(float)> apply_;
    };

    // Gone, or going at the end of this frame.
    template <class T>
    static bool Alive(const Ref<T>& ref) {
        const T* t = ref.Get();
        if constexpr (std::is_same_v<T, GameObject>) return t && !t->destroyPending();
        else return t && !t->gameObject().destroyPending();
    }
    template <class T>
    static Color& ColorOf(T& t) {
        if constexpr (requires { { t.color } -> std::same_as<Color&>; }) return t.color;
        else return t.material.color;
    }
    TweenHandle Add(ObjectId target, std::unique_ptr<Tween::Track> track, double seconds, Ease ease);

    World& world_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
