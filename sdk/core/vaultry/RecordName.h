#pragma once
// The tag a stored record is saved under. It is chosen once and never derived from the
// C++ type, so renaming or moving the type, or building with another compiler, still
// reads what earlier builds saved. A record type declares it beside its field list:
//
//     struct InventoryEntry {
//         static constexpr RecordName kRecordName{"InventoryEntry"};
//         template <class V> void Describe(V& v) { … }
//     };
#include <string_view>

namespace BrenmoorGames::VaultryModule {

struct RecordName {
    std::string_view name;
    /// A tag earlier builds wrote for the same record; read, never written.
    std::string_view formerName = {};

    constexpr bool Matches(std::string_view tag) const {
        return tag == name || (!formerName.empty() && tag == formerName);
    }
};

}  // namespace BrenmoorGames::VaultryModule
