#pragma once
// An observable value. Subscribers are told of every real change; the subscriber list is
// an engine::Event, so subscribing and unsubscribing are safe from any thread.
#include <utility>

#include "engine/core/Event.h"

namespace BrenmoorGames::Toolkin::Utilities {

template <class T>
class Subject final {
public:
    /// Called with init = true once at subscription, then with init = false on each change.
    using Handler = typename engine::Event<bool, T>::Handler;

    explicit Subject(T value) : value_(std::move(value)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    const T& Value() const { return value_; }
    /// Stores and notifies only when the value differs from the current one. Main thread.
    void SetValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        e_.Invoke(false, value_);
    }
    Subject& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    operator const T&() const { return value_; }  // NOLINT: reads as its value

    template <class C>
    void Subscribe(C* object, void (C::*method)(bool, T)) {
        Add(engine::DelegateKey::Of(object, method), [object, method](bool init, T v) { (object->*method)(init, v); });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(bool, T)) {
        e_.Remove(engine::DelegateKey::Of(object, method));
    }
    /// For lambdas: `key` names the subscription. A key already subscribed is not added again.
    void Subscribe(engine::DelegateKey key, Handler handler) { Add(key, std::move(handler)); }
    void Unsubscribe(engine::DelegateKey key) { e_.Remove(key); }

    std::size_t SubscriberCount() const { return e_.SubscriberCount(); }

private:
    bool Add(engine::DelegateKey key, Handler handler) {
        Handler first = handler;
        if (!e_.Add(key, std::move(handler))) return false;
        first(true, value_);
        return true;
    }

    T value_;
    engine::Event<bool, T> e_;
};

}  // namespace BrenmoorGames::Toolkin::Utilities
