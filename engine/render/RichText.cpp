/*
 * Turns tagged text into styled runs in one pass from left to right. Parse cuts the markup at each
 * '<' and hands plain stretches and tag bodies to a Builder, whose stack of styles decides how the
 * next text looks. A tag the Builder refuses comes back as literal text, so malformed markup loses
 * no characters. Escape and Plain both rest on Parse: the first writes markup that Parse turns
 * back into the given text, the second keeps only the text of the runs.
 */
#include "engine/render/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

enum class Tag { Bold, Italic, Color, Size, Link };

struct NamedColor {
    std::string_view name;
    Color color;
};
// The colour names game texts use, as such engines define them.
constexpr std::array<NamedColor, 10> kNamedColors{{
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"purple", {0.63f, 0.125f, 0.94f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Accepts #RRGGBB, #RRGGBBAA or a name from the table, with or without double quotes. Names must
// match exactly, in lower case. Without the last pair alpha stays 1, so "#FF8000" gives 1, 128/255
// (about 0.5), 0 and 1.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        std::array<float, 4> channels{0, 0, 0, 1};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            auto high = HexDigit(value[i]), low = HexDigit(value[i + 1]);
            if (!high || !low) return std::nullopt;
            channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const NamedColor& named : kNamedColors)
        if (named.name == value) return named.color;
    return std::nullopt;
}

// The result is a factor on the base font size: "150%" gives 1.5, and "30" at a font size of 20
// also gives 1.5. When the font size is not positive, an absolute size falls back to 1.
std::optional<float> ParseSize(std::string_view value, float fontSize) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number, so "20px" is refused. Writing the test as !(number > 0)
    // refuses NaN along with zero and negatives.
    if (error != std::errc{} || end != value.data() + value.size() || !(number > 0) || number > 1000) return std::nullopt;
    if (percent) return number / 100;
    return fontSize > 0 ? number / fontSize : 1;
}

// A quoted value may be empty or hold further quotes; an unquoted one may be neither empty nor
// contain a quote.
std::optional<std::string> ParseLink(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return std::string(value.substr(1, value.size() - 2));
    if (value.empty() || value.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(value);
}

/// Builds the runs: the open tags form a stack whose top style the text takes.
class Builder {
public:
    // The base entry carries Tag::Bold only because the pair needs some tag; Close never looks at
    // index 0.
    Builder(const TextStyle& base, float fontSize) : fontSize_(fontSize) { stack_.push_back({Tag::Bold, base}); }

    void Text(std::string_view text) {
        if (text.empty()) return;
        const TextStyle& style = stack_.back().second;
        // Text in an unchanged style extends the last run, so a refused tag or a literal '<' does
        // not split a run.
        if (!runs_.empty() && runs_.back().style == style)
            runs_.back().text += text;
        else
            runs_.push_back({std::string(text), style});
    }

    /// Applies `<body>`; false when it is not a tag this markup knows.
    bool Apply(std::string_view body) {
        if (body == "br") return Text("\n"), true;
        if (!body.empty() && body.front() == '/') return Close(body.substr(1));
        std::string_view name = body.substr(0, body.find('='));
        std::string_view value = name.size() < body.size() ? body.substr(name.size() + 1) : std::string_view{};
        // A copy of the innermost style, so a new tag changes one property and inherits the rest.
        TextStyle style = stack_.back().second;
        if (name == "b" && value.empty()) return Open(Tag::Bold, (style.bold = true, style));
        if (name == "i" && value.empty()) return Open(Tag::Italic, (style.italic = true, style));
        if (name == "color") {
            auto color = ParseColor(value);
            // Alpha is scaled by the base style's alpha, not the enclosing tag's, so faded text
            // stays faded and nested colours do not compound: base alpha 0.5 with a tag alpha of 1
            // gives 0.5.
            return color && Open(Tag::Color, (style.color = Color{color->r, color->g, color->b, color->a * stack_.front().second.color.a}, style));
        }
        if (name == "size") {
            auto scale = ParseSize(value, fontSize_);
            // The new scale replaces the enclosing one: 50% inside 200% gives 0.5, not 1.
            return scale && Open(Tag::Size, (style.scale = *scale, style));
        }
        if (name == "link") {
            auto link = ParseLink(value);
            return link && Open(Tag::Link, (style.link = *link, style));
        }
        return false;
    }

    TextRuns Take() { return std::move(runs_); }

private:
    bool Open(Tag tag, const TextStyle& style) {
        // Nesting this deep is no real text; the cap keeps hostile markup bounded.
        if (stack_.size() > 64) return true;
        stack_.push_back({tag, style});
        return true;
    }

    // Returns false for an unknown name or when no such tag is open, and Parse then shows the
    // closing tag as text.
    bool Close(std::string_view name) {
        std::optional<Tag> tag;
        if (name == "b") tag = Tag::Bold;
        else if (name == "i") tag = Tag::Italic;
        else if (name == "color") tag = Tag::Color;
        else if (name == "size") tag = Tag::Size;
        else if (name == "link") tag = Tag::Link;
        if (!tag) return false;
        // The latest open tag of that kind closes, with whatever was opened inside it.
        for (std::size_t i = stack_.size(); i-- > 1;) {
            if (stack_[i].first != *tag) continue;
            // Dropping the tail also ends the inner tags: after "<b>x<i>y</b>" the style is the
            // base again, and a later "</i>" finds nothing to close.
            stack_.resize(i);
            return true;
        }
        return false;
    }

    float fontSize_;
    std::vector<std::pair<Tag, TextStyle>> stack_;  // [0] is the base
    TextRuns runs_;
};

constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

}  // namespace

