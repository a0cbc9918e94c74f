/*
 * Forwards each call to the tween if it still exists, locking the weak pointer just for that call,
 * so holding a handle does not keep a tween alive; the setters return the handle for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && !t->done();
}

void TweenHandle::Kill(bool complete) {
    if (auto t = tween_.lock()) t->Kill(complete);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto t = tween_.lock()) t->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = tween_.lock()) t->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
