#pragma once
// The generic bases of the social caches that hold every record of one kind
// belonging to one user (friends, friend requests, friend-match requests,
// social-group invitations):
// - FriendDataBaseResponse<T>: the client-side envelope of one user's
//   records, keyed by the user id; it never travels on the wire, and its
//   timestamp is the device's UTC time when it is made;
// - FriendDataBase<T>: the cached envelope of one user, fetched one service
//   call per user id (FetchEachId), the entries of a class sharing one fetch;
// - FriendRequestDataBase<TRequest, TResponse>: adds creating a request and
//   answering one.
//
// Stores after logout: creating and answering read the cache's clear-all
// generation when they start and refresh (and run the after-answer action)
// only through the store guard, so an answer that arrives after a logout
// touches no cache; the caller still gets the service's status.
//
// Entries are made through MakeEntry, as every cache entry; they keep the
// cache's default validity.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/reflection/type_info.h"
#include "network/cache/dynamic_data/keyed_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/message/network_response.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/messages/social/friends.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::social::friends {

using network::core::requests::Request;
using network::core::requests::RequestMany;
using network::core::status::RequestStatus;
using platform::async::Task;
template <class T>
using Records = common::reflection::Array<std::shared_ptr<T>>;

template <class T>
class FriendDataBaseResponse : public network::core::message::NetworkDatabaseResponse {
public:
    FriendDataBaseResponse() = default;
    FriendDataBaseResponse(std::optional<std::string> identifier, Records<T> responses)
        : Responses(std::move(responses)) {
        Identifier = std::move(identifier);
    }

    // In the service's order; may be empty.
    Records<T> Responses;
};

// The call that fetches the records of one id.
template <class TRecord>
using PerIdCall = std::function<std::shared_ptr<RequestMany<std::shared_ptr<TRecord>>>(const std::string& id)>;
// The envelope of one id's records.
template <class TEnvelope, class TRecord>
using EnvelopeMaker = std::function<std::shared_ptr<TEnvelope>(const std::string& id, Records<TRecord> records)>;

namespace detail {

template <class TEnvelope, class TRecord>
Task<std::pair<RequestStatus, Records<TEnvelope>>> SendEachId(std::vector<std::string> ids, PerIdCall<TRecord> call,
                                                              EnvelopeMaker<TEnvelope, TRecord> wrap) {
    auto envelopes = std::make_shared<std::vector<std::shared_ptr<TEnvelope>>>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::shared_ptr<RequestMany<std::shared_ptr<TRecord>>> request = call(ids[i]);
        if (!request) throw platform::errors::InvalidOperationError("The per-id call made no request");
        auto [status, records] = co_await request->SendUnwrapAsync();
        if (status.IsFail()) co_return std::pair<RequestStatus, Records<TEnvelope>>(std::move(status), nullptr);
        (*envelopes)[i] = wrap(ids[i], std::move(records));
    }
    co_return std::pair<RequestStatus, Records<TEnvelope>>(RequestStatus::SUCCESS, std::move(envelopes));
}

}  // namespace detail

// The unsent fetch of the envelopes of `ids`, in that order: one call per id,
// one after another; the first failing call ends the fetch with its status
// and no envelopes, and the ids after it are not asked for. The routing's
// own form for several ids is not used.
template <class TEnvelope, class TRecord>
std::shared_ptr<RequestMany<std::shared_ptr<TEnvelope>>> FetchEachId(std::vector<std::string> ids,
                                                                     PerIdCall<TRecord> call,
                                                                     EnvelopeMaker<TEnvelope, TRecord> wrap) {
    if (!call) throw platform::errors::MakeArgumentNullError("call");
    if (!wrap) throw platform::errors::MakeArgumentNullError("wrap");
    return std::make_shared<RequestMany<std::shared_ptr<TEnvelope>>>(
        [ids = std::move(ids), call = std::move(call), wrap = std::move(wrap)] {
            return detail::SendEachId<TEnvelope, TRecord>(ids, call, wrap);
        });
}

template <class T>
class FriendDataBase : public network::cache::dynamic_data::DynamicDataId<FriendDataBaseResponse<T>> {
    using Base = network::cache::dynamic_data::DynamicDataId<FriendDataBaseResponse<T>>;

public:
    using Envelope = FriendDataBaseResponse<T>;
    using Record = std::shared_ptr<T>;
    using RecordsRequest = RequestMany<Record>;
    using typename Base::GetResponseByRequestData;
    using typename Base::Result;
    // Builds the unsent call that fetches one user's records.
    using GetFriendData = std::shared_ptr<RecordsRequest> (*)(const std::string& userId);
    using Selector = std::function<bool(const Record& record)>;
    // (status, found, the record or null).
    using FoundResult = std::tuple<RequestStatus, bool, Record>;
    // (status, the matching records; null on failure).
    using ListResult = std::pair<RequestStatus, common::reflection::List<Record>>;

    // The cache's read: fetched when empty or expired.
    Task<Result> GetResponseAsync() { return Base::GetResponseAsync(); }

    // The first present record, in stored order, that `selector` accepts,
    // with the cache's status.
    Task<FoundResult> GetFriendResponse(Selector selector) {
        if (!selector) throw platform::errors::MakeArgumentNullError("selector");
        return Find(Self(), std::move(selector));
    }
    // Every present record that `selector` accepts, in stored order.
    Task<ListResult> GetFriendResponses(Selector selector) {
        if (!selector) throw platform::errors::MakeArgumentNullError("selector");
        return FindAll(Self(), std::move(selector));
    }

protected:
    // `friendComm` is FetchOf of the class's call (one comm per call, so the
    // entries of a class share it and a bulk read passes their ids together).
    FriendDataBase(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                   GetResponseByRequestData friendComm)
        : Base(c, std::move(identifier)), friendComm_(std::move(friendComm)) {
        if (!friendComm_) throw platform::errors::MakeArgumentNullError("friendComm");
    }

