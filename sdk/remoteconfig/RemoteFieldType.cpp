/*
 * Maps a field type to a fixed label. The labels are string literals, so the returned view stays
 * valid for the whole run, and a value outside the listed cases reads as "Other".
 */
#include "sdk/remoteconfig/RemoteFieldType.h"

namespace BrenmoorGames::NimbraModule {

std::string_view ToString(RemoteFieldType type) {
    switch (type) {
        case RemoteFieldType::Boolean: return "Boolean";
        case RemoteFieldType::Int32: return "Int32";
        case RemoteFieldType::Int64: return "Int64";
        case RemoteFieldType::Single: return "Single";
        case RemoteFieldType::Double: return "Double";
        case RemoteFieldType::String: return "String";
        case RemoteFieldType::Enumeration: return "Enumeration";
        case RemoteFieldType::Other: return "Other";
    }
    return "Other";
}

}  // namespace BrenmoorGames::NimbraModule
