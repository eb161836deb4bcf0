/*
 * Fills in the friend list cache and its two companions, friend requests and match requests, and
 * builds from them the rows of a friend list. Each entry fetches through a small free function
 * that asks the social routing for one user's records. The list creates and owns both request
 * entries under its own key, and an answered friend request refreshes the list in turn. Rows are
 * joined from friend records, pending match requests and per-user data of the team, account and
 * reward caches. The reads run one after another, and the first failing status ends the operation
 * and is handed to the caller.
 */
#include "client_data/social/friends/friend_list_data.h"

#include <cstdint>
#include <utility>

#include "client_data/account/cache/account_manager.h"
#include "client_data/rewards/cache/manager_level_progress.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_extensions.h"
#include "network/core/enums/social.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/social_routing.h"

namespace client_data::social::friends {

namespace {

using network::cache::entry::MakeEntry;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using network::routing::SocialRouting;
using FriendRecord = std::shared_ptr<Social::FriendResponse>;
using MatchRequestRecord = std::shared_ptr<Social::FriendMatchRequestResponse>;
using MatchRequestList = common::reflection::List<MatchRequestRecord>;

// Asked for at every call instead of being kept, so each request uses the routing that is current
// then. Callers may dereference the result without a check, because a null routing ends in the
// exception.
std::shared_ptr<SocialRouting> Routing() {
    std::shared_ptr<SocialRouting> routing = SocialRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the social service");
    return routing;
}

// FetchOf takes this function as a template argument, so it must keep the exact GetFriendData
// signature; the same goes for the two fetches below.
std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendResponse>>> FriendsOf(const std::string& id) {
    return Routing()->GetFriendByUser(std::optional<std::string>(id));
}
std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendRequestResponse>>> FriendRequestsOf(const std::string& id) {
    // The flags ask for incoming and outgoing requests alike. PendingMatchWith depends on the same
    // pair in the match-request fetch, since it looks for both directions.
    return Routing()->GetFriendRequestByUser(std::optional<std::string>(id), true, true);
}
std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendMatchRequestResponse>>> MatchRequestsOf(
    const std::string& id) {
    return Routing()->GetFriendMatchRequestByUser(std::optional<std::string>(id), true, true);
}

std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendRequestResponse>>> CreateFriendRequest(
    std::shared_ptr<Social::FriendRequestCreateRequest> request) {
    return Routing()->CreateFriendRequest(std::move(request));
}
std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendMatchRequestResponse>>> CreateMatchRequest(
    std::shared_ptr<Social::FriendMatchRequestCreateRequest> request) {
    return Routing()->CreateFriendMatchRequest(std::move(request));
}

// Friend requests and match requests are answered with the same decision message; only the route
// tells them apart, so swapping these two functions would still compile.
std::shared_ptr<Request<>> RespondToFriendRequest(std::shared_ptr<Social::FriendRequestDecisionRequest> decision) {
    return Routing()->RespondToFriendRequest(std::move(decision));
}
std::shared_ptr<Request<>> RespondToMatchRequest(std::shared_ptr<Social::FriendRequestDecisionRequest> decision) {
    return Routing()->RespondToFriendMatchRequest(std::move(decision));
}

// Returns a reference into the document without sharing ownership, so the caller must keep the
// document alive for as long as it uses the result.
template <class T>
const T& Need(const std::shared_ptr<const T>& document, const char* name) {
    if (!document) throw platform::errors::MakeArgumentNullError(name);
    return *document;
}

// An absent text and an empty one look the same afterwards.
std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// The present friend records, in stored order.
std::vector<FriendRecord> FriendRecordsOf(const std::shared_ptr<FriendListData::Envelope>& envelope) {
    std::vector<FriendRecord> records;
    // A missing envelope or list counts as no friends. Null records are dropped below, so callers
    // may dereference whatever they get.
    if (!envelope || !envelope->Responses) return records;
    for (const FriendRecord& record : *envelope->Responses) {
        if (record) records.push_back(record);
    }
    return records;
}

// The first pending request whose `side` (Owner or UserId) is `userId`, or null.
MatchRequestRecord FirstWith(const MatchRequestList& pending, std::optional<std::string> Social::FriendMatchRequestResponse::*side,
                             const std::string& userId) {
    // A null list is treated as one without a match.
    if (!pending) return nullptr;
    for (const MatchRequestRecord& request : *pending) {
        // An unset side equals no id, not even an empty one, so a request without an owner is not
        // matched to a friend whose id is empty.
        if (request && (*request).*side == userId) return request;
    }
    return nullptr;
}

// The request must not be null. One without match details is shown with no handicap and 0 coins.
FriendMatchDataContainer MatchOf(FriendMatchState state, const MatchRequestRecord& request) {
    const bool handicap = request->Match ? request->Match->Handicap : false;
    const std::uint32_t coins = request->Match ? request->Match->CoinAmount : 0;
    return FriendMatchDataContainer(state, TextOf(request->Identifier), handicap, coins);
}

// A request the user sent replaces one the friend sent.
FriendMatchDataContainer PendingMatchWith(const MatchRequestList& pending, const std::string& friendId) {
    // Stays at its default when the friend appears on neither side. Owner is the sender: a request
    // whose Owner is the friend was received, and one whose UserId is the friend was sent. With m1
    // owned by friend b and m2 addressed to b, the result is m2 as SENT.
    FriendMatchDataContainer match;
    if (const MatchRequestRecord received = FirstWith(pending, &Social::FriendMatchRequestResponse::Owner, friendId)) {
        match = MatchOf(FriendMatchState::RECEIVED, received);
    }
    if (const MatchRequestRecord sent = FirstWith(pending, &Social::FriendMatchRequestResponse::UserId, friendId)) {
        match = MatchOf(FriendMatchState::SENT, sent);
    }
    return match;
}

// Dereferences without a check, which holds because FindAll passes only present records to its
// selector.
bool IsPending(const MatchRequestRecord& request) {
    return request->State == ::Enum::Services::Social::FriendRequestState::PENDING;
}

}  // namespace

// The operations' coroutines, with the list held for their whole run.
struct FriendListData::Bodies {
    // Looks up the friendship in the cached list first, because the service is given the friend
    // record's identifier and not the user's id. For a record f1 whose UserId is a, removing a
    // sends f1.
    static Task<RequestStatus> Remove(std::shared_ptr<FriendListData> self, std::string userId) {
        // Read before the first suspension, so a logout during either the read or the removal
        // keeps the refresh from running.
        const std::uint64_t generation = CacheManager::ClearAllGeneration();
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, envelope] = co_await reading;
        if (status.IsFail()) co_return status;
        FriendRecord found;
        for (const FriendRecord& record : FriendRecordsOf(envelope)) {
            if (record->UserId == userId) {
                // Shares ownership of the record, since the vector being looped over is gone once
                // the loop ends.
                found = record;
                break;
            }
        }
        // Someone who is not in the list counts as already removed: success, with no call and no
        // refresh.
        if (!found) co_return RequestStatus::SUCCESS;
        const std::shared_ptr<Request<>> call = Routing()->RemoveFriend(found->Identifier);
        RequestStatus removed = co_await call->SendUnwrapAsync();
        if (removed.IsSuccess()) CacheManager::StoreUnlessClearedSince(generation, [&self] { self->RefreshCache(); });
        co_return removed;
    }

