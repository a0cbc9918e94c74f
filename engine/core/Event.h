#pragma once
// A multicast event. Subscribers are kept in an immutable list swapped by compare-and-swap,
// so subscribing and unsubscribing are safe from any thread and raising iterates a stable
// snapshot: a subscriber never waits on a raise in progress, nor a raise on a subscriber.
// Not lock-free: libstdc++'s atomic<shared_ptr> guards each load and swap with a short
// internal lock.
// A subscriber is identified by its target object and member function, or by an explicit
// key for free functions and lambdas: subscribing the same one twice keeps one entry.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Identity of a subscriber: an object address plus the bytes of a member-function pointer.
struct DelegateKey {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    template <class C, class M>
    static DelegateKey Of(const C* object, M C::*member) {
        static_assert(sizeof(member) <= sizeof(method));
        DelegateKey key{object, {}};
        std::memcpy(key.method.data(), &member, sizeof(member));
        return key;
    }
    /// For lambdas and free functions: the caller names the subscription with any address.
    static DelegateKey Named(const void* key) { return DelegateKey{key, {}}; }
    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) {
        Add(DelegateKey::Of(object, method), [object, method](Args... args) { (object->*method)(args...); });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        Remove(DelegateKey::Of(object, method));
    }
    /// Returns false when a subscriber with this key is already there.
    bool Add(DelegateKey key, Handler handler) {
        auto current = list_.load();
        for (;;) {
            for (const auto& s : *current)
                if (s.key == key) return false;
            auto next = std::make_shared<List>(*current);
            next->push_back({key, std::move(handler)});
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(next))) return true;
            handler = std::move(next->back().handler);
        }
    }
    bool Remove(DelegateKey key) {
        auto current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            for (const auto& s : *current)
                if (!(s.key == key)) next->push_back(s);
            if (next->size() == current->size()) return false;
            if (list_.compare_exchange_weak(current, std::shared_ptr<const List>(next))) return true;
        }
    }
    void Clear() { list_.store(std::make_shared<const List>()); }

    bool HasSubscribers() const { return !list_.load()->empty(); }
    std::size_t SubscriberCount() const { return list_.load()->size(); }

    /// Calls every subscriber present when the raise began, in subscription order.
    void Invoke(Args... args) const {
        auto snapshot = list_.load();
        for (const auto& s : *snapshot) s.handler(args...);
    }

private:
    struct Subscriber {
        DelegateKey key;
        Handler handler;
    };
    using List = std::vector<Subscriber>;
    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace engine
