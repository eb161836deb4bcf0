#pragma once
// CachedResponse<TResponse>: the in-memory entry for one piece of server
// data. It holds the last response (shared, null when absent), the status
// that came with it, a state (NO_RESPONSE, WAITING, CACHED), the pending
// fetch that concurrent readers share, a validity condition computed after
// every store, and its listeners.
//
// Built only through MakeEntry (cache_entry.h). Derived classes change the
// storing rules through OnCacheResponse and IsResponseValid and the expiry
// through CreateUpdatedCondition.
//
// Locking: every field sits behind the cache lock (registry/cache_lock.h),
// re-entrant. The storing hooks (OnCacheResponse, IsResponseValid), every
// listener's OnResponseCached and the action of TryUseCachedResponse run
// under it: such code must be short, must not await and must not wait for
// another thread that uses the cache. Fetches, awaits, the timestamp test of
// TrySetCache and the computation of conditions run outside it.
//
// Clears end pending stores: every ClearCache advances a clear count; a
// fetch (a read's, an external request's, a patch's) notes the count when it
// starts and its answer is stored only when the count has not moved since. A
// read whose answer is dropped this way still hands it to its readers.
//
// Clears forget: after one, no accessor reports the dropped response. Only
// the storing hook of the next store still gets it as the old response, so
// that a change across a clear (a match that finished meanwhile, an owner
// group's list diff) is seen as it was before (PreviousResponse), unless
// the class says its hooks need nothing more of it (KeepsClearedResponse).
//
// Errors: an error of a hook or listener reaches the caller of the store,
// leaving what the store wrote before it. An error after a read has started
// a fetch (from createRequest, the send or the store) fails that read and
// settles the fetch (SettleFetch): its readers get (FAIL, null) and an entry
// still WAITING on it becomes NO_RESPONSE, so the next read fetches again.
//
// Operations marked "library use" are for the other classes of the cache
// library (maps, owner groups, bulk reads), not for the data layer.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_lock.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/core/time/server_time.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/date_time.h"

namespace network::cache::entry {

using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;

enum class ResponseState : std::int32_t {
    NO_RESPONSE = 0,  // nothing valid is held (never fetched, cleared, or the last store was not valid)
    WAITING = 1,      // a fetch is in progress; readers await its pending task
    CACHED = 2,       // a valid response is held
};

// What a read does next.
enum class CacheAction : std::int32_t {
    REQUEST_NEW = 0,       // start a fetch
    REQUEST_EXISTING = 1,  // await the fetch already in progress
    CHECK_CONDITION = 2,   // evaluate the validity condition of the held response
};

template <class TResponse>
    requires std::derived_from<TResponse, network::core::message::NetworkResponse>
class CachedResponse;

// Told of every store that leaves an entry CACHED, under the entry's lock
// (see above); true to stay registered, false to be dropped.
template <class TResponse>
class ICachedResponseListener {
public:
    virtual ~ICachedResponseListener() = default;
    virtual bool OnResponseCached(CachedResponse<TResponse>& entry, const std::shared_ptr<TResponse>& response) = 0;
};

template <class TResponse>
    requires std::derived_from<TResponse, network::core::message::NetworkResponse>
class CachedResponse : public CacheEntry, public std::enable_shared_from_this<CachedResponse<TResponse>> {
public:
    using ResponsePtr = std::shared_ptr<TResponse>;
    // A read's result: the status first, the response (may be null) after it.
    using Result = std::pair<RequestStatus, ResponsePtr>;
    using RequestType = network::core::requests::RequestMany<ResponsePtr>;
    // Builds the unsent request that fetches this entry's response.
    using GetResponse = std::function<std::shared_ptr<RequestType>()>;
    using Listener = ICachedResponseListener<TResponse>;
    using ListenerPtr = std::shared_ptr<Listener>;
    using Condition = conditions::ICachedCondition<TResponse>;
    using ConditionPtr = conditions::CachedConditionPtr<TResponse>;
    using ConditionTask = Task<ConditionPtr>;

    // The completion source of one fetch, with the clear count it started
    // at. Its task's continuations run on the pool, so readers woken by a
    // completion never run under the lock.
    class FetchSource {
    public:
        Task<Result> GetTask() const { return source_.GetTask(); }

