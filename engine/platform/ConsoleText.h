#pragma once
// Text from outside (remote values, notification titles, event data, log lines that quote
// them) made safe for a terminal: control characters turn into visible escapes, so none can
// move the cursor, recolour the screen or fake a line of its own.
#include <string>
#include <string_view>

namespace engine {

enum class LineBreaks { Escape, Keep };

/// C0 controls and DEL become "\xNN", C1 controls (UTF-8 encoded) "\u00NN"; with
/// LineBreaks::Keep, '\n' and '\t' stay as they are. Everything else is unchanged.
std::string EscapeControls(std::string_view text, LineBreaks lineBreaks = LineBreaks::Escape);

}  // namespace engine
