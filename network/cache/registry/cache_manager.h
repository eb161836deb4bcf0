#pragma once
// The cache registry: every cache entry registers itself when it is built,
// so that logout can drop every cached server answer at once
// (ClearAllCaches). Entries are filed under their most-derived class and stay
// registered for the rest of the process; a clearing pass resets them.
//
// A pass works on a copy of the lists taken when it starts, under the cache
// lock: an entry registered meanwhile (by a ClearCache override that builds
// entries, or by another thread) is not cleared by that pass and does not
// disturb it.
//
// Stores after logout: a request that started before a logout may get its
// answer after the logout's ClearAllCaches pass and would bring the old
// user's data back. Such a request notes ClearAllGeneration() when it starts
// and stores through StoreUnlessClearedSince, which drops the store when a
// pass has started since. Check and store run under the cache lock, which a
// pass holds from its count to its end, so no store slips in between.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace network::cache::registry {

// What the registry can do to an entry: drop its cached response so that the
// next read fetches again.
class ICache {
public:
    virtual ~ICache() = default;
    virtual void ClearCache() = 0;
};

class CacheManager {
public:
    CacheManager() = delete;

    // Appends the entry to the list of its most-derived class; no duplicate
    // check, so an entry registered twice is cleared twice.
    static void Register(std::shared_ptr<ICache> cache);
    // Removes the first occurrence of the entry (by identity) from its class's
    // list; KeyNotFoundError when that class never registered an entry.
    static void Deregister(const ICache& cache);
    // Clears the entries registered under exactly `type`, from the last
    // registered to the first, after the line "Clear <n> cache(s) of type
    // <full name>". KeyNotFoundError when that type never registered an
    // entry. An error of one entry's ClearCache ends the pass there.
    static void ClearCaches(std::type_index type);
    // ClearCaches for every registered type, in the order of each type's
    // first registration. The pass is counted first, under the cache lock
    // that it holds to its end.
    static void ClearAllCaches();

    // How many ClearAllCaches passes have started.
    static std::uint64_t ClearAllGeneration() noexcept;
    // Runs `store` under the cache lock when no ClearAllCaches pass has
    // started since `generation` (a value of ClearAllGeneration); whether it
    // ran. An error of `store` reaches the caller. `store` runs under the
    // cache lock: it must be short, must not await, and takes no listener
    // list's lock it does not already hold.
    static bool StoreUnlessClearedSince(std::uint64_t generation, const std::function<void()>& store);
};

}  // namespace network::cache::registry
