#pragma once
// Runs of rich text laid out in lines, measured with a TextMeasurer.
//
// Lines break at '\n' and, when a wrap width is given, greedily at blanks;
// a word wider than the line breaks between code points. A <nobr> run is
// kept on one line unless it alone is wider than the line. Blanks at the
// end of a line take no width. A line is as high as its tallest piece; an
// inline sprite is a square of its run's font size.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_measurer.h"

namespace engine {

struct TextPiece {
    RichTextRun::Kind kind = RichTextRun::Kind::TEXT;
    std::size_t run = 0;  // index among the runs
    std::string text;     // TEXT: the piece's part of the run
    float x = 0.0F;       // from the line's left edge
    float width = 0.0F;
    float height = 0.0F;  // the line height of the piece's font
    FontStyle font;       // the run's font (a sprite's side is font.size)
};

struct TextLine {
    float width = 0.0F;
    float height = 0.0F;
    std::vector<TextPiece> pieces;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0.0F;  // of the widest line
    float height = 0.0F;
};

// The font of a run in a label of font `base`.
FontStyle RunFont(const RichTextRun& run, const FontStyle& base) noexcept;

TextBlock LayOutText(const std::vector<RichTextRun>& runs, const FontStyle& base, const TextMeasurer& measurer,
                     std::optional<float> wrapWidth = std::nullopt);

}  // namespace engine
