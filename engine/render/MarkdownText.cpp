/*
 * Converts Markdown into a flat list of styled text runs. The source is cut to a byte limit and
 * made valid UTF-8, then md4c parses it and calls the Converter back for blocks, spans and text.
 * The Converter keeps a stack of styles and a stack of open lists: text takes the style on top,
 * and the innermost list decides the marker and the spacing. Gaps are written when the next block
 * starts, not when one ends, so they depend on what is already there.
 */
#include "engine/render/MarkdownText.h"

#include <md4c.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// U+FFFD, the replacement character, in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// Indexed by heading level minus one.
constexpr std::array<float, 6> kHeadingScale{1.6f, 1.4f, 1.25f, 1.12f, 1.05f, 1.0f};
// Lists nested deeper than this are indented no further.
constexpr std::size_t kMaxIndent = 8;

std::string_view Attribute(const MD_ATTRIBUTE& attribute) { return {attribute.text, attribute.size}; }

// Appends the code point in one to four bytes. U+00E9 takes two: 0xC0 | 3 gives C3, and 0x80 |
// 0x29 gives A9. Zero, surrogates and values past 0x10FFFF become the replacement character, so
// the output stays valid UTF-8.
void AppendCodePoint(std::string& out, std::uint32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out += kReplacement;
    } else if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// An entity as md4c passes it ("&amp;", "&#169;", "&#x1F600;"); unknown names stay as written.
std::string DecodeEntity(std::string_view entity) {
    struct Named {
        std::string_view name;
        std::string_view text;
    };
    static constexpr std::array<Named, 9> kNamed{{{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                  {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}, {"&copy;", "\xC2\xA9"},
                                                  {"&mdash;", "\xE2\x80\x94"}, {"&ndash;", "\xE2\x80\x93"}}};
    for (const Named& named : kNamed)
        if (entity == named.name) return std::string(named.text);
    if (entity.size() > 3 && entity.starts_with("&#") && entity.back() == ';') {
        // Drops the leading "&#" and the final ";", so "&#169;" leaves "169".
        std::string_view digits = entity.substr(2, entity.size() - 3);
        const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
        if (hex) digits.remove_prefix(1);
        std::uint32_t code = 0;
        // Eight digits at most keep the value within 32 bits, in hex as in decimal; a longer
        // number stays as written.
        bool valid = !digits.empty() && digits.size() <= 8;
        for (char c : digits) {
            int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) valid = false;
            else code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (valid) {
            std::string out;
            AppendCodePoint(out, code);
            return out;
        }
    }
    return std::string(entity);
}

class Converter {
public:
    // The base style lies at the bottom of the stack and is never popped, so front() and back()
    // can be used throughout.
    explicit Converter(const TextStyle& base) { styles_.push_back(base); }

    TextRuns Run(std::string_view markdown) {
        MD_PARSER parser{};
        parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_PERMISSIVEAUTOLINKS;
        // md4c takes plain function pointers, so the lambdas capture nothing and get the Converter
        // back from the user data pointer. The handlers return 0, as another value would stop the
        // parse.
        parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) { return Self(self).EnterBlock(type, detail); };
        parser.leave_block = [](MD_BLOCKTYPE type, void* detail, void* self) { return Self(self).LeaveBlock(type, detail); };
        parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) { return Self(self).EnterSpan(type, detail); };
        parser.leave_span = [](MD_SPANTYPE type, void*, void* self) { return Self(self).LeaveSpan(type); };
        parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
            return Self(self).Text(type, {text, size});
        };
        md_parse(markdown.data(), static_cast<MD_SIZE>(markdown.size()), &parser, this);
        while (!runs_.empty() && runs_.back().text.find_first_not_of('\n') == std::string::npos) runs_.pop_back();
        // Runs of nothing but newlines are gone by now, so the last one has some other character,
        // and only the newlines after it are erased.
        if (!runs_.empty()) {
            std::string& last = runs_.back().text;
            last.erase(last.find_last_not_of('\n') + 1);
        }
        // Moves the result out, so a Converter serves for one Run.
        return std::move(runs_);
    }

