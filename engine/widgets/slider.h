#pragma once
// A value in a range, shown by a fill rectangle whose right edge follows the
// value from the left edge (the fill's horizontal anchors run from 0 to the
// value's share of the range). With whole numbers on, a value is rounded
// down when it is set. Every change of the stored value raises
// OnValueChanged with the new value.

#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace engine {

class Slider final : public CopyableComponent<Slider> {
public:
    float MinValue() const noexcept { return min_; }
    void SetMinValue(float value);
    float MaxValue() const noexcept { return max_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const noexcept { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const noexcept { return value_; }
    // Limited to the range (NaN reads as the minimum).
    void SetValue(float value);
    // The value's share of the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const noexcept;

    UiEvent<float>& OnValueChanged() noexcept { return onValueChanged_; }

    LayoutRect* FillRect() const noexcept { return fill_.Get(); }
    void SetFillRect(LayoutRect* fill);

protected:
    void OnWake() override;

private:
    void Update();

    float min_ = 0.0F;
    float max_ = 1.0F;
    bool wholeNumbers_ = false;
    float value_ = 0.0F;
    Handle<LayoutRect> fill_;
    UiEvent<float> onValueChanged_{"Slider.OnValueChanged"};
};

}  // namespace engine
