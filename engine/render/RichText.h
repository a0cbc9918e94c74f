#pragma once
// Rich-text markup: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N> (UI units) or
// <size=N%>, <link="id">, <br>, and <noparse> for text shown as written. A tag that is not
// one of these, or a closing tag with nothing open, is shown as text.
#include <string>
#include <string_view>

#include "engine/render/TextRun.h"

namespace engine {

class RichText {
public:
    /// The runs `markup` draws as, starting from `base` at a font size of `fontSize`.
    static TextRuns Parse(std::string_view markup, const TextStyle& base, float fontSize);
    /// `text` with '<' escaped, so Parse shows it as written.
    static std::string Escape(std::string_view text);
    /// The text without its markup.
    static std::string Plain(std::string_view markup);
};

}  // namespace engine
