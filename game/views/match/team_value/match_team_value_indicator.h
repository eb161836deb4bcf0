#pragma once
// MatchTeamValueIndicator: one team value (an attack or defence strength,
// 0 to 100) as a number and a filled bar, coloured by whether it rose, fell
// or stayed against a reference value, counting to a new value over one
// second of frame time when it is shown.
//
// The value set last wins: a new count, a reset, an immediate update and a
// difference each stop a running count first. An indicator hidden while it
// counts shows the count's target at once (its frames stop with it).
// With colour changes off, values and SetVariableColor leave every colour
// alone; a difference colours the fill and the text background anyway.
//
// Parts left out of the scene are skipped. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::match {

class MatchTeamValueIndicator final : public engine::CopyableComponent<MatchTeamValueIndicator> {
public:
    static constexpr float VALUE_CHANGE_ANIMATION_DURATION = 1.0F;
    // The bar background's opacity under a variable colour.
    static constexpr float BAR_BACKGROUND_ALPHA = 0.2F;

    using ValueFormat = std::function<std::string(float)>;

    // Scene data.
    engine::Handle<engine::Image> textBackground;
    engine::Handle<engine::Image> barBackground;
    // Filled to the value's share of 100.
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> titleText;
    engine::Color neutralColor;
    engine::Color positiveColor;
    engine::Color negativeColor;
    bool allowColorChange = true;

    MatchTeamValueIndicator();
    // A copy does not count.
    MatchTeamValueIndicator(const MatchTeamValueIndicator& other);

    // "<b>51</b>" for 50.8 until set: bold, rounded to a whole number.
    const ValueFormat& ValueFormatFunc() const noexcept { return valueFormatFunc_; }
    void SetValueFormatFunc(ValueFormat format);
    float LastValue() const noexcept { return lastValue_; }
    bool IsCounting() const noexcept { return count_.has_value(); }

    // Counts when shown, `animate` and the values more than 1 apart; else
    // shows `newValue` at once. Colours compare against `startingValue`.
    void UpdateValue(float startingValue, float newValue, bool animate);
    // The whole difference, signed ("+0", "+4", "-2").
    void UpdateDiffValue(float startingValue, float newValue);
    void ResetIndicator();
    void HideTitleText();
    void SetVariableColor(const engine::Color& color);

    // "<b>{0:0}</b>": halves away from zero.
    static std::string DefaultFormat(float value);

protected:
    void OnDisabled() override;

private:
    struct Count {
        float startingValue = 0.0F;
        float newValue = 0.0F;
        engine::RoutineHandle routine;
    };

    void Show(float startingValue, float shownValue);
    void StopCount();
    engine::Routine CountTo(float startingValue, float from, float newValue);

    ValueFormat valueFormatFunc_;
    float lastValue_ = 0.0F;
    std::optional<Count> count_;
};

}  // namespace game::views::match
