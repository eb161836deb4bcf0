#include "game/shell/liminal/liminal_progress_bar.h"

#include "engine/loop/frame_loop.h"

namespace game::shell::liminal {

using engine::Routine;
using engine::Slider;

void LiminalProgressBar::SetVisualsToOldValue(float oldValue) {
    if (Slider* slider = bar.Get()) slider->SetValue(oldValue);
}

void LiminalProgressBar::RunAnimation(float startValue, float endValue) {
    // Routines run only on an active object; an inactive one shows the end.
    if (!Object().IsActiveInHierarchy()) {
        SetVisualsToOldValue(endValue);
        return;
    }
    StartRoutine(Fill(startValue, endValue));
}

// The slider rounds down itself when it uses whole numbers.
Routine LiminalProgressBar::Fill(float startValue, float endValue) {
    float current = startValue;
    while (current < endValue) {
        co_await engine::NextFrame{};
        current += animationSpeed * static_cast<float>(Loop().FrameTime().TotalSeconds());
        if (Slider* slider = bar.Get()) slider->SetValue(current);
    }
    if (Slider* slider = bar.Get()) slider->SetValue(endValue);
}

}  // namespace game::shell::liminal
