#pragma once
#include <string_view>

namespace BrenmoorGames::NimbraModule {

/// The type of a bound field, as a provider converts its value for it. Fields that travel
/// as JSON text and any type not named here are `Other` and read as text.
enum class RemoteFieldType { Boolean, Int32, Int64, Single, Double, String, Enumeration, Other };

/// "Boolean", "Int32", … as the tools print it.
std::string_view ToString(RemoteFieldType type);

}  // namespace BrenmoorGames::NimbraModule
