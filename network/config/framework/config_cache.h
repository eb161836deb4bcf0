#pragma once
// ConfigCache: one slowly changing server document (a configuration variant,
// the translation map, a per-user collection) held in memory for the whole
// process.
//
// One class template over the request, response and value types. The value
// type defaults to the response type: ConfigCache<TRequest, TResponse> is the
// two-parameter form, whose values are the responses themselves (the
// converters are the identity ValueConverter, the timestamp is the response's
// Timestamp) and which has two constructors of its own.
//
// Reading: the first reader of an empty cache fetches; readers arriving while
// that fetch runs wait for its result (resumed on the default pool, never on
// the fetcher's thread) and all get the fetcher's status and value object.
// A held value comes back at once; once it has been held, since it was last
// fetched or confirmed, for the refresh interval in whole minutes (measured
// on the monotonic clock: a document's own "ts" moves only when it changes,
// and the device's wall clock may be off), the read starts one background
// refresh and still returns the held value. The refresh replaces the value
// only with a response whose Timestamp is later than the held value's when
// the refresh started; an answer that is not later confirms the held value
// for another interval. An interval of 2147483647 never refreshes.
//
// Failures: a fetch reports failures as a status; a failed read stores
// nothing, logs "Failed to get config cache for {0}: {1}" once per fetch and
// the next read fetches again. A fetch or converter that throws is logged
// and ends that fetch with FAIL (800); in a background refresh it keeps the
// held value. A failed refresh is silent.
//
// Threads: every operation may be called from any thread. One lock per cache
// guards the held value, the running fetches and the two functions; it is
// never held while a fetch or store function runs, while anything is
// awaited, or while event handlers run. Values are handed out read-only.
// The coroutines of a cache keep its state alive, so a cache may be dropped
// while a fetch or refresh is still running.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace network::config::framework {

struct ConfigCacheConstants {
    static constexpr std::int32_t DEFAULT_BACKGROUND_UPDATE_INTERVAL_MINUTES = 5;
};

namespace detail {

using network::core::status::RequestStatus;

// The fetch's timing scope, "ConfigCacheGetGlobalCached" followed by the
// cache's name; an empty section when the flow's tree does not record.
common::diagnostics::StopwatchHierarchyHandleDisposable OpenFetchScope(std::string_view cacheName);
// "Failed to get config cache for {0}: {1}" at ERROR.
void LogFetchFailure(std::string_view cacheName, const RequestStatus& status);
// An exception caught from a function the cache was given, at ERROR.
void LogCaught(const std::exception_ptr& error, std::string_view cacheName, std::string_view where);
[[noreturn]] void ThrowNoUpdateMethod();
// Whether a value stamped at `fetchedAt` (monotonic) has been held for
// `intervalMinutes` whole minutes; never for the largest interval.
bool RefreshDue(platform::time::TimeSpan fetchedAt, std::int32_t intervalMinutes);
inline platform::time::TimeSpan Now() { return platform::time::CurrentClock().Monotonic(); }

// The editing form of a document: written with custom writing off (every
// described member from its description) and read back as `T`.
template <class T, class U>
std::shared_ptr<T> CopyAs(const std::shared_ptr<const U>& source) {
    if (!source) return nullptr;
    const std::string text = common::json::Serializer::Serialize(
        *source, common::json::SerializationArguments{.EmitAllFields = false, .EnableCustomSerialization = false});
    return common::json::Deserializer::Deserialize<T>(text);
}

}  // namespace detail

// The handlers of one event of a cache. Adding returns an id, removing takes
// it (callables cannot be compared). Both replace the whole list (copy on
// write) under the list's own small lock, never the cache's; raising runs the
// list as it was when the raise began, so handlers may add and remove
// handlers. A handler that throws is logged and the others still run.
template <class TValue>
class ConfigUpdateEvent {
public:
    using ConfigUpdate = std::function<void(const std::shared_ptr<const TValue>&)>;
    using HandlerId = std::uint64_t;

    ConfigUpdateEvent(std::string_view eventName, const std::string& cacheName)
        : eventName_(eventName), cacheName_(cacheName) {}
    ConfigUpdateEvent(const ConfigUpdateEvent&) = delete;
    ConfigUpdateEvent& operator=(const ConfigUpdateEvent&) = delete;

    HandlerId Add(ConfigUpdate handler) {
        std::lock_guard lock(mutex_);
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        const HandlerId id = ++lastId_;
        next->emplace_back(id, std::move(handler));
        handlers_ = std::move(next);
        return id;
    }

