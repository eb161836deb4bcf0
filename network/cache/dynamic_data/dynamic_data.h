#pragma once
// DynamicData<TResponse, TRequestData, TKey>: the keyed cache entry. On the
// cache entry it adds a key (checked by KeyValid when the entry is made),
// the request data derived from the key once, the comm function that turns
// request data into one unsent request, and the validity rule that joins
// the class's own condition with the expiry configured for the class.
//
// Construction (through MakeEntry, as every entry): the initial store (the
// concrete class's storing hooks run while Key and RequestData are unset),
// the key check, Key, RequestData (one KeyToRequestData call) and comm
// (DefaultComm only when none was passed), then registration. The condition
// computation starts once construction has ended. A key that fails the check
// raises ArgumentError "Can't create DynamicData with invalid key <key>";
// that entry is not registered and nothing is started for it.
//
// Key, RequestData and comm are fixed once construction has ended and read
// without a lock.
//
// Validity: the class's CreateUpdatedConditionData (a failing status
// replaces its condition by a ten-second expiry), then, unless it asks to
// ignore the expiry, the configured expiry of the class (the first entry
// named exactly as the class without namespaces; minutes of 0 or more),
// or ten seconds when the configuration read fails or nothing is bound.
// The configuration is asked anew at every computation.
//
// Bulk reads (static; the entries are of any class over this DynamicData):
// entries holding a valid response answer at once; entries this reader must
// fetch are grouped by comm function (groups in the order their first entry
// was met; equal comms share a group) and sent one slice of at most
// kBulkBatchSize after another; entries another reader is fetching are
// waited for. The results come as cached ones in input order, then fetched
// ones group by group and slice by slice in request order, then waited ones:
// they are neither aligned with the input nor always of its length, so
// callers read the entries, not positions. A successful slice without a
// response array counts as a length mismatch (705). An error (classifying,
// an unmatched answer, comm, the send) settles every fetch the read still
// owns before it leaves, so no entry stays WAITING on it.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/containers/type_name.h"
#include "common/logging/logger.h"
#include "common/diagnostics/stopwatch_hierarchy.h"
#include "network/core/status_tasks/request_status_task_group.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/dynamic_data/comm_function.h"
#include "network/cache/dynamic_data/data_expiration_source.h"
#include "network/cache/entry/cached_response.h"
#include "network/core/message/network_response.h"
#include "network/core/message_extensions/database_item_extensions.h"
#include "network/core/requests/request.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace network::cache::dynamic_data {

using entry::EntryConstruction;
using network::core::status::RequestStatus;
using platform::async::Task;

namespace detail {

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// The key's text form in the invalid-key message.
template <class TKey>
std::string KeyText(const std::optional<TKey>& key) {
    if (!key) return std::string();
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return std::string(*key);
    } else if constexpr (HasToString<TKey>) {
        return std::string(key->ToString());
    } else {
        return common::containers::TypeFullName(typeid(TKey));
    }
}

// The task of (status, value) that a conversion returns.
template <class T>
struct StatusValueTask;
template <class V>
struct StatusValueTask<Task<std::pair<RequestStatus, V>>> {
    using Value = V;
};

}  // namespace detail

template <class TResponse, class TRequestData, class TKey>
class DynamicData : public entry::CachedResponse<TResponse> {
    using Base = entry::CachedResponse<TResponse>;

public:
    using typename Base::ConditionPtr;
    using typename Base::ConditionTask;
    using typename Base::RequestType;
    using typename Base::ResponsePtr;
    using typename Base::Result;
    using KeyType = TKey;
    using RequestDataType = TRequestData;
    using GetResponseByRequestData = CommFunction<RequestType, TRequestData>;
    using ConditionData = conditions::DynamicDataCachedCondition<TResponse>;
    using StatusRequest = network::core::requests::Request<>;

    const TKey& Key() const { return key_; }

