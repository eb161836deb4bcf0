#pragma once
// BaseEventHandler<Args...>: one app-wide event of the game layer (the event
// manager's log-in, log-out, loading completed and the others), with zero to
// three arguments. Separate from the data layer's SubscribableEvent.
//
//   events.OnFacilityUpdated.Subscribe(Handler<>::Of(*this, &ClubView::Refresh));
//   events.OnFacilityUpdated.Unsubscribe(Handler<>::Of(*this, &ClubView::Refresh));
//   SubscriptionToken token = events.OnAppPause.Subscribe([](bool paused) { ... });
//   events.OnAppPause.Unsubscribe(token);
//
// Handlers and their equality: Handler<Args...>::Of(target, &T::Method) is
// equal to every handler of the same method on the same target; a plain
// function is equal to the handlers of the same function; a lambda or other
// callable is equal to no handler and is unsubscribed with the token that
// Subscribe gave. A target is an engine object (a component), held weakly:
// once it is destroyed its handler is skipped, and dropped from the list at
// its next trigger.
//
// The list is immutable; every change builds a new one and swaps it in by
// compare and swap, retrying when another change came first, so subscribing
// and unsubscribing are safe from any thread and lose no change. The swap is
// guarded by a small lock held only to read or replace the list pointer,
// never while a handler, or a list being built or let go, runs code of its
// own (GCC 12's std::atomic<std::shared_ptr> releases its internal lock after
// a read without ordering it, a race ThreadSanitizer reports). Triggers, and
// so every handler, run on the main thread. A trigger reads the list once:
// changes made while it runs take effect from the next trigger, and a handler
// that throws ends the trigger, the error reaching its caller.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/engine_object.h"

namespace game::framework::core::events {

// Names one subscription; tokens of different subscriptions differ.
class SubscriptionToken {
public:
    SubscriptionToken() noexcept = default;
    bool operator==(const SubscriptionToken&) const noexcept = default;

private:
    template <class... Args>
    friend class BaseEventHandler;
    explicit SubscriptionToken(std::uint64_t id) noexcept : id_(id) {}
    static SubscriptionToken Next() noexcept;

    std::uint64_t id_ = 0;
};

template <class... Args>
class Handler {
public:
    using Function = void (*)(Args...);

    // A plain function, identified by its address.
    Handler(Function function)  // NOLINT: a function converts to its handler
        : call_(function), function_(function) {}
    // A callable without identity (a lambda): equal to no handler.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Handler> && !std::is_same_v<std::decay_t<F>, Function> &&
                 std::is_invocable_r_v<void, F&, Args...>)
    Handler(F callable)  // NOLINT: a lambda converts to its handler
        : call_(std::move(callable)) {}

    // `method` on `target`, an engine object held weakly.
    template <class T, class C>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<engine::EngineObject, T>
    static Handler Of(T& target, void (C::*method)(Args...)) {
        return Handler(target, method);
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<engine::EngineObject, T>
    static Handler Of(T& target, void (C::*method)(Args...) const) {
        return Handler(target, method);
    }

    // Same method on the same target, or the same function.
    bool operator==(const Handler& other) const {
        if (method_ != nullptr) {
            return other.method_ != nullptr && !target_.owner_before(other.target_) &&
                   !other.target_.owner_before(target_) && method_->Equals(*other.method_);
        }
        return function_ != nullptr && function_ == other.function_;
    }

    // Whether the handler's target has been destroyed (never for a function
    // or callable).
    bool IsTargetGone() const noexcept {
        return method_ != nullptr && !engine::LockAlive(target_);
    }
    // Calls the handler; nothing once its target is gone.
    void operator()(Args... args) const {
        if (call_) call_(args...);
    }

private:
    struct MethodIdentity {
        virtual ~MethodIdentity() = default;
        virtual bool Equals(const MethodIdentity& other) const = 0;
    };
    template <class M>
    struct Method final : MethodIdentity {
        explicit Method(M m) : method(m) {}
        bool Equals(const MethodIdentity& other) const override {
            const auto* same = dynamic_cast<const Method*>(&other);
            return same != nullptr && same->method == method;
        }
        M method;
    };

    template <class T, class M>
    Handler(T& target, M method)
        : call_([weak = engine::WeakFrom(target), method](Args... args) {
              // Kept alive while the call runs.
              if (std::shared_ptr<T> alive = engine::LockAlive(weak)) {
                  (alive.get()->*method)(args...);
              }
          }),
          target_(engine::WeakFrom(static_cast<engine::EngineObject&>(target))),
          method_(std::make_shared<const Method<M>>(method)) {}

    std::function<void(Args...)> call_;
    Function function_ = nullptr;
    std::weak_ptr<const engine::EngineObject> target_;
    std::shared_ptr<const MethodIdentity> method_;
};

template <class... Args>
class BaseEventHandler {
public:
    using Handler = events::Handler<Args...>;

