/*
 * Passes the primary value on to the slider, and turns the secondary value into a share of the
 * slider's maximum, which it keeps and draws through ImageFill.
 */
#include "game/toolkit/progress/progress_bar_double.h"

#include <algorithm>
#include <cmath>

#include "game/toolkit/progress/image_fill.h"

namespace game::toolkit::progress {


void ProgressBarDouble::SetPrimaryBarValue(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(value);
}

void ProgressBarDouble::SetSecondaryBarValue(float value) {
    const engine::Slider* bar = slider.Get();
    float share = 0.0F;
    if (bar != nullptr && bar->MaxValue() > 0.0F && !std::isnan(value)) {
        share = std::clamp(value / bar->MaxValue(), 0.0F, 1.0F);
    }
    // Stored apart from the image, so SecondaryFillAmount answers without one too.
    secondaryAmount_ = share;
    ImageFill::Set(secondaryFill.Get(), share);
}

}  // namespace game::toolkit::progress