    // false when no handler has that id.
    bool Remove(HandlerId id) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        auto next = std::make_shared<List>();
        for (const auto& entry : *handlers_)
            if (entry.first != id) next->push_back(entry);
        if (next->size() == handlers_->size()) return false;
        handlers_ = std::move(next);
        return true;
    }

    void Raise(const std::shared_ptr<const TValue>& value) const {
        std::shared_ptr<const List> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        if (!handlers) return;
        for (const auto& entry : *handlers) {
            if (!entry.second) continue;
            try {
                entry.second(value);
            } catch (...) {
                detail::LogCaught(std::current_exception(), cacheName_, eventName_);
            }
        }
    }

private:
    using List = std::vector<std::pair<HandlerId, ConfigUpdate>>;

    std::string_view eventName_;
    const std::string& cacheName_;  // the owning cache's name, which outlives the event
    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    HandlerId lastId_ = 0;
};

template <class TRequest, class TResponse, class TValue = TResponse>
class ConfigCache {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Value = std::shared_ptr<const TValue>;
    using Result = std::pair<RequestStatus, Value>;
    using ResponseResult = std::pair<RequestStatus, std::shared_ptr<TResponse>>;

    using GetConfigResponse = std::function<platform::async::Task<ResponseResult>()>;
    using SetConfigRequest = std::function<platform::async::Task<RequestStatus>(std::shared_ptr<TRequest>)>;
    using GetTimestampFromValue = std::function<platform::time::DateTime(const TValue&)>;
    using GetConfigResponseFromValue = std::function<std::shared_ptr<const TResponse>(const Value&)>;
    using GetConfigValueFromResponse = std::function<Value(const std::shared_ptr<const TResponse>&)>;
    using Event = ConfigUpdateEvent<TValue>;
    using ConfigUpdate = typename Event::ConfigUpdate;

    ConfigCache(std::string name, GetConfigResponse getConfig, SetConfigRequest setConfig,
                GetTimestampFromValue getTimestamp, GetConfigResponseFromValue convertResponse,
                GetConfigValueFromResponse convertValue, std::int32_t backgroundUpdateIntervalMinutes)
        : core_(std::make_shared<Core>(std::move(name), std::move(getConfig), std::move(setConfig),
                                       std::move(getTimestamp), std::move(convertResponse), std::move(convertValue),
                                       backgroundUpdateIntervalMinutes)) {}

    // Starts holding the value of `initialResponse` (none for none), stamped now.
    ConfigCache(std::string name, GetConfigResponse getConfig, SetConfigRequest setConfig,
                GetTimestampFromValue getTimestamp, GetConfigResponseFromValue convertResponse,
                GetConfigValueFromResponse convertValue, const std::shared_ptr<const TResponse>& initialResponse,
                std::int32_t backgroundUpdateIntervalMinutes)
        : ConfigCache(std::move(name), std::move(getConfig), std::move(setConfig), std::move(getTimestamp),
                      std::move(convertResponse), std::move(convertValue), backgroundUpdateIntervalMinutes) {
        core_->cached = core_->ValueFromResponse(initialResponse);
        core_->fetchedAt = detail::Now();
    }

    // The two-parameter form.
    ConfigCache(std::string name, GetConfigResponse getConfig, SetConfigRequest setConfig,
                std::int32_t backgroundUpdateIntervalMinutes)
        requires std::same_as<TValue, TResponse>
        : ConfigCache(std::move(name), std::move(getConfig), std::move(setConfig), &GetTimestamp, &ValueConverter,
                      &ValueConverter, backgroundUpdateIntervalMinutes) {}
    ConfigCache(std::string name, GetConfigResponse getConfig, SetConfigRequest setConfig,
                const std::shared_ptr<const TResponse>& initialResponse, std::int32_t backgroundUpdateIntervalMinutes)
        requires std::same_as<TValue, TResponse>
        : ConfigCache(std::move(name), std::move(getConfig), std::move(setConfig), &GetTimestamp, &ValueConverter,
                      &ValueConverter, initialResponse, backgroundUpdateIntervalMinutes) {}

    ConfigCache(const ConfigCache&) = delete;
    ConfigCache& operator=(const ConfigCache&) = delete;

    // The identity converter and the response's time stamp of the two-parameter form.
    static std::shared_ptr<const TResponse> ValueConverter(const std::shared_ptr<const TResponse>& value)
        requires std::same_as<TValue, TResponse>
    {
        return value;
    }
    static platform::time::DateTime GetTimestamp(const TResponse& response) { return response.Timestamp; }

