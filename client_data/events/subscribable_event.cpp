/*
 * Raises subscribable events now or later and delivers them to subscribers. Both kinds of raise
 * end in RecordLocked, which under the mutex either queues deliveries for TriggerQueuedEvents or
 * copies the subscriber list for calling on the current thread. At most one later raise is
 * pending, identified by tokenSource_, and any newer raise displaces it. Subscriber calls and
 * cancellations run after the mutex is released, because they can re-enter the event and
 * std::mutex is not recursive.
 */
#include "client_data/events/subscribable_event.h"

#include <algorithm>
#include <exception>

#include "common/logging/logger.h"
#include "platform/async/run.h"
#include "platform/async/task.h"
#include "platform/async/timer_queue.h"
#include "platform/time/clock.h"

namespace client_data::events {

namespace {

using platform::async::CancellationToken;
using platform::async::CancellationTokenSource;

// The worker of a later raise. Parameters, not captures, so they live in the
// coroutine frame for the whole wait.
platform::async::Task<> WaitAndFire(std::weak_ptr<SubscribableEventBase> event, platform::time::DateTime triggerTime,
                                    CancellationToken token, std::function<void(SubscribableEventBase&)> fire) {
    // Read when the worker starts, so time spent getting there counts towards the wait: due at
    // 12:00:10 and started at 12:00:03, it waits 7 seconds.
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    if (triggerTime > now) co_await platform::async::Delay(triggerTime - now, token);
    // Locked only after the wait, so a pending raise does not keep the event alive, yet the event
    // cannot be destroyed during fire.
    if (auto alive = event.lock()) fire(*alive);
}

}  // namespace

SubscribableEventBase::~SubscribableEventBase() {
    // Ends the wait early; otherwise the worker would sleep until its trigger time only to find
    // the event gone.
    if (tokenSource_) tokenSource_->Cancel();
}

void SubscribableEventBase::AddSubscriber(std::shared_ptr<const detail::Subscriber> subscriber) {
    std::lock_guard lock(mutex_);
    // Search and insertion share one lock, so two threads adding the same subscriber cannot both
    // insert it.
    for (const auto& existing : subscribers_) {
        if (existing->SameAs(*subscriber)) return;
    }
    subscribers_.push_back(std::move(subscriber));
}

void SubscribableEventBase::RemoveSubscriber(const detail::Subscriber& subscriber) {
    // Declared before the guard because locals are destroyed in reverse order: the mutex is
    // unlocked first, then the subscriber is released.
    std::shared_ptr<const detail::Subscriber> removed;  // released outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                           [&](const auto& existing) { return existing->SameAs(subscriber); });
    if (it == subscribers_.end()) return;
    removed = std::move(*it);
    // Deliveries already queued hold their own reference to the subscriber, so they still run
    // after this removal.
    subscribers_.erase(it);
}

void SubscribableEventBase::Raise(std::shared_ptr<const void> arguments) {
    SubscriberList toCall;
    std::shared_ptr<CancellationTokenSource> replaced;
    {
        std::lock_guard lock(mutex_);
        // An immediate raise also displaces a pending later one. The move leaves tokenSource_
        // null, so a worker that has already woken fails the check in Fire.
        replaced = std::move(tokenSource_);
        RecordLocked(arguments, toCall);
    }
    if (replaced) replaced->Cancel();
    CallSubscribers(toCall, arguments.get());
}

void SubscribableEventBase::RaiseAt(std::shared_ptr<const void> arguments, platform::time::DateTime triggerTime) {
    auto source = std::make_shared<CancellationTokenSource>();
    CancellationToken token = source->Token();
    std::shared_ptr<CancellationTokenSource> replaced;
    {
        std::lock_guard lock(mutex_);
        // Installed before the worker starts. With a trigger time already past, Fire could
        // otherwise run first, not find its own source and drop the raise.
        replaced = std::exchange(tokenSource_, source);
    }
    if (replaced) replaced->Cancel();
    // Holding the source keeps its address from being reused, so the pointer comparison in Fire
    // cannot mistake a newer source for this one.
    auto fire = [source, arguments = std::move(arguments)](SubscribableEventBase& event) {
        event.Fire(source, arguments);
    };
    // Nobody awaits the worker: its outcome shows only as deliveries.
    static_cast<void>(platform::async::Run(
        [event = weak_from_this(), triggerTime, token, fire = std::move(fire)]() mutable {
            return WaitAndFire(std::move(event), triggerTime, token, std::move(fire));
        },
        token));
}

void SubscribableEventBase::Fire(const std::shared_ptr<CancellationTokenSource>& source,
                                 const std::shared_ptr<const void>& arguments) {
    SubscriberList toCall;
    {
        // One critical section from the check to the recording, so a newer
        // raise can never be overtaken by this older one. Every raise and every
        // cancel replaces or forgets the pending source under this lock (and
        // cancels it after), so "still our own" means "not cancelled".
        std::lock_guard lock(mutex_);
        if (tokenSource_ != source || source->IsCancellationRequested()) return;
        tokenSource_.reset();
        RecordLocked(arguments, toCall);
    }
    CallSubscribers(toCall, arguments.get());
}

void SubscribableEventBase::RecordLocked(const std::shared_ptr<const void>& arguments, SubscriberList& toCall) {
    // A raise without subscribers is lost, not kept for those who subscribe later.
    if (subscribers_.empty()) return;
    if (queueing_) {
        // Reserving first makes the recording all or nothing: with 3 queued and 2 subscribers it
        // makes room for 5, and a failed allocation throws before anything is added.
        queuedEvents_.reserve(queuedEvents_.size() + subscribers_.size());
        for (const auto& subscriber : subscribers_) queuedEvents_.push_back({subscriber, arguments});
    } else {
        toCall = subscribers_;
    }
}

void SubscribableEventBase::CancelDelayedEvent() {
    std::shared_ptr<CancellationTokenSource> cancelled;
    {
        std::lock_guard lock(mutex_);
        cancelled = std::move(tokenSource_);
    }
    // Outside the lock: cancelling ends the waiting worker inline.
    if (cancelled) cancelled->Cancel();
}

void SubscribableEventBase::TriggerQueuedEvents() {
    std::vector<Delivery> batch;
    {
        std::lock_guard lock(mutex_);
        if (queuedEvents_.empty()) return;
        // Takes the whole queue at once. Anything a subscriber raises during the loop lands in the
        // emptied queue and waits for the next call, so the loop always has an end.
        batch.swap(queuedEvents_);
    }
    // Raw pointers serve only as identities; the batch keeps the subscribers alive until
    // RemoveGone has finished.
    std::vector<const detail::Subscriber*> gone;
    for (const Delivery& delivery : batch) {
        if (!delivery.subscriber || !delivery.arguments) continue;
        if (!Deliver(*delivery.subscriber, delivery.arguments.get(), "TriggerQueuedEvents")) {
            gone.push_back(delivery.subscriber.get());
        }
    }
    RemoveGone(gone);
}

void SubscribableEventBase::RemoveUntriggeredEvents() {
    std::vector<Delivery> dropped;  // released outside the lock
    std::lock_guard lock(mutex_);
    dropped.swap(queuedEvents_);
}

// Works on a copy of the list, so a subscriber removed during the loop is still called in this
// round.
void SubscribableEventBase::CallSubscribers(const SubscriberList& subscribers, const void* arguments) {
    std::vector<const detail::Subscriber*> gone;
    for (const auto& subscriber : subscribers) {
        if (!Deliver(*subscriber, arguments, "TriggerEvent")) gone.push_back(subscriber.get());
    }
    RemoveGone(gone);
}

bool SubscribableEventBase::Deliver(const detail::Subscriber& subscriber, const void* arguments,
                                    std::string_view caller) {
    try {
        return subscriber.Invoke(arguments);
    } catch (...) {
        common::logging::Logger::LogException(std::current_exception(), {}, common::logging::LogLevel::ERROR, caller);
        // A subscriber that threw still exists, so it is reported as present and stays subscribed.
        return true;
    }
}

void SubscribableEventBase::RemoveGone(const std::vector<const detail::Subscriber*>& gone) {
    if (gone.empty()) return;
    SubscriberList removed;  // released outside the lock
    std::lock_guard lock(mutex_);
    // The stable form preserves delivery order: from A, B, C with B gone, A and C stay in order
    // and B moves to removed. Subscribers already removed by another thread simply match nothing.
    auto keep = std::stable_partition(subscribers_.begin(), subscribers_.end(), [&](const auto& subscriber) {
        return std::find(gone.begin(), gone.end(), subscriber.get()) == gone.end();
    });
    removed.assign(std::make_move_iterator(keep), std::make_move_iterator(subscribers_.end()));
    subscribers_.erase(keep, subscribers_.end());
}

}  // namespace client_data::events
