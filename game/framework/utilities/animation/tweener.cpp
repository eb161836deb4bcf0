/*
 * Moves a float toward a target in a coroutine that works on a shared State. Run picks a host
 * component, starts Tween on it and keeps the handle; Stop goes back to that same host to end it.
 * Tween holds its own shared_ptr, so State lives as long as the routine does. Set and each step
 * store the plain value and give the listeners the curved one.
 */
#include "game/framework/utilities/animation/tweener.h"

#include <cmath>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "engine/loop/frame_loop.h"

namespace game::framework::utilities::animation {

using game::framework::core::app_events::EventManager;
using engine::Handle;
using engine::Routine;

Tweener::Tweener() = default;

Tweener::Tweener(Component& owner, float duration, Listener action) : owner(owner), duration(duration) {
    state_->tweenAction.Add(std::move(action));
}

Tweener::Tweener(Component& owner, float duration, EasingCurve curve, Listener action)
    : owner(owner), curve(std::move(curve)), duration(duration) {
    state_->tweenAction.Add(std::move(action));
}

Tweener::Tweener(const Tweener& other) : owner(other.owner), curve(other.curve), duration(other.duration) {
    state_->currentValue = other.state_->currentValue;
    state_->initiated = other.state_->initiated;
}

Tweener::~Tweener() { Stop(); }

void Tweener::Stop() {
    if (!state_->routine.IsRunning()) return;
    if (Component* host = state_->host.Get()) host->StopRoutine(state_->routine);
    state_->routine = {};
}

void Tweener::Initiate(float target) {
    if (!state_->initiated) Set(target);
}

void Tweener::Set(float target) {
    state_->initiated = true;
    Stop();
    state_->currentValue = target;
    state_->tweenAction.Raise(curve.Evaluate(target));
}

void Tweener::Run(float target, Callback callback) {
    state_->initiated = true;
    Stop();
    Component* ownerComponent = owner.Get();
    if (ownerComponent == nullptr || !ownerComponent->Object().IsActiveInHierarchy()) {
        Set(target);
        if (callback) callback();
        return;
    }
    Component* host = ownerComponent;
    if (const Handle<EventManager> events = EventManager::Instance()) {
        if (events->IsActiveInScene()) host = events.Get();
    }
    // A duration of 0.25 gives 4 per second, so a run from 0 to 0.5 takes 0.125 seconds.
    const float speed = duration > 0.0F ? 1.0F / duration : 1.0F;
    state_->host = Handle<Component>(host);
    // One that ends in this call may already have started the next.
    const engine::RoutineHandle started =
        host->StartRoutine(Tween(state_, owner, curve, speed, target, std::move(callback)));
    if (started.IsRunning()) state_->routine = started;
}

// Curve and speed are taken by value, so a change to the tweener's fields takes effect at the next
// Run, not in this one.
Routine Tweener::Tween(std::shared_ptr<State> state, Handle<Component> owner, EasingCurve curve, float speed,
                       float target, Callback callback) {
    while (state->currentValue != target) {
        co_await engine::NextFrame{};
        Component* alive = owner.Get();
        if (alive == nullptr) co_return;
        const float step = speed * static_cast<float>(alive->Loop().FrameTime().TotalSeconds());
        const float remaining = target - state->currentValue;
        // The last step lands exactly on the target, which the loop's exact comparison needs to
        // end. With a step of 0.25, 0.9 on the way to 1 becomes 1, not 1.15.
        state->currentValue = std::abs(remaining) <= step ? target : state->currentValue + std::copysign(step, remaining);
        state->tweenAction.Raise(curve.Evaluate(state->currentValue));
    }
    // Cleared before the callback, so a Run made there stores its own handle and this line cannot
    // wipe it.
    state->routine = {};
    if (callback) callback();
}

}  // namespace game::framework::utilities::animation
