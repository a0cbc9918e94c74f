#pragma once
#include "engine/core/Object.h"

namespace engine {

/// A handle to a scene object or component that outlives frames. Reads as absent once the
/// target has been destroyed: `if (auto* item = collectible.Get()) …`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : id_(target ? target->id() : ObjectId{}), cached_(target) {}  // NOLINT: handles convert
    Ref& operator=(T* target) { return *this = Ref(target); }

    T* Get() const { return ObjectRegistry::Lookup(id_) ? cached_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId id_{};
    T* cached_ = nullptr;
};

}  // namespace engine