    // Refresh: clears the entry now and reads again (detached, or when the
    // returned request is sent). Ensure: reads only while NO_RESPONSE; the
    // request form on any other state is an already-sent success.
    virtual void RefreshCache() {
        this->ClearCache();
        StartDetachedRead();
    }
    virtual std::shared_ptr<StatusRequest> RefreshCacheRequest() {
        this->ClearCache();
        return MakeReadRequest();
    }
    virtual void EnsureCache() {
        if (this->State() == entry::ResponseState::NO_RESPONSE) StartDetachedRead();
    }
    virtual std::shared_ptr<StatusRequest> EnsureCacheRequest() {
        if (this->State() != entry::ResponseState::NO_RESPONSE) return StatusRequest::FromResult(RequestStatus::SUCCESS);
        return MakeReadRequest();
    }

    // Calls `use` with the response when the read's status is a success
    // (200-299, 600-699); yields the read's status.
    Task<RequestStatus> TryUseResponseAsync(std::function<void(const ResponsePtr&)> use) {
        if (!use) throw platform::errors::MakeArgumentNullError("use");
        return TryUse(Self(), std::move(use));
    }
    // The read's status alone.
    Task<RequestStatus> HasResponseAsync() { return StatusOf(Self()); }

    // The read's status and the selected field, or the field type's
    // value-initialised value (selector not called) when the read fails.
    template <class F>
        requires std::invocable<F&, const ResponsePtr&>
    auto GetResponseFieldAsync(F selector)
        -> Task<std::pair<RequestStatus, std::remove_cvref_t<std::invoke_result_t<F&, const ResponsePtr&>>>> {
        using Field = std::remove_cvref_t<std::invoke_result_t<F&, const ResponsePtr&>>;
        return ReadField<Field>(Self(), std::move(selector));
    }

    // The selected field of the safe read (a new empty response stands in
    // when none can be had), with the read's status whatever it is.
    template <class F>
        requires std::invocable<F&, const ResponsePtr&>
    auto GetSafeResponseFieldAsync(F selector)
        -> Task<std::pair<RequestStatus, std::remove_cvref_t<std::invoke_result_t<F&, const ResponsePtr&>>>> {
        using Field = std::remove_cvref_t<std::invoke_result_t<F&, const ResponsePtr&>>;
        return ReadSafeField<Field>(Self(), std::move(selector));
    }

    // One value per item through an asynchronous conversion yielding
    // (status, value). Sequential: one conversion at a time, stopping at the
    // first failure; the status is the last conversion's own. Parallel:
    // every conversion starts before any is awaited; the statuses combine in
    // start order and the values keep it. A failure gives an empty list.
    // The range is taken by value; pass a view or span to avoid the copy,
    // keeping what it refers to alive until the task ends.
    template <std::ranges::sized_range R, class F>
    static auto GetValuesSequentialAsync(R allData, F conversionAsync)
        -> Task<std::pair<RequestStatus, std::vector<typename detail::StatusValueTask<
                                              std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>::Value>>> {
        using V = typename detail::StatusValueTask<std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>::Value;
        std::vector<V> values;
        values.reserve(static_cast<std::size_t>(std::ranges::size(allData)));
        RequestStatus status = RequestStatus::SUCCESS;
        for (auto&& item : allData) {
            std::pair<RequestStatus, V> result = co_await conversionAsync(item);
            status = std::move(result.first);
            if (status.IsFail()) co_return std::pair<RequestStatus, std::vector<V>>(std::move(status), {});
            values.push_back(std::move(result.second));
        }
        co_return std::pair<RequestStatus, std::vector<V>>(std::move(status), std::move(values));
    }
    template <std::ranges::sized_range R, class F>
    static auto GetValuesParallelAsync(R allData, F conversionAsync)
        -> Task<std::pair<RequestStatus, std::vector<typename detail::StatusValueTask<
                                              std::invoke_result_t<F&, std::ranges::range_reference_t<R>>>::Value>>> {
        using TaskType = std::invoke_result_t<F&, std::ranges::range_reference_t<R>>;
        using V = typename detail::StatusValueTask<TaskType>::Value;
        network::core::status_tasks::RequestStatusTaskGroup group;
        std::vector<TaskType> tasks;
        tasks.reserve(static_cast<std::size_t>(std::ranges::size(allData)));
        for (auto&& item : allData) {
            TaskType task = conversionAsync(item);
            group.Add(task);
            tasks.push_back(std::move(task));
        }
        RequestStatus combined = co_await group.SendAsync();
        if (combined.IsFail()) co_return std::pair<RequestStatus, std::vector<V>>(std::move(combined), {});
        std::vector<V> values;
        values.reserve(tasks.size());
        for (const TaskType& task : tasks) values.push_back(task.Get().second);
        co_return std::pair<RequestStatus, std::vector<V>>(std::move(combined), std::move(values));
    }

