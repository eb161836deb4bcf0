#pragma once
// LiminalText: a remembered number in the text label on its own object. A
// change shows its size on a badge that slides in and out (unless
// useChangeDisplayObject is off), then the number counts in fixed-rate
// ticks: TickSpeed per tick, the larger of a hundredth of the change and 1.
//
// TextFormatFunc, ChangeTextFormatFunc and TickSpeed can be replaced (the
// top bar formats its currencies itself).

#include <functional>
#include <string>

#include "game/shell/liminal/liminal_object.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/easing_curve.h"
#include "engine/widgets/text_label.h"

namespace game::shell::liminal {

class LiminalText : public engine::CopyableComponent<LiminalText, LiminalObject> {
public:
    using Format = std::function<std::string(float)>;

    engine::EasingCurve valueCurve = engine::EasingCurve::EaseInOut();
    bool useChangeDisplayObject = true;
    // Scene data; either may be absent.
    engine::Handle<engine::SceneObject> changeDisplayObject;
    engine::Handle<engine::TextLabel> changeText;
    // The value truncated to a whole number.
    Format TextFormatFunc;
    // A positive change truncated and formatted "+{0}"; zero or a negative
    // change printed plainly ("-5.5").
    Format ChangeTextFormatFunc;

    LiminalText();
    LiminalText(const LiminalText& other);

    // The label on the same object; null when there is none.
    engine::TextLabel* Text();
    bool IsAnimating() const noexcept { return activeAnimation_.IsRunning(); }

    virtual float TickSpeed() const { return tickSpeed_; }
    virtual void SetTickSpeed(float speed) { tickSpeed_ = speed; }
    // The count from one value to the other.
    virtual engine::Routine Tick(float oldValue, float newValue);

    void RunAnimation(float startValue, float endValue) override;
    void SetVisualsToOldValue(float oldValue) override;
    // Hides the badge and stops the animation.
    void ResetObjects() override;

private:
    void Show(float value);

    engine::Handle<engine::TextLabel> text_;
    engine::RoutineHandle activeAnimation_;
    float tickSpeed_ = 1.0F;
};

}  // namespace game::shell::liminal
