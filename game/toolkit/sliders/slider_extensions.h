#pragma once
// Progress bars on the engine's Slider: the bar and its text set to a whole
// value, at once or counting there.
//
// SetProgressBarData shows `value` in the text through `format` ("{0}" is the
// value). Animated, on a slider that is active in the scene, the bar moves
// from where it stands to the value over PROGRESS_SECONDS and the text counts
// along with it, each frame the whole part of the bar's value; otherwise
// both are set at once. Each call replaces the bar's running count.
//
// Main thread only.

#include <string_view>

#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::sliders {

struct SliderExtensions {
    static constexpr float PROGRESS_SECONDS = 0.5F;
    static constexpr std::string_view DEFAULT_FORMAT = "{0}%";

    // FormatError for a malformed format.
    static void SetProgressBarData(engine::Slider& slider, int value, bool animate,
                                   engine::TextLabel* text = nullptr,
                                   std::string_view format = DEFAULT_FORMAT);
};

}  // namespace game::toolkit::sliders
