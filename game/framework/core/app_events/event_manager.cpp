/*
 * Queues timed actions in two lists that the per-frame update drains against the UTC clock, and
 * wraps delayed and end-of-frame actions in routines that the manager hosts instead. Initiated
 * binds the loop's queue to the dispatcher and listens for focus changes; OnDestroyed undoes both.
 * The four public timed calls all go through Add, which checks the calling thread before it
 * touches a list.
 */
#include "game/framework/core/app_events/event_manager.h"

#include "game/framework/core/app_events/main_thread_dispatcher.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/focus_source.h"
#include "engine/scene/handle.h"

namespace game::framework::core::app_events {

using engine::EndOfFrame;
using engine::FrameLoop;
using engine::Routine;
using engine::RoutineHandle;
using engine::TimedActions;
using engine::WaitSeconds;
using platform::time::DateTime;
using platform::time::TimeSpan;

namespace {

// Takes the action by value, so that the coroutine frame owns it across the wait; a reference
// could dangle by then.
Routine RunAfter(WaitSeconds wait, std::function<void()> action) {
    co_await wait;
    // Calling an empty std::function would throw std::bad_function_call.
    if (action) action();
}

Routine RunAtEndOfFrame(std::function<void()> action) {
    co_await EndOfFrame{};
    if (action) action();
}

}  // namespace

void EventManager::Initiated() {
    dispatchQueue_ = Loop().SharedQueue();
    MainThreadDispatcher::Bind(dispatchQueue_);

    auto* source = dynamic_cast<engine::FocusSource*>(&Loop().Backend());
    if (source == nullptr) return;
    focus_ = &source->FocusChanged();
    // Two listeners, so that a handler that throws on one event does not
    // keep the other from being raised.
    const engine::Handle<EventManager> self(*this);
    focusTokens_.push_back(focus_->Add([self](bool gained) {
        if (gained && self) self->OnSuccessfullFocus.Trigger();
    }));
    focusTokens_.push_back(focus_->Add([self](bool gained) {
        if (self) self->OnAppPause.Trigger(!gained);
    }));
}

void EventManager::OnDestroyed() {
    if (focus_ != nullptr) {
        // The signal belongs to the backend, not to the manager, so its listeners have to be taken
        // off here one by one.
        for (const auto token : focusTokens_) focus_->Remove(token);
        focus_ = nullptr;
        focusTokens_.clear();
    }
    // Unless another manager has bound its own since.
    if (dispatchQueue_ != nullptr && MainThreadDispatcher::Bound() == dispatchQueue_) {
        MainThreadDispatcher::Bind(nullptr);
    }
    dispatchQueue_.reset();
    SceneSingleton::OnDestroyed();
}

void EventManager::OnUpdate() {
    const DateTime now = FrameLoop::UtcNow();
    global_.RunDue(now);
    local_.RunDue(now);
}

DateTime EventManager::DueAfter(double delayInSeconds) const {
    const DateTime now = FrameLoop::UtcNow();
    const TimeSpan delay = WaitSeconds(delayInSeconds).Span();
    // Compares by subtraction, because now + delay could pass the largest tick count. With 100
    // ticks left, a delay of 100 is still added and one of 101 becomes MaxValue.
    if (delay.Ticks() > DateTime::kMaxTicks - now.Ticks()) return DateTime::MaxValue();
    return now + delay;
}

void EventManager::Add(TimedActions& list, DateTime due, Action action, const char* operation) {
    Loop().CheckThread(operation);
    // For a plain callable key_ is empty, so TryCancelInvokeLocalAction has no target and method
    // to find it by.
    list.Add(due, std::move(action.run_), std::move(action.key_));
}

void EventManager::InvokeGlobalAction(Action action, double delayInSeconds) {
    Add(global_, DueAfter(delayInSeconds), std::move(action), "InvokeGlobalAction");
}

void EventManager::InvokeGlobalAction(Action action, DateTime triggerTime) {
    Add(global_, triggerTime, std::move(action), "InvokeGlobalAction");
}

void EventManager::InvokeLocalAction(Action action, double delayInSeconds) {
    Add(local_, DueAfter(delayInSeconds), std::move(action), "InvokeLocalAction");
}

void EventManager::InvokeLocalAction(Action action, DateTime triggerTime) {
    Add(local_, triggerTime, std::move(action), "InvokeLocalAction");
}

bool EventManager::TryCancelInvokeLocalAction(const ActionKey& key) { return local_.TryCancel(key); }

void EventManager::CleanUpLocalActions() noexcept { local_.Clear(); }

RoutineHandle EventManager::InvokeDelayed(Action action, double seconds) {
    // Passes on only run_ and leaves the key behind: this action is in neither list, and the
    // caller refers to it by the returned handle.
    return StartRoutine(RunAfter(WaitSeconds(seconds), std::move(action.run_)));
}

RoutineHandle EventManager::InvokeEndOfFrame(Action action) {
    return StartRoutine(RunAtEndOfFrame(std::move(action.run_)));
}

}  // namespace game::framework::core::app_events
