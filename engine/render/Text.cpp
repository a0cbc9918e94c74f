/*
 * Draws a label along one of two paths. Plain text becomes a single draw item covering the whole
 * rect, shrunk to fit if asked; rich, wrapped or preset text is turned into runs, laid out in UI
 * units and emitted piece by piece in screen pixels. Drawing and link lookup share the same cached
 * layout and piece placement, so a tap is tested where the words appear.
 */
#include "engine/render/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RichText.h"

namespace engine {

bool ParseEnum(std::string_view name, TextAlignment& alignment) {
    if (name == "Left") alignment = TextAlignment::Left;
    else if (name == "Center") alignment = TextAlignment::Center;
    else if (name == "Right") alignment = TextAlignment::Right;
    else return false;
    return true;
}

float Text::FittedFontSize(Vec2 size) const { return TextLayout::FittedFontSize(*this, size); }

void Text::SetRuns(TextRuns runs) { runs_ = std::move(runs); }

// Preset runs win over markup, and markup over plain text. An empty plain text gives no runs at
// all.
TextRuns Text::Runs() const {
    if (runs_) return *runs_;
    if (richText) return RichText::Parse(text, BaseStyle(), fontSize);
    if (text.empty()) return {};
    return {TextRun{text, BaseStyle()}};
}

TextLayout::Block Text::Layout(float width) const {
    TextRuns runs = Runs();
    // The cache is compared on every input of the layout, the runs in full; colour and boldness
    // count because they are part of each run's style. Callers get a copy of the block.
    if (!layout_ || layout_->runs != runs || layout_->font != font || layout_->fontSize != fontSize ||
        layout_->width != width || layout_->wrap != wrap || layout_->alignment != alignment) {
        TextLayout::Block block = TextLayout::LayOut(runs, font, fontSize, width, wrap, alignment);
        layout_ = CachedLayout{std::move(runs), font, fontSize, width, wrap, alignment, std::move(block)};
    }
    return layout_->block;
}

std::optional<Rect> Text::PieceRect(const TextLayout::Piece& piece, const TextLayout::Block& block, Rect rect,
                                    Vec2 scale) const {
    const float heightUnits = rect.size.y / scale.y;
    // Wrapped text starts at the top and scrolls; a label's lines sit in the middle.
    const float top = wrap ? -scrollOffset : (heightUnits - block.height) * 0.5f;
    const float y = top + piece.position.y;
    // A wrapped line that is even partly outside the rect is dropped whole; the 0.01 absorbs
    // rounding, so a line exactly filling the rect stays.
    if (wrap && (y < -0.01f || y + piece.lineHeight > heightUnits + 0.01f)) return std::nullopt;
    // Layout y grows down and screen y grows up, so the piece's bottom edge is measured down from
    // the rect's top. With a rect 100 pixels high, scale 2 and one centred 20-unit line, top is 15
    // and the bottom edge lands 70 pixels below the rect's top.
    return Rect{{rect.position.x + piece.position.x * scale.x, rect.yMax() - (y + piece.lineHeight) * scale.y},
                {piece.width * scale.x, piece.lineHeight * scale.y}};
}

std::string Text::LinkAt(Vec2 screenPoint) const {
    if (!gameObject().activeInHierarchy() || !enabled()) return {};
    const auto placed = RectTransform::Place(gameObject());
    const Vec2 scale = placed.pixelsPerUnit;
    if (scale.x <= 0 || scale.y <= 0 || !placed.screenRect.Contains(screenPoint)) return {};
    const TextLayout::Block block = Layout(placed.screenRect.size.x / scale.x);
    for (const auto& piece : block.pieces) {
        if (piece.style.link.empty()) continue;
        auto area = PieceRect(piece, block, placed.screenRect, scale);
        if (area && area->Contains(screenPoint)) return piece.style.link;
    }
    return {};
}

void Text::Draw(DrawContext& context) const {
    const auto& placed = context.placed();
    if (Styled()) {
        const Vec2 scale = placed.pixelsPerUnit;
        if (scale.x <= 0 || scale.y <= 0) return;
        const TextLayout::Block block = Layout(placed.screenRect.size.x / scale.x);
        for (const auto& piece : block.pieces) {
            if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
            auto area = PieceRect(piece, block, placed.screenRect, scale);
            if (!area) continue;
            // The piece was measured at its own width; a little room keeps the backend from shrinking it.
            area->size.x = area->size.x * 1.05f + 2;
            // Alignment is already in the piece's position, so the label itself is Left.
            context.Out().items.push_back(DrawList::Label{
                piece.text, fontSize * piece.style.scale * scale.y, piece.style.bold,
                DrawContext::Fade(piece.style.color, placed.alpha), *area, TextAlignment::Left,
                piece.style.font.empty() ? font : piece.style.font, piece.style.italic});
        }
        return;
    }
    if (text.empty()) return;
    // Text that may shrink is fitted to its rect in world units, then scaled to pixels.
    const Vec2 scale = placed.pixelsPerUnit;
    // Without a positive scale the rect can't be converted to units, so the nominal size is used.
    const float lineHeight = scale.x > 0 && scale.y > 0
                                 ? FittedFontSize({placed.screenRect.size.x / scale.x, placed.screenRect.size.y / scale.y})
                                 : fontSize;
    context.Out().items.push_back(DrawList::Label{text, lineHeight * scale.y, bold,
                                                  DrawContext::Fade(color, placed.alpha), placed.screenRect,
                                                  alignment, font, false});
}

}  // namespace engine
