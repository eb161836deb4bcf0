/*
 * Reads and changes one user's group membership through its cache entry. Readings take one field
 * from the entry's response. Changes build a request around the entry's key and hand the service
 * call to a coroutine in Bodies, which stores the answered group and refreshes the entry. Each of
 * those coroutines notes the cache's clear-all generation before it sends, so an answer that
 * arrives after a clear still reaches the caller but is not stored. CreateUpdatedConditionData
 * chooses how long a response stays valid, using the challenge configuration for the signed-in
 * user's own record.
 */
#include "client_data/social/groups/social_group_user_data.h"

#include <cstdint>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/social/groups/social_league_calls.h"
#include "client_data/social/groups/social_league_manager.h"
#include "common/logging/logger.h"
#include "network/cache/conditions/cached_condition.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"
#include "platform/time/round_trip_text.h"
#include "platform/time/time_span.h"

namespace client_data::social::groups {

namespace {

namespace SocialLeague = ::Message::Services::SocialLeague;
using network::cache::conditions::CachedConditionDateTimeType;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using GroupRequest = network::core::requests::Request<std::shared_ptr<SocialGroupResponse>>;
using GroupsRequest = network::core::requests::RequestMany<std::shared_ptr<SocialGroupResponse>>;
using Stale = network::cache::conditions::CachedConditionStatic<SocialGroupUserResponse>;
using ExpiryTime = network::cache::conditions::CachedConditionDateTime<SocialGroupUserResponse>;

// Copies the ids into a shared vector, because the list is only borrowed from the caller while the
// routing call takes a shared pointer.
std::shared_ptr<SocialGroupUserData::RequestType> FetchUsers(const std::vector<std::string>& ids) {
    return detail::Routing()->GetSocialGroupUser(std::make_shared<std::vector<std::string>>(ids));
}

// Needs a record, a pack array and at least one element in it. GetNextUnclaimedPack relies on this
// test before it calls back(), which is undefined on an empty vector.
bool HasPacks(const std::shared_ptr<SocialGroupUserResponse>& user) {
    return user && user->UnclaimedPacks && !user->UnclaimedPacks->empty();
}

}  // namespace

// The coroutines here that work on the entry take it as a shared_ptr by value. The copy lives in
// the coroutine frame and keeps the entry alive across the await, which a plain `this` would not
// do.
struct SocialGroupUserData::Bodies {
    using ConditionData = SocialGroupUserData::ConditionData;

    // Valid until the current social challenge's end plus 10 minutes, on the server clock.
    static Task<ConditionData> MyExpiry() {
        auto reading = network::core::requests::RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request());
        const auto [status, configs] = co_await reading;
        if (status.IsFail()) {
            common::logging::Logger::LogWarning("Couldn't get config");
            // The fetched membership still reaches its reader with a success status; the condition
            // fixed at false only keeps it from being served a second time.
            co_return ConditionData::Create(std::make_shared<Stale>(false), false);
        }
        // Filled by TryGetEndInterval and dereferenced only once `found` is true, since reading an
        // empty optional is undefined.
        std::optional<network::core::time::RepeatingTimeInterval> ends;
        bool found = false;
        // An ArgumentError is turned into the same path as a missing interval, so a faulty
        // document costs the record its validity instead of throwing into the code that awaits it.
        // Exceptions of other types still pass through.
        try {
            const auto blitz = ::Config::ChallengeExtensions::SocialLeagueBlitzChallenge(configs.Value1());
            found = blitz && ::Config::ChallengeExtensions::TryGetEndInterval(blitz->Activation, ends);
        } catch (const platform::errors::ArgumentError&) {
            // No social-league section, or windows beyond the time range: no end interval either.
            found = false;
        }
        if (!found) {
            common::logging::Logger::LogWarning("Couldn't get social challenge end interval");
            co_return ConditionData::Create(std::make_shared<Stale>(false), false);
        }
        // An interval that ends at 13:30 gives an expiry of 13:40. The challenge windows run on
        // the server clock, so the condition must compare with that clock too; a device clock that
        // is off would move the expiry.
        const platform::time::DateTime end = ends->CurrentIntervalEnd() + platform::time::TimeSpan::FromMinutes(10.0);
        common::logging::Logger::LogInfo("My SocialGroupUserData ends at {0}", platform::time::FormatRoundTrip(end));
        co_return ConditionData::Create(ExpiryTime::ExpirationTime(end, CachedConditionDateTimeType::SERVER_UTC_NOW), false);
    }

