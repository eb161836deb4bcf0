#pragma once
// VKDAnimatedRect: keyed states of its object's rectangle played on the
// frame clock.
//
// The component holds ordered groups. A group is a list of keyed states,
// each at a time from 0 to 1 of the group and setting some of the
// rectangle's anchored position, size delta and local scale and the
// object's group opacity (a GroupVisibility is added when a key sets one);
// values between keys are linear in the key times, and hold before the first
// and after the last key that sets them. A group also has a duration and a
// curve that eases its time. `groupIndex` names the group that plays; the
// others are its adjacent groups.
//
// - PlayAnimationGroup stops a running play, then plays the group from its
//   start to its end (from its end to its start when reversed) in
//   duration / speedFactor seconds, along overwriteCurve when given. On an
//   object that is not active in the hierarchy, or at a speed factor of 0 or
//   less, it poses the end at once.
// - SetAnimationsGroupTo stops a running play and poses the group at once at
//   `value` of its time (1 - value when reversed); when asked it first poses
//   every adjacent group at its start.
// - A play whose object leaves the active hierarchy ends posed at its end,
//   so the rectangle never stays between two states.
//
// Main thread only.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/easing_curve.h"

namespace game::toolkit::animation {

// What one keyed state sets; what it leaves empty it leaves alone.
struct RectPose {
    std::optional<engine::Vector2> anchoredPosition;
    std::optional<engine::Vector2> sizeDelta;
    std::optional<engine::Vector2> localScale;
    std::optional<float> opacity;  // clamped to 0 to 1
};

struct RectKey {
    float time = 0.0F;
    RectPose pose;
};

struct RectAnimationGroup {
    static constexpr float DEFAULT_DURATION = 0.3F;

    std::vector<RectKey> keys;  // by time
    float duration = DEFAULT_DURATION;
    engine::EasingCurve curve;  // the unit ease-in-out unless set

    RectAnimationGroup();
};

class VKDAnimatedRect final : public engine::CopyableComponent<VKDAnimatedRect> {
public:
    // Scene fields.
    std::vector<RectAnimationGroup> groups;
    std::size_t groupIndex = 0;

    VKDAnimatedRect() = default;
    // A copy has the groups, not the running play.
    VKDAnimatedRect(const VKDAnimatedRect& other)
        : CopyableComponent(other), groups(other.groups), groupIndex(other.groupIndex) {}

    void PlayAnimationGroup(bool reversed = false, float speedFactor = 1.0F,
                            std::optional<engine::EasingCurve> overwriteCurve = std::nullopt);
    void SetAnimationsGroupTo(float value, bool resetAdjacentGroups = false, bool reversed = false);
    void StopAnimations();
    bool IsPlaying() const noexcept { return routine_.IsRunning(); }

protected:
    void OnDisabled() override;

private:
    const RectAnimationGroup* Group() const noexcept;
    // Poses `group` at the eased time `time`.
    void Pose(const RectAnimationGroup& group, float time);

    engine::RoutineHandle routine_;
    float playEnd_ = 1.0F;  // the eased time the running play ends at
};

}  // namespace game::toolkit::animation
