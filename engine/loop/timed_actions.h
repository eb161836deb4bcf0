#pragma once
// One-shot actions due at a time of the device's UTC clock, run by whoever
// owns the list once per frame (RunDue with the current time).
//
// C++ callables have no equality, so an action that must be cancellable
// carries an explicit key: ActionKey::Of(target, &T::Method) is the target's
// identity plus the member's. ActionKey::Bind builds that key together with
// the action, which holds the target weakly and does nothing once the target
// is destroyed.
//
// Main-thread values.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/engine_object.h"
#include "platform/time/date_time.h"

namespace engine {

struct KeyedAction;

class ActionKey {
public:
    // The key of `method` on `target`. Keys of the same target and member are
    // equal, also after the target is destroyed.
    template <class T, class C>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<EngineObject, T>
    static ActionKey Of(T& target, void (C::*method)()) {
        return ActionKey(WeakFrom(static_cast<EngineObject&>(target)), std::make_shared<const Method<C>>(method));
    }

    // The key, and an action that calls `method` on `target` while the target
    // is alive; the target is kept alive only while the call runs.
    template <class T, class C>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<EngineObject, T>
    static KeyedAction Bind(T& target, void (C::*method)());

    bool operator==(const ActionKey& other) const;

private:
    struct MethodIdentity {
        virtual ~MethodIdentity() = default;
        virtual bool Equals(const MethodIdentity& other) const = 0;
    };
    template <class C>
    struct Method final : MethodIdentity {
        explicit Method(void (C::*m)()) : method(m) {}
        bool Equals(const MethodIdentity& other) const override {
            const auto* same = dynamic_cast<const Method*>(&other);
            return same != nullptr && same->method == method;
        }
        void (C::*method)();
    };

    ActionKey(std::weak_ptr<const EngineObject> target, std::shared_ptr<const MethodIdentity> method)
        : target_(std::move(target)), method_(std::move(method)) {}

    std::weak_ptr<const EngineObject> target_;
    std::shared_ptr<const MethodIdentity> method_;
};

// An action with the key that cancels it.
struct KeyedAction {
    std::function<void()> action;
    ActionKey key;
};

template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<EngineObject, T>
KeyedAction ActionKey::Bind(T& target, void (C::*method)()) {
    std::weak_ptr<T> weak = WeakFrom(target);
    return KeyedAction{[weak, method] {
                           if (std::shared_ptr<T> alive = LockAlive(weak)) (alive.get()->*method)();
                       },
                       Of(target, method)};
}

class TimedActions {
public:
    // Adds a one-shot action due at `due` (device UTC), with an optional key.
    void Add(platform::time::DateTime due, std::function<void()> action, std::optional<ActionKey> key = std::nullopt);
    void Add(platform::time::DateTime due, KeyedAction action);

    // Runs the actions due at or before `now`, most recently added first.
    // Actions added meanwhile (also by a running action) wait for the next
    // call; the due ones leave the list before the first runs, so cancelling
    // or clearing from inside an action does not stop the others of the
    // batch. An action that throws is logged and the rest still run.
    // Returns how many ran.
    std::size_t RunDue(platform::time::DateTime now);

    // Removes the earliest pending action with an equal key; answers whether
    // one was found.
    bool TryCancel(const ActionKey& key);
    void Clear() noexcept { entries_.clear(); }
    std::size_t Count() const noexcept { return entries_.size(); }

private:
    struct Entry {
        platform::time::DateTime due;
        std::function<void()> action;
        std::optional<ActionKey> key;
    };
    std::vector<Entry> entries_;  // in adding order
};

}  // namespace engine