    private:
        friend class CachedResponse;
        explicit FetchSource(std::uint64_t clearCount)
            : source_(platform::async::TaskCompletionOptions::RunContinuationsOnPool), clearCount_(clearCount) {}

        // Completing it leaves the handle as it is.
        mutable platform::async::TaskCompletionSource<Result> source_;
        std::uint64_t clearCount_;
    };
    // (usable as held, status, response, the fetch the caller now owns).
    using ExternalRequest = std::tuple<bool, RequestStatus, ResponsePtr, std::optional<FetchSource>>;

    // The held response, in every state; none after a clear.
    virtual ResponsePtr Response() const {
        registry::CacheLockGuard guard(lock_);
        return response_;
    }

    // Stores unless the new response is older than the old one (the held one
    // for the first two forms); true when it stored. A refusal logs a warning
    // (outside the lock) and changes nothing. The first two forms read the
    // held response, test and store under one hold of the lock: two racing
    // stores would otherwise both test against the same old response, so an
    // older one could replace a newer one and the storing hooks would see
    // that old response twice.
    bool TrySetCache(ResponsePtr newResponse) {
        RequestStatus code = DefaultRequestStatus(newResponse);
        return TrySetCache(std::move(newResponse), std::move(code));
    }
    bool TrySetCache(ResponsePtr newResponse, RequestStatus code) {
        ResponsePtr refused;
        {
            registry::CacheLockGuard guard(lock_);
            ResponsePtr oldResponse = Response();
            if (ShouldCache(oldResponse, newResponse)) {
                SetCache(std::move(oldResponse), std::move(newResponse), std::move(code));
                return true;
            }
            refused = std::move(oldResponse);
        }
        LogRefusedStore(refused, newResponse);
        return false;
    }
    bool TrySetCache(const ResponsePtr& oldResponse, ResponsePtr newResponse, RequestStatus code) {
        if (ShouldCache(oldResponse, newResponse)) {
            SetCache(oldResponse, std::move(newResponse), std::move(code));
            return true;
        }
        LogRefusedStore(oldResponse, newResponse);
        return false;
    }

    // Library use: stores unconditionally. The one- and two-argument forms
    // take the old response from Response(); a null response gets status 400.
    void SetCache(ResponsePtr newResponse) {
        RequestStatus code = DefaultRequestStatus(newResponse);
        SetCache(std::move(newResponse), std::move(code));
    }
    void SetCache(ResponsePtr newResponse, RequestStatus code) {
        SetCache(Response(), std::move(newResponse), std::move(code));
    }
    void SetCache(ResponsePtr oldResponse, ResponsePtr newResponse, RequestStatus code) {
        registry::CacheLockGuard guard(lock_);
        if (!oldResponse && !response_) oldResponse = clearedResponse_;
        ResponsePtr stored = OnCacheResponse(oldResponse, newResponse);
        clearedResponse_ = nullptr;
        response_ = stored;
        const bool valid = IsResponseValid(stored, code);
        status_ = std::move(code);
        state_ = valid ? ResponseState::CACHED : ResponseState::NO_RESPONSE;
        if (state_ == ResponseState::CACHED && listeners_) NotifyListeners(stored);
        RefreshConditionLocked(response_);
    }

    // Drops the held response (status, condition and listeners stay); the
    // next read fetches again.
    void ClearCache() override {
        common::logging::Logger::LogDebug("ClearCache of type '" + ShortClassName() + "' with id '" +
                                          GetIdentifier().value_or(std::string()) + "'");
        registry::CacheLockGuard guard(lock_);
        ++clearCount_;
        const bool dropped = response_ != nullptr;
        if (dropped) clearedResponse_ = std::exchange(response_, nullptr);
        if (clearedResponse_ && !KeepsClearedResponse(clearedResponse_)) clearedResponse_ = nullptr;
        if (state_ == ResponseState::NO_RESPONSE) {
            // A completed wait of an earlier fetch or clear must not hand out the dropped response.
            if (dropped && waitResponse_) SetWaitResponse(Task<Result>());
            return;
        }
        state_ = ResponseState::NO_RESPONSE;
        SetWaitResponse(Task<Result>());
        lastCacheClear_ = network::core::time::ServerTime::UtcNow();
    }

