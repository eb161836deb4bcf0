#include "game/toolkit/sliders/slider_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"

namespace game::toolkit::sliders {

void SliderDrag::MoveTo(const engine::PointerEventData& pointer) {
    auto* slider = GetComponent<engine::Slider>();
    const auto* rect = GetComponent<engine::LayoutRect>();
    if (slider == nullptr || rect == nullptr || !IsActiveInScene()) return;
    const engine::Rect track = rect->WorldRect();
    if (track.width <= 0.0F) return;
    const float share = std::clamp((pointer.position.x - track.x) / track.width, 0.0F, 1.0F);
    float steps = share * (slider->MaxValue() - slider->MinValue());
    // A whole-number slider takes the nearest step, so each value owns an
    // equal stretch of the track (the slider itself would round down).
    if (slider->WholeNumbers()) steps = std::round(steps);
    slider->SetValue(slider->MinValue() + steps);
}

}  // namespace game::toolkit::sliders
