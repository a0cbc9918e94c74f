#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace BrenmoorGames::Toolkin {

/// A parameterless event; subscribing and unsubscribing are safe from any thread (see
/// engine::Event), raising is for the main thread.
class GameEvent final {
public:
    template <class C>
    void Subscribe(C* object, void (C::*method)()) {
        e_.Subscribe(object, method);
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)()) {
        e_.Unsubscribe(object, method);
    }
    /// `key` names a lambda's subscription; a key already there is not added again.
    void Subscribe(engine::DelegateKey key, std::function<void()> callback) { e_.Add(key, std::move(callback)); }
    void Unsubscribe(engine::DelegateKey key) { e_.Remove(key); }

    void Raise() const {
        if (e_.HasSubscribers()) e_.Invoke();
    }
    std::size_t SubscriberCount() const { return e_.SubscriberCount(); }

private:
    engine::Event<> e_;
};

}  // namespace BrenmoorGames::Toolkin