private:
    struct List {
        bool ordered;
        bool tight;
        // The number of the next item, used in ordered lists only.
        unsigned next;
    };

    static Converter& Self(void* self) { return *static_cast<Converter*>(self); }

    int EnterBlock(MD_BLOCKTYPE type, void* detail) {
        switch (type) {
            case MD_BLOCK_UL: {
                auto* ul = static_cast<MD_BLOCK_UL_DETAIL*>(detail);
                // The break comes before the push, so its size follows the enclosing list, if
                // there is one, and not the list that starts here.
                BlockBreak();
                lists_.push_back({false, ul->is_tight != 0, 0});
                break;
            }
            case MD_BLOCK_OL: {
                auto* ol = static_cast<MD_BLOCK_OL_DETAIL*>(detail);
                BlockBreak();
                lists_.push_back({true, ol->is_tight != 0, ol->start});
                break;
            }
            case MD_BLOCK_LI: {
                LineBreak();
                if (lists_.empty()) break;
                List& list = lists_.back();
                // Two spaces for each enclosing list: none at the outermost level, four at the
                // third. The number moves on with each item, so a list that starts at 3 gives "3.
                // ", then "4. ".
                std::string marker(2 * std::min(lists_.size() - 1, kMaxIndent), ' ');
                marker += list.ordered ? std::to_string(list.next++) + ". " : std::string("\xE2\x80\xA2 ");
                Emit(marker);
                itemStart_ = true;
                break;
            }
            case MD_BLOCK_H: {
                BlockBreak();
                // The clamp keeps the table index within 0 to 5. The factor multiplies the current
                // scale, so a level 2 heading over a scale of 1 gets 1.4.
                unsigned level = std::clamp(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level, 1u, 6u);
                TextStyle style = styles_.back();
                style.bold = true;
                style.scale *= kHeadingScale[level - 1];
                styles_.push_back(style);
                break;
            }
            case MD_BLOCK_CODE: {
                BlockBreak();
                styles_.push_back(Code());
                break;
            }
            case MD_BLOCK_QUOTE: {
                BlockBreak();
                TextStyle style = styles_.back();
                style.italic = true;
                styles_.push_back(style);
                break;
            }
            case MD_BLOCK_HR:
                BlockBreak();
                Emit("\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94");
                break;
            case MD_BLOCK_TR: LineBreak(); break;
            case MD_BLOCK_TH:
            case MD_BLOCK_TD:
                // The separator goes before each cell but the first of its row, so cells "a" and
                // "b" give "a  |  b".
                if (!cellStart_) Emit("  |  ");
                cellStart_ = false;
                if (type == MD_BLOCK_TH) {
                    TextStyle style = styles_.back();
                    style.bold = true;
                    styles_.push_back(style);
                }
                break;
            case MD_BLOCK_P:
            case MD_BLOCK_TABLE:
            case MD_BLOCK_HTML:
                // The first paragraph of a list item stays on the line of its marker.
                if (!itemStart_) BlockBreak();
                break;
            default: break;
        }
        // Only a paragraph directly after the marker keeps the flag; another kind of block clears
        // it.
        if (type != MD_BLOCK_LI) itemStart_ = itemStart_ && type == MD_BLOCK_P;
        return 0;
    }

    int LeaveBlock(MD_BLOCKTYPE type, void*) {
        switch (type) {
            case MD_BLOCK_UL:
            case MD_BLOCK_OL:
                if (!lists_.empty()) lists_.pop_back();
                break;
            // The blocks that pushed a style when entered; this list must match the pushes in
            // EnterBlock, or later text takes the wrong style.
            case MD_BLOCK_H:
            case MD_BLOCK_CODE:
            case MD_BLOCK_QUOTE:
            case MD_BLOCK_TH:
                PopStyle();
                break;
            case MD_BLOCK_TR: cellStart_ = true; break;
            default: break;
        }
        // A second paragraph in the same item therefore gets its own break.
        itemStart_ = false;
        return 0;
    }

    int EnterSpan(MD_SPANTYPE type, void* detail) {
        TextStyle style = styles_.back();
        switch (type) {
            case MD_SPAN_EM: style.italic = true; break;
            case MD_SPAN_STRONG: style.bold = true; break;
            case MD_SPAN_CODE: style = Code(); break;
            case MD_SPAN_A:
                style.link = std::string(Attribute(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
                // Takes only red, green and blue from the link colour; the alpha is the base
                // style's, so a see-through text has equally see-through links.
                style.color = Color{MarkdownText::kLinkColor.r, MarkdownText::kLinkColor.g, MarkdownText::kLinkColor.b, styles_.front().color.a};
                break;
            default: break;
        }
        // Pushed even for spans that change nothing here, such as strikethrough, because LeaveSpan
        // pops one style for each span.
        styles_.push_back(style);
        return 0;
    }

    int LeaveSpan(MD_SPANTYPE) {
        PopStyle();
        return 0;
    }

    int Text(MD_TEXTTYPE type, std::string_view text) {
        switch (type) {
            case MD_TEXT_NULLCHAR: Emit(kReplacement); break;
            case MD_TEXT_BR: Emit("\n"); break;
            case MD_TEXT_SOFTBR: Emit(" "); break;
            case MD_TEXT_ENTITY: Emit(DecodeEntity(text)); break;
            default: Emit(text); break;
        }
        return 0;
    }

    // Starts from the style on top, so code inside a heading or a link keeps its size, weight and
    // link.
    TextStyle Code() const {
        TextStyle style = styles_.back();
        style.font = MarkdownText::kMonospaceFont;
        style.color = Color{MarkdownText::kCodeColor.r, MarkdownText::kCodeColor.g, MarkdownText::kCodeColor.b, styles_.front().color.a};
        return style;
    }

    void PopStyle() {
        if (styles_.size() > 1) styles_.pop_back();
    }

    // Text in the same style as the last run joins it, so a new run starts only where the style
    // changes.
    void Emit(std::string_view text) {
        if (text.empty()) return;
        const TextStyle& style = styles_.back();
        if (!runs_.empty() && runs_.back().style == style)
            runs_.back().text += text;
        else
            runs_.push_back({std::string(text), style});
    }

    // Counts the newlines at the end of the output across runs: "a\n" followed by "\n" gives 2.
    // With no output it returns 2, the most a block asks for, so the document does not start with
    // a gap.
    std::size_t TrailingBreaks() const {
        std::size_t breaks = 0;
        for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
            std::size_t last = run->text.find_last_not_of('\n');
            if (last != std::string::npos) return breaks + run->text.size() - last - 1;
            breaks += run->text.size();
        }
        return runs_.empty() ? 2 : breaks;  // nothing written yet needs no break
    }

    /// The start of a block: a blank line after what came before, or one line break in a tight list.
    void BlockBreak() {
        const bool tight = !lists_.empty() && lists_.back().tight;
        // Adds only what is missing: after "a\n" a block outside a tight list needs one more
        // newline, and a block in a tight list needs none.
        for (std::size_t breaks = TrailingBreaks(); breaks < (tight ? 1u : 2u); ++breaks) EmitBreak();
    }
    void LineBreak() {
        if (TrailingBreaks() == 0) EmitBreak();
    }
    void EmitBreak() {
        // Breaks take the document's own style, so a heading's size does not stretch the gap.
        if (runs_.empty()) return;
        if (runs_.back().style == styles_.front())
            runs_.back().text += '\n';
        else
            runs_.push_back({"\n", styles_.front()});
    }

    std::vector<TextStyle> styles_;  // [0] is the base
    std::vector<List> lists_;
    TextRuns runs_;
    // Set after an item's marker, until its first block ends or a block other than a paragraph
    // starts.
    bool itemStart_ = false;
    // Set until the first cell of a row starts, and again when the row ends.
    bool cellStart_ = true;
};

}  // namespace

// Copies well-formed sequences and puts the replacement character in place of each byte that
// starts none.
std::string MarkdownText::ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a sequence, such as a
        // stray continuation byte.
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        std::uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point allowed for each length, which rejects overlong forms: C0 AF
        // decodes to 0x2F, below the 0x80 needed for two bytes.
        constexpr std::array<std::uint32_t, 5> kMin{0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < kMin[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) valid = false;
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += kReplacement;
            // Moves on by one byte only, so what follows is judged on its own: E2 41 gives the
            // replacement character and then "A".
            ++i;
        }
    }
    return out;
}

TextRuns MarkdownText::ToRuns(std::string_view markdown, const TextStyle& base) {
    // The cut is made in bytes and can split a character, so it comes before the repair, which
    // replaces the leftover bytes. The runs hold copies of their text and do not depend on this
    // string.
    const std::string source = ValidUtf8(markdown.substr(0, std::min(markdown.size(), kMaxSourceBytes)));
    return Converter(base).Run(source);
}

}  // namespace engine