    static constexpr std::size_t kBulkBatchSize = 300;
    // Null: an absent list (from an absent input, or a slice without one).
    using ResponseList = std::shared_ptr<std::vector<ResponsePtr>>;
    using BulkResult = std::pair<RequestStatus, ResponseList>;
    using EntryList = std::vector<std::shared_ptr<DynamicData>>;

    // The list form; a null input is absent (400 and an ERROR line). The
    // list is copied before the call returns. A null entry ends the read with
    // ArgumentNullError.
    template <class TEntry>
        requires std::derived_from<TEntry, DynamicData>
    static Task<BulkResult> GetBulkResponseAsync(const std::vector<std::shared_ptr<TEntry>>* inData) {
        return BulkRead(ToEntryList(inData));
    }
    template <class TEntry>
        requires std::derived_from<TEntry, DynamicData>
    static Task<BulkResult> GetBulkResponseAsync(const std::vector<std::shared_ptr<TEntry>>& inData) {
        return BulkRead(ToEntryList(&inData));
    }
    // The list form on a worker, without a result; an error is logged once.
    template <class TEntry>
        requires std::derived_from<TEntry, DynamicData>
    static void GetBulkResponseDetached(const std::vector<std::shared_ptr<TEntry>>* inData) {
        (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
            [list = ToEntryList(inData)] { return DetachedBulkRead(list); });
    }

protected:
    // A fetch this reader owns: the entry and the source it must finish.
    using PendingFetch = std::pair<std::shared_ptr<DynamicData>, typename Base::FetchSource>;

    // The batch form: one request for pairs [startIndex, startIndex + count)
    // of `data` (all with `comm`), finishing exactly those pairs unless an
    // error ends it. `data` must outlive the task. Yields the request's status
    // and array (reordered to the request order on success).
    static Task<BulkResult> GetBulkResponseAsync(GetResponseByRequestData comm, const std::vector<PendingFetch>& data,
                                                 std::size_t startIndex, std::size_t count);

    DynamicData(const EntryConstruction& c, std::optional<TKey> key, GetResponseByRequestData comm = {})
        : Base(c), pendingKey_(std::move(key)), pendingComm_(std::move(comm)) {}
    DynamicData(const EntryConstruction& c, std::optional<TKey> key, ResponsePtr initialResponse,
                GetResponseByRequestData comm)
        : Base(c, std::move(initialResponse)), pendingKey_(std::move(key)), pendingComm_(std::move(comm)) {}

    const TRequestData& RequestData() const { return requestData_; }
    // Whether Key and RequestData are set (false while the initial store runs).
    bool KeySet() const { return keySet_; }

