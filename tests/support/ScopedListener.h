#pragma once
// A handler on an event for the life of the object, taken off however the test ends: a failed
// ASSERT would otherwise leave a static event calling into a test's dead locals.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"

namespace testsupport {

template <class... Args>
class ScopedListener {
public:
    ScopedListener(engine::Event<Args...>& event, std::type_identity_t<std::function<void(Args...)>> handler)
        : event_(event) {
        event_.Add(engine::DelegateKey::Named(this), std::move(handler));
    }
    ~ScopedListener() { event_.Remove(engine::DelegateKey::Named(this)); }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;

private:
    engine::Event<Args...>& event_;
};

}  // namespace testsupport
