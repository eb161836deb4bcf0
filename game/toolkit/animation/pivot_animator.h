#pragma once
// PivotAnimator: moves the pivot of its object's rectangle to a target on
// the frame clock, one request at a time; PivotAnimatedFooter, the bar that
// slides in and out by its pivot, builds on it.
//
// StartAnimate(target, start, finished), when no move runs: runs the start
// callback and keeps the finished one; on an object hidden in the hierarchy
// it sets the pivot at once and finishes; otherwise every frame it moves the
// pivot towards the target by (distance + 0.05) x frame time x MOVE_SPEED,
// never past it, until within 0.00001. Finishing sets the pivot, runs the
// finished callback, then starts the queued request, if any. A request made
// while a move runs waits in a queue of one (a later one replaces it).
// Hiding the object finishes a running move at its target.
//
// With DisableInputWhileMoving pointer input is blocked while the pivot
// moves; the block goes when the move ends, is finished by hiding, or its
// component is destroyed (a destroyed component runs no more callbacks).
//
// Main thread only.

#include <functional>
#include <optional>

#include "engine/layout/geometry.h"
#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"

namespace game::toolkit::animation {

class PivotAnimator : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float MOVE_SPEED = 10.0F;
    static constexpr float FINISH_DISTANCE = 0.00001F;

    // Scene field.
    bool DisableInputWhileMoving = false;

    ~PivotAnimator() override = default;

    void StartAnimate(engine::Vector2 target, Callback startCallback = nullptr,
                      Callback finishedCallback = nullptr);
    bool IsAnimating() const noexcept;
    bool HasQueuedAnimation() const noexcept { return queued_.has_value(); }

protected:
    PivotAnimator() = default;
    // A copy has the scene field, not the move, its queue or its callbacks.
    PivotAnimator(const PivotAnimator& other)
        : Component(other), DisableInputWhileMoving(other.DisableInputWhileMoving) {}

    // Ends a running move and drops the queued request, without their
    // callbacks, and puts the pivot at `target`.
    void SetPivotInstant(engine::Vector2 target);

    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Request {
        engine::Vector2 target;
        Callback start;
        Callback finished;
    };

    static engine::Routine Move(PivotAnimator* self, bool blockInput);
    void Halt();
    void Finish();

    bool animating_ = false;
    engine::Vector2 target_;
    Callback finished_;
    std::optional<Request> queued_;
    engine::RoutineHandle routine_;
};

// The bar at the bottom that slides up into view (open at pivot (0, 0)) and
// down out of it (closed at pivot (0, 1)). It is shown when an open starts
// and hidden when a close ends; when it wakes its pivot is put open or
// closed by startOpen.
class PivotAnimatedFooter final : public engine::CopyableComponent<PivotAnimatedFooter, PivotAnimator> {
public:
    static constexpr engine::Vector2 OPEN_PIVOT{0.0F, 0.0F};
    static constexpr engine::Vector2 CLOSED_PIVOT{0.0F, 1.0F};

    // Scene fields.
    bool startOpen = false;
    // Run when an open or a close ends; empty by default.
    Callback OnOpenFinished;
    Callback OnCloseFinished;

    PivotAnimatedFooter() = default;
    // A copy has the scene flags, not the callbacks.
    PivotAnimatedFooter(const PivotAnimatedFooter& other) : CopyableComponent(other), startOpen(other.startOpen) {}

    void Open();
    // The open pivot and the bar shown at once (a running move is dropped).
    void OpenInstant();
    void Close();
    // The closed pivot and the bar hidden at once (a running move is dropped).
    void CloseInstant();
    // Open and Close only while something is being dragged under the drag
    // root (drag_state.h); otherwise nothing.
    void DragOpen();
    void DragClose();

protected:
    void OnWake() override;
};

}  // namespace game::toolkit::animation