    // The end of every membership change: a successful answer's group goes
    // into the group map and the membership is fetched again, through the
    // store guard of `generation`.
    static RequestStatus StoreGroup(const std::shared_ptr<SocialGroupUserData>& self, std::uint64_t generation,
                                    RequestStatus status, const std::shared_ptr<SocialGroupResponse>& group) {
        // The status is tested before the group, so a failure keeps its own code and BadResponse
        // stands only for a success that brought no group.
        if (status.IsFail()) return status;
        if (!group) return RequestStatus(RequestStatusCode::BadResponse);
        // Storing the group and refreshing the membership form one guarded step: a clear-all since
        // `generation` drops both, so a group from the earlier session cannot enter the emptied
        // map. The status is returned either way.
        CacheManager::StoreUnlessClearedSince(generation, [&] {
            SocialLeagueManager::Groups()->AddOrRefreshData(group);
            self->RefreshCache();
        });
        return status;
    }

    static Task<RequestStatus> SendOne(std::shared_ptr<SocialGroupUserData> self, std::shared_ptr<GroupRequest> call) {
        // Must be read before the await. Read afterwards, it would already include a clear-all
        // that happened while the call was under way, and the guard would let the old answer in.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto [status, group] = co_await call->SendUnwrapAsync();
        co_return StoreGroup(self, generation, std::move(status), group);
    }

    // The first answer is the group's new state.
    static Task<RequestStatus> SendFirst(std::shared_ptr<SocialGroupUserData> self, std::shared_ptr<GroupsRequest> call) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        auto [status, groups] = co_await call->SendUnwrapAsync();
        // A null or empty list becomes a null group, which StoreGroup answers with BadResponse if
        // the status was a success. Elements after the first are ignored.
        const std::shared_ptr<SocialGroupResponse> first = groups && !groups->empty() ? groups->front() : nullptr;
        co_return StoreGroup(self, generation, std::move(status), first);
    }

    static Read<std::shared_ptr<PackOpenResponse>> Claim(std::shared_ptr<SocialGroupUserData> self) {
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        const auto call = detail::Routing()->ClaimSocialLeaguePack(std::optional<std::string>(self->Key()));
        auto [status, opened] = co_await call->SendUnwrapAsync();
        if (status.IsFail()) co_return std::pair<RequestStatus, std::shared_ptr<PackOpenResponse>>(std::move(status), nullptr);
        // The answer holds an opened pack and no group, so only the membership is refreshed. If
        // the caches were cleared meanwhile, the refresh is dropped but the pack is still
        // returned.
        CacheManager::StoreUnlessClearedSince(generation, [&self] { self->RefreshCache(); });
        co_return std::pair<RequestStatus, std::shared_ptr<PackOpenResponse>>(std::move(status), std::move(opened));
    }
};

SocialGroupUserData::SocialGroupUserData(const EntryConstruction& c, std::optional<std::string> identifier,
                                         bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// `response` is passed on without std::move because its Identifier is read in the same argument
// list, whose evaluation order is not fixed. A null response gives an entry without an identifier.
SocialGroupUserData::SocialGroupUserData(const EntryConstruction& c, std::shared_ptr<SocialGroupUserResponse> response)
    : Base(c, response ? response->Identifier : std::nullopt, response, GetResponseByRequestData()) {}

// Gives the invitations entry this record's key, so both belong to the same user. Until this step
// has run, Invites() returns null.
void SocialGroupUserData::ConstructionSteps() {
    Base::ConstructionSteps();
    invites_ = network::cache::entry::MakeEntry<SocialGroupInvitesData>(Key());
}

// Works only once a shared_ptr owns the entry, so it cannot be called from a constructor.
std::shared_ptr<SocialGroupUserData> SocialGroupUserData::Self() {
    return std::static_pointer_cast<SocialGroupUserData>(shared_from_this());
}

SocialGroupUserData::GetResponseByRequestData SocialGroupUserData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchUsers);
}

