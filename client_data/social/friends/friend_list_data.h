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
// The class names stay as they are: the configured data expirations and the
// cache registry look records up by them.

#include <memory>
#include <optional>
#include <string>

#include "client_data/social/friends/friend_data_base.h"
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

class FriendListData final : public FriendDataBase<Social::FriendResponse> {
public:
    FriendListData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> identifier);

    // Made with the list and never replaced.
    const std::shared_ptr<FriendRequestsData>& FriendRequests() const noexcept { return friendRequests_; }
    const std::shared_ptr<FriendMatchRequestsData>& MatchRequests() const noexcept { return matchRequests_; }

protected:
    void ConstructionSteps() override;

private:
    std::shared_ptr<FriendRequestsData> friendRequests_;
    std::shared_ptr<FriendMatchRequestsData> matchRequests_;
};

}  // namespace client_data::social::friends
