#pragma once
// Every scene object and component has an id of slot index plus generation. A destroyed
// object frees its slot and bumps the generation, so a stale id is detected, never followed.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never issued: a default id is always absent
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

/// The slot table behind ids. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    /// Inline: every handle's Get asks, many times a frame.
    static Object* Lookup(ObjectId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline std::size_t live_ = 0;
};

class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
