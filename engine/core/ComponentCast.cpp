/*
 * Fills the cast table on a miss: runs the real cast once and stores its byte offset, or the
 * failure, by component type.
 */
#include "engine/core/ComponentCast.h"

namespace engine {

void* ComponentCastTable::Learn(Component* component, const std::type_info* type, DynamicCast cast) {
    void* target = cast(component);
    Slot learned{type, target ? reinterpret_cast<char*>(target) - reinterpret_cast<char*>(component) : 0,
                 target != nullptr};
    // Keeps the table half empty: 16 slots take 8 types, and the ninth (18 > 16) doubles it to 32.
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.type) Insert(slot);
    }
    Insert(learned);
    return target;
}

void ComponentCastTable::Insert(const Slot& slot) {
    // Probing ends because a free slot always remains.
    std::size_t i = SlotOf(slot.type);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
    ++used_;
}

}  // namespace engine
