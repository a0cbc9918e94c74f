// A privacy document is whatever its server sent, and rich-text markup comes from translated
// texts: turning either into text runs must give valid UTF-8 runs, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/MarkdownText.h"
#include "engine/render/RichText.h"

using namespace engine;

namespace {
void RequireValid(const TextRuns& runs) {
    for (const TextRun& run : runs)
        if (MarkdownText::ValidUtf8(run.text) != run.text || !(run.style.scale > 0)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    RequireValid(MarkdownText::ToRuns(input, {}));
    // Markup is parsed after it was made valid, as the text component gets it.
    RequireValid(RichText::Parse(MarkdownText::ValidUtf8(input), {}, 36));
    return 0;
}
