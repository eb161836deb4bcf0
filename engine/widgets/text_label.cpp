/*
 * Turns a label's text and settings into measured lines and then into draw entries. Text changes
 * go through Reparse, which rebuilds the runs, while font and wrapping changes go straight to
 * Changed; both drop the cached layouts and mark the layout dirty. Sizing and drawing share
 * Layout, which measures only when its cache no longer matches. Alignment and colour are applied
 * while drawing, so their setters leave the cache alone.
 */
#include "engine/widgets/text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_rect.h"

namespace engine {

TextLabel::TextLabel(const TextLabel& other)
    : CopyableComponent(other),
      text_(other.text_),
      richText_(other.richText_),
      font_(other.font_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      wrapping_(other.wrapping_),
      gradientEnabled_(other.gradientEnabled_),
      gradient_(other.gradient_),
      runs_(other.runs_) {}

void TextLabel::Changed() {
    cache_[0].valid = cache_[1].valid = false;
    MarkLayoutDirty();
}

// Laid out pieces refer to runs by index, so new runs must never be used with an old layout;
// Changed drops both cached ones.
void TextLabel::Reparse() {
    runs_ = richText_ ? ParseRichText(text_) : PlainTextRuns(text_);
    Changed();
}

void TextLabel::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Reparse();
}

void TextLabel::SetRichText(bool richText) {
    if (richText_ == richText) return;
    richText_ = richText;
    Reparse();
}

void TextLabel::SetFontSize(float size) {
    // NaN is replaced before the comparison: it equals nothing, so every such call would count as
    // a change.
    if (std::isnan(size) || size < 0.0F) size = 0.0F;
    if (font_.size == size) return;
    font_.size = size;
    Changed();
}

void TextLabel::SetFontWeight(int weight) {
    // Clamped before comparing, so asking for 1000 on a label already at 900 changes nothing.
    weight = std::clamp(weight, MIN_WEIGHT, MAX_WEIGHT);
    if (font_.weight == weight) return;
    font_.weight = weight;
    Changed();
}

void TextLabel::SetItalic(bool italic) {
    if (font_.italic == italic) return;
    font_.italic = italic;
    Changed();
}

void TextLabel::SetWrapping(bool wrapping) {
    if (wrapping_ == wrapping) return;
    wrapping_ = wrapping;
    Changed();
}

FontStyle TextLabel::Font() const noexcept {
    FontStyle font = font_;
    font.bold = font_.weight >= 600;
    return font;
}

// Returns a reference into the cache, which a later call may overwrite. Unwrapped and wrapped
// layouts have a slot each, so asking for the natural width and then the wrapped height does not
// make them evict each other.
const TextBlock& TextLabel::Layout(std::optional<float> width) const {
    // A width of nothing (or below) would put every code point on a line of its own.
    if (!wrapping_ || (width && *width <= 0.0F)) width.reset();
    Cached& cached = cache_[width ? 1 : 0];
    // Read before measuring: if another measurer is bound meanwhile, the stored number is already
    // old and the next call measures again.
    const std::uint64_t generation = TextMeasurer::Generation();
    if (!cached.valid || cached.width != width || cached.generation != generation) {
        cached.block = LayOutText(runs_, Font(), *TextMeasurer::Current(), width);
        cached.width = width;
        cached.generation = generation;
        cached.valid = true;
    }
    return cached.block;
}

// The height depends on the rectangle's width, so the horizontal axis has to be resolved before
// the vertical one is asked for.
AxisSizes TextLabel::NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const {
    if (axis == LayoutAxis::HORIZONTAL) return {0.0F, Layout(std::nullopt).width, 0.0F};
    return {0.0F, Layout(rect.Width()).height, 0.0F};
}

void TextLabel::AppendDrawEntries(DrawContext& context) const {
    const LayoutRect& rect = context.Rect();
    const TextBlock& block = Layout(rect.Width());
    if (block.lines.empty()) return;
    // Lines from the top, in the label's own units; then into world space.
    float top = rect.Height();
    // In a rectangle 100 high, a block 48 high starts at 100 - 26 = 74 and ends at 26. A block
    // taller than the rectangle sticks out equally above and below.
    if (vertical_ == VerticalAlignment::MIDDLE) top -= (rect.Height() - block.height) / 2;
    if (vertical_ == VerticalAlignment::BOTTOM) top = block.height;
    const Vector2 origin = rect.WorldRect().Min();
    const Vector2 scale = rect.WorldScale();
    const auto toWorld = [&](float x, float y, float width, float height) {
        return Rect{origin.x + x * scale.x, origin.y + y * scale.y, width * scale.x, height * scale.y};
    };
    for (const TextLine& line : block.lines) {
        float left = 0.0F;
        if (horizontal_ == HorizontalAlignment::CENTER) left = (rect.Width() - line.width) / 2;
        if (horizontal_ == HorizontalAlignment::RIGHT) left = rect.Width() - line.width;
        const float bottom = top - line.height;
        for (const TextPiece& piece : line.pieces) {
            const RichTextRun& run = runs_[piece.run];
            Color color = run.style.color.value_or(GetColor());
            // GetColor() already carries the label's alpha, so it is multiplied in only when the
            // run has its own colour. A run at 0.5 in a label at 0.5 gives 0.25.
            color.a *= run.style.color ? GetColor().a : 1.0F;
            if (piece.kind == RichTextRun::Kind::SPRITE) {
                std::shared_ptr<const SpriteImage> sprite = context.Sprites().Find(run.spriteName, run.spriteSheet);
                // An unknown sprite leaves a gap of its width, as the pieces after it keep their
                // measured x.
                if (!sprite) continue;
                Color tint = run.spriteColor.value_or(Color{});
                tint.a *= color.a;
                const float side = piece.font.size;
                const Rect place = toWorld(left + piece.x, bottom + (line.height - side) / 2, side, side);
                DrawEntry* entry = context.Add(DrawEntry::Kind::SPRITE, place, tint);
                if (entry == nullptr) continue;
                entry->spriteName = run.spriteName;
                entry->image = std::move(sprite);
                continue;
            }
            DrawEntry* entry =
                context.Add(DrawEntry::Kind::TEXT, toWorld(left + piece.x, bottom, piece.width, piece.height), color);
            if (entry == nullptr) continue;
            entry->text = piece.text;
            entry->font = piece.font;
            // The rectangle is already in world units, so the font size has to follow; the
            // vertical scale decides.
            entry->font.size *= scale.y;
            if (gradientEnabled_) {
                entry->gradient = VerticalGradient{entry->color * gradient_.top, entry->color * gradient_.bottom};
            }
        }
        top = bottom;
    }
}

}  // namespace engine