    virtual GetResponseByRequestData DefaultComm() const = 0;
    virtual bool RequestDataMatchesResponse(const TRequestData& requestData, const ResponsePtr& response) const = 0;
    virtual bool KeyValid(const TKey& key) const = 0;
    virtual TRequestData KeyToRequestData(const TKey& key) const = 0;
    // The class's own validity data for a stored response; by default
    // (success, no condition, configured expiry applies).
    virtual Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) {
        (void)response;
        return ConditionData::Create(ConditionPtr(), false).AsTask();
    }

    // Never yields an absent response: a new empty one stands in (not stored).
    virtual Task<Result> GetSafeResponseAsync() { return SafeRead(Self()); }

    // The cached read with this entry's fetch: comm over its request data.
    using Base::GetResponseAsync;
    Task<Result> GetResponseAsync() {
        return Base::GetResponseAsync([this] { return comm_(std::vector<TRequestData>{requestData_}); });
    }

    ConditionTask CreateUpdatedCondition(ResponsePtr response) final {
        return ComputeCondition(Self(), std::move(response));
    }

    void ConstructionSteps() override {
        this->StoreInitialResponse();
        if (!pendingKey_ || !KeyValid(*pendingKey_)) {
            throw platform::errors::ArgumentError("Can't create DynamicData with invalid key " +
                                                  detail::KeyText(pendingKey_));
        }
        key_ = std::move(*pendingKey_);
        pendingKey_.reset();
        requestData_ = KeyToRequestData(key_);
        keySet_ = true;
        comm_ = pendingComm_ ? std::move(pendingComm_) : DefaultComm();
        pendingComm_ = GetResponseByRequestData();
        this->RegisterSelf(this->shared_from_this());
    }
    void ConstructionEnded() override {
        Base::ConstructionEnded();
        if (requestImmediately_) {
            (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
                [self = Self()] { return self->GetSafeResponseAsync(); });
        }
    }
    // Asks for the immediate first read once construction has ended.
    void RequestImmediatelyAfterConstruction() { requestImmediately_ = true; }

