#pragma once
// LiminalProgressBar: a remembered value on a slider. An increase fills at
// animationSpeed value units per second of frame time; a decrease shows the
// end value at once. A new fill does not stop an earlier one.

#include "game/framework/utilities/liminal/liminal_object.h"
#include "platform/engine/loop/routine.h"
#include "platform/engine/scene/handle.h"
#include "platform/engine/widgets/slider.h"

namespace game::framework::utilities::liminal {

class LiminalProgressBar : public platform::engine::CopyableComponent<LiminalProgressBar, LiminalObject> {
public:
    // Scene data.
    float animationSpeed = 1.0F;
    platform::engine::Handle<platform::engine::Slider> bar;

    LiminalProgressBar() = default;
    LiminalProgressBar(const LiminalProgressBar& other)
        : CopyableComponent(other), animationSpeed(other.animationSpeed), bar(other.bar) {}

    void RunAnimation(float startValue, float endValue) override;
    void SetVisualsToOldValue(float oldValue) override;

private:
    platform::engine::Routine Fill(float startValue, float endValue);
};

}  // namespace game::framework::utilities::liminal