    // Works in three stages, friends, pending match requests, then team data, and returns a null
    // list with the status of the first stage that fails. The list entry is held throughout, so
    // its match-request entry stays reachable.
    static Reading<FriendListEntryDataContainers> Friends(std::shared_ptr<FriendListData> self, FriendConfigs config) {
        using Out = std::pair<RequestStatus, FriendListEntryDataContainers>;
        Task<Result> reading = self->GetResponseAsync();
        const auto [status, envelope] = co_await reading;
        if (status.IsFail()) co_return Out(status, nullptr);
        const std::vector<FriendRecord> friends = FriendRecordsOf(envelope);

        // Filtered by state here, so requests already settled do not mark a friend as having an
        // open match.
        Task<FriendMatchRequestsData::ListResult> pendingReading =
            self->MatchRequests()->GetFriendResponses(&IsPending);
        const FriendMatchRequestsData::ListResult pending = co_await pendingReading;
        if (pending.first.IsFail()) co_return Out(pending.first, nullptr);

        Reading<TeamSearchTeamDataContainers> building = GetFriendDataContainerMany(
            config, friends, [](const FriendRecord& record) { return TextOf(record->UserId); });
        const std::pair<RequestStatus, TeamSearchTeamDataContainers> teams = co_await building;
        if (teams.first.IsFail()) co_return Out(teams.first, nullptr);

        auto rows = std::make_shared<std::vector<FriendListEntryDataContainer>>();
        // Both lists can be dereferenced from here on: a successful Many always returns one, even
        // for no ids.
        rows->reserve(teams.second->size());
        for (const TeamSearchTeamDataContainer& team : *teams.second) {
            FriendRecord record;
            // The team data carries only the user id, so the friend record is found again by that
            // id to get its outcomes. A row without a matching record gets default counts.
            for (const FriendRecord& candidate : friends) {
                if (candidate->UserId == team.UserId()) {
                    record = candidate;
                    break;
                }
            }
            rows->emplace_back(team, PendingMatchWith(pending.second, team.UserId()),
                               record ? record->Outcomes : FriendListEntryDataContainer::OutcomeCounts());
        }
        co_return Out(RequestStatus::SUCCESS, std::move(rows));
    }

