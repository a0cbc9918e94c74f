#pragma once
// A message of any printable type, turned into text only when a line is actually written.
// It refers to the caller's object, so it lives no longer than the call it is passed to.
#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace BrenmoorGames::Utilities {

template <class T>
concept Streamable = requires(std::ostream& os, const T& value) { os << value; };

template <class T>
concept LogPrintable = fmt::is_formattable<T>::value || Streamable<T>;

class LogMessage {
public:
    template <class T>
        requires(LogPrintable<T> && !std::same_as<std::remove_cvref_t<T>, LogMessage>)
    LogMessage(const T& message) : object_(&message), append_(&Append<T>) {}

    void AppendTo(std::string& text) const { append_(object_, text); }

private:
    template <class T>
    static void Append(const void* object, std::string& text) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (fmt::is_formattable<T>::value) {
            fmt::format_to(std::back_inserter(text), "{}", value);
        } else {
            std::ostringstream stream;
            stream << value;
            text += stream.str();
        }
    }

    const void* object_;
    void (*append_)(const void*, std::string&);
};

}  // namespace BrenmoorGames::Utilities
