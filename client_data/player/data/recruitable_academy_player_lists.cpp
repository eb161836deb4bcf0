/*
 * Fetches recruit lists from the player service, turns them into the cached form and decides how
 * long each one stays valid. A single entry asks with a batch of requests and a team's group asks
 * with owner ids, but both answers pass through the same conversion, so they can land in the same
 * map. Storing a list first files its players, and its expiry comes from a separate, asynchronous
 * read of the club configuration. The key, the request and the response describe a list by the
 * same pair, owner and list index, and the matching relies on that.
 */
#include "client_data/player/data/recruitable_academy_player_lists.h"

#include <utility>

#include "client_data/player/data/player_calls.h"
#include "client_data/player/data/player_manager.h"
#include "common/extensions/copy_extensions.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/config/club/club_document.h"
#include "network/rules/club/club_utils.h"
#include "platform/errors/errors.h"

namespace client_data::player::data {

namespace {

using ListResponse = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;
using StringResponse = RecruitableAcademyPlayerListStringResponse;
using StringLists = common::reflection::Array<std::shared_ptr<StringResponse>>;
using ListRequest = network::core::requests::RequestMany<std::shared_ptr<ListResponse>>;
using StringListRequest = network::core::requests::RequestMany<std::shared_ptr<StringResponse>>;
using ListExpiryTime = network::cache::conditions::CachedConditionDateTime<StringResponse>;
using network::cache::conditions::CachedConditionDateTimeType;

// The service's lists as the cache holds them, copied member by member.
std::shared_ptr<StringListRequest> AsStringLists(const std::shared_ptr<ListRequest>& request) {
    return request->Convert([](const common::reflection::Array<std::shared_ptr<ListResponse>>& lists) {
        return common::extensions::ReflectInto<StringResponse>(lists);
    });
}

// The service call takes shared ownership of its batch, while the caller's vector is only borrowed
// here, so the requests are copied into a vector of their own.
std::shared_ptr<StringListRequest> FetchLists(const std::vector<std::shared_ptr<RecruitableAcademyPlayerListRequest>>& requests) {
    auto batch = std::make_shared<std::vector<std::shared_ptr<RecruitableAcademyPlayerListRequest>>>(requests);
    return AsStringLists(detail::Routing()->GetRecruitableAcademyPlayerList(std::move(batch)));
}

std::shared_ptr<StringListRequest> FetchOwnedLists(const std::vector<std::string>& ownerIds) {
    return AsStringLists(
        detail::Routing()->GetRecruitableAcademyPlayerListsByOwner(std::make_shared<std::vector<std::string>>(ownerIds)));
}

using ConditionData = RecruitableAcademyPlayerListData::ConditionData;

// Takes the response by value: the coroutine's frame then holds a reference to it across the wait
// for the configuration.
platform::async::Task<ConditionData> ListExpiry(std::shared_ptr<StringResponse> response) {
    platform::async::Task<::Config::ClubConfig::Result> reading = ::Config::ClubConfig::Get();
    const auto [status, config] = co_await reading;
    // The failed status becomes the condition instead of an error, so the list that did arrive is
    // kept for a short time and then read again.
    if (status.IsFail()) co_return ConditionData(status);
    try {
        // A successful read can still carry no configuration. Null is then passed on as the
        // facility, and an ArgumentError from this call ends in the handler below.
        const auto interval = network::rules::ClubUtils::RecruitRefreshInterval(
            config ? config->AcademyFacility : nullptr, static_cast<std::int32_t>(response->ListIndex));
        // With a 24 hour interval counted from 1 January 00:00, a list stored on 1 March at 13:00
        // server time expires on 2 March at 00:00. The end is measured against the server's clock,
        // because a device clock running hours behind would keep the old list past the draw.
        co_return ConditionData::Create(
            ListExpiryTime::ExpirationTime(interval.CurrentIntervalEnd(), CachedConditionDateTimeType::SERVER_UTC_NOW), false);
    } catch (const platform::errors::ArgumentError& error) {
        // A list the configuration cannot serve is kept as briefly as a failed read, never forever.
        common::logging::Logger::LogWarning("No refresh interval for recruit list {0} of {1}: {2}", response->ListIndex,
                                            response->Identifier.value_or(std::string()), error.what());
        co_return ConditionData(RequestStatus::FAIL);
    }
}

}  // namespace

// ---- the cached form and the key ----

std::vector<std::optional<std::string>> RecruitableAcademyPlayerListStringResponse::PlayerGUIDs() const {
    std::vector<std::optional<std::string>> ids;
    if (!Players) return ids;
    ids.reserve(Players->size());
    // An absent player gives an absent id instead of being skipped, so position i here is still
    // position i in Players.
    for (const auto& player : *Players) ids.push_back(player ? player->Identifier : std::nullopt);
    return ids;
}

// The cached form adds no fields, so its description only names the service's response as its
// base. That is how reflective copying reaches the inherited members.
const common::reflection::ClassDesc& RecruitableAcademyPlayerListStringResponse::Desc() {
    // Built once on the first call and never deleted, so references to it stay valid even while
    // other statics are destroyed at exit.
    static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
        common::reflection::ClassBuilder<RecruitableAcademyPlayerListStringResponse>(
            "RecruitableAcademyPlayerListStringResponse")
            .Base<ListResponse>()
            .Build());
    return desc;
}