    // OnEvent as an event with add and remove, which are Subscribe and
    // Unsubscribe.
    class EventAccess {
    public:
        SubscriptionToken Add(Handler handler) { return owner_.Subscribe(std::move(handler)); }
        void Remove(const Handler& handler) { owner_.Unsubscribe(handler); }

    private:
        friend class BaseEventHandler;
        explicit EventAccess(BaseEventHandler& owner) noexcept : owner_(owner) {}
        BaseEventHandler& owner_;
    };

    BaseEventHandler() = default;
    BaseEventHandler(const BaseEventHandler&) = delete;
    BaseEventHandler& operator=(const BaseEventHandler&) = delete;

    EventAccess OnEvent() noexcept { return EventAccess(*this); }

    // Appends the handler; a handler subscribed twice runs twice.
    SubscriptionToken Subscribe(Handler handler) {
        const SubscriptionToken token = SubscriptionToken::Next();
        Change([&](const List& list) {
            auto next = std::make_shared<List>(list);
            next->push_back({token, handler});
            return next;
        });
        return token;
    }
    // Removes the last subscription of an equal handler; nothing when there
    // is none.
    void Unsubscribe(const Handler& handler) {
        Change([&](const List& list) -> std::shared_ptr<List> {
            const auto last = std::find_if(list.rbegin(), list.rend(), [&](const Entry& entry) {
                return entry.handler == handler;
            });
            if (last == list.rend()) return nullptr;
            auto next = std::make_shared<List>(list);
            next->erase(next->begin() + (std::distance(last, list.rend()) - 1));
            return next;
        });
    }
    // Removes the subscription of `token`; nothing when it is gone already.
    void Unsubscribe(SubscriptionToken token) {
        Change([&](const List& list) {
            return Without(list, [&](const Entry& entry) { return entry.token == token; });
        });
    }
    void Clear() { Store(Empty()); }
    // The number of subscriptions.
    std::size_t Count() const { return Load()->size(); }

    // Calls every subscribed handler, in subscription order, with `args`.
    void Trigger(Args... args) {
        const std::shared_ptr<const List> list = Load();
        bool gone = false;
        try {
            for (const Entry& entry : *list) {
                if (entry.handler.IsTargetGone()) {
                    gone = true;
                    continue;
                }
                entry.handler(args...);
            }
        } catch (...) {
            if (gone) DropGone();
            throw;
        }
        if (gone) DropGone();
    }

private:
    struct Entry {
        SubscriptionToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    static std::shared_ptr<const List> Empty() { return std::make_shared<const List>(); }

    void DropGone() {
        Change([](const List& list) {
            return Without(list, [](const Entry& entry) { return entry.handler.IsTargetGone(); });
        });
    }

    // The list without the entries that `drop` selects; null when it drops none.
    template <class Drop>
    static std::shared_ptr<List> Without(const List& list, Drop drop) {
        if (std::none_of(list.begin(), list.end(), drop)) return nullptr;
        auto next = std::make_shared<List>();
        std::copy_if(list.begin(), list.end(), std::back_inserter(*next),
                     [&](const Entry& entry) { return !drop(entry); });
        return next;
    }

    // Swaps in `make(current)` unless it gives null, retrying while another
    // change came in between.
    template <class Make>
    void Change(Make make) {
        std::shared_ptr<const List> current = Load();
        for (;;) {
            std::shared_ptr<const List> next = make(*current);
            if (next == nullptr || CompareExchange(current, std::move(next))) return;
        }
    }

    std::shared_ptr<const List> Load() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }
    // Replaces the list by `next` when it is still `expected`; otherwise
    // gives the current list in `expected`. A list let go here is destroyed
    // only after the lock is released (`outdated` and the parameter outlive
    // `lock`), since its handlers' destructors are code of their own.
    bool CompareExchange(std::shared_ptr<const List>& expected, std::shared_ptr<const List> next) {
        std::shared_ptr<const List> outdated;
        std::lock_guard lock(mutex_);
        if (handlers_ != expected) {
            outdated = std::exchange(expected, handlers_);
            return false;
        }
        handlers_.swap(next);
        return true;
    }
    void Store(std::shared_ptr<const List> next) {
        std::lock_guard lock(mutex_);
        handlers_.swap(next);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_ = Empty();
};

inline SubscriptionToken SubscriptionToken::Next() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return SubscriptionToken(last.fetch_add(1, std::memory_order_relaxed) + 1);
}

}  // namespace game::framework::core::events