TextRuns RichText::Parse(std::string_view markup, const TextStyle& base, float fontSize) {
    Builder builder(base, fontSize);
    std::size_t i = 0;
    while (i < markup.size()) {
        std::size_t open = markup.find('<', i);
        if (open == std::string_view::npos) {
            builder.Text(markup.substr(i));
            break;
        }
        builder.Text(markup.substr(i, open - i));
        // Checked before Apply because the content must be skipped whole, tags included. It still
        // takes the current style, and without an end tag it runs to the end of the markup.
        if (markup.substr(open).starts_with(kNoParse)) {
            std::size_t from = open + kNoParse.size();
            std::size_t end = markup.find(kNoParseEnd, from);
            builder.Text(markup.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
            if (end == std::string_view::npos) break;
            i = end + kNoParseEnd.size();
            continue;
        }
        std::size_t close = markup.find('>', open + 1);
        std::size_t nextOpen = markup.find('<', open + 1);
        // A '<' that meets another '<' before any '>' is plain text: in "a < b <b>c" the first one
        // is shown and the second opens bold. With no further '<', nextOpen is npos, the largest
        // value, so the comparison holds.
        if (close != std::string_view::npos && close < nextOpen && builder.Apply(markup.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            builder.Text("<");
            // Only the '<' itself is consumed, so what follows is scanned again and may hold a
            // real tag.
            i = open + 1;
        }
    }
    return builder.Take();
}

std::string RichText::Escape(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string escaped;
    std::size_t i = 0;
    // Inside <noparse> only its own end tag means anything, so that is split around.
    while (i < text.size()) {
        std::size_t end = text.find(kNoParseEnd, i);
        std::string_view part = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        escaped.append(kNoParse).append(part).append(kNoParseEnd);
        if (end == std::string_view::npos) break;
        escaped.append("<noparse><</noparse>");
        // Steps over the '<' alone, which was just written in a block of its own. "a</noparse>b"
        // thus becomes three blocks holding "a", "<" and "/noparse>b", which Parse joins back
        // together.
        i = end + 1;
    }
    return escaped;
}

std::string RichText::Plain(std::string_view markup) {
    std::string plain;
    // The default style and the font size of 1 affect only styling, which is thrown away here;
    // "<br>" still becomes a newline.
    for (const TextRun& run : Parse(markup, {}, 1)) plain += run.text;
    return plain;
}

}  // namespace engine