    // Collects one user's row from several caches. The parameters are taken by value because the
    // coroutine outlives the call that started it.
    static Reading<TeamSearchTeamDataContainer> One(FriendConfigs config, std::string userId) {
        using Out = std::pair<RequestStatus, TeamSearchTeamDataContainer>;
        using team::data::TeamData;
        // Checked before anything is loaded. A missing league document raises an exception instead
        // of giving a failing status; the reference stays valid because config lives as long as
        // this coroutine.
        const ::Config::LeagueConfig& leagues = Need(config.Value4(), "LeagueConfig");

        const std::shared_ptr<TeamData> team = team::data::TeamManager::Teams()->GetOrCreate(userId);
        auto naming = team->GetName();
        const std::pair<RequestStatus, std::optional<std::string>> teamName = co_await naming;
        if (teamName.first.IsFail()) co_return Out(teamName.first, {});
        auto leagueReading = team->GetCurrentLeagueId();
        const std::pair<RequestStatus, std::optional<std::string>> leagueId = co_await leagueReading;
        if (leagueId.first.IsFail()) co_return Out(leagueId.first, {});

        auto skillReading = team->GetAverageSkill(TeamData::SkillConfigs(config.Value2(), config.Value3()));
        const auto skill = co_await skillReading;
        if (skill.first.IsFail()) co_return Out(skill.first, {});

        Task<account::AccountData::TextResult> accountNaming =
            account::AccountManager::Accounts()->GetOrCreate(userId)->GetShortenedNameAsync();
        account::AccountData::TextResult name = co_await accountNaming;
        // A user without a maker account is shown without a name.
        if (name.first.Code() == RequestStatusCode::NotFound) {
            // Only NotFound is forgiven; the row then goes on with an empty name, while any other
            // failure ends it.
            name.second.clear();
        } else if (name.first.IsFail()) {
            co_return Out(name.first, {});
        }

        auto levelReading = rewards::cache::GetManagerLevelProgressAsync(
            rewards::cache::RewardManager::OwnedRewardTracks()->GetOrCreate(userId),
            rewards::cache::RewardTrackRecord(config.Value1()));
        const auto level = co_await levelReading;
        if (level.first.IsFail()) co_return Out(level.first, {});

        const std::shared_ptr<::Config::LeagueValues> league =
            ::Config::LeagueExtensions::FindWithId(leagues.Leagues, leagueId.second);
        // Every read has succeeded by now, but a league id that the configuration does not know
        // leaves no name or colour to show, so the whole row fails with InvalidData.
        if (!league) co_return Out(RequestStatus::FromCode(RequestStatusCode::InvalidData), {});
        // The id and the name can be moved from because nothing reads them after this.
        co_return Out(RequestStatus::SUCCESS,
                      TeamSearchTeamDataContainer(std::move(userId), TextOf(teamName.second), skill.second.AchievedSkill(),
                                                  std::move(name.second), level.second, TextOf(league->Name),
                                                  TextOf(league->PrimaryColor)));
    }