RecruitableAcademyPlayerListKey::RecruitableAcademyPlayerListKey(std::string owner, std::uint32_t listIndex)
    : Owner(std::move(owner)), ListIndex(listIndex) {}

std::shared_ptr<RecruitableAcademyPlayerListRequest> RecruitableAcademyPlayerListKey::ToRequest() const {
    auto request = std::make_shared<RecruitableAcademyPlayerListRequest>();
    request->Identifier = Owner;
    request->ListIndex = ListIndex;
    return request;
}

// Overwrites both fields. Without a response or an owner the key ends up with an empty Owner,
// which Valid() rejects.
void RecruitableAcademyPlayerListKey::FromResponse(const std::shared_ptr<RecruitableAcademyPlayerListStringResponse>& response) {
    Owner = response ? response->Identifier.value_or(std::string()) : std::string();
    ListIndex = response ? response->ListIndex : 0;
}

// ---- one list ----

RecruitableAcademyPlayerListData::RecruitableAcademyPlayerListData(const network::cache::entry::EntryConstruction& c,
                                                                   RecruitableAcademyPlayerListKey key)
    : Base(c, std::move(key)) {}

// FetchLists takes many requests at once, so entries that are read together can share one service
// call.
auto RecruitableAcademyPlayerListData::DefaultComm() const -> GetResponseByRequestData {
    return GetResponseByRequestData::Of(&FetchLists);
}

bool RecruitableAcademyPlayerListData::RequestDataMatchesResponse(
    const std::shared_ptr<RecruitableAcademyPlayerListRequest>& request, const ResponsePtr& response) const {
    // Answers are paired by content, not by position: requests for lists 0 and 1 are served
    // correctly by an answer that holds 1 and then 0.
    return request && response && request->Identifier == response->Identifier && request->ListIndex == response->ListIndex;
}

auto RecruitableAcademyPlayerListData::CreateUpdatedConditionData(ResponsePtr response)
    -> platform::async::Task<ConditionData> {
    // The configured interval is applied only to a list that names its owner; anything else gets
    // the base class's validity.
    if (!response || !response->Identifier || response->Identifier->empty()) {
        return Base::CreateUpdatedConditionData(std::move(response));
    }
    return ListExpiry(std::move(response));
}

auto RecruitableAcademyPlayerListData::OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse)
    -> ResponsePtr {
    // Runs before the base class stores the list, so the ids in a stored list already have their
    // players in the map. A list without Players files nothing.
    if (newResponse && newResponse->Players) detail::AddOrRefreshPlayers(newResponse->Players);
    return Base::OnCacheResponse(oldResponse, newResponse);
}

// ---- an owner's lists ----

OwnedRecruitableAcademyPlayerListData::OwnedRecruitableAcademyPlayerListData(
    const network::cache::entry::EntryConstruction& c, std::optional<std::string> ownerId)
    : Base(c, std::move(ownerId), GroupComm::Of(&FetchOwnedLists), PlayerManager::RecruitableAcademyPlayerLists()) {}

// Ownership follows from the response alone, so neither the entry nor an earlier membership
// matters. The group of o1 takes list 1 of o1 and refuses list 0 of o2.
bool OwnedRecruitableAcademyPlayerListData::DynamicDataMapFilter(const EntryPtr& data, const ItemResponsePtr& response,
                                                                 bool alreadyOwned) {
    (void)data;
    (void)alreadyOwned;
    return response && response->Identifier == Key();
}

}  // namespace client_data::player::data

// Counterparts of the two extern lines at the end of the header. The type arguments must stay the
// same in both places.
KLD_CACHE_REQUEST_DATA(, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListKey);
KLD_CACHE_KEYED_OWNER_GROUP(, ::client_data::player::data::RecruitableAcademyPlayerListData, ::client_data::player::data::RecruitableAcademyPlayerListStringResponse, ::client_data::player::data::RecruitableAcademyPlayerListRequest, ::client_data::player::data::RecruitableAcademyPlayerListKey);
