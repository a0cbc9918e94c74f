#pragma once
// Casts from a component to the type a lookup asks for. Components are looked up by type
// every frame, and a dynamic_cast that fails walks the class tree comparing type names;
// where the asked-for type sits in a given component type never changes, so it is worked
// out once per pair of types and read from a small table after that.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// The casts of every component type seen so far to one target type. Main thread only,
/// as the objects are.
class ComponentCastTable {
public:
    using DynamicCast = void* (*)(Component*);

    void* Cast(Component* component, DynamicCast cast) {
        const std::type_info* type = &typeid(*component);
        if (!slots_.empty())
            for (std::size_t i = SlotOf(type);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& slot = slots_[i];
                if (slot.type == type) return slot.found ? reinterpret_cast<char*>(component) + slot.offset : nullptr;
                if (!slot.type) break;
            }
        return Learn(component, type, cast);
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;  // null: free
        std::ptrdiff_t offset = 0;             // of the target within the component
        bool found = false;
    };
    std::size_t SlotOf(const std::type_info* type) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) & (slots_.size() - 1);
    }
    void* Learn(Component* component, const std::type_info* type, DynamicCast cast);
    void Insert(const Slot& slot);

    std::vector<Slot> slots_;  // open addressing, a power of two long, at most half full
    std::size_t used_ = 0;
};

/// dynamic_cast<T*>(component), remembered per component type.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        static ComponentCastTable table;
        return static_cast<T*>(table.Cast(component, [](Component* c) -> void* {
            return const_cast<std::remove_cv_t<T>*>(dynamic_cast<T*>(c));
        }));
    }
}

}  // namespace engine