    // Loads teams and users in bulk, then builds the rows one at a time in the order of the ids;
    // an id given twice gives two rows.
    static Reading<TeamSearchTeamDataContainers> Many(FriendConfigs config, std::vector<std::string> ids) {
        using Out = std::pair<RequestStatus, TeamSearchTeamDataContainers>;
        auto records = std::make_shared<std::vector<TeamSearchTeamDataContainer>>();
        // No ids means success with an empty list, and none of the caches is touched.
        if (ids.empty()) co_return Out(RequestStatus::SUCCESS, std::move(records));
        // One asks the same manager for the same ids, so loading them together first spares it a
        // separate load per user.
        auto teamsLoading = team::data::TeamManager::Teams()->GetOrCreateManyImmediatelyAsync(ids);
        const auto teams = co_await teamsLoading;
        if (std::get<0>(teams).IsFail()) co_return Out(std::get<0>(teams), nullptr);
        auto usersLoading = user::UserManager::Users()->GetOrCreateManyImmediatelyAsync(ids);
        const auto users = co_await usersLoading;
        if (std::get<0>(users).IsFail()) co_return Out(std::get<0>(users), nullptr);

        records->reserve(ids.size());
        for (const std::string& id : ids) {
            Reading<TeamSearchTeamDataContainer> building = One(config, id);
            std::pair<RequestStatus, TeamSearchTeamDataContainer> record = co_await building;
            // One failing user fails the whole result: with ids a, b and c and a failure at b, the
            // row of a is dropped and c is not built.
            if (record.first.IsFail()) co_return Out(record.first, nullptr);
            records->push_back(std::move(record.second));
        }
        co_return Out(RequestStatus::SUCCESS, std::move(records));
    }
};

// Holds the list weakly because the list owns this entry; a strong reference in the action would
// form a cycle and neither would be freed.
FriendRequestsData::FriendRequestsData(const network::cache::entry::EntryConstruction& c,
                                       std::optional<std::string> identifier, std::weak_ptr<FriendListData> friends)
    : FriendRequestDataBase(c, std::move(identifier), FetchOf<&FriendRequestsOf>(), &CreateFriendRequest, &RespondToFriendRequest,
                            [friends = std::move(friends)] {
                                // Runs after a successful answer, once this entry has refreshed
                                // itself and still inside the store guard. If the list is gone
                                // there is nothing to refresh.
                                if (const std::shared_ptr<FriendListData> list = friends.lock()) list->RefreshCache();
                            }) {}

// Passes no after-answer action, so an answered match request leaves the friend list as it is.
FriendMatchRequestsData::FriendMatchRequestsData(const network::cache::entry::EntryConstruction& c,
                                                 std::optional<std::string> identifier)
    : FriendRequestDataBase(c, std::move(identifier), FetchOf<&MatchRequestsOf>(), &CreateMatchRequest, &RespondToMatchRequest) {}

FriendListData::FriendListData(const network::cache::entry::EntryConstruction& c,
                               std::optional<std::string> identifier)
    : FriendDataBase(c, std::move(identifier), FetchOf<&FriendsOf>()) {}

// The request entries are made here and not in the constructor, because shared_from_this works
// only once a shared pointer owns the object. Both take the list's key, so all three entries
// belong to the same user.
void FriendListData::ConstructionSteps() {
    FriendDataBase::ConstructionSteps();
    friendRequests_ = MakeEntry<FriendRequestsData>(Key(), std::static_pointer_cast<FriendListData>(shared_from_this()));
    matchRequests_ = MakeEntry<FriendMatchRequestsData>(Key());
}

Task<RequestStatus> FriendListData::RemoveFriend(std::string userId) {
    return Bodies::Remove(std::static_pointer_cast<FriendListData>(shared_from_this()), std::move(userId));
}

Reading<FriendListEntryDataContainers> FriendListData::GetFriends(FriendConfigs config) {
    return Bodies::Friends(std::static_pointer_cast<FriendListData>(shared_from_this()), std::move(config));
}

// Uses nothing of a particular list, so no entry is held while it runs; the same is true of the
// bulk form below.
Reading<TeamSearchTeamDataContainer> FriendListData::GetFriendDataContainer(FriendConfigs config, std::string userId) {
    return Bodies::One(std::move(config), std::move(userId));
}

Reading<TeamSearchTeamDataContainers> FriendListData::GetFriendDataContainerMany(FriendConfigs config,
                                                                                std::vector<std::string> userIds) {
    return Bodies::Many(std::move(config), std::move(userIds));
}

}  // namespace client_data::social::friends

// The envelope types of the three entry classes above, one line each, written at global scope with
// fully qualified names.
KLD_CACHE_ID_DATA(, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendResponse>);
KLD_CACHE_ID_DATA(, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendRequestResponse>);
KLD_CACHE_ID_DATA(, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendMatchRequestResponse>);
