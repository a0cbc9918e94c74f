#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

/// One running animation of a value of some object, advanced by the Tweens of its world.
/// Made through Tweens and steered through a TweenHandle.
class Tween {
public:
    /// What a kind of tween does to its target.
    class Track {
    public:
        virtual ~Track() = default;
        virtual bool TargetAlive() const = 0;
        /// Reads the start values on the first update; returns the duration in seconds
        /// when the kind works it out then (a path at a speed), or a negative number.
        virtual double Begin() = 0;
        /// Sets the value for eased progress (0 start, 1 end; may overshoot).
        virtual void Apply(float progress) = 0;
    };

    Tween(ObjectId target, std::unique_ptr<Track> track, double duration, Ease ease, long long createdFrame);

    ObjectId target() const { return target_; }
    bool done() const { return done_; }
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  // follows real time rather than game time
    std::function<void()> onComplete;

    /// Advances by `delta` seconds in frame `frame`; no time passes in the creation frame.
    void Update(double delta, long long frame);
    /// Ends now; with `complete`, jumps to the end value and calls the completion.
    void Kill(bool complete);

private:
    void Begin();
    void Finish();

    ObjectId target_;
    std::unique_ptr<Track> track_;
    double duration_;
    double elapsed_ = 0;
    long long createdFrame_;
    bool begun_ = false;
    bool done_ = false;
};

}  // namespace engine