auto SocialGroupUserData::CreateUpdatedConditionData(ResponsePtr response) -> Task<ConditionData> {
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // Decided by who is signed in when this runs, not when the entry was made. Signed out, or with
    // a response that lacks an identifier, the base's validity applies.
    if (!response || !me || response->Identifier != me) return Base::CreateUpdatedConditionData(std::move(response));
    return Bodies::MyExpiry();
}

// ---- readings ----

auto SocialGroupUserData::HasSocialGroup() -> Read<bool> {
    // A false value alone does not mean the user has no group, because a failed read gives false
    // too; callers need the status to tell the two apart.
    return GetResponseFieldAsync([](const ResponsePtr& user) { return user && user->Group != nullptr; });
}

auto SocialGroupUserData::GetSocialGroup() -> Read<std::shared_ptr<MemberData>> {
    return GetResponseFieldAsync([](const ResponsePtr& user) { return user ? user->Group : nullptr; });
}

auto SocialGroupUserData::HasUnclaimedPack() -> Read<bool> { return GetResponseFieldAsync(&HasPacks); }

auto SocialGroupUserData::GetNextUnclaimedPack() -> Read<std::optional<std::string>> {
    return GetResponseFieldAsync([](const ResponsePtr& user) {
        // For p1, p2, p3 this gives p3. The elements are optional themselves, so a null last
        // element reads as none even though HasUnclaimedPack answers true.
        return HasPacks(user) ? user->UnclaimedPacks->back() : std::optional<std::string>();
    });
}

// ---- changes ----

auto SocialGroupUserData::ClaimNextUnclaimedPack() -> Read<std::shared_ptr<PackOpenResponse>> {
    return Bodies::Claim(Self());
}

Task<RequestStatus> SocialGroupUserData::CreateSocialGroup(std::string name, std::optional<std::string> description,
                                                          bool inviteOnly) {
    auto request = std::make_shared<SocialLeague::SocialGroupCreateRequest>();
    request->FounderId = Key();
    request->Name = std::move(name);
    request->Description = std::move(description);
    request->Private = inviteOnly;
    return Bodies::SendOne(Self(), detail::Routing()->CreateSocialGroup(std::move(request)));
}

Task<RequestStatus> SocialGroupUserData::EditSocialGroup(std::string socialGroupId,
                                                        std::optional<std::string> description, bool isPrivate,
                                                        bool editDescription, bool editPrivate) {
    using Update = SocialLeague::SocialGroupUpdateRequest;
    auto request = std::make_shared<Update>();
    request->Identifier = std::move(socialGroupId);
    request->Description = std::move(description);
    request->Private = isPrivate;
    // Both values are set in the request whatever the flags say; the operations mark which of them
    // the edit names. With both flags false the request carries no operation.
    if (editDescription) request->AddPatchOperationSet({std::string(Update::DESCRIPTION_ID)});
    if (editPrivate) request->AddPatchOperationSet({std::string(Update::PRIVATE_ID)});
    return Bodies::SendFirst(Self(), detail::Routing()->PatchSocialGroup(std::move(request)));
}

Task<RequestStatus> SocialGroupUserData::EditSocialGroupDescription(std::string socialGroupId,
                                                                   std::optional<std::string> description) {
    // The false for isPrivate is only a filler: editPrivate is false as well, so no operation
    // names the private flag.
    return EditSocialGroup(std::move(socialGroupId), std::move(description), false, true, false);
}

Task<RequestStatus> SocialGroupUserData::EditSocialGroupPrivate(std::string socialGroupId, bool isPrivate) {
    return EditSocialGroup(std::move(socialGroupId), std::nullopt, isPrivate, false, true);
}

Task<RequestStatus> SocialGroupUserData::EditSocialGroup(std::string socialGroupId,
                                                        std::optional<std::string> description, bool isPrivate) {
    // Names both fields, so an absent description is still part of the edit. A caller who means to
    // change only the private flag needs EditSocialGroupPrivate.
    return EditSocialGroup(std::move(socialGroupId), std::move(description), isPrivate, true, true);
}

Task<RequestStatus> SocialGroupUserData::JoinSocialGroup(std::string groupID) {
    auto request = std::make_shared<SocialLeague::SocialGroupAndUserRequest>();
    request->SocialGroupId = std::move(groupID);
    request->UserId = Key();
    return Bodies::SendOne(Self(), detail::Routing()->JoinSocialGroup(std::move(request)));
}

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(, ::client_data::social::groups::SocialGroupUserResponse);
