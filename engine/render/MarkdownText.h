#pragma once
// Markdown (CommonMark with tables) turned into styled text runs for the Text component:
// headings larger and bold, emphasis, lists with bullets or numbers, links that name their
// address, code in a monospaced font, a blank line between blocks. Images show their
// description, raw HTML is shown as written.
#include <cstddef>
#include <string_view>

#include "engine/render/TextRun.h"

namespace engine {

class MarkdownText {
public:
    /// Longer sources are cut here: no document shown in a popup comes near it.
    static constexpr std::size_t kMaxSourceBytes = 1u << 20;
    static constexpr const char* kMonospaceFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    static constexpr Color kLinkColor{0.16f, 0.44f, 0.86f, 1};
    static constexpr Color kCodeColor{0.62f, 0.16f, 0.36f, 1};

    /// Any bytes give runs of valid UTF-8 (broken sequences become U+FFFD).
    static TextRuns ToRuns(std::string_view markdown, const TextStyle& base);
    /// `text` with each broken UTF-8 sequence replaced by U+FFFD.
    static std::string ValidUtf8(std::string_view text);
};

}  // namespace engine
