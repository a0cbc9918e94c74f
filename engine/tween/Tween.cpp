/*
 * Steps one tween from its start values to its end value. The first update calls Begin, later ones
 * turn elapsed time into eased progress for the track, and once done_ is set further updates and
 * kills do nothing.
 */
#include "engine/tween/Tween.h"

namespace engine {
namespace {
constexpr double kTimeTolerance = 1e-6;  // frames of 1/60 s summed in float
}

Tween::Tween(ObjectId target, std::unique_ptr<Track> track, double duration, Ease e, long long createdFrame)
    : ease(e), target_(target), track_(std::move(track)), duration_(duration), createdFrame_(createdFrame) {}

void Tween::Begin() {
    begun_ = true;
    if (double d = track_->Begin(); d >= 0) duration_ = d;
}

void Tween::Update(double delta, long long frame) {
    if (done_) return;
    if (!track_->TargetAlive()) {
        done_ = true;  // the target went away: end quietly
        return;
    }
    if (!begun_) Begin();
    if (frame != createdFrame_) elapsed_ += delta;
    // Checked before the division, so a duration of 0 finishes here instead of dividing by zero.
    if (elapsed_ + kTimeTolerance >= duration_) return Finish();
    track_->Apply(Evaluate(ease, static_cast<float>(elapsed_ / duration_)));
}

void Tween::Kill(bool complete) {
    if (done_) return;
    if (complete && track_->TargetAlive()) {
        if (!begun_) Begin();
        return Finish();
    }
    done_ = true;
}

void Tween::Finish() {
    track_->Apply(Evaluate(ease, 1));
    done_ = true;
    // done_ is already set, so a Kill from inside the callback returns at once.
    if (auto callback = std::move(onComplete)) callback();
}

}  // namespace engine
