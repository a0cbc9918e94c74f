/*
 * Builds the tweens of a world, keeps them in one list and advances them once a frame. New tweens
 * pass through Add, which shares each with the list and returns a weak handle. Update steps the
 * list and then drops finished tweens, while Kill only ends the matching ones and leaves them for
 * that sweep. Rotations and paths supply their own functions and read their start at the first
 * update.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Spherical blend the short way round; `t` may leave 0…1 for overshooting eases.
Quat Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating a quaternion keeps its rotation, so the flip only selects the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t, wb = t;
    // For nearly equal rotations s approaches 0 and the division breaks down, so the linear
    // weights stay; normalising below restores unit length.
    if (dot < 0.9995f) {
        float theta = std::acos(dot), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

Tweens& Tweens::Of(World& world) { return world.GetSystem<Tweens>(); }

TweenHandle Tweens::Add(ObjectId target, std::unique_ptr<Tween::Track> track, double seconds, Ease ease) {
    auto tween = std::make_shared<Tween>(target, std::move(track), seconds, ease, world_.clock.frameCount());
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void Tweens::Update() {
    const FrameClock& clock = world_.clock;
    // Completions may start or kill tweens: walk by index; new ones begin this frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The list owns the tween until the sweep below, wherever a completion makes it grow to.
        Tween* t = tweens_[i].get();
        t->Update(t->unscaled ? clock.unscaledDeltaTime() : clock.deltaTime(), clock.frameCount());
    }
    // Erasing waits until the walk is over, so indexes stay valid while completions run.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->done(); });
}

int Tweens::Kill(const Object& target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The shared copy keeps the tween alive while its completion runs, even if that grows the
        // list.
        std::shared_ptr<Tween> t = tweens_[i];
        if (t->target() == target.id() && !t->done()) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done(); }));
}

TweenHandle Tweens::FillAmountTo(Image& image, float to, float seconds) { return To(image, &Image::fillAmount, to, seconds); }

TweenHandle Tweens::LocalMoveTo(Transform& transform, Vec3 to, float seconds) {
    // Registered under the game object's id, so Kill finds it by the game object.
    return To(transform.gameObject(), [](GameObject& go) -> Vec3& { return go.transform().localPosition; }, to, seconds);
}

TweenHandle Tweens::LocalRotateTo(Transform& transform, Vec3 eulerDegrees, float seconds) {
    Ref<GameObject> ref(&transform.gameObject());
    // Shared because one function writes the start rotation and another reads it.
    auto from = std::make_shared<Quat>();
    Quat to = Quat::Euler(eulerDegrees);
    return Add(ref.id(),
               std::make_unique<FunctionTrack>([ref] { return Alive(ref); },
                                               [ref, from] {
                                                   *from = ref->transform().localRotation;
                                                   return -1.0;
                                               },
                                               [ref, from, to](float p) { ref->transform().localRotation = Slerp(*from, to, p); }),
               seconds, Ease::OutQuad);
}

TweenHandle Tweens::MoveAlongPath(Transform& transform, std::vector<Vec3> waypoints, float speed) {
    Ref<GameObject> ref(&transform.gameObject());
    struct Path {
        std::vector<Vec3> points;
        std::vector<float> along;  // distance from the start to each point
    };
    auto path = std::make_shared<Path>();
    path->points = std::move(waypoints);
    auto begin = [ref, path, speed] {
        path->points.insert(path->points.begin(), ref->transform().position());
        path->along.assign(1, 0.0f);
        for (std::size_t i = 1; i < path->points.size(); ++i)
            path->along.push_back(path->along.back() + Vec3::Distance(path->points[i - 1], path->points[i]));
        // From (0,0,0) through (3,0,0) and (3,4,0) the distances are 0, 3, 7, so speed 2 takes 3.5
        // s. A speed of 0 or less gives 0 s, which puts the object at the last point on the first
        // update.
        return speed > 0 ? path->along.back() / static_cast<double>(speed) : 0.0;
    };
    auto apply = [ref, path](float p) {
        float d = std::clamp(p, 0.0f, 1.0f) * path->along.back();
        // Finds the first point beyond d. With distances 0, 3, 7 and progress 0.5, d is 3.5, i is
        // 2 and f is 0.125, which gives (3,0.5,0). At full length no point lies beyond, so the
        // last one is used.
        auto it = std::upper_bound(path->along.begin(), path->along.end(), d);
        std::size_t i = it == path->along.end() ? path->points.size() - 1 : static_cast<std::size_t>(it - path->along.begin());
        if (i == 0) return ref->transform().SetPosition(path->points.front());
        float span = path->along[i] - path->along[i - 1];
        float f = span > 0 ? (d - path->along[i - 1]) / span : 1;
        ref->transform().SetPosition(Vec3::Lerp(path->points[i - 1], path->points[i], std::min(f, 1.0f)));
    };
    return Add(ref.id(), std::make_unique<FunctionTrack>([ref] { return Alive(ref); }, begin, apply), 0, Ease::Linear);
}

}  // namespace engine
