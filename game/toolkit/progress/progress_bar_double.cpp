#include "game/toolkit/progress/progress_bar_double.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_rect.h"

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
    secondaryAmount_ = share;
    engine::Image* fill = secondaryFill.Get();
    if (fill == nullptr) return;
    engine::LayoutRect& rect = engine::LayoutRect::On(fill->Object());
    rect.SetAnchors({0.0F, rect.AnchorMin().y}, {share, rect.AnchorMax().y});
}

}  // namespace game::toolkit::progress
