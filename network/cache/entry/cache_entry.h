#pragma once
// What every cache entry shares whatever its response type: how it is built
// (MakeEntry), its class names for log lines, and the text of timestamp
// warnings.
//
// Construction: a C++ constructor cannot reach the overrides of the class
// being built, yet an entry must be registered under its concrete class and
// its initial store must run the concrete class's storing hooks. So entries
// are built only by MakeEntry<TEntry>(args...): it makes the object (every
// entry constructor takes an EntryConstruction first, which nothing else can
// make), runs ConstructionSteps (registration, then the initial store; a
// derived class may reorder or add steps) and then ConstructionEnded (the
// start of the condition computation deferred by the initial store). An
// entry whose steps fail is deregistered and never handed out.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "network/cache/registry/cache_manager.h"
#include "platform/time/date_time.h"

namespace network::cache::entry {

class CacheEntry;

template <class TEntry, class... Args>
std::shared_ptr<TEntry> MakeEntry(Args&&... args);

// The passkey of entry constructors.
class EntryConstruction {
public:
    EntryConstruction(const EntryConstruction&) = delete;
    EntryConstruction& operator=(const EntryConstruction&) = delete;

private:
    EntryConstruction() = default;
    template <class TEntry, class... Args>
    friend std::shared_ptr<TEntry> MakeEntry(Args&&... args);
};

class CacheEntry : public registry::ICache {
public:
    // The concrete class's name without namespaces ("PlayerData").
    std::string ShortClassName() const;
    // The entry's text form: its full class name unless the class gives another.
    virtual std::string ToString() const;

    // Takes an entry that nothing will read again (one a reload replaced)
    // out of the process: it leaves the cache registry, then OnRetired lets
    // go of what else keeps it (listener lists it joined). Its response
    // stays as it is.
    void Retire();

protected:
    CacheEntry() = default;
    CacheEntry(const CacheEntry&) = delete;
    CacheEntry& operator=(const CacheEntry&) = delete;

    // The steps of construction after the object exists (see above).
    virtual void ConstructionSteps() = 0;
    virtual void ConstructionEnded() = 0;

    // Registers the entry under its concrete class; `self` is this entry.
    void RegisterSelf(std::shared_ptr<registry::ICache> self);

    // The rest of Retire for an entry that joined other objects' listener
    // lists: it leaves them. Runs outside the cache lock.
    virtual void OnRetired() {}

    // "old ts <HH:mm:ss>, new ts: <HH:mm:ss> (diff: <old - new as float>ms)
    // (ServerTime offset is <whole ms>ms" (sic: one parenthesis left open).
    static std::string TimestampLogString(platform::time::DateTime oldTimestamp,
                                          platform::time::DateTime newTimestamp);

private:
    template <class TEntry, class... Args>
    friend std::shared_ptr<TEntry> MakeEntry(Args&&... args);

    void DeregisterAfterFailure() noexcept;

    bool registered_ = false;  // only touched while the factory runs
};

template <class TEntry, class... Args>
std::shared_ptr<TEntry> MakeEntry(Args&&... args) {
    static_assert(std::is_base_of_v<CacheEntry, TEntry>, "MakeEntry builds cache entries");
    std::shared_ptr<TEntry> entry = std::make_shared<TEntry>(EntryConstruction(), std::forward<Args>(args)...);
    CacheEntry& base = *entry;
    try {
        base.ConstructionSteps();
    } catch (...) {
        base.DeregisterAfterFailure();
        throw;
    }
    base.ConstructionEnded();
    return entry;
}

}  // namespace network::cache::entry