    // The read: (SUCCESS, held value) at once, else the result of the one
    // shared fetch.
    platform::async::Task<Result> GetCached() {
        std::unique_lock lock(core_->mutex);
        if (core_->cached) {
            StartBackgroundIfDue(core_);
            Value value = core_->cached;
            lock.unlock();
            return platform::async::Task<Result>::FromResult(Result(RequestStatus::SUCCESS, std::move(value)));
        }
        if (core_->cachedTask) {
            platform::async::Task<Result> shared = core_->cachedTask;
            lock.unlock();
            return AwaitShared(core_, std::move(shared));
        }
        GetConfigResponse fetch = core_->getMethod;
        platform::async::TaskCompletionSource<Result> source(
            platform::async::TaskCompletionOptions::RunContinuationsOnPool);
        core_->cachedTask = source.GetTask();
        lock.unlock();
        return FetchShared(core_, std::move(fetch), std::move(source));
    }
    platform::async::Task<Result> Load() { return GetCached(); }

    // Drops the held value and raises OnConfigCacheClear with it (nothing when
    // none was held). A running fetch or refresh goes on.
    void Clear() {
        Value taken;
        {
            std::lock_guard lock(core_->mutex);
            taken = std::move(core_->cached);
            core_->cached = nullptr;
        }
        if (taken) core_->onClear.Raise(taken);
    }

    // Clear, then Load: joins a fetch that is already running.
    platform::async::Task<Result> Reload() {
        Clear();
        return Load();
    }

    // Editing: an independent copy of the current document, (status, none) when
    // it cannot be read.
    platform::async::Task<ResponseResult> StartUpdate() { return CopyForEditing(core_, GetCached()); }

    // Editing: sends the edited document through the store function and, on
    // success, holds it (whatever its Timestamp) and raises OnConfigCacheSet.
    // Without a store function the task fails with InvalidOperationError and
    // nothing is sent; a store function that throws gives FAIL.
    platform::async::Task<RequestStatus> FinishUpdate(std::shared_ptr<const TResponse> response) {
        return StoreEdited(core_, std::move(response));
    }

    // Runs `action` holding the cache's lock. The lock is not re-entrant: the
    // action must not call this cache.
    void InLock(const std::function<void()>& action) {
        if (!action) return;
        std::lock_guard lock(core_->mutex);
        action();
    }

    // Replace the fetch and the store function; fetches already started keep theirs.
    void GetMethod(GetConfigResponse getConfig) {
        std::lock_guard lock(core_->mutex);
        core_->getMethod = std::move(getConfig);
    }
    void SetMethod(SetConfigRequest setConfig) {
        std::lock_guard lock(core_->mutex);
        core_->setMethod = std::move(setConfig);
    }

    // Raised after a value was stored / after Clear dropped one, on the thread
    // that did it, with no lock of the cache held.
    Event& OnConfigCacheSet() { return core_->onSet; }
    Event& OnConfigCacheClear() { return core_->onClear; }

    const std::string& Name() const { return core_->name; }

private:
    struct Core {
        Core(std::string name_, GetConfigResponse getMethod_, SetConfigRequest setMethod_,
             GetTimestampFromValue getTimestamp_, GetConfigResponseFromValue convertResponse_,
             GetConfigValueFromResponse convertValue_, std::int32_t interval_)
            : name(std::move(name_)),
              convertResponse(std::move(convertResponse_)),
              convertValue(std::move(convertValue_)),
              getTimestamp(std::move(getTimestamp_)),
              intervalMinutes(interval_),
              getMethod(std::move(getMethod_)),
              setMethod(std::move(setMethod_)) {}

        Value ValueFromResponse(const std::shared_ptr<const TResponse>& response) const {
            if (!response || !convertValue) return nullptr;
            return convertValue(response);
        }
        std::shared_ptr<const TResponse> ResponseFromValue(const Value& value) const {
            if (!value || !convertResponse) return nullptr;
            return convertResponse(value);
        }
        // Holds `value` (lock held); false when there is none to hold.
        bool Hold(Value value) {
            if (!value) return false;
            cached = std::move(value);
            fetchedAt = detail::Now();
            return true;
        }

        // Fixed at construction; read without the lock.
        const std::string name;
        const GetConfigResponseFromValue convertResponse;
        const GetConfigValueFromResponse convertValue;
        const GetTimestampFromValue getTimestamp;
        const std::int32_t intervalMinutes;
        Event onSet{"OnConfigCacheSet", name};
        Event onClear{"OnConfigCacheClear", name};

        std::mutex mutex;  // guards what follows
        GetConfigResponse getMethod;
        SetConfigRequest setMethod;
        Value cached;
        platform::time::TimeSpan fetchedAt;  // monotonic: when `cached` was last fetched or confirmed
        platform::async::Task<Result> cachedTask;      // the shared fetch of an empty cache
        platform::async::Task<void> backgroundUpdateTask;  // the last background refresh started
    };

