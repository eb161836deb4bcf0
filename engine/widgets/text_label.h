#pragma once
// A text, plain or rich (see rich_text.h), in one font size, colour, weight
// and slant, aligned in its rectangle and wrapped at its width when
// wrapping is on. Its preferred width is the widest line unwrapped; its
// preferred height is the text's height wrapped at its resolved width. Text
// that does not fit overflows the rectangle.
//
// A run's <color> takes the place of the label's colour; the label's alpha
// and the group opacity still apply. Weights run from 100 to 900 (400 by
// default); 600 and above draw bold.
//
// An optional vertical gradient (off by default) colours each text run from
// its top colour at its top edge to its bottom colour at its bottom edge,
// multiplied with the run's colour; inline sprites keep one colour.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/layout_size.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_layout.h"

namespace engine {

enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
enum class VerticalAlignment { TOP, MIDDLE, BOTTOM };

class TextLabel final : public CopyableComponent<TextLabel, Graphic>, public LayoutSizeSource {
public:
    static constexpr float DEFAULT_FONT_SIZE = 24.0F;
    static constexpr int DEFAULT_WEIGHT = 400;
    static constexpr int MIN_WEIGHT = 100;
    static constexpr int MAX_WEIGHT = 900;

    TextLabel() = default;
    // A copy measures anew.
    TextLabel(const TextLabel& other);

    const std::string& Text() const noexcept { return text_; }
    void SetText(std::string text);
    bool IsRichText() const noexcept { return richText_; }
    void SetRichText(bool richText);
    float FontSize() const noexcept { return font_.size; }
    // Negative or NaN sizes read as 0.
    void SetFontSize(float size);
    int FontWeight() const noexcept { return font_.weight; }
    // Clamped to 100 to 900.
    void SetFontWeight(int weight);
    bool IsItalic() const noexcept { return font_.italic; }
    void SetItalic(bool italic);
    // The style flags a text's settings give beside its weight and slant
    // (underline, letter case, ...), carried as they are; 0 until set. The
    // backends draw the weight and the slant only.
    std::int32_t StyleFlags() const noexcept { return styleFlags_; }
    void SetStyleFlags(std::int32_t flags) noexcept { styleFlags_ = flags; }
    HorizontalAlignment GetHorizontalAlignment() const noexcept { return horizontal_; }
    void SetHorizontalAlignment(HorizontalAlignment alignment) noexcept { horizontal_ = alignment; }
    VerticalAlignment GetVerticalAlignment() const noexcept { return vertical_; }
    void SetVerticalAlignment(VerticalAlignment alignment) noexcept { vertical_ = alignment; }
    bool IsWrapping() const noexcept { return wrapping_; }
    void SetWrapping(bool wrapping);
    bool IsVertexGradientEnabled() const noexcept { return gradientEnabled_; }
    void SetVertexGradientEnabled(bool enabled) noexcept { gradientEnabled_ = enabled; }
    // White to white until set.
    const VerticalGradient& VertexGradient() const noexcept { return gradient_; }
    void SetVertexGradient(const Color& top, const Color& bottom) noexcept { gradient_ = {top, bottom}; }

    // The label's font (bold from its weight).
    FontStyle Font() const noexcept;
    const std::vector<RichTextRun>& Runs() const noexcept { return runs_; }
    // The text laid out with the current measurer, wrapped at `width` when
    // given and wrapping is on.
    const TextBlock& Layout(std::optional<float> width) const;

    AxisSizes NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const override;
    void AppendDrawEntries(DrawContext& context) const override;

private:
    void Changed();
    void Reparse();

    std::string text_;
    bool richText_ = true;
    FontStyle font_{DEFAULT_FONT_SIZE, DEFAULT_WEIGHT, false, false};
    std::int32_t styleFlags_ = 0;
    HorizontalAlignment horizontal_ = HorizontalAlignment::LEFT;
    VerticalAlignment vertical_ = VerticalAlignment::TOP;
    bool wrapping_ = true;
    bool gradientEnabled_ = false;
    VerticalGradient gradient_;
    std::vector<RichTextRun> runs_;

    // The last layouts, unwrapped and wrapped.
    struct Cached {
        bool valid = false;
        std::optional<float> width;
        std::uint64_t generation = 0;
        TextBlock block;
    };
    mutable Cached cache_[2];
};

}  // namespace engine
