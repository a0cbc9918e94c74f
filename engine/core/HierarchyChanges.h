#pragma once
#include <cstdint>

namespace engine {

/// A count that grows with every change to what walks of the objects read: objects and
/// components coming and going, their order, their active, enabled, started and destroyed
/// flags. An answer worked out by such a walk holds for as long as the count stands.
/// Main thread only, as the objects are; one count for every world.
class HierarchyChanges {
public:
    static void Note() { ++count_; }
    static std::uint64_t count() { return count_; }

private:
    static inline std::uint64_t count_ = 1;  // answers start at 0: never worked out
};

}  // namespace engine
