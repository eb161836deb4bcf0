#pragma once
// Segmented progress bars: a slider from 0 to a whole maximum n, split into
// n segments by n - 1 separators (copies of a separator template, laid out
// at 1/n, 2/n, ... of the separator root's width; separators left over from
// a larger maximum are hidden). A maximum below 1 reads as 1: no separators.
//
// - ProgressBarSegmented: SetValue(value, liminal) hands the value to the
//   remembered-value bar on its object (remembered_value.h), which animates
//   from the value last seen there, when `liminal` and there is one;
//   otherwise it sets the slider at once.
// - ProgressBarSegmentedOld: SetValue sets the slider; SetValueAnimated is
//   a routine that moves the slider there linearly over the seconds given,
//   from the value it has when the routine first runs:
//       co_await bar->SetValueAnimated(steps, 0.5F);
//
// Values are limited to the slider's range (NaN reads as its minimum).
//
// Main thread only.

#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"

namespace game::toolkit::progress {

class SegmentedBar : public engine::Component {
public:
    // Scene data. The template stays as it is (usually inactive); the root
    // defaults to the template's parent.
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::SceneObject> separatorTemplate;
    engine::Handle<engine::SceneObject> separatorRoot;

    ~SegmentedBar() override = default;

    // The slider runs from 0 to the maximum (at least 1).
    void SetMaxValue(int maxValue);
    int MaxValue() const noexcept { return maxValue_; }
    // The separators shown now, in order from the left.
    std::vector<engine::SceneObject*> Separators() const;

protected:
    SegmentedBar() = default;
    SegmentedBar(const SegmentedBar&) = default;

    // Limited to the slider's range; 0 without a slider.
    float Limited(float value) const;

private:
    int maxValue_ = 1;
    std::vector<engine::Handle<engine::SceneObject>> separators_;
};

class ProgressBarSegmented final : public engine::CopyableComponent<ProgressBarSegmented, SegmentedBar> {
public:
    ProgressBarSegmented() = default;
    ProgressBarSegmented(const ProgressBarSegmented&) = default;

    void SetValue(float value, bool liminal);
};

class ProgressBarSegmentedOld final
    : public engine::CopyableComponent<ProgressBarSegmentedOld, SegmentedBar> {
public:
    ProgressBarSegmentedOld() = default;
    ProgressBarSegmentedOld(const ProgressBarSegmentedOld&) = default;

    void SetValue(float value);
    engine::Routine SetValueAnimated(float value, float seconds);
};

}  // namespace game::toolkit::progress
