#pragma once
// Type names as text: for loggers named after a source's type and for record type tags.
#include <string>
#include <string_view>
#include <typeinfo>

namespace BrenmoorGames::Utilities {

/// The qualified name of T as the compiler spells it ("BrenmoorGames::HoardlyModule::Item").
template <class T>
constexpr std::string_view TypeName() {
#if defined(__clang__) || defined(__GNUC__)
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t start = signature.find("T = ") + 4;
    constexpr std::size_t semicolon = signature.find(';', start);
    constexpr std::size_t end = semicolon != std::string_view::npos ? semicolon : signature.rfind(']');
    return signature.substr(start, end - start);
#else
#error "TypeName needs __PRETTY_FUNCTION__"
#endif
}

/// The name of a run-time type without its namespaces or template arguments ("Item").
std::string ShortTypeName(const std::type_info& type);

/// The short name of the object's dynamic type.
template <class T>
std::string ShortTypeNameOf(const T& object) {
    return ShortTypeName(typeid(object));
}

}  // namespace BrenmoorGames::Utilities
