/*
 * Gives a slider a whole-number range with separators between its segments, and moves it at once,
 * over time or through a remembered value. SetMaxValue comes before the values, because Limited
 * clamps to the range the slider has at that moment. Separator copies are kept in one list and
 * reused when the maximum changes.
 */
#include "game/toolkit/progress/segmented_bars.h"

#include <algorithm>
#include <cmath>

#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/progress/remembered_value.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/easing_curve.h"

namespace game::toolkit::progress {


namespace {

// Holds a handle and looks the slider up at each step, so one destroyed midway is skipped. The
// loop is held by reference and has to outlive the routine.
engine::Routine MoveSlider(const engine::FrameLoop& loop, engine::Handle<engine::Slider> bar, float value,
                           float seconds) {
    engine::Slider* slider = bar.Get();
    if (slider == nullptr) co_return;
    engine::Routine animation = animation::FrameAnimations::AnimateFromCurve(
        loop, engine::EasingCurve::Linear(), seconds, slider->Value(), value, [bar](float current) {
            if (engine::Slider* shown = bar.Get()) shown->SetValue(current);
        });
    co_await animation;
}

}  // namespace

void SegmentedBar::SetMaxValue(int maxValue) {
    maxValue_ = std::max(maxValue, 1);
    if (engine::Slider* bar = slider.Get()) {
        bar->SetMinValue(0.0F);
        bar->SetMaxValue(float(maxValue_));
    }

    engine::SceneObject* separator = separatorTemplate.Get();
    engine::SceneObject* root = separatorRoot.Get();
    if (root == nullptr && separator != nullptr) root = separator->Parent();
    if (separator == nullptr || root == nullptr) return;
    // Destroyed copies go first: the loop below dereferences each handle unchecked, and the count
    // has to be of live ones.
    std::erase_if(separators_, [](const engine::Handle<engine::SceneObject>& made) { return made.IsEmpty(); });
    // The maximum is at least 1, so this cannot wrap below zero.
    const std::size_t wanted = std::size_t(maxValue_ - 1);
    while (separators_.size() < wanted) {
        engine::SceneObject* copy = engine::Instantiate(*separator, *root);
        if (copy == nullptr) return;
        separators_.emplace_back(*copy);
    }
    for (std::size_t i = 0; i < separators_.size(); ++i) {
        engine::SceneObject& made = *separators_[i].Get();
        // The root may have changed since the copy was made.
        if (made.Parent() != root) made.SetParent(root);
        // Going from 5 to 3 keeps four copies, two shown and two hidden for reuse.
        made.SetActive(i < wanted);
        if (i >= wanted) continue;
        engine::LayoutRect& rect = engine::LayoutRect::On(made);
        // A maximum of 4 gives 0.25, 0.5 and 0.75. Both horizontal anchors get the same x, so the
        // separator does not stretch with the root.
        const float x = float(i + 1) / float(maxValue_);
        rect.SetAnchors({x, rect.AnchorMin().y}, {x, rect.AnchorMax().y});
    }
}

std::vector<engine::SceneObject*> SegmentedBar::Separators() const {
    std::vector<engine::SceneObject*> shown;
    for (const auto& made : separators_) {
        engine::SceneObject* separator = made.Get();
        if (separator != nullptr && separator->IsActiveSelf()) shown.push_back(separator);
    }
    return shown;
}

float SegmentedBar::Limited(float value) const {
    const engine::Slider* bar = slider.Get();
    if (bar == nullptr) return 0.0F;
    // Ordered first because std::clamp needs low <= high, and a slider's minimum may be set above
    // its maximum.
    const float low = std::min(bar->MinValue(), bar->MaxValue());
    const float high = std::max(bar->MinValue(), bar->MaxValue());
    if (std::isnan(value)) return bar->MinValue();
    return std::clamp(value, low, high);
}

void ProgressBarSegmented::SetValue(float value, bool liminal) {
    const float limited = Limited(value);
    if (liminal) {
        if (RememberedValue* remembered = GetComponent<RememberedValue>()) {
            remembered->SetUpcomingValue(limited);
            remembered->Run(true, 0.0);
            // The slider is left alone here, since setting it would put the new value in view
            // before the remembered one.
            return;
        }
    }
    if (engine::Slider* bar = slider.Get()) bar->SetValue(limited);
}

void ProgressBarSegmentedOld::SetValue(float value) {
    if (engine::Slider* bar = slider.Get()) bar->SetValue(Limited(value));
}

engine::Routine ProgressBarSegmentedOld::SetValueAnimated(float value, float seconds) {
    // The target is limited now, at the call, while the starting value is read once the routine
    // runs.
    return MoveSlider(Loop(), slider, Limited(value), seconds);
}

}  // namespace game::toolkit::progress
