#pragma once
// Subscribable events: process-wide notifications that any thread may raise.
//
// SubscribableEvent<Ts...> is one variadic template limited to three arities:
// SubscribableEvent<> (no argument), SubscribableEvent<T> and
// SubscribableEvent<T1, T2>. Events are always held as std::shared_ptr and made
// with Create, because the automatic trigger holds them weakly.
//
// A queueing event records one delivery per current subscriber when raised;
// TriggerQueuedEvents (main thread) runs the recorded deliveries in recording
// order. A non-queueing event calls its subscribers on the raising thread.
//
// A subscriber is a member function on an object given as std::shared_ptr (the
// event holds the object weakly) or a plain function. The same function on the
// same object is one subscriber: subscribing it again changes nothing and one
// Desubscribe removes it. Subscribers are kept in insertion order, the order of
// each raise's deliveries. A delivery whose object is gone is skipped and the
// subscriber removed. A subscriber that throws is logged; the rest of the batch
// still runs.
//
// Each event has its own lock, held only for list and token work, never while a
// subscriber runs.

#include <concepts>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/time/date_time.h"

namespace client_data::events {

template <class... Ts>
class SubscribableEvent;
class SubscribableEventManager;

namespace detail {

// One subscriber with its identity; arguments arrive packed in a tuple whose
// type only the owning event's form knows.
class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual bool SameAs(const Subscriber& other) const = 0;
    // Calls the subscriber; false (and no call) when its object is gone.
    virtual bool Invoke(const void* packedArguments) const = 0;
};

template <class Tuple, class T, class Method>
class MemberSubscriber final : public Subscriber {
public:
    MemberSubscriber(const std::shared_ptr<T>& object, Method method)
        : object_(object), raw_(object.get()), method_(method) {}

    bool SameAs(const Subscriber& other) const override {
        auto* o = dynamic_cast<const MemberSubscriber*>(&other);
        return o != nullptr && o->raw_ == raw_ && !o->object_.owner_before(object_) &&
               !object_.owner_before(o->object_) && o->method_ == method_;
    }
    bool Invoke(const void* packedArguments) const override {
        std::shared_ptr<T> object = object_.lock();
        if (!object) return false;
        std::apply([&](const auto&... args) { (object.get()->*method_)(args...); },
                   *static_cast<const Tuple*>(packedArguments));
        return true;
    }

private:
    std::weak_ptr<T> object_;
    T* raw_;
    Method method_;
};

template <class Tuple, class Function>
class FunctionSubscriber final : public Subscriber {
public:
    explicit FunctionSubscriber(Function function) : function_(function) {}

    bool SameAs(const Subscriber& other) const override {
        auto* o = dynamic_cast<const FunctionSubscriber*>(&other);
        return o != nullptr && o->function_ == function_;
    }
    bool Invoke(const void* packedArguments) const override {
        std::apply([&](const auto&... args) { function_(args...); }, *static_cast<const Tuple*>(packedArguments));
        return true;
    }

private:
    Function function_;
};

}  // namespace detail

// What every event form shares: the subscriber set, the recorded deliveries,
// the pending later raise and the lock over them.
class SubscribableEventBase : public std::enable_shared_from_this<SubscribableEventBase> {
public:
    virtual ~SubscribableEventBase();
    SubscribableEventBase(const SubscribableEventBase&) = delete;
    SubscribableEventBase& operator=(const SubscribableEventBase&) = delete;

    // Runs the recorded deliveries, in recording order (main thread).
    void TriggerQueuedEvents();
    // Drops the recorded deliveries.
    void RemoveUntriggeredEvents();
    // Cancels the pending later raise, if any.
    void CancelDelayedEvent();

    bool IsQueueing() const noexcept { return queueing_; }

protected:
    explicit SubscribableEventBase(bool queueing) noexcept : queueing_(queueing) {}

    void AddSubscriber(std::shared_ptr<const detail::Subscriber> subscriber);
    void RemoveSubscriber(const detail::Subscriber& subscriber);
    // Raise now / at `triggerTime` (UTC) with arguments packed by the form.
    void Raise(std::shared_ptr<const void> arguments);
    void RaiseAt(std::shared_ptr<const void> arguments, platform::time::DateTime triggerTime);
    // Subscribes this event's delivery step to the automatic trigger.
    void AttachToAutomaticTrigger();

private:
    friend class SubscribableEventManager;
    void AttachTo(SubscribableEvent<>& trigger);

