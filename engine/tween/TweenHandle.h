#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Tween;

/// A weak handle to a tween: every call is a no-op once the tween has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    bool IsActive() const;
    /// Stops the tween; with `complete`, it first jumps to its end value and calls its
    /// completion.
    void Kill(bool complete = false);

    TweenHandle& SetEase(Ease ease);
    /// Follow real time, so the tween runs on while the game's time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    /// Called once, after the end value is set; not when killed without completing or
    /// when the target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