private:
    using Expiry = conditions::CachedConditionDateTime<TResponse>;

    std::shared_ptr<DynamicData> Self() { return std::static_pointer_cast<DynamicData>(this->shared_from_this()); }

    void StartDetachedRead() {
        (void)common::diagnostics::StopwatchHierarchy::RunTaskIgnore(
            [self = Self()] { return self->GetResponseAsync(); });
    }
    std::shared_ptr<StatusRequest> MakeReadRequest() {
        return std::make_shared<StatusRequest>([self = Self()] { return StatusOf(self); });
    }

    static Task<RequestStatus> StatusOf(std::shared_ptr<DynamicData> self) {
        Result result = co_await self->GetResponseAsync();
        co_return std::move(result.first);
    }
    static Task<Result> SafeRead(std::shared_ptr<DynamicData> self) {
        Result result = co_await self->GetResponseAsync();
        if (!result.second) result.second = std::make_shared<TResponse>();
        co_return result;
    }
    static Task<RequestStatus> TryUse(std::shared_ptr<DynamicData> self, std::function<void(const ResponsePtr&)> use) {
        Result result = co_await self->GetResponseAsync();
        if (result.first.IsSuccess()) use(result.second);
        co_return std::move(result.first);
    }
    template <class Field, class F>
    static Task<std::pair<RequestStatus, Field>> ReadField(std::shared_ptr<DynamicData> self, F selector) {
        Result result = co_await self->GetResponseAsync();
        if (result.first.IsFail()) co_return std::pair<RequestStatus, Field>(std::move(result.first), Field{});
        Field field = selector(result.second);
        co_return std::pair<RequestStatus, Field>(std::move(result.first), std::move(field));
    }

    template <class Field, class F>
    static Task<std::pair<RequestStatus, Field>> ReadSafeField(std::shared_ptr<DynamicData> self, F selector) {
        Result result = co_await self->GetSafeResponseAsync();
        Field field = selector(result.second);
        co_return std::pair<RequestStatus, Field>(std::move(result.first), std::move(field));
    }

    static Task<ConditionPtr> ComputeCondition(std::shared_ptr<DynamicData> self, ResponsePtr response) {
        ConditionData data = co_await self->CreateUpdatedConditionData(std::move(response));
        if (data.status.IsFail()) data.condition = Expiry::ExpirationDurationSeconds(10);
        if (data.ignoreExpiry) co_return data.condition;
        ConditionPtr configured;
        const std::shared_ptr<IDataExpirationSource> source = DataExpirationSource::Bound();
        DataExpirationsRead read{RequestStatus::FAIL, std::nullopt};
        if (source) read = co_await source->GetDataExpirationsAsync();
        if (read.status.IsSuccess()) {
            if (read.expirations) {
                const std::string name = self->ShortClassName();
                for (const DataExpiration& expiration : *read.expirations) {
                    if (expiration.dynamicDataTypeName != name) continue;
                    if (expiration.expirationDurationMinutes >= 0.0) {
                        configured = Expiry::ExpirationDurationMinutes(expiration.expirationDurationMinutes);
                    }
                    break;
                }
            }
        } else {
            configured = Expiry::ExpirationDurationSeconds(10);
        }
        if (configured) {
            if (data.condition) {
                data.condition = std::make_shared<conditions::CachedConditionAnd<TResponse>>(
                    std::make_shared<const std::vector<ConditionPtr>>(std::vector<ConditionPtr>{data.condition, configured}));
            } else {
                data.condition = std::move(configured);
            }
        }
        co_return data.condition;
    }

    static std::optional<EntryList> ToEntryList(auto inData) {
        if (!inData) return std::nullopt;
        return EntryList(inData->begin(), inData->end());
    }
    static Task<BulkResult> BulkRead(std::optional<EntryList> inData);
    static Task<> DetachedBulkRead(std::optional<EntryList> inData);
    static std::string ResponseLabel(const ResponsePtr& response) {
        if constexpr (std::is_base_of_v<network::core::message::NetworkDatabaseResponse, TResponse>) {
            if (response && response->Identifier) return *response->Identifier;
        }
        return "[no id]";
    }

    std::optional<TKey> pendingKey_;            // until the key check
    GetResponseByRequestData pendingComm_;      // the comm passed in, until construction sets comm_
    GetResponseByRequestData comm_;
    TRequestData requestData_{};
    TKey key_{};
    bool keySet_ = false;
    bool requestImmediately_ = false;
};

template <class TResponse, class TRequestData, class TKey>
auto DynamicData<TResponse, TRequestData, TKey>::BulkRead(std::optional<EntryList> inData) -> Task<BulkResult> {
    using common::logging::Logger;
    if (!inData) {
        Logger::LogError("Can't GetBulkResponseAsync: inData is null");
        co_return BulkResult(RequestStatus(network::core::status::RequestStatusCode::BadRequest), nullptr);
    }
    RequestStatus allStatus = RequestStatus::SUCCESS;
    auto allResponses = std::make_shared<std::vector<ResponsePtr>>();
    allResponses->reserve(inData->size());
    std::vector<Task<Result>> waitResponses;
    // Few groups: a list searched with the comm's own equality.
    std::vector<std::pair<GetResponseByRequestData, std::vector<PendingFetch>>> groups;
    try {
        for (std::size_t i = 0; i < inData->size(); ++i) {
            const std::shared_ptr<DynamicData>& entry = (*inData)[i];
            if (!entry) throw platform::errors::MakeArgumentNullError("inData");
            auto [hasResponse, status, response, fetch] = co_await entry->GetResponseOrStartExternalRequestAsync();
            if (hasResponse) {
                allResponses->push_back(std::move(response));
                allStatus = allStatus + status;
            } else if (fetch) {
                auto group = std::ranges::find_if(groups, [&](const auto& g) { return g.first == entry->comm_; });
                if (group == groups.end()) group = groups.emplace(groups.end(), entry->comm_, std::vector<PendingFetch>());
                group->second.emplace_back(entry, std::move(*fetch));
            } else {
                waitResponses.push_back(entry->GetResponseAsync());
            }
        }
        for (const auto& [comm, dataToRequest] : groups) {
            for (std::size_t i = 0; i < dataToRequest.size(); i += kBulkBatchSize) {
                const std::size_t count = std::min(dataToRequest.size() - i, kBulkBatchSize);
                BulkResult slice = co_await GetBulkResponseAsync(comm, dataToRequest, i, count);
                allStatus = allStatus + slice.first;
                if (slice.second) {
                    allResponses->insert(allResponses->end(), slice.second->begin(), slice.second->end());
                } else {
                    allResponses->insert(allResponses->end(), count, nullptr);
                }
            }
        }
    } catch (...) {
        // Finished fetches are left as they are.
        for (const auto& group : groups) {
            for (const PendingFetch& pending : group.second) pending.first->SettleFetch(pending.second);
        }
        throw;
    }
    if (!waitResponses.empty()) {
        Logger::LogInfo("{0} waitResponses!", waitResponses.size());
        for (Task<Result>& wait : waitResponses) {
            Result result = co_await wait;
            allStatus = allStatus + result.first;
            allResponses->push_back(std::move(result.second));
        }
    }
    co_return BulkResult(std::move(allStatus), std::move(allResponses));
}

