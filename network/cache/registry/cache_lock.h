#pragma once
// The lock of the cache's objects (entries, the registry, and the maps and
// owner groups built on them). Today every handle reaches one process-wide
// re-entrant mutex: the objects call each other in both directions (registry
// and entry, owner group and entry, map, group and entry), and one lock
// cannot deadlock in a cycle. Each object holds a handle of its own, so the
// granularity can change later without touching its callers.
//
// Rules for everything that runs under it (storing hooks, listeners, the
// action of TryUseCachedResponse): keep it short, never await, and never wait
// for another thread that uses the cache.

#include <mutex>

namespace network::cache::registry {

class CacheLock {
public:
    CacheLock() noexcept;
    CacheLock(const CacheLock&) = delete;
    CacheLock& operator=(const CacheLock&) = delete;

    // BasicLockable / Lockable, for std::lock_guard and std::unique_lock.
    void lock() { mutex_->lock(); }
    void unlock() { mutex_->unlock(); }
    bool try_lock() { return mutex_->try_lock(); }

private:
    std::recursive_mutex* mutex_;
};

using CacheLockGuard = std::lock_guard<CacheLock>;

}  // namespace network::cache::registry
