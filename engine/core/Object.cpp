/*
 * Hands out slots for object ids and takes them back, reusing freed slots before the table grows.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    ++live_;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    assert(id.index < slots_.size() && slots_[id.index].generation == id.generation);
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Releasing {3, 1} leaves slot 3 at generation 2, so the old id no longer matches. Wrapping
    // skips 0, the absent id.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
}

}  // namespace engine
