#pragma once
// Values typed on a tool's command line as "type:text" ("int:5", "float:1.5", "str:ON").
// The pieces are shared so that tools with more types add only their own prefixes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/PlayerPrefs.h"

namespace tools {

struct TypedText {
    std::string_view type;  // before the first colon
    std::string_view text;  // everything after it, colons included
};
std::optional<TypedText> SplitTypedText(std::string_view argument);

/// The whole text as a decimal number in range: std::int32_t, std::int64_t, or a finite
/// float or double. No sign other than '-', no blanks.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text);

/// A preferences value read from "int:N", "float:N" or "str:TEXT", or a one-line error.
struct TypedValue {
    std::optional<engine::PlayerPrefs::Value> value;
    std::string error;
};
TypedValue ParseTypedValue(std::string_view argument);

}  // namespace tools