    // Registers a listener (by identity; a second add of the same one does
    // nothing). With callbackImmediatelyIfCached and a CACHED entry it is
    // called at once, and not registered when it answers false. The entry
    // keeps its listeners alive while they are registered.
    void AddListener(ListenerPtr listener, bool callbackImmediatelyIfCached) {
        if (!listener) throw platform::errors::MakeArgumentNullError("listener");
        registry::CacheLockGuard guard(lock_);
        if (listeners_ && Find(*listener) >= 0) return;
        if (callbackImmediatelyIfCached && state_ == ResponseState::CACHED) {
            const ResponsePtr held = response_;
            if (!listener->OnResponseCached(*this, held)) return;
        }
        if (!listeners_) listeners_ = std::make_unique<std::vector<ListenerPtr>>();
        listeners_->push_back(std::move(listener));
    }
    // Unregisters a listener; safe inside a notification pass, which then
    // visits exactly the listeners still due.
    void RemoveListener(const Listener& listener) {
        registry::CacheLockGuard guard(lock_);
        if (!listeners_) return;
        const std::int32_t at = Find(listener);
        if (at < 0) return;
        if (at < listenersIterateCount_) --listenersIterateCount_;
        if (listenersIterateIndex_ >= at) --listenersIterateIndex_;
        listeners_->erase(listeners_->begin() + at);
        if (listeners_->empty()) listeners_.reset();
    }

    // The held response in every state (none after a clear); true only when CACHED.
    bool TryGetCachedResponse(ResponsePtr& cachedResponse) const {
        registry::CacheLockGuard guard(lock_);
        cachedResponse = response_;
        return state_ == ResponseState::CACHED;
    }

    // The Identifier of the held response when it is a
    // NetworkDatabaseResponse; none otherwise.
    virtual std::optional<std::string> GetIdentifier() const {
        const ResponsePtr response = Response();
        if (!response) return std::nullopt;
        if constexpr (std::derived_from<TResponse, network::core::message::NetworkDatabaseResponse>) {
            return response->Identifier;
        } else if (const auto* item =
                       dynamic_cast<const network::core::message::NetworkDatabaseResponse*>(response.get())) {
            return item->Identifier;
        } else {
            return std::nullopt;
        }
    }
    bool TryGetIdentifier(std::string& id) const {
        std::optional<std::string> identifier = GetIdentifier();
        id = identifier.value_or(std::string());
        return identifier.has_value();
    }

    // Calls `use` with the held response, under the lock, when CACHED;
    // otherwise logs that there is none and returns false.
    template <class F>
        requires std::invocable<F&, const ResponsePtr&>
    bool TryUseCachedResponse(F&& use) {
        registry::CacheLockGuard guard(lock_);
        if (state_ == ResponseState::CACHED) {
            const ResponsePtr held = response_;
            use(held);
            return true;
        }
        common::logging::Logger::LogInfo("Rejecting use cached response: no cached response in {0}", ToString());
        return false;
    }

    // Recomputes the validity condition of the held response on a worker.
    void RefreshCondition() {
        registry::CacheLockGuard guard(lock_);
        RefreshConditionLocked(response_);
    }

protected:
    explicit CachedResponse(const EntryConstruction&) {}
    // Stores `initialResponse` (status by default, no timestamp test) with
    // the concrete class's hooks once the entry is registered.
    CachedResponse(const EntryConstruction&, ResponsePtr initialResponse)
        : hasInitialResponse_(true), initialResponse_(std::move(initialResponse)) {}

    // For the storing hooks, under the lock: the held response, or while
    // the entry holds none since a clear, the response that clear dropped.
    ResponsePtr PreviousResponse() const {
        registry::CacheLockGuard guard(lock_);
        return response_ ? response_ : clearedResponse_;
    }

    // Whether a clear keeps the response it drops for the next store's hooks
    // (see PreviousResponse); a class whose hooks need nothing more of it
    // lets go of it, and its next store then has no old response. Under the lock.
    virtual bool KeepsClearedResponse(const ResponsePtr& dropped) const {
        (void)dropped;
        return true;
    }

