#pragma once
// VKDTargetScroll: scrolls a ScrollView so that a target under its content
// stands at the viewport's TOP, CENTER or BOTTOM (along a horizontal-only
// scroll view: its left, centre or right), animated as an AnimationBase run.
//
// The position is held within the scroll range, so a target near an end
// stops the content at that end. A target not under the content does
// nothing but log a WARNING. Every GoToTarget ends with
// OnSegmentAnimationFinished and then OnFullAnimationFinished (the run's
// finished event), at once when instant, already there or not possible, so
// a tutorial step waiting for it never hangs. A new call replaces a running
// one. GoToTargetEndOfFrame does the same at the end of the frame, after its
// layout pass, so a target laid out in the same frame is reached where it
// ends up.
//
// Main thread only.

#include <cstdint>

#include "game/toolkit/animation/animation_base.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::scroll {

class ScrollView;

class VKDTargetScroll final : public engine::CopyableComponent<VKDTargetScroll, animation::AnimationBase> {
public:
    enum class TargetType : std::int32_t { TOP = 0, CENTER = 1, BOTTOM = 2 };

    // Scene field: the scroll view it moves; its object's own when empty.
    engine::Handle<ScrollView> scrollView;

    VKDTargetScroll() = default;
    // A copy has the fields, not the run.
    VKDTargetScroll(const VKDTargetScroll& other) : CopyableComponent(other), scrollView(other.scrollView) {}

    engine::UiEvent<>& OnFullAnimationFinished() noexcept { return OnAnimationFinished(); }

    void GoToTarget(const engine::LayoutRect* target, TargetType targetType, bool animate = true);
    void GoToTargetEndOfFrame(const engine::LayoutRect* target, TargetType targetType, bool animate = true);

protected:
    void Apply(float t) override;

private:
    static engine::Routine AtEndOfFrame(VKDTargetScroll* self,
                                                  engine::Handle<engine::LayoutRect> target,
                                                  TargetType targetType, bool animate);
    ScrollView* View() const;
    // Both end events now.
    void FinishNow();

    engine::LayoutAxis axis_ = engine::LayoutAxis::VERTICAL;
    float from_ = 0.0F;
    float to_ = 0.0F;
    engine::RoutineHandle endOfFrame_;
};

}  // namespace game::toolkit::scroll
