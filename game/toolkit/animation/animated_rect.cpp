/*
 * Animates a layout rect through groups of timed keys for position, size, scale and opacity.
 * Playing a group starts a routine that sends a linear time through an easing curve and poses the
 * rect at the result on every frame; setting a group poses it once, without a routine. Both stop a
 * running animation first, so two never write to the rect together. The end of the current play is
 * remembered, so that a play cut short by deactivation can still finish in its final pose.
 */
#include "game/toolkit/animation/animated_rect.h"

#include <cmath>
#include <utility>

#include "game/toolkit/animation/animation_curve_presets.h"
#include "game/toolkit/animation/frame_animations.h"
#include "game/toolkit/animation/lerp.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"

namespace game::toolkit::animation {

using engine::EasingCurve;
using engine::GroupVisibility;
using engine::LayoutRect;

namespace {

// The value of one field at `time`, from the keys that set it; none when no key does.
template <class T>
std::optional<T> Sample(const std::vector<RectKey>& keys, std::optional<T> RectPose::*field, float time) {
    // The last key so far that sets the field and lies before `time`. Keys must be in ascending
    // time, as the first one at or past `time` ends the search.
    const RectKey* before = nullptr;
    for (const RectKey& key : keys) {
        const std::optional<T>& value = key.pose.*field;
        // Keys without this field are passed over, so each field blends between its own
        // neighbours.
        if (!value) continue;
        if (key.time >= time) {
            if (before == nullptr || key.time <= before->time) return *value;
            // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4 = 0.25. Before the first key and
            // after the last, that key's value holds, which also covers curves that overshoot.
            const float t = (time - before->time) / (key.time - before->time);
            return Lerp(*(before->pose.*field), *value, t);
        }
        before = &key;
    }
    if (before == nullptr) return std::nullopt;
    return *(before->pose.*field);
}

}  // namespace

RectAnimationGroup::RectAnimationGroup() : curve(AnimationCurvePresets::UnitEaseInOut()) {}

const RectAnimationGroup* VKDAnimatedRect::Group() const noexcept {
    // The pointer goes into the vector, so it must not be kept across a change of the list.
    return groupIndex < groups.size() ? &groups[groupIndex] : nullptr;
}

void VKDAnimatedRect::Pose(const RectAnimationGroup& group, float time) {
    LayoutRect& rect = LayoutRect::On(Object());
    if (auto value = Sample(group.keys, &RectPose::anchoredPosition, time)) rect.SetAnchoredPosition(*value);
    if (auto value = Sample(group.keys, &RectPose::sizeDelta, time)) rect.SetSizeDelta(*value);
    if (auto value = Sample(group.keys, &RectPose::localScale, time)) rect.SetLocalScale(*value);
    if (auto value = Sample(group.keys, &RectPose::opacity, time)) {
        // The component is added just for groups that key the opacity.
        GroupVisibility* visibility = GetComponent<GroupVisibility>();
        if (visibility == nullptr) visibility = AddComponent<GroupVisibility>();
        if (visibility != nullptr) visibility->SetOpacity(*value);
    }
}

void VKDAnimatedRect::StopAnimations() {
    if (!routine_.IsRunning()) return;
    // The handle is emptied before the stop, so a call that comes back here meanwhile finds
    // nothing to stop.
    const engine::RoutineHandle routine = std::exchange(routine_, {});
    StopRoutine(routine);
}

void VKDAnimatedRect::PlayAnimationGroup(bool reversed, float speedFactor, std::optional<EasingCurve> overwriteCurve) {
    StopAnimations();
    const RectAnimationGroup* group = Group();
    if (group == nullptr) return;
    EasingCurve curve = overwriteCurve ? std::move(*overwriteCurve) : group->curve;
    // Stored now because an overwriting curve is gone once the play has begun.
    playEnd_ = curve.Evaluate(reversed ? 0.0F : 1.0F);
    // The negated comparison also catches NaN; past this point the division by the speed is sound.
    if (!Object().IsActiveInHierarchy() || !(speedFactor > 0.0F)) {
        Pose(*group, playEnd_);
        return;
    }
    const std::size_t index = groupIndex;
    // The group is looked up on every frame: the scene may change the list.
    auto perFrame = [this, index, curve = std::move(curve)](float time) {
        if (index < groups.size()) Pose(groups[index], curve.Evaluate(time));
    };
    // A duration of 0.6 at speed 2 runs for 0.3.
    routine_ = StartRoutine(FrameAnimations::AnimateLinear(Loop(), group->duration / speedFactor, 0.0F, 1.0F,
                                                           std::move(perFrame), reversed));
}

void VKDAnimatedRect::SetAnimationsGroupTo(float value, bool resetAdjacentGroups, bool reversed) {
    StopAnimations();
    const RectAnimationGroup* group = Group();
    if (group == nullptr) return;
    // The other groups go to their start first and the selected one is posed last, so it wins on
    // fields they share.
    if (resetAdjacentGroups) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i != groupIndex) Pose(groups[i], groups[i].curve.Evaluate(0.0F));
        }
    }
    // Reversed mirrors the input and not the curve: 0.25 is evaluated at 0.75.
    Pose(*group, group->curve.Evaluate(reversed ? 1.0F - value : value));
}

void VKDAnimatedRect::OnDisabled() {
    // Goes on just when the object itself became inactive; disabling the component alone leaves
    // the routine as it is.
    if (IsDestroyed() || Object().IsActiveInHierarchy() || !routine_.IsRunning()) return;
    StopAnimations();
    if (const RectAnimationGroup* group = Group()) Pose(*group, playEnd_);
}

}  // namespace game::toolkit::animation
