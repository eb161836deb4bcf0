#pragma once
// Test caches whose requests are held until the test answers them.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client_data/endpoint_cache/endpoint_cache.h"
#include "network/core/requests/request_test_support.h"

namespace client_data::endpoint_cache::testing {

using Many = network::core::requests::RequestMany<int>;
using network::core::requests::testing::ManualSend;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

// The requests a cache built, in order, each with the argument it was built
// for. Any thread may build; the test answers them.
class HeldRequests {
public:
    std::shared_ptr<Many> Build(std::string argument) {
        std::lock_guard lock(mutex_);
        if (throwOnBuild_) {
            throwOnBuild_ = false;
            throw std::runtime_error("cannot build the request");
        }
        Entry& entry = entries_.emplace_back();
        entry.argument = std::move(argument);
        return std::make_shared<Many>(entry.send.Func());
    }
    // Answers the index-th request built.
    void Answer(std::size_t index, RequestStatus status, std::vector<int> values) {
        Send(index).Complete(std::move(status), std::make_shared<std::vector<int>>(std::move(values)));
    }
    // Ends the index-th request's send with an error.
    void Fault(std::size_t index, const std::string& message) { Send(index).Throw(message); }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    // How many requests were sent (built ones may be dropped unsent).
    std::size_t Sent() const {
        std::lock_guard lock(mutex_);
        std::size_t sent = 0;
        for (const Entry& entry : entries_) sent += entry.send.calls;
        return sent;
    }
    std::string Argument(std::size_t index) const {
        std::lock_guard lock(mutex_);
        return entries_.at(index).argument;
    }
    // The next build raises instead of building.
    void ThrowOnNextBuild() {
        std::lock_guard lock(mutex_);
        throwOnBuild_ = true;
    }

private:
    // Completed outside the lock: the answer resumes the cache's callers.
    ManualSend<Many::Result>& Send(std::size_t index) {
        std::lock_guard lock(mutex_);
        return entries_.at(index).send;
    }

    struct Entry {
        std::string argument;
        ManualSend<Many::Result> send;
    };
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;  // elements never move
    bool throwOnBuild_ = false;
};

// A keyed cache of int answers; the request argument is "arg:" + key.
class HeldCache : public EndpointCache<std::string, std::string, int> {
public:
    explicit HeldCache(platform::time::TimeSpan duration = platform::time::TimeSpan::FromMinutes(1))
        : duration_(duration) {}

    HeldRequests requests;

    using EndpointCache::GetSemaphore;
    using EndpointCache::HasSemaphore;

protected:
    std::string KeyToRequest(const std::string& key) override { return "arg:" + key; }
    std::shared_ptr<Many> EndpointRequest(const std::string& argument) override {
        return requests.Build(argument);
    }
    platform::time::TimeSpan CacheDuration() const override { return duration_; }

private:
    platform::time::TimeSpan duration_;
};

// The one-key form over the same held requests.
class HeldSingleCache : public SingleEndpointCache<int> {
public:
    HeldRequests requests;
    using EndpointCache::HasSemaphore;

protected:
    std::shared_ptr<Many> EndpointRequestSingle() override { return requests.Build("single"); }
    platform::time::TimeSpan CacheDuration() const override {
        return platform::time::TimeSpan::FromMinutes(1);
    }
};

}  // namespace client_data::endpoint_cache::testing