    struct Delivery {
        std::shared_ptr<const detail::Subscriber> subscriber;
        std::shared_ptr<const void> arguments;
    };
    using SubscriberList = std::vector<std::shared_ptr<const detail::Subscriber>>;

    // With the lock held: records the deliveries, or (not queueing) copies the
    // subscribers to call once the lock is released.
    void RecordLocked(const std::shared_ptr<const void>& arguments, SubscriberList& toCall);
    // The firing step of a later raise.
    void Fire(const std::shared_ptr<platform::async::CancellationTokenSource>& source,
              const std::shared_ptr<const void>& arguments);
    void CallSubscribers(const SubscriberList& subscribers, const void* arguments);
    // Calls one subscriber; false when its object is gone. Errors are logged.
    static bool Deliver(const detail::Subscriber& subscriber, const void* arguments, std::string_view caller);
    void RemoveGone(const std::vector<const detail::Subscriber*>& gone);

    const bool queueing_;
    std::mutex mutex_;
    std::shared_ptr<platform::async::CancellationTokenSource> tokenSource_;
    SubscriberList subscribers_;
    std::vector<Delivery> queuedEvents_;
};

template <class... Ts>
class SubscribableEvent final : public SubscribableEventBase {
    static_assert(sizeof...(Ts) <= 2, "an event carries no, one or two arguments");
    static_assert((std::is_same_v<Ts, std::decay_t<Ts>> && ...), "event arguments are plain value types");

    struct Key {};

public:
    using Arguments = std::tuple<Ts...>;

    // With automaticTrigger, the event's delivery step is subscribed to
    // SubscribableEventManager::AutomaticEventTrigger().
    static std::shared_ptr<SubscribableEvent> Create(bool automaticTrigger, bool queueing) {
        auto event = std::make_shared<SubscribableEvent>(Key{}, queueing);
        if (automaticTrigger) event->AttachToAutomaticTrigger();
        return event;
    }
    SubscribableEvent(Key, bool queueing) noexcept : SubscribableEventBase(queueing) {}

    // A member function of the object (held weakly).
    template <class T, class C, class M>
        requires std::derived_from<T, C> && std::is_function_v<M> && std::invocable<M C::*, T*, const Ts&...>
    void Subscribe(const std::shared_ptr<T>& object, M C::*method) {
        if (object) AddSubscriber(MakeMember(object, method));
    }
    template <class T, class C, class M>
        requires std::derived_from<T, C> && std::is_function_v<M>
    void Desubscribe(const std::shared_ptr<T>& object, M C::*method) {
        if (object) RemoveSubscriber(*MakeMember(object, method));
    }

    // A plain function.
    template <class R, class... As>
        requires std::invocable<R (*)(As...), const Ts&...>
    void Subscribe(R (*function)(As...)) {
        if (function != nullptr) AddSubscriber(std::make_shared<detail::FunctionSubscriber<Arguments, R (*)(As...)>>(function));
    }
    template <class R, class... As>
    void Desubscribe(R (*function)(As...)) {
        if (function != nullptr) RemoveSubscriber(detail::FunctionSubscriber<Arguments, R (*)(As...)>(function));
    }

    // Raises now.
    void TriggerEvent(Ts... args) { Raise(std::make_shared<const Arguments>(std::move(args)...)); }
    // Raises at a later UTC time; a time already passed fires at once on the worker.
    void TriggerEvent(Ts... args, platform::time::DateTime triggerTime) {
        RaiseAt(std::make_shared<const Arguments>(std::move(args)...), triggerTime);
    }

private:
    template <class T, class C, class M>
    static std::shared_ptr<const detail::Subscriber> MakeMember(const std::shared_ptr<T>& object, M C::*method) {
        return std::make_shared<detail::MemberSubscriber<Arguments, T, M C::*>>(object, method);
    }
};

}  // namespace client_data::events
