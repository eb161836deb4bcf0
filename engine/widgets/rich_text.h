#pragma once
// Rich text: a text with markup tags turned into runs of one style each.
//
// Tags (names and attribute keys in any case):
//   <b> </b>, <i> </i>             bold, italic
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA> </color>, the value also quoted
//   <size=N%> <size=N> </size>     a share of the label's font size, or a size
//   <nobr> </nobr>                 keep on one line when wrapping
//   <style="Bold (700)"> </style>  the one named style the texts use: bold
//   <sprite name="X">, <sprite="Sheet" name="X">, with an optional
//                                  color=#... (the sprite's tint)
// Closing tags end the innermost style of their kind; a closing tag with
// nothing to close is dropped. Tags left open end with the text.
//
// Texts come from server translations and configuration, so malformed
// markup never fails: a tag that does not parse (an unknown name, a missing
// or bad value, a lone "<") stays in the text as it is written, and a
// sprite colour that does not parse leaves the sprite untinted. Bytes are
// copied unchanged, invalid UTF-8 included; the runs never hold more text
// than the input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/color.h"

namespace engine {

enum class TextSizeKind { INHERIT, PERCENT, ABSOLUTE };

struct RunStyle {
    bool bold = false;
    bool italic = false;
    bool noBreak = false;
    // The tag's colour in place of the label's; none keeps the label's.
    std::optional<Color> color;
    TextSizeKind sizeKind = TextSizeKind::INHERIT;
    float sizeValue = 0.0F;

    // The run's font size for a label of `base` size.
    float FontSize(float base) const noexcept;
    friend bool operator==(const RunStyle&, const RunStyle&) = default;
};

struct RichTextRun {
    enum class Kind { TEXT, SPRITE };

    Kind kind = Kind::TEXT;
    std::string text;  // TEXT
    // SPRITE: the name, the sheet (empty for the default one) and the tint.
    std::string spriteName;
    std::string spriteSheet;
    std::optional<Color> spriteColor;
    RunStyle style;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

std::vector<RichTextRun> ParseRichText(std::string_view text);
// The text as one run (rich text off); none for an empty text.
std::vector<RichTextRun> PlainTextRuns(std::string_view text);
// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; none otherwise.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