    // The value to store, from the old response the store was given (or,
    // given none after a clear, the one the clear dropped) and the new one.
    virtual ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
        (void)oldResponse;
        return newResponse;
    }
    // Whether a stored value leaves the entry CACHED.
    virtual bool IsResponseValid(const ResponsePtr& response, const RequestStatus& code) {
        (void)code;
        return response != nullptr;
    }
    // The validity condition of a stored response, computed on a worker
    // outside the lock; the base never expires.
    virtual ConditionTask CreateUpdatedCondition(ResponsePtr response) {
        (void)response;
        return ConditionTask::FromResult(ConditionPtr());
    }

    // The read: the held response while its condition holds, else the fetch
    // in progress, else a new fetch through `createRequest`, shared by every
    // reader that comes meanwhile.
    virtual Task<Result> GetResponseAsync(GetResponse createRequest) {
        Decision d = Decide(ConditionTask());
        // Conditions are computed ahead of time: judge a ready one here
        // without starting a coroutine.
        while (d.action == CacheAction::CHECK_CONDITION && d.condition.IsCompletedSuccessfully()) {
            try {
                const ConditionPtr condition = d.condition.Get();
                if (!condition || condition->Evaluate(d.response)) {
                    return Task<Result>::FromResult(Result(std::move(d.status), std::move(d.response)));
                }
            } catch (...) {
                return Task<Result>::FromException(std::current_exception());
            }
            d = Decide(d.condition);
        }
        return ReadAsync(this->shared_from_this(), std::move(createRequest), std::move(d));
    }

    // The read of a bulk request: (true, status, response, none) when the
    // held response may be used; (false, empty status, null, a fetch the
    // caller now owns and must finish) when it must be fetched; all empty
    // when another party is fetching.
    Task<ExternalRequest> GetResponseOrStartExternalRequestAsync() {
        return ExternalReadAsync(this->shared_from_this());
    }
    // Puts the entry into WAITING on a new fetch that the caller owns.
    FetchSource StartExternalRequest() {
        registry::CacheLockGuard guard(lock_);
        return BeginFetch();
    }
    // Stores the answer of an external fetch (unless the entry was cleared
    // since it started, or the answer is older than the held one) and
    // completes its source: with the answer when it was stored or dropped by
    // a clear, as a read's fetch does, with the held response when refused. A
    // source completed before raises InvalidOperationError.
    void FinishExternalRequest(const FetchSource& source, ResponsePtr response, RequestStatus status) {
        registry::CacheLockGuard guard(lock_);
        Result result;
        if (clearCount_ != source.clearCount_) {
            result = Result(std::move(status), std::move(response));
        } else if (!TrySetCache(response_, response, status)) {
            result = Result(status_, response_);
            EndWaitingAfterRefusal(source);
        } else {
            result = Result(std::move(status), std::move(response));
        }
        source.source_.SetResult(std::move(result));
    }
    // Library use: ends a fetch that failed with an error: its readers get
    // (FAIL, null) and an entry still WAITING on it becomes NO_RESPONSE,
    // keeping response, status and condition. Nothing when it has completed.
    void SettleFetch(const FetchSource& source) {
        registry::CacheLockGuard guard(lock_);
        if (state_ == ResponseState::WAITING && waitResponse_ == source.GetTask()) {
            state_ = ResponseState::NO_RESPONSE;
        }
        source.source_.TrySetResult(Result(RequestStatus::FAIL, nullptr));
    }

    // Patches members of the response on the server: the entry's identifier
    // (when it has one) goes into `request`, then a SET operation per name of
    // `setFields` and an INCREMENT per name of `incrementFields` (absent
    // lists add none). A successful answer with exactly one response is
    // stored with the timestamp rule, unless the entry was cleared while the
    // patch ran. Yields the patch's status.
    template <std::derived_from<network::core::message::NetworkDatabaseRequest> TRequest>
    Task<RequestStatus> PatchAsync(
        std::function<std::shared_ptr<RequestType>(std::shared_ptr<std::vector<std::shared_ptr<TRequest>>>)>
            patchMethod,
        std::shared_ptr<TRequest> request, std::optional<std::vector<std::string>> setFields,
        std::optional<std::vector<std::string>> incrementFields) {
        const std::shared_ptr<CachedResponse> self = this->shared_from_this();
        if (!request) throw platform::errors::MakeArgumentNullError("request");
        const std::uint64_t clearCount = ClearCount();
        std::string id;
        if (TryGetIdentifier(id)) request->Identifier = std::move(id);
        if (setFields) {
            for (const std::string& name : *setFields) request->AddPatchOperationSet({name});
        }
        if (incrementFields) {
            for (const std::string& name : *incrementFields) request->AddPatchOperationIncrement({name});
        }
        const std::shared_ptr<RequestType> patch =
            patchMethod(std::make_shared<std::vector<std::shared_ptr<TRequest>>>(1, std::move(request)));
        co_await patch->SendAsync();
        auto [code, responses] = patch->CodeAndResponses();
        if (code.IsSuccess() && responses && responses->size() == 1) {
            self->StorePatched(clearCount, responses->front(), code);
        }
        co_return code;
    }

