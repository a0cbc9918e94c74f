/*
 * Copies text byte by byte, replacing control characters with printable escapes.
 */
#include "engine/platform/ConsoleText.h"

#include <cstdio>

namespace engine {

std::string EscapeControls(std::string_view text, LineBreaks lineBreaks) {
    std::string escaped;
    escaped.reserve(text.size());
    char code[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool kept = lineBreaks == LineBreaks::Keep && (byte == '\n' || byte == '\t');
        if ((byte < 0x20 || byte == 0x7f) && !kept) {
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[++i]));
            escaped += code;
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

}  // namespace engine
