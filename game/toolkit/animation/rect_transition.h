#pragma once
// RectTransition: a panel that slides in from the right to its resting place
// and out to the left, one panel width (the width its anchors and size delta
// give it in its parent) each way.
//
// - AnimateInRight shows the panel one width right of its rest and slides it
//   to rest.
// - AnimateOutLeft slides it from where it is to one width left of its rest,
//   then hides it.
// A slide stops the one running, so the panel always ends where the last
// call says; one whose object leaves the active hierarchy ends at its target
// at once, as does a slide asked while the panel cannot be shown. The resting
// place is the anchored position the panel has when first asked to slide,
// unless set.
//
// Main thread only.

#include <optional>

#include "platform/engine/layout/geometry.h"
#include "platform/engine/loop/routine.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/easing_curve.h"

namespace game::toolkit::animation {

class RectTransition final : public platform::engine::CopyableComponent<RectTransition> {
public:
    static constexpr float DEFAULT_DURATION = 0.3F;
    // The unit ease-in-out.
    static platform::engine::EasingCurve DefaultCurve();

    // Scene fields.
    float duration = DEFAULT_DURATION;
    platform::engine::EasingCurve curve = DefaultCurve();

    RectTransition() = default;
    // A copy has the fields and the resting place, not the running slide.
    RectTransition(const RectTransition& other)
        : CopyableComponent(other), duration(other.duration), curve(other.curve), rest_(other.rest_) {}

    void AnimateInRight();
    void AnimateOutLeft();
    bool IsAnimating() const noexcept { return routine_.IsRunning(); }

    platform::engine::Vector2 RestingPosition();
    void SetRestingPosition(platform::engine::Vector2 position) noexcept { rest_ = position; }

protected:
    void OnDisabled() override;

private:
    float PanelWidth() const;
    void Slide(platform::engine::Vector2 from, platform::engine::Vector2 to, bool hideAtEnd);
    void Stop();

    std::optional<platform::engine::Vector2> rest_;
    platform::engine::Vector2 target_;
    bool hideAtEnd_ = false;
    platform::engine::RoutineHandle routine_;
};

}  // namespace game::toolkit::animation