    ResponseState State() const {
        registry::CacheLockGuard guard(lock_);
        return state_;
    }
    // How many times ClearCache has run; work scheduled for a response
    // notes it to see later whether the entry was cleared meanwhile.
    std::uint64_t ClearCount() const {
        registry::CacheLockGuard guard(lock_);
        return clearCount_;
    }
    std::pair<ResponseState, ResponsePtr> StateAndResponse() const {
        registry::CacheLockGuard guard(lock_);
        return {state_, response_};
    }
    // Writes the response, ends any wait (as a clear does), then the state.
    void SetStateAndResponse(ResponseState state, ResponsePtr response) {
        registry::CacheLockGuard guard(lock_);
        response_ = std::move(response);
        SetWaitResponse(Task<Result>());
        state_ = state;
    }
    std::tuple<ResponseState, ResponsePtr, RequestStatus> StateAndResponseAndResponseCode() const {
        registry::CacheLockGuard guard(lock_);
        return {state_, response_, status_};
    }
    // What readers of a WAITING entry await; outside a fetch, a completed
    // task with the held response (see ClearCache). Empty before the first
    // fetch or clear.
    Task<Result> WaitResponse() const {
        registry::CacheLockGuard guard(lock_);
        return waitResponse_;
    }
    // Whether the entry holds a listener list (none while no listener is registered).
    bool HasListenerList() const {
        registry::CacheLockGuard guard(lock_);
        return listeners_ != nullptr;
    }

    // Registration, then the initial store when one was given.
    void ConstructionSteps() override {
        RegisterSelf(this->shared_from_this());
        StoreInitialResponse();
    }
    // Starts the condition computation that stores during construction deferred.
    void ConstructionEnded() override {
        registry::CacheLockGuard guard(lock_);
        constructing_ = false;
        if (conditionDeferred_) {
            conditionDeferred_ = false;
            RefreshConditionLocked(response_);
        }
    }
    // The initial store of construction, when the entry was given one.
    void StoreInitialResponse() {
        if (hasInitialResponse_) SetCache(std::exchange(initialResponse_, nullptr));
    }

private:
    struct Decision {
        CacheAction action = CacheAction::REQUEST_NEW;
        ConditionTask condition;                    // CHECK_CONDITION: the condition to judge
        RequestStatus status = RequestStatus::FAIL;  // CHECK_CONDITION: held status and response
        ResponsePtr response;
        Task<Result> wait;                // REQUEST_EXISTING: the pending task
        std::optional<FetchSource> fetch;  // REQUEST_NEW: the fetch just started
    };

    static void LogRefusedStore(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
        common::logging::Logger::LogWarning("Rejecting TrySetCache because timestamp is older than current: {0}",
                                            TimestampLogString(oldResponse->Timestamp, newResponse->Timestamp));
    }
    static bool ShouldCache(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) {
        return !oldResponse || !newResponse || oldResponse->Timestamp <= newResponse->Timestamp;
    }
    static RequestStatus DefaultRequestStatus(const ResponsePtr& response) {
        return response ? RequestStatus::SUCCESS : RequestStatus::FromCode(RequestStatusCode::HttpBadRequest);
    }

    // A null task stands for "no pending fetch": readers then get the held
    // response with success, or (FAIL, null) when there is none.
    void SetWaitResponse(Task<Result> task) {
        if (task) {
            waitResponse_ = std::move(task);
        } else {
            waitResponse_ = Task<Result>::FromResult(response_ ? Result(RequestStatus::SUCCESS, response_)
                                                               : Result(RequestStatus::FAIL, nullptr));
        }
    }

