#pragma once
// LiminalProgressBar: a remembered value on a slider. An increase fills at
// animationSpeed value units per second of frame time; a decrease shows the
// end value at once. A new fill does not stop an earlier one. It is the
// toolkit's remembered-value bar, so the toolkit's bars on its object hand it
// their values.

#include "game/shell/liminal/liminal_object.h"
#include "game/toolkit/progress/remembered_value.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/widgets/slider.h"

namespace game::shell::liminal {

class LiminalProgressBar : public engine::CopyableComponent<LiminalProgressBar, LiminalObject>,
                           public game::toolkit::progress::RememberedValue {
public:
    // Scene data.
    float animationSpeed = 1.0F;
    engine::Handle<engine::Slider> bar;

    LiminalProgressBar() = default;
    LiminalProgressBar(const LiminalProgressBar& other)
        : CopyableComponent(other), animationSpeed(other.animationSpeed), bar(other.bar) {}

    void SetUpcomingValue(float value) override { LiminalObject::SetUpcomingValue(value); }
    void Run(bool useAnimation, double delay) override { LiminalObject::Run(useAnimation, delay); }
    void RunAnimation(float startValue, float endValue) override;
    void SetVisualsToOldValue(float oldValue) override;

private:
    engine::Routine Fill(float startValue, float endValue);
};

}  // namespace game::shell::liminal
