/*
 * Clamps a preparation once and passes the same value to the slider, the label and the band's
 * colour. Each of the three handles may be empty, and its part is then skipped.
 */
#include "game/toolkit/progress/preparation_bar.h"

#include <algorithm>

#include "game/toolkit/sliders/slider_extensions.h"
#include "platform/text/format.h"

namespace game::toolkit::progress {

using styling::ProgressBarBigSchemes;

styling::SchemeId PreparationBar::SchemeOf(int preparation) noexcept {
    const int value = std::clamp(preparation, MIN_PREPARATION, MAX_PREPARATION);
    // Tested from the top down, so the first match wins: 85 fails 100 and passes 80, giving High.
    if (value >= MAX_PREPARATION) return ProgressBarBigSchemes::ColorSchemes::Preparation_Max;
    if (value >= HIGH_FROM) return ProgressBarBigSchemes::ColorSchemes::Preparation_High;
    if (value >= MEDIUM_FROM) return ProgressBarBigSchemes::ColorSchemes::Preparation_Medium;
    return ProgressBarBigSchemes::ColorSchemes::Preparation_Low;
}

void PreparationBar::Setup(int preparation, bool animate) {
    const int value = std::clamp(preparation, MIN_PREPARATION, MAX_PREPARATION);
    if (engine::Slider* bar = slider.Get()) {
        // The range goes in before the value, which the slider limits to it.
        bar->SetMinValue(float(MIN_PREPARATION));
        bar->SetMaxValue(float(MAX_PREPARATION));
        sliders::SliderExtensions::SetProgressBarData(*bar, value, animate, text.Get(), TEXT_FORMAT);
    } else if (engine::TextLabel* label = text.Get()) {
        // Reached without a slider; with one, SetProgressBarData is given the label instead.
        label->SetText(platform::text::Format(TEXT_FORMAT, value));
    }
    if (styling::ProgressBarStyler* bandStyler = styler.Get()) bandStyler->SetColorFromDefinition(SchemeOf(value));
}

}  // namespace game::toolkit::progress