    // Under the lock: a new fetch, and the entry WAITING on it.
    FetchSource BeginFetch() {
        FetchSource fetch(clearCount_);
        state_ = ResponseState::WAITING;
        SetWaitResponse(fetch.GetTask());
        return fetch;
    }

    // The decision of a read; `judged` is the condition it found false
    // already (empty at first). A REQUEST_NEW decision has started its fetch.
    Decision Decide(const ConditionTask& judged) {
        Decision d;
        registry::CacheLockGuard guard(lock_);
        if (state_ == ResponseState::WAITING) {
            d.action = CacheAction::REQUEST_EXISTING;
            d.wait = waitResponse_;
            return d;
        }
        if (state_ == ResponseState::CACHED && condition_ && !(condition_ == judged)) {
            d.action = CacheAction::CHECK_CONDITION;
            d.condition = condition_;
            d.status = status_;
            d.response = response_;
            return d;
        }
        d.fetch = BeginFetch();
        return d;
    }

    // The timing section of a read that waits for a fetch.
    common::diagnostics::StopwatchHierarchyHandleDisposable OpenReadSection() const {
        const auto tree = common::diagnostics::StopwatchHierarchy::Current();
        return tree->NewDisposable(tree->Enabled() ? "GetResponseAsync" + ShortClassName() : std::string());
    }

    // The read from its first decision whose condition is not ready yet, or
    // that waits for or makes a fetch.
    static Task<Result> ReadAsync(std::shared_ptr<CachedResponse> self, GetResponse createRequest, Decision d) {
        while (d.action == CacheAction::CHECK_CONDITION) {
            const ConditionPtr condition = co_await d.condition;
            if (!condition || condition->Evaluate(d.response)) co_return Result(d.status, d.response);
            d = self->Decide(d.condition);
        }
        if (d.action == CacheAction::REQUEST_EXISTING) {
            const auto section = self->OpenReadSection();
            co_return co_await d.wait;
        }
        const FetchSource& fetch = *d.fetch;
        std::shared_ptr<RequestType> request;
        try {
            const auto section = self->OpenReadSection();
            request = createRequest();
            if (!request) throw platform::errors::InvalidOperationError("createRequest returned no request");
            co_await request->SendAsync();
        } catch (...) {
            self->SettleFetch(fetch);
            throw;
        }
        try {
            co_return self->StoreFetched(fetch, *request);
        } catch (...) {
            self->SettleFetch(fetch);
            throw;
        }
    }

    // Stores what a read's fetch brought and completes its pending task.
    Result StoreFetched(const FetchSource& fetch, const RequestType& request) {
        using common::logging::Logger;
        ResponsePtr answer;
        const RequestStatus code = request.Code();
        registry::CacheLockGuard guard(lock_);
        if (!code.IsSuccess()) {
            Logger::LogWarning("Could not get a response from {0} (code: {1})", ShortClassName(), code.ToString());
        } else if (const auto responses = request.Responses(); !responses) {
            Logger::LogWarning("Got successful status without responses");
        } else if (responses->size() == 1) {
            answer = responses->front();
        } else {
            Logger::LogWarning("Received more or less responses than expected (expected one response) from service {0}",
                               ShortClassName());
        }
        Result result;
        if (clearCount_ != fetch.clearCount_) {
            if (answer) {
                Logger::LogWarning(ShortClassName() + " response timestamp is outdated: " +
                                   TimestampLogString(lastCacheClear_, answer->Timestamp));
            }
            result = Result(code, std::move(answer));
        } else {
            if (!TrySetCache(response_, std::move(answer), code)) EndWaitingAfterRefusal(fetch);
            result = Result(status_, response_);
        }
        fetch.source_.SetResult(result);
        return result;
    }

    // An answer refused as older than the held one does not leave the entry
    // WAITING on its fetch: it serves the held response again when that one
    // is valid.
    void EndWaitingAfterRefusal(const FetchSource& fetch) {
        if (state_ == ResponseState::WAITING && waitResponse_ == fetch.GetTask()) {
            state_ = IsResponseValid(response_, status_) ? ResponseState::CACHED : ResponseState::NO_RESPONSE;
        }
    }

