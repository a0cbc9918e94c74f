/*
 * Finds the size at which a label fits its rect, and breaks styled runs into positioned pieces.
 * Both rest on one measuring function kept for the whole process; fitting gives up without it,
 * while run layout falls back to an estimate per character. Fitting searches between two sizes and
 * remembers its answers. Layout feeds runs one by one into a line filler, which collects the
 * pieces of the current line and gives them their final position and height only when that line
 * ends.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Text.h"

namespace engine {
namespace {

TextLayout::Measure& Installed() {
    static TextLayout::Measure measure;
    return measure;
}

using FitKey = std::tuple<std::string, std::string, bool, float, float, float, float>;
// Texts change rarely and are drawn every frame: each fit is measured once.
std::map<FitKey, float>& Fits() {
    static std::map<FitKey, float> fits;
    return fits;
}
constexpr std::size_t kMaxFits = 512;

}  // namespace

void TextLayout::Install(Measure measure) {
    Installed() = std::move(measure);
    // Remembered sizes came from the previous measuring function and may be wrong for the new one.
    Fits().clear();
}

bool TextLayout::CanMeasure() { return static_cast<bool>(Installed()); }

// A 36-unit line gives 28.8, rounded to 29.
int TextLayout::PixelSize(float lineHeight) { return static_cast<int>(std::lround(lineHeight * 0.8f)); }

float TextLayout::Width(const Text& text, float fontSize) {
    if (!CanMeasure()) return 0;
    return Installed()(text.text, text.font, text.bold, PixelSize(fontSize));
}

float TextLayout::FittedFontSize(const Text& text, Vec2 size) {
    if (!text.bestFit || !CanMeasure() || text.text.empty()) return text.fontSize;
    const float largest = std::max(text.fontSize, 1.0f);
    // Both ends are at least 1, and a minimum above fontSize is pulled down to it.
    const float smallest = std::clamp(text.minFontSize, 1.0f, largest);
    FitKey key{text.text, text.font, text.bold, largest, smallest, size.x, size.y};
    auto& fits = Fits();
    if (auto it = fits.find(key); it != fits.end()) return it->second;

    auto fitsRect = [&](float s) { return s <= size.y && Width(text, s) <= size.x; };
    float fitted = smallest;
    if (fitsRect(largest)) {
        fitted = largest;
    } else {
        // Widths grow with the size: the largest whole size that fits, by halving the range.
        float low = smallest, high = largest;  // low may not fit; high does not
        if (fitsRect(low)) {
            // Sizes 24 to 36 where 31 is the largest that fits: 30 fits, 33 doesn't, 31 fits, 32
            // doesn't, and the search ends at 31.
            while (high - low > 1) {
                const float middle = std::floor((low + high) / 2);
                (fitsRect(middle) ? low : high) = middle;
            }
            fitted = low;
        }
    }
    // A full cache is emptied outright, which bounds its memory at the price of measuring again.
    if (fits.size() >= kMaxFits) fits.clear();
    fits.emplace(std::move(key), fitted);
    return fitted;
}

}  // namespace engine

namespace engine {
namespace {

/// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    // Continuation bytes look like 10xxxxxx and are skipped, so a character counts once, by its
    // lead byte.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

/// Lines as they fill: pieces of the current line, merged while the style stays the same.
class LineFiller {
public:
    // Keeps a reference to the font name, which must outlive the filler.
    LineFiller(const std::string& font, float fontSize, float width, bool wrap, TextAlignment alignment)
        : font_(font), fontSize_(fontSize), width_(width), wrap_(wrap), alignment_(alignment) {}

    void Add(const TextRun& run) {
        std::string_view text = run.text;
        while (!text.empty()) {
            std::size_t cut = text.find('\n');
            AddLineText(text.substr(0, cut), run.style);
            if (cut == std::string_view::npos) break;
            Break(run.style);
            text.remove_prefix(cut + 1);
        }
    }

    TextLayout::Block Finish() {
        // Text after the last newline still needs its line closed. Empty input gets one blank
        // line's height too, while a newline that ends a text with pieces adds no further line.
        if (!line_.empty() || block_.pieces.empty()) Break(TextStyle{});
        block_.height = y_;
        return std::move(block_);
    }

private:
    void AddLineText(std::string_view text, const TextStyle& style) {
        // Words keep their trailing spaces; a word is the unit that moves to the next line.
        while (!text.empty()) {
            // "ab  cd" is cut into "ab  " and "cd"; leading spaces form a word of their own.
            std::size_t end = text.find(' ');
            end = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
            if (end == std::string_view::npos) end = text.size();
            AddWord(text.substr(0, end), style);
            text.remove_prefix(end);
        }
    }

    void AddWord(std::string_view word, const TextStyle& style) {
        float w = TextLayout::RunWidth(word, style, font_, fontSize_);
        // Trailing spaces don't count against the width, so they may hang over the edge instead of
        // pushing the word down.
        if (!wrap_ || x_ + Trimmed(word, style, w) <= width_) return Place(word, style, w);
        if (x_ > 0) Break(style);
        if (Trimmed(word, style, w) <= width_) return Place(word, style, w);
        // Wider than a whole line: split between characters.
        std::size_t i = 0;
        while (i < word.size()) {
            std::size_t take = 0;
            float taken = 0;
            while (i + take < word.size()) {
                std::size_t next = take + SequenceLength(static_cast<unsigned char>(word[i + take]));
                // A UTF-8 sequence cut short at the end of the word must not reach past it.
                next = std::min(next, word.size() - i);
                float nextWidth = TextLayout::RunWidth(word.substr(i, next), style, font_, fontSize_);
                // The first character is taken even if it is too wide, otherwise the loop would
                // never advance.
                if (take > 0 && x_ + nextWidth > width_) break;
                take = next;
                taken = nextWidth;
            }
            Place(word.substr(i, take), style, taken);
            i += take;
            // The last slice leaves its line open, so the next word can follow it.
            if (i < word.size()) Break(style);
        }
    }

    float Trimmed(std::string_view word, const TextStyle& style, float width) const {
        std::size_t last = word.find_last_not_of(' ');
        if (last == std::string_view::npos) return 0;
        return last + 1 == word.size() ? width : TextLayout::RunWidth(word.substr(0, last + 1), style, font_, fontSize_);
    }

    void Place(std::string_view text, const TextStyle& style, float width) {
        if (!line_.empty() && line_.back().style == style) {
            line_.back().text += text;
            line_.back().width += width;
        } else {
            // Height and y stay 0 here: they depend on the line's tallest piece and are filled in
            // by Break.
            line_.push_back({std::string(text), style, {x_, 0}, width, 0});
        }
        x_ += width;
    }

    void Break(const TextStyle& style) {
        // The largest style sets the line height: scales 1 and 1.5 at size 20 give 30 * 1.2 = 36.
        // A line with no pieces takes its height from the style passed in.
        float size = fontSize_ * (line_.empty() ? style.scale : 0);
        for (const auto& piece : line_) size = std::max(size, fontSize_ * piece.style.scale);
        const float lineHeight = size * kLineSpacing;
        float shift = 0;
        // x_ is the filled width, so 120 used of 200 shifts a centred line by 40.
        if (alignment_ == TextAlignment::Center) shift = (width_ - x_) * 0.5f;
        else if (alignment_ == TextAlignment::Right) shift = width_ - x_;
        for (auto& piece : line_) {
            piece.position = {piece.position.x + shift, y_};
            piece.lineHeight = lineHeight;
            block_.pieces.push_back(std::move(piece));
        }
        line_.clear();
        x_ = 0;
        y_ += lineHeight;
    }

    static constexpr float kLineSpacing = 1.2f;
    const std::string& font_;
    float fontSize_, width_;
    bool wrap_;
    TextAlignment alignment_;
    std::vector<TextLayout::Piece> line_;
    float x_ = 0, y_ = 0;
    TextLayout::Block block_;
};

}  // namespace

float TextLayout::RunWidth(std::string_view text, const TextStyle& style, const std::string& font, float fontSize) {
    const float size = fontSize * style.scale;
    // Five characters at size 20 come to 55 units.
    if (!CanMeasure()) return 0.55f * size * static_cast<float>(CodePoints(text));
    return Installed()(text, style.font.empty() ? font : style.font, style.bold, PixelSize(size));
}

TextLayout::Block TextLayout::LayOut(const TextRuns& runs, const std::string& font, float fontSize, float width,
                                     bool wrap, TextAlignment alignment) {
    LineFiller filler(font, fontSize, width, wrap, alignment);
    for (const TextRun& run : runs) filler.Add(run);
    return filler.Finish();
}

}  // namespace engine
