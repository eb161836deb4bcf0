#pragma once
// LayoutMinHeightAnimator: opens a list entry to the height of its target
// widget, or closes it to 0, by animating the minimum height of the
// LayoutSize on its own object. Each frame the height moves by
// |T - h| * frame time * MOVE_SPEED + 0.05, landing exactly on T; the target
// height is read afresh each frame. A request made while an animation runs
// waits in a queue of one (the latest wins) and starts when it finishes.
//
// Disabled while animating, the entry jumps to the running animation's
// target; its finished callback is not called and a queued request stays.

#include <functional>
#include <optional>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::framework::utilities::animation {

class LayoutMinHeightAnimator final : public engine::CopyableComponent<LayoutMinHeightAnimator> {
public:
    using Callback = std::function<void()>;

    static constexpr float MOVE_SPEED = 10.0F;

    // The widget whose height is the open height.
    engine::Handle<engine::LayoutRect> targetTransform;

    LayoutMinHeightAnimator() = default;
    // A copy has the target, not the running animation or its queue.
    LayoutMinHeightAnimator(const LayoutMinHeightAnimator& other)
        : CopyableComponent(other), targetTransform(other.targetTransform) {}

    bool IsAnimating() const noexcept { return animating_; }
    bool HasQueuedAnimation() const noexcept { return queuedAnimation_.has_value(); }

    // Opens when `matchSize`, closes otherwise. On an object that is not
    // active in the hierarchy the start callback runs and nothing else: the
    // finished callback is not called and the queue is cleared.
    void StartAnimate(bool matchSize, Callback startCallback = nullptr, Callback finishedCallback = nullptr);
    // Minimum height 0 at once.
    void CloseInstant();
    // Forgets the animation state, the queue and the finished callback.
    void ResetAnimator();

protected:
    void OnDisabled() override;

private:
    struct Request {
        bool matchSize;
        Callback start;
        Callback finished;
    };

    engine::LayoutSize& Element();
    float TargetHeight(bool matchSize) const;
    static engine::Routine Animate(LayoutMinHeightAnimator* self);

    engine::Handle<engine::LayoutSize> element_;
    bool animating_ = false;
    bool shouldMatchSize_ = false;
    std::optional<Request> queuedAnimation_;
    Callback currentFinishedCallback_;
    engine::RoutineHandle routine_;
};

}  // namespace game::framework::utilities::animation