    static Task<ExternalRequest> ExternalReadAsync(std::shared_ptr<CachedResponse> self) {
        ConditionTask judged;
        for (;;) {
            Decision d = self->Decide(judged);
            if (d.action == CacheAction::REQUEST_NEW) {
                co_return ExternalRequest(false, RequestStatus(), nullptr, std::move(d.fetch));
            }
            // Only REQUEST_NEW holds a fetch; the others pass on the empty one
            // (GCC 12 at -O1 warns of a maybe-uninitialized fetch for std::nullopt here).
            if (d.action == CacheAction::REQUEST_EXISTING) {
                co_return ExternalRequest(false, RequestStatus(), nullptr, std::move(d.fetch));
            }
            const ConditionPtr condition = co_await d.condition;
            if (!condition || condition->Evaluate(d.response)) {
                co_return ExternalRequest(true, d.status, d.response, std::move(d.fetch));
            }
            judged = d.condition;
        }
    }

    void StorePatched(std::uint64_t clearCount, ResponsePtr answer, const RequestStatus& code) {
        registry::CacheLockGuard guard(lock_);
        if (clearCount_ != clearCount) return;
        if (TrySetCache(response_, std::move(answer), code)) {
            SetWaitResponse(Task<Result>::FromResult(Result(status_, response_)));
        }
    }

    // Under the lock.
    void RefreshConditionLocked(ResponsePtr response) {
        if (constructing_) {
            conditionDeferred_ = true;
            return;
        }
        condition_ = common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
            [self = this->shared_from_this(), response = std::move(response)] {
                return self->CreateUpdatedCondition(response);
            });
    }

    // The notification pass of a store, under the lock. It walks the live
    // list by position (RemoveListener keeps the two counters exact), so it
    // copies nothing and listeners may add and remove listeners meanwhile.
    void NotifyListeners(const ResponsePtr& stored) {
        listenersIterateIndex_ = 0;
        listenersIterateCount_ = static_cast<std::int32_t>(listeners_->size());
        while (listenersIterateIndex_ < listenersIterateCount_) {
            if (!listeners_ || listenersIterateIndex_ < 0 ||
                listenersIterateIndex_ >= static_cast<std::int32_t>(listeners_->size())) {
                break;
            }
            const ListenerPtr listener = (*listeners_)[static_cast<std::size_t>(listenersIterateIndex_)];
            const bool keep = listener->OnResponseCached(*this, stored);
            const std::int32_t at = listenersIterateIndex_;
            if (!keep && listeners_ && at >= 0 && at < listenersIterateCount_ &&
                at < static_cast<std::int32_t>(listeners_->size()) &&
                (*listeners_)[static_cast<std::size_t>(at)] == listener) {
                listeners_->erase(listeners_->begin() + at);
                --listenersIterateIndex_;
                --listenersIterateCount_;
                if (listeners_->empty()) listeners_.reset();
            }
            ++listenersIterateIndex_;
        }
    }

    std::int32_t Find(const Listener& listener) const {
        for (std::size_t i = 0; i < listeners_->size(); ++i) {
            if ((*listeners_)[i].get() == &listener) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    mutable registry::CacheLock lock_;
    ResponseState state_ = ResponseState::NO_RESPONSE;
    ResponsePtr response_;                       // none after ClearCache
    ResponsePtr clearedResponse_;                // what the last clear dropped, until the next store
    RequestStatus status_ = RequestStatus::SUCCESS;
    Task<Result> waitResponse_;                  // empty until the first fetch or clear
    ConditionTask condition_;                    // empty until the first store: no condition
    platform::time::DateTime lastCacheClear_;    // server time of the last effective clear
    std::unique_ptr<std::vector<ListenerPtr>> listeners_;  // none while no listener is registered
    std::int32_t listenersIterateIndex_ = -1;
    std::int32_t listenersIterateCount_ = -1;
    std::uint64_t clearCount_ = 0;               // every ClearCache call
    bool constructing_ = true;                   // until ConstructionEnded
    bool conditionDeferred_ = false;             // a store during construction awaits its condition
    bool hasInitialResponse_ = false;
    ResponsePtr initialResponse_;
};

}  // namespace network::cache::entry
