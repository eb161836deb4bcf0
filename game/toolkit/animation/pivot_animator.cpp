#include "game/toolkit/animation/pivot_animator.h"

#include <cmath>
#include <memory>
#include <utility>

#include "game/toolkit/animation/drag_state.h"
#include "engine/input/pointer_input.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"

namespace game::toolkit::animation {

using engine::LayoutRect;
using engine::Routine;
using engine::Vector2;

namespace {

float Distance(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

bool IsDraggingUnderDragRoot() {
    const std::shared_ptr<DragState> state = DragStateBinding::Get();
    return state != nullptr && state->IsDragging();
}

bool PivotAnimator::IsAnimating() const noexcept {
    // No handle while a request starts; a stopped one when the engine ended the
    // move without telling (its object hidden while the component was disabled).
    return animating_ && (routine_ == engine::RoutineHandle() || routine_.IsRunning());
}

void PivotAnimator::StartAnimate(Vector2 target, Callback startCallback, Callback finishedCallback) {
    if (IsDestroyed()) return;
    if (IsAnimating()) {
        queued_ = Request{target, std::move(startCallback), std::move(finishedCallback)};
        return;
    }
    // Callbacks may destroy this component.
    const std::shared_ptr<PivotAnimator> keep = engine::SharedFrom(*this);
    animating_ = true;
    routine_ = {};
    target_ = target;
    finished_ = nullptr;
    if (startCallback) startCallback();
    if (IsDestroyed()) return;
    finished_ = std::move(finishedCallback);
    if (!Object().IsActiveInHierarchy()) {
        Finish();
        return;
    }
    const engine::RoutineHandle started = StartRoutine(Move(this, DisableInputWhileMoving));
    // One that ends in this call may already have started the next.
    if (started.IsRunning()) routine_ = started;
}

Routine PivotAnimator::Move(PivotAnimator* self, bool blockInput) {
    // Held in the routine's frame: it goes with the routine however it ends.
    engine::InputBlock block;
    if (blockInput) block = engine::PointerInput::Of(self->GetEngine()).BlockInput();
    const Vector2 target = self->target_;
    while (true) {
        LayoutRect& rect = LayoutRect::On(self->Object());
        const Vector2 pivot = rect.Pivot();
        const float distance = Distance(pivot, target);
        if (distance <= FINISH_DISTANCE) break;
        co_await engine::NextFrame{};
        LayoutRect& moved = LayoutRect::On(self->Object());
        const Vector2 from = moved.Pivot();
        const float left = Distance(from, target);
        const float step = (left + 0.05F) * float(self->Loop().FrameTime().TotalSeconds()) * MOVE_SPEED;
        moved.SetPivot(step >= left ? target : from + (target - from) * (step / left));
    }
    block.Release();
    self->routine_ = {};
    self->Finish();
}

void PivotAnimator::Finish() {
    const std::shared_ptr<PivotAnimator> keep = engine::SharedFrom(*this);
    animating_ = false;
    LayoutRect::On(Object()).SetPivot(target_);
    const Callback finished = std::exchange(finished_, nullptr);
    if (finished) finished();
    if (IsDestroyed() || !queued_) return;
    // Out of the queue first: a request that ends in its own call would find
    // itself queued again and start over without end.
    Request queued = std::move(*queued_);
    queued_.reset();
    StartAnimate(queued.target, std::move(queued.start), std::move(queued.finished));
}

void PivotAnimator::Halt() {
    animating_ = false;
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = {};
}

void PivotAnimator::SetPivotInstant(Vector2 target) {
    Halt();
    queued_.reset();
    finished_ = nullptr;
    LayoutRect::On(Object()).SetPivot(target);
}

void PivotAnimator::OnDisabled() {
    if (IsDestroyed()) {
        Halt();
        queued_.reset();
        finished_ = nullptr;
        return;
    }
    // Only the component disabled: the move goes on.
    if (Object().IsActiveInHierarchy() || !IsAnimating() || routine_ == engine::RoutineHandle()) return;
    Halt();
    Finish();
}

void PivotAnimator::OnDestroyed() {
    Halt();
    queued_.reset();
    finished_ = nullptr;
}

void PivotAnimatedFooter::OnWake() { LayoutRect::On(Object()).SetPivot(startOpen ? OPEN_PIVOT : CLOSED_PIVOT); }

void PivotAnimatedFooter::Open() {
    StartAnimate(
        OPEN_PIVOT, [this] { Object().SetActive(true); },
        [this] {
            // A copy: the callback may clear or replace itself.
            if (const Callback callback = OnOpenFinished) callback();
        });
}

void PivotAnimatedFooter::Close() {
    StartAnimate(CLOSED_PIVOT, nullptr, [this] {
        Object().SetActive(false);
        if (const Callback callback = OnCloseFinished) callback();
    });
}

void PivotAnimatedFooter::OpenInstant() {
    SetPivotInstant(OPEN_PIVOT);
    Object().SetActive(true);
}

void PivotAnimatedFooter::CloseInstant() {
    SetPivotInstant(CLOSED_PIVOT);
    Object().SetActive(false);
}

void PivotAnimatedFooter::DragOpen() {
    if (IsDraggingUnderDragRoot()) Open();
}

void PivotAnimatedFooter::DragClose() {
    if (IsDraggingUnderDragRoot()) Close();
}

}  // namespace game::toolkit::animation