template <class TResponse, class TRequestData, class TKey>
auto DynamicData<TResponse, TRequestData, TKey>::GetBulkResponseAsync(GetResponseByRequestData comm,
                                                                     const std::vector<PendingFetch>& data,
                                                                     std::size_t startIndex, std::size_t count)
    -> Task<BulkResult> {
    using common::logging::Logger;
    if (count == 0 || startIndex > data.size() || count > data.size() - startIndex) {
        throw platform::errors::MakeArgumentOutOfRangeError("count", "The slice lies outside the pending fetches");
    }
    Logger::LogInfo("Getting bulk response for {0} objects where first has type {1}", data.size(),
                    data.front().first->ShortClassName());
    const std::size_t endIndex = startIndex + count;
    std::vector<TRequestData> allData;
    allData.reserve(count);
    for (std::size_t p = startIndex; p < endIndex; ++p) allData.push_back(data[p].first->requestData_);
    std::shared_ptr<RequestType> request = comm(allData);
    if (!request) throw platform::errors::InvalidOperationError("The comm function returned no request");
    co_await request->SendAsync();
    if (request->Success()) {
        const ResponseList responses = request->Responses();
        const std::size_t received = responses ? responses->size() : 0;
        if (received != count) {
            Logger::LogError("Unexpected data length mismatch ({0} != {1})", received, count);
            request->SetCode(RequestStatus(network::core::status::RequestStatusCode::BadResponse));
        } else {
            const std::shared_ptr<DynamicData>& first = data[startIndex].first;
            network::core::message_extensions::OrderBy(
                *responses, allData,
                [&first](const TRequestData& requestData, const ResponsePtr& response) {
                    return first->RequestDataMatchesResponse(requestData, response);
                },
                [](const ResponsePtr& response) { return ResponseLabel(response); });
        }
    }
    auto [code, responses] = request->CodeAndResponses();
    const bool success = code.IsSuccess();
    for (std::size_t p = startIndex; p < endIndex; ++p) {
        ResponsePtr response = success ? (*responses)[p - startIndex] : nullptr;
        data[p].first->FinishExternalRequest(data[p].second, std::move(response), code);
    }
    co_return BulkResult(std::move(code), std::move(responses));
}

template <class TResponse, class TRequestData, class TKey>
Task<> DynamicData<TResponse, TRequestData, TKey>::DetachedBulkRead(std::optional<EntryList> inData) {
    try {
        (void)co_await BulkRead(std::move(inData));
    } catch (...) {
        common::logging::Logger::LogException(std::current_exception(), {}, common::logging::LogLevel::ERROR,
                                              "GetBulkResponseDetached");
        throw;
    }
}

}  // namespace network::cache::dynamic_data