    // The cache's fetch: FetchEachId over `Call`.
    template <GetFriendData Call>
    static GetResponseByRequestData FetchOf() {
        return GetResponseByRequestData::Of(&FetchEach<Call>);
    }

    GetResponseByRequestData DefaultComm() const override { return friendComm_; }

    std::shared_ptr<FriendDataBase> Self() {
        return std::static_pointer_cast<FriendDataBase>(this->shared_from_this());
    }

private:
    static std::shared_ptr<Envelope> MakeEnvelope(const std::string& id, Records<T> records) {
        return std::make_shared<Envelope>(id, std::move(records));
    }
    template <GetFriendData Call>
    static std::shared_ptr<typename Base::RequestType> FetchEach(const std::vector<std::string>& ids) {
        return FetchEachId<Envelope, T>(ids, Call, &MakeEnvelope);
    }

    static Task<FoundResult> Find(std::shared_ptr<FriendDataBase> self, Selector selector) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, envelope] = co_await reading;
        if (status.IsFail()) co_return FoundResult(status, false, nullptr);
        if (envelope && envelope->Responses) {
            for (const Record& record : *envelope->Responses) {
                if (record && selector(record)) co_return FoundResult(status, true, record);
            }
        }
        co_return FoundResult(status, false, nullptr);
    }

    static Task<ListResult> FindAll(std::shared_ptr<FriendDataBase> self, Selector selector) {
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, envelope] = co_await reading;
        if (status.IsFail()) co_return ListResult(status, nullptr);
        auto found = std::make_shared<std::vector<Record>>();
        if (envelope && envelope->Responses) {
            found->reserve(envelope->Responses->size());
            for (const Record& record : *envelope->Responses) {
                if (record && selector(record)) found->push_back(record);
            }
        }
        co_return ListResult(status, std::move(found));
    }

    const GetResponseByRequestData friendComm_;
};

template <class TRequest, class TResponse>
class FriendRequestDataBase : public FriendDataBase<TResponse> {
    using Base = FriendDataBase<TResponse>;

public:
    using Decision = ::Message::Services::Social::FriendRequestDecisionRequest;
    // Builds the unsent call that creates one request; only its status is used.
    using CreateRequestType =
        std::function<std::shared_ptr<RequestMany<std::shared_ptr<TResponse>>>(std::shared_ptr<TRequest> request)>;
    // Builds the unsent status-only call that answers one request.
    using RespondToRequestType = std::function<std::shared_ptr<Request<>>(std::shared_ptr<Decision> decision)>;
    using AfterRespondToRequest = std::function<void()>;

    // Sends the request; on success refreshes this entry (the created record
    // comes with the new fetch). The service's status.
    Task<RequestStatus> CreateRequest(std::shared_ptr<TRequest> request) {
        return Create(Self(), std::move(request));
    }
    // Accepts or declines the request `requestId`; on success refreshes this
    // entry, then runs the after-answer action. The service's status.
    Task<RequestStatus> RespondToRequest(std::string requestId, bool accept) {
        auto decision = std::make_shared<Decision>();
        decision->Identifier = std::move(requestId);
        decision->Accept = accept;
        return Respond(Self(), std::move(decision));
    }

protected:
    FriendRequestDataBase(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                          typename Base::GetResponseByRequestData friendComm, CreateRequestType createRequest,
                          RespondToRequestType respondRequest, AfterRespondToRequest afterRespondToRequest = {})
        : Base(c, std::move(identifier), std::move(friendComm)),
          createRequest_(std::move(createRequest)),
          respondRequest_(std::move(respondRequest)),
          afterRespondToRequest_(std::move(afterRespondToRequest)) {
        if (!createRequest_) throw platform::errors::MakeArgumentNullError("createRequest");
        if (!respondRequest_) throw platform::errors::MakeArgumentNullError("respondRequest");
    }

    std::shared_ptr<FriendRequestDataBase> Self() {
        return std::static_pointer_cast<FriendRequestDataBase>(this->shared_from_this());
    }

private:
    using CacheManager = network::cache::registry::CacheManager;

    static Task<RequestStatus> Create(std::shared_ptr<FriendRequestDataBase> self, std::shared_ptr<TRequest> request) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const auto call = self->createRequest_(std::move(request));
        if (!call) throw platform::errors::InvalidOperationError("createRequest made no request");
        co_await call->SendAsync();
        RequestStatus status = call->Code();
        if (status.IsSuccess()) CacheManager::StoreUnlessClearedSince(generation, [&self] { self->RefreshCache(); });
        co_return status;
    }

    static Task<RequestStatus> Respond(std::shared_ptr<FriendRequestDataBase> self, std::shared_ptr<Decision> decision) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const auto call = self->respondRequest_(std::move(decision));
        if (!call) throw platform::errors::InvalidOperationError("respondRequest made no request");
        RequestStatus status = co_await call->SendUnwrapAsync();
        if (status.IsSuccess()) {
            CacheManager::StoreUnlessClearedSince(generation, [&self] {
                self->RefreshCache();
                if (self->afterRespondToRequest_) self->afterRespondToRequest_();
            });
        }
        co_return status;
    }

    const CreateRequestType createRequest_;
    const RespondToRequestType respondRequest_;
    const AfterRespondToRequest afterRespondToRequest_;
};

}  // namespace client_data::social::friends