    // Leaves the fetching state and releases the waiters on every way out of
    // a fetch, its frame's destruction while suspended included (a fetch
    // whose task can never complete); after a normal end it does nothing.
    struct FetchRelease {
        std::shared_ptr<Core> core;
        platform::async::TaskCompletionSource<Result> source;
        platform::async::Task<Result> task = source.GetTask();
        ~FetchRelease() {
            if (task.IsCompleted()) return;
            {
                std::lock_guard lock(core->mutex);
                if (core->cachedTask == task) core->cachedTask = platform::async::Task<Result>();
            }
            try {
                source.TrySetResult(Result(RequestStatus::FAIL, nullptr));
            } catch (...) {
                // Nothing can be reported from here.
            }
        }
    };

    // Under the lock, with a value held.
    static void StartBackgroundIfDue(const std::shared_ptr<Core>& core) {
        if (!detail::RefreshDue(core->fetchedAt, core->intervalMinutes)) return;
        if (core->backgroundUpdateTask && !core->backgroundUpdateTask.IsCompleted()) return;
        try {
            const platform::time::DateTime captured = core->getTimestamp(*core->cached);
            core->backgroundUpdateTask = common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
                [core, fetch = core->getMethod, captured] { return BackgroundRefresh(core, fetch, captured); });
        } catch (...) {
            detail::LogCaught(std::current_exception(), core->name, "background refresh");
        }
    }

    static platform::async::Task<Result> AwaitShared(std::shared_ptr<Core> core, platform::async::Task<Result> shared) {
        Result result;
        {
            auto scope = detail::OpenFetchScope(core->name);
            result = co_await shared;
        }
        co_return result;
    }

    static platform::async::Task<Result> FetchShared(std::shared_ptr<Core> core, GetConfigResponse fetch,
                                                     platform::async::TaskCompletionSource<Result> source) {
        FetchRelease release{core, std::move(source)};
        ResponseResult answer(RequestStatus::FAIL, nullptr);
        Value value;
        std::exception_ptr error;
        {
            auto scope = detail::OpenFetchScope(core->name);
            try {
                answer = co_await fetch();
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (!error) {
            try {
                value = core->ValueFromResponse(answer.second);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (error) {
            detail::LogCaught(error, core->name, "fetch");
            answer.first = RequestStatus::FAIL;
            value = nullptr;
        }
        const RequestStatus status = answer.first;
        bool stored = false;
        {
            std::lock_guard lock(core->mutex);
            if (core->cachedTask == release.task) {
                core->cachedTask = platform::async::Task<Result>();
                if (status.IsSuccess()) stored = core->Hold(value);
            }
        }
        if (status.IsFail()) detail::LogFetchFailure(core->name, status);
        if (stored) core->onSet.Raise(value);
        Result result(status, std::move(value));
        release.source.TrySetResult(result);
        co_return result;
    }

    static platform::async::Task<void> BackgroundRefresh(std::shared_ptr<Core> core, GetConfigResponse fetch,
                                                         platform::time::DateTime captured) {
        ResponseResult answer;
        Value value;
        try {
            answer = co_await fetch();
            if (answer.first.IsFail() || !answer.second) co_return;
            value = core->ValueFromResponse(answer.second);
        } catch (...) {
            detail::LogCaught(std::current_exception(), core->name, "background refresh");
            co_return;
        }
        bool stored = false;
        {
            std::lock_guard lock(core->mutex);
            if (answer.second->Timestamp > captured) {
                stored = core->Hold(value);
            } else {
                core->fetchedAt = detail::Now();  // the held document is still current
            }
        }
        if (stored) core->onSet.Raise(value);
    }

    static platform::async::Task<ResponseResult> CopyForEditing(std::shared_ptr<Core> core,
                                                                platform::async::Task<Result> read) {
        Result current = co_await read;
        if (current.first.IsFail()) co_return ResponseResult(current.first, nullptr);
        co_return ResponseResult(current.first, detail::CopyAs<TResponse>(core->ResponseFromValue(current.second)));
    }

    static platform::async::Task<RequestStatus> StoreEdited(std::shared_ptr<Core> core,
                                                            std::shared_ptr<const TResponse> response) {
        SetConfigRequest store;
        {
            std::lock_guard lock(core->mutex);
            store = core->setMethod;
        }
        if (!store) detail::ThrowNoUpdateMethod();
        std::shared_ptr<TRequest> request = detail::CopyAs<TRequest>(response);
        Value value = core->ValueFromResponse(detail::CopyAs<TResponse>(response));
        RequestStatus status = RequestStatus::FAIL;
        try {
            status = co_await store(std::move(request));
        } catch (...) {
            detail::LogCaught(std::current_exception(), core->name, "store");
            co_return RequestStatus(RequestStatus::FAIL);
        }
        if (status.IsFail()) co_return status;
        bool stored = false;
        {
            std::lock_guard lock(core->mutex);
            stored = core->Hold(value);
        }
        if (stored) core->onSet.Raise(value);
        co_return status;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace network::config::framework
