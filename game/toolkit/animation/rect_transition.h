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

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"

namespace game::toolkit::animation {

class RectTransition final : public engine::CopyableComponent<RectTransition> {
public:
    static constexpr float DEFAULT_DURATION = 0.3F;
    // The unit ease-in-out.
    static engine::EasingCurve DefaultCurve();

    // Scene fields.
    float duration = DEFAULT_DURATION;
    engine::EasingCurve curve = DefaultCurve();

    RectTransition() = default;
    // A copy has the fields and the resting place, not the running slide.
    RectTransition(const RectTransition& other)
        : CopyableComponent(other), duration(other.duration), curve(other.curve), rest_(other.rest_) {}

    void AnimateInRight();
    void AnimateOutLeft();
    bool IsAnimating() const noexcept { return routine_.IsRunning(); }

    engine::Vector2 RestingPosition();
    void SetRestingPosition(engine::Vector2 position) noexcept { rest_ = position; }

protected:
    void OnDisabled() override;

private:
    float PanelWidth() const;
    void Slide(engine::Vector2 from, engine::Vector2 to, bool hideAtEnd);
    void Stop();

    std::optional<engine::Vector2> rest_;
    engine::Vector2 target_;
    bool hideAtEnd_ = false;
    engine::RoutineHandle routine_;
};

}  // namespace game::toolkit::animation
