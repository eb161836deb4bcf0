#pragma once
// ProgressBarDouble: a slider with a second fill behind or over it (a
// training's gain over the skill before it). SetPrimaryBarValue sets the
// slider; SetSecondaryBarValue fills the second image to the value divided
// by the slider's maximum, 0 to 1: its right edge follows that share of its
// parent (its horizontal anchors run from 0 to the share), as the slider's
// own fill does.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"

namespace game::toolkit::progress {

class ProgressBarDouble final : public engine::CopyableComponent<ProgressBarDouble> {
public:
    // Scene data.
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Image> secondaryFill;

    void SetPrimaryBarValue(float value);
    // 0 for a slider without a positive maximum, or without a slider.
    void SetSecondaryBarValue(float value);
    float SecondaryFillAmount() const noexcept { return secondaryAmount_; }

private:
    float secondaryAmount_ = 0.0F;
};

}  // namespace game::toolkit::progress
