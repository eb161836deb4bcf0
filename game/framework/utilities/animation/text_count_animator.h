#pragma once
// TextCountAnimator: a number label (the TextLabel on the same object) that
// counts from one value to another: it shows the start for half a second,
// then counts along valueCurve for timeInSeconds and ends on the end value.
// On an object that is not active in the hierarchy it shows the end value
// at once.

#include <functional>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/text_label.h"

namespace game::framework::utilities::animation {

class TextCountAnimator final : public engine::CopyableComponent<TextCountAnimator> {
public:
    static constexpr double START_HOLD_SECONDS = 0.5;

    float timeInSeconds = 2.0F;
    engine::EasingCurve valueCurve = engine::EasingCurve::EaseInOut();
    std::function<std::string(float)> FormatFunction;

    TextCountAnimator();
    TextCountAnimator(const TextCountAnimator& other);

    float CurrentValue() const noexcept { return currentValue_; }
    bool IsAnimating() const noexcept { return activeAnimation_.IsRunning(); }
    // The label on the same object; null when there is none.
    engine::TextLabel* Text();

    // Stores the value and shows it at once.
    void SetValue(float value);
    // From the current value.
    void AnimateValues(float endValue) { AnimateValues(currentValue_, endValue); }
    void AnimateValues(float startValue, float endValue);

private:
    static engine::Routine Count(TextCountAnimator* self, float start, float end);

    engine::Handle<engine::TextLabel> text_;
    engine::RoutineHandle activeAnimation_;
    float currentValue_ = 0.0F;
};

}  // namespace game::framework::utilities::animation
