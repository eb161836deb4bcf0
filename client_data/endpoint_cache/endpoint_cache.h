#pragma once
// The last successful answer of a rarely changing endpoint, kept per key for
// a fixed time; concurrent callers of one key wait for a single fetch.
//
// Names: the keyed form is EndpointCache<TKey, TRequest, TResponse>; the
// one-key form, a generic class of the same name with one parameter, is
// SingleEndpointCache<TResponse>.
//
// Get may be called from any thread. Each key has a one-slot semaphore, made
// on first use under a small lock and kept for the life of the cache; it
// serialises the fetches of that key, so a key is fetched once per expiry
// while other keys proceed in parallel. Entries sit in a locked map and are
// replaced whole, never changed in place.
//
// An entry's age is measured on the monotonic clock from the moment it was
// stored, so moving the device's clock neither keeps a stale answer nor drops
// a fresh one.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "network/core/requests/request_many.h"
#include "platform/async/async_semaphore.h"
#include "platform/async/task.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"

namespace client_data::endpoint_cache {

// TKey is ordered (operator<) and copyable.
template <class TKey, class TRequest, class TResponse>
class EndpointCache {
public:
    using Response = network::core::requests::RequestMany<TResponse>;

    virtual ~EndpointCache() = default;

    // The key's answer: the stored one while it is younger than
    // CacheDuration, else a newly sent request. A successful answer replaces
    // the stored one; a failed one is returned and not stored, so the next
    // call sends again. An error raised while building or sending the request
    // reaches the caller through the task, and the key stays usable.
    platform::async::Task<std::shared_ptr<Response>> Get(TKey key) {
        platform::async::AsyncSemaphore& semaphore = GetSemaphore(key);
        co_await semaphore.WaitAsync();
        const ReleaseOnExit release{semaphore};
        if (std::shared_ptr<Response> cached = FreshEntry(key))
            co_return cached;
        std::shared_ptr<Response> request = EndpointRequest(KeyToRequest(key));
        co_await request->SendAsync();
        if (!request->Fail())
            Store(key, request);
        co_return request;
    }

    // Drops the key's entry. Blocks its thread until the key's semaphore is
    // free: never call it on the main thread, nor on the thread that drains a
    // manual executor while a fetch of this key is under way (that fetch
    // could then never finish).
    void Invalidate(const TKey& key) {
        platform::async::AsyncSemaphore& semaphore = GetSemaphore(key);
        semaphore.WaitAsync().Wait();
        const ReleaseOnExit release{semaphore};
        std::lock_guard lock(entries_mutex_);
        entries_.erase(key);
    }

protected:
    // What a concrete cache supplies, in this order: the request argument of
    // a key, the unsent request of that argument, and how long an answer is
    // kept (an answer exactly that old is stale).
    virtual TRequest KeyToRequest(const TKey& key) = 0;
    virtual std::shared_ptr<Response> EndpointRequest(const TRequest& request) = 0;
    virtual platform::time::TimeSpan CacheDuration() const = 0;

    // The key's semaphore, made with one free slot on first use.
    platform::async::AsyncSemaphore& GetSemaphore(const TKey& key) {
        std::lock_guard lock(semaphores_mutex_);
        std::unique_ptr<platform::async::AsyncSemaphore>& semaphore = semaphores_[key];
        if (semaphore == nullptr)
            semaphore = std::make_unique<platform::async::AsyncSemaphore>(1, 1);
        return *semaphore;
    }
    // Whether the key's semaphore has been made.
    bool HasSemaphore(const TKey& key) const {
        std::lock_guard lock(semaphores_mutex_);
        return semaphores_.count(key) != 0;
    }

private:
    struct CacheContainer {
        std::shared_ptr<Response> response;
        platform::time::TimeSpan cacheTime;  // monotonic
    };

    struct ReleaseOnExit {
        explicit ReleaseOnExit(platform::async::AsyncSemaphore& held) : semaphore(held) {}
        ReleaseOnExit(const ReleaseOnExit&) = delete;
        ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;
        // The slot was taken by this holder, so the release cannot pass the
        // maximum.
        ~ReleaseOnExit() { semaphore.Release(); }
        platform::async::AsyncSemaphore& semaphore;
    };

    // The stored answer while its age is below CacheDuration. The age is
    // compared, not the stored time plus the duration, so a duration as long
    // as TimeSpan allows cannot overflow.
    std::shared_ptr<Response> FreshEntry(const TKey& key) const {
        const platform::time::TimeSpan duration = CacheDuration();
        const platform::time::TimeSpan now = platform::time::CurrentClock().Monotonic();
        std::lock_guard lock(entries_mutex_);
        const auto found = entries_.find(key);
        if (found == entries_.end() || !(now - found->second.cacheTime < duration))
            return nullptr;
        return found->second.response;
    }

    void Store(const TKey& key, std::shared_ptr<Response> response) {
        CacheContainer entry{std::move(response), platform::time::CurrentClock().Monotonic()};
        std::lock_guard lock(entries_mutex_);
        entries_.insert_or_assign(key, std::move(entry));
    }

    mutable std::mutex semaphores_mutex_;
    std::map<TKey, std::unique_ptr<platform::async::AsyncSemaphore>> semaphores_;
    mutable std::mutex entries_mutex_;
    std::map<TKey, CacheContainer> entries_;
};

// The one-key form, for endpoints without arguments: its only key is the
// empty text.
template <class TResponse>
class SingleEndpointCache : public EndpointCache<std::string, std::string, TResponse> {
    using Base = EndpointCache<std::string, std::string, TResponse>;

public:
    using typename Base::Response;
    using Base::Get;

    // Get of the empty-text key.
    platform::async::Task<std::shared_ptr<Response>> Get() { return Base::Get(std::string()); }

protected:
    // The unsent request of the endpoint; CacheDuration stays for the
    // concrete cache too.
    virtual std::shared_ptr<Response> EndpointRequestSingle() = 0;

    std::string KeyToRequest(const std::string& key) final { return key; }
    std::shared_ptr<Response> EndpointRequest(const std::string&) final {
        return EndpointRequestSingle();
    }
};

}  // namespace client_data::endpoint_cache
