#pragma once
// RangeSlider: a minimum-maximum range chosen with two handles on one track
// (the slider's own rectangle), as the market filters' age and skill ranges.
//
// The values lie within the limits and the low value never passes the high
// one: a dragged handle stops at the other (handles on one spot move apart
// in the drag's direction, whichever is dragged). Setting the limits clamps the
// values; with whole numbers on, values are rounded down, as the engine's
// Slider does. Every change of the two values, by a drag or by SetValues,
// SetLimits or SetWholeNumbers, raises OnValueChanged(low, high) once, which
// is why screens detach their listener before they set the values.
//
// The handles (each a RangeSliderHandle, children of the track) sit at their
// values' share of the track, by their horizontal anchors; the fill, when
// set, spans from the low handle to the high one.
//
// Main thread only.

#include <string>

#include "engine/input/pointer_events.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::sliders {

class RangeSliderHandle;

class RangeSlider final : public engine::CopyableComponent<RangeSlider> {
public:
    // Scene fields.
    engine::Handle<RangeSliderHandle> lowHandle;
    engine::Handle<RangeSliderHandle> highHandle;
    engine::Handle<engine::LayoutRect> fill;

    engine::UiEvent<float, float> OnValueChanged{"RangeSlider.OnValueChanged"};

    RangeSlider() = default;
    RangeSlider(const RangeSlider& other) = default;

    float MinLimit() const noexcept { return min_; }
    float MaxLimit() const noexcept { return max_; }
    // Limits given in the wrong order are swapped.
    void SetLimits(float min, float max);
    float LowValue() const noexcept { return low_; }
    float HighValue() const noexcept { return high_; }
    // Clamped to the limits (NaN reads as the lower limit); a low value above
    // the high one swaps them.
    void SetValues(float low, float high);
    bool WholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    // The value at a world point along the track, limited and rounded.
    float ValueAt(engine::Vector2 worldPoint) const;

protected:
    void OnWake() override;

private:
    friend class RangeSliderHandle;

    // The dragged value's new place, stopped at the other value.
    void Drag(bool high, float value);
    float Limit(float value) const noexcept;
    void Change(float low, float high);
    void Place();

    float min_ = 0.0F;
    float max_ = 1.0F;
    float low_ = 0.0F;
    float high_ = 1.0F;
    bool wholeNumbers_ = false;
};

// One handle of a range slider; pressing it and dragging moves its value.
class RangeSliderHandle final : public engine::CopyableComponent<RangeSliderHandle>,
                                public engine::PointerDownHandler,
                                public engine::BeginDragHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler {
public:
    // Scene fields.
    engine::Handle<RangeSlider> slider;

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnBeginDrag(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnEndDrag(const engine::PointerEventData& pointer) override { OnDrag(pointer); }

private:
    // From the press to the handle's centre, kept through the drag so the
    // handle does not jump under the finger.
    float grabOffset_ = 0.0F;
    // Which value this drag moves (decided when it begins).
    bool dragsHigh_ = false;
};

// A range slider "<name>" under `parent` filling it: its track with the
// handles "Low" and "High" and the fill "Fill" between them.
RangeSlider& BuildRangeSlider(engine::SceneObject& parent, std::string name);

}  // namespace game::toolkit::sliders
