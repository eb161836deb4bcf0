#pragma once
// Shared machinery of the settings that follow the environment (addresses,
// version): one instance, made on first use and kept to the end of the
// process; its own re-entrant lock; listeners that run under that lock.
//
// Every path takes the settings lock before this one, Use and Listen included:
// a callback may read the environment again, and taking the settings lock
// only then, under this lock, would invert the order of a change running on
// another thread.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/settings/settings.h"

namespace common::settings::detail {

template <class Derived>
class EnvironmentFollower {
public:
    using Callback = std::function<void(const Derived&)>;

    // Calls the callback once, under this lock, with the instance.
    static void Use(const Callback& callback) {
        const Derived& self = Instance();
        std::lock_guard settings_lock(Settings::Mutex());
        std::lock_guard lock(self.mutex_);
        callback(self);
    }

    // Calls the callback at once with the instance, then keeps it for every
    // later change of environment. Listeners are never removed.
    static void Listen(Callback callback) {
        Derived& self = Instance();
        std::lock_guard settings_lock(Settings::Mutex());
        std::lock_guard lock(self.mutex_);
        auto shared = std::make_shared<const Callback>(std::move(callback));
        (*shared)(self);
        self.listeners_.push_back(std::move(shared));
    }

    EnvironmentFollower(const EnvironmentFollower&) = delete;
    EnvironmentFollower& operator=(const EnvironmentFollower&) = delete;

protected:
    EnvironmentFollower() = default;
    ~EnvironmentFollower() = default;

private:
    // Made under the settings lock, so that even start-up takes the settings
    // lock before this one (registering calls our listener at once).
    static Derived& Instance() {
        static std::atomic<Derived*> instance{nullptr};
        if (Derived* p = instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard settings_lock(Settings::Mutex());
        if (Derived* p = instance.load(std::memory_order_relaxed)) return *p;
        auto* p = new Derived();  // lives to the end of the process
        Settings::Listen([p](SettingsEnvironment env) { p->OnEnvironment(env); });
        instance.store(p, std::memory_order_release);
        return *p;
    }

    void OnEnvironment(SettingsEnvironment env) {
        auto& self = static_cast<Derived&>(*this);
        std::lock_guard lock(mutex_);
        self.SetEnvironment(env);
        // Listeners added meanwhile (on this thread) were already called by Listen.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto callback = listeners_[i];
            (*callback)(self);
        }
    }

    mutable std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<const Callback>> listeners_;
};

}  // namespace common::settings::detail
