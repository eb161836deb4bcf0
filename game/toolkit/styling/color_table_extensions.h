#pragma once
// Colouring widgets from a season's colour table (the season-pass
// configuration's Colors, keyed by SeasonPassColorType). Each entry holds a
// colour gradient and a border gradient; `border` chooses the second.
//
// - A gradient effect takes the chosen gradient's two colours and rotation
//   and is enabled; NONE or a missing entry leaves it untouched.
// - An image takes one colour, the chosen gradient's start colour with
//   `useOnlyGradientStartColor`, else its end colour, and is enabled; NONE or
//   a missing entry disables it. A missing image logs "image is NULL!".
// - A text, two-tone: its vertical gradient runs from the end colour at the
//   top to the start colour at the bottom; solid: one colour on all corners,
//   chosen as for images. The label's own colour becomes white (its alpha
//   kept), so the drawn colours are the table's; it is enabled. NONE or a
//   missing entry disables it.
//
// A malformed hex colour in the entry raises the colour utilities' error
// before the widget changes.
//
// Main thread only.

#include "client_data/rewards/records/season_pass_data_containers.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::styling {

using client_data::rewards::records::SeasonPassColorType;
using client_data::rewards::records::SeasonPassConfigDataContainer;

struct ImageExtensions {
    static void Apply(gradient::GradientEffect* gradientEffect, SeasonPassColorType colorType,
                      const SeasonPassConfigDataContainer& config, bool border);
    static void Apply(engine::Image* image, SeasonPassColorType colorType,
                      const SeasonPassConfigDataContainer& config, bool border, bool useOnlyGradientStartColor);
};

struct TextWidgetExtensions {
    static void Apply(engine::TextLabel* text, SeasonPassColorType colorType,
                      const SeasonPassConfigDataContainer& config, bool border);
    static void Apply(engine::TextLabel* text, SeasonPassColorType colorType,
                      const SeasonPassConfigDataContainer& config, bool border, bool useOnlyGradientStartColor);
};

}  // namespace game::toolkit::styling
