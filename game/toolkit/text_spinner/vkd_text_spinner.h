#pragma once
// VKDTextSpinner: a text that changes by spinning, the old text sliding up
// and out of its label while the new one slides in from below, clipped to
// the label's rectangle.
//
// OriginalText is the spinner's own label and ends every spin showing the
// new text. SetAndAnimateText spins to a text over SPIN_SECONDS and raises
// OnSpinFinished when it lands; asked during a spin it first finishes the
// running one (with its event). SetUpcomingText during a spin replaces the
// text that spin ends on, so the spinner ends on the latest value; while
// idle it sets the text at once. On an object that is not active in the
// hierarchy both set the text at once and raise OnSpinFinished, and a spin
// whose object is hidden lands at once: nobody waits for a spin that cannot
// be seen.
//
// Main thread only.

#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::text_spinner {

class VKDTextSpinner final : public engine::CopyableComponent<VKDTextSpinner> {
public:
    static constexpr float SPIN_SECONDS = 0.4F;

    engine::UiEvent<> OnSpinFinished{"VKDTextSpinner.OnSpinFinished"};

    VKDTextSpinner() = default;
    // A copy is not spinning.
    VKDTextSpinner(const VKDTextSpinner& other) : CopyableComponent(other), OnSpinFinished(other.OnSpinFinished) {}

    // The label on the spinner's object (added when it wakes, if missing).
    engine::TextLabel* OriginalText() const noexcept { return original_.Get(); }

    void SetUpcomingText(std::string text);
    void SetAndAnimateText(std::string text);
    bool IsSpinning() const noexcept { return spinning_; }

protected:
    void OnWake() override;
    void OnDisabled() override;

private:
    static engine::Routine Spin(VKDTextSpinner* self);
    // Puts the end text into the label, drops the sliding copies and raises
    // the event.
    void Land();
    engine::TextLabel* Slide(const char* name, const std::string& text);

    engine::Handle<engine::TextLabel> original_;
    engine::Handle<engine::TextLabel> outgoing_;
    engine::Handle<engine::TextLabel> incoming_;
    std::string endText_;
    bool spinning_ = false;
    engine::RoutineHandle routine_;
};

}  // namespace game::toolkit::text_spinner
