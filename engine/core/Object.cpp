/*
 * Hands out ids from a table of reusable slots and resolves them back to objects by comparing
 * generations.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    Table& t = table();
    // Releasing an id twice would queue its slot twice and let two objects share it.
    assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // On wrap-around 0 is skipped, being reserved for default ids.
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(id.index);
    --t.live;
}

Object* ObjectRegistry::Lookup(ObjectId id) {
    Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    // Once slot 3 is released at generation 1 it holds 2, so id {3, 1} yields null even after the
    // slot is reused.
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return table().live; }

}  // namespace engine
