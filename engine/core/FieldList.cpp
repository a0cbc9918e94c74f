/*
 * Supplies the non-template parts of JSON field reading: logging problems by severity, shortening
 * values for messages, and decoding colours from text or, through ReadFloats, from arrays and
 * objects.
 */
#include "engine/core/FieldList.h"

#include <charconv>

#include "engine/platform/PlatformLog.h"

namespace engine {

void LogReadProblem(std::string_view tag, std::string_view text, ReadSeverity severity) {
    if (severity == ReadSeverity::Error) LogError(tag, text);
    else LogWarning(tag, text);
}

std::string BriefJson(const nlohmann::json& j) {
    constexpr std::size_t kShown = 60;
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    // Replacing invalid UTF-8 matters: the default handler would make dump throw.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) {
        // A three-byte character starting at byte 59 pulls the cut from 60 back to 59, dropping it
        // whole.
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
        text = text.substr(0, cut) + "...";
    }
    return text;
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& c, ReadContext& ctx) {
    if (!j.is_string()) {
        ReadFloats<4>(j, {&c.r, &c.g, &c.b, &c.a}, {"r", "g", "b", "a"}, ctx);
        return;
    }
    const std::string& text = j.get_ref<const std::string&>();
    if (text.size() != 7 && text.size() != 9) return ctx.Error("expected #RRGGBB or #RRGGBBAA");
    if (text[0] != '#') return ctx.Error("expected #RRGGBB or #RRGGBBAA");
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    c.a = 1;
    // Seven characters give three passes, leaving alpha at 1; nine give a fourth for alpha.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        unsigned byte = 0;
        const char* first = text.data() + 1 + 2 * i;
        auto [end, ec] = std::from_chars(first, first + 2, byte, 16);
        // For "1G" from_chars succeeds after one digit, so end is checked too.
        if (ec != std::errc{} || end != first + 2) return ctx.Error("bad hex digit in colour");
        *parts[i] = static_cast<float>(byte) / 255.0f;
    }
}

}  // namespace engine
