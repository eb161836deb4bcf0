#pragma once
// The three friend caches of one user, all keyed by the user id:
// - FriendListData: the user's friends; it owns the two companions below,
//   made with it in its construction steps and reached only through it (they
//   are entries of no map, and register with the cache registry as every
//   entry does);
// - FriendRequestsData: friend requests sent and received; a successful
//   answer also refreshes the owning friend list, as an accepted request
//   adds a friend;
// - FriendMatchRequestsData: friend-match requests sent and received.
//
// The list's operations build the team record of any other user, the one
// the social screens show (friend list, friend requests, team search).
//
// The class names stay as they are: the configured data expirations and the
// cache registry look records up by them.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/social/friends/friend_data_base.h"
#include "client_data/social/friends/friend_records.h"
#include "common/swizzle/swizzle.h"
#include "network/cache/owner_group/cache_instances.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "network/messages/social/friends.h"

namespace client_data::social::friends {

namespace Social = ::Message::Services::Social;

class FriendListData;

class FriendRequestsData final
    : public FriendRequestDataBase<Social::FriendRequestCreateRequest, Social::FriendRequestResponse> {
public:
    // `friends` is the list to refresh after an answer; held weakly, as the
    // list owns this entry.
    FriendRequestsData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier,
                       std::weak_ptr<FriendListData> friends);
};

class FriendMatchRequestsData final
    : public FriendRequestDataBase<Social::FriendMatchRequestCreateRequest, Social::FriendMatchRequestResponse> {
public:
    FriendMatchRequestsData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);
};

// The documents another user's team record reads, fetched once by the
// calling request.
using FriendConfigs = common::swizzle::Swizzle<
    std::shared_ptr<const ::Config::RewardTrackConfig>, std::shared_ptr<const ::Config::PlayerConfig>,
    std::shared_ptr<const ::Config::TeamConfig>, std::shared_ptr<const ::Config::LeagueConfig>>;
template <class T>
using Reading = Task<std::pair<RequestStatus, T>>;

class FriendListData final : public FriendDataBase<Social::FriendResponse> {
public:
    FriendListData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);

    // Removes the friend record of `userId` (its own id goes to the service)
    // and refreshes the list, through the store guard. SUCCESS without a
    // call when `userId` is no friend.
    Task<RequestStatus> RemoveFriend(std::string userId);
    // One row per friend record, in the service's order, with the pending
    // friend match (a request the user sent wins over one received) and the
    // past results. Any friend whose record fails fails the whole list.
    Reading<FriendListEntryDataContainers> GetFriends(FriendConfigs config);

    // The team record of `userId`: InvalidData (902) when its league is not
    // configured; no maker account (704) gives an empty account name.
    static Reading<TeamSearchTeamDataContainer> GetFriendDataContainer(FriendConfigs config, std::string userId);
    // One record per element, in order, duplicates kept. The team and
    // game-account records of all of them come first, one bulk request per
    // map; the first failing record ends it with no list.
    static Reading<TeamSearchTeamDataContainers> GetFriendDataContainerMany(FriendConfigs config,
                                                                           std::vector<std::string> userIds);
    template <class Range, class GetUserId>
    static Reading<TeamSearchTeamDataContainers> GetFriendDataContainerMany(FriendConfigs config, const Range& userData,
                                                                           GetUserId getUserId) {
        std::vector<std::string> ids;
        for (const auto& element : userData) ids.push_back(getUserId(element));
        return GetFriendDataContainerMany(std::move(config), std::move(ids));
    }

    // Made with the list and never replaced.
    const std::shared_ptr<FriendRequestsData>& FriendRequests() const noexcept { return friendRequests_; }
    const std::shared_ptr<FriendMatchRequestsData>& MatchRequests() const noexcept { return matchRequests_; }

protected:
    void ConstructionSteps() override;

private:
    struct Bodies;
    friend struct Bodies;

    std::shared_ptr<FriendRequestsData> friendRequests_;
    std::shared_ptr<FriendMatchRequestsData> matchRequests_;
};

}  // namespace client_data::social::friends

KLD_CACHE_ID_DATA(extern, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendResponse>);
KLD_CACHE_ID_DATA(extern, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendRequestResponse>);
KLD_CACHE_ID_DATA(extern, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::Social::FriendMatchRequestResponse>);
