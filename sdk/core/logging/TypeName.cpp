/*
 * Demangles a run-time type's name and trims it to the last part.
 */
#include "sdk/core/logging/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace BrenmoorGames::Utilities {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string_view name = status == 0 && demangled ? std::string_view(demangled.get()) : type.name();

    // Drop template arguments, then everything up to the last scope separator.
    if (auto bracket = name.find('<'); bracket != std::string_view::npos) name = name.substr(0, bracket);
    // Brackets must go first: "a::Box<b::Item>" becomes "a::Box", then "Box"; the reverse order
    // would give "Item>", then "Item>" again.
    if (auto scope = name.rfind("::"); scope != std::string_view::npos) name = name.substr(scope + 2);
    return std::string(name);
}

}  // namespace BrenmoorGames::Utilities
