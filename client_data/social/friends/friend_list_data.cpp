#include "client_data/social/friends/friend_list_data.h"

#include <utility>

#include "network/routing/services/social_routing.h"

namespace client_data::social::friends {

namespace {

using network::cache::entry::MakeEntry;
using network::routing::SocialRouting;

std::shared_ptr<SocialRouting> Routing() {
    std::shared_ptr<SocialRouting> routing = SocialRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the social service");
    return routing;
}

std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendResponse>>> FriendsOf(const std::string& id) {
    return Routing()->GetFriendByUser(std::optional<std::string>(id));
}
std::shared_ptr<RequestMany<std::shared_ptr<Social::FriendRequestResponse>>> FriendRequestsOf(const std::string& id) {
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

std::shared_ptr<Request<>> RespondToFriendRequest(std::shared_ptr<Social::FriendRequestDecisionRequest> decision) {
    return Routing()->RespondToFriendRequest(std::move(decision));
}
std::shared_ptr<Request<>> RespondToMatchRequest(std::shared_ptr<Social::FriendRequestDecisionRequest> decision) {
    return Routing()->RespondToFriendMatchRequest(std::move(decision));
}

}  // namespace

FriendRequestsData::FriendRequestsData(const network::cache::entry::EntryConstruction& c,
                                       std::optional<std::string> identifier, std::weak_ptr<FriendListData> friends)
    : FriendRequestDataBase(c, std::move(identifier), FetchOf<&FriendRequestsOf>(), &CreateFriendRequest, &RespondToFriendRequest,
                            [friends = std::move(friends)] {
                                if (const std::shared_ptr<FriendListData> list = friends.lock()) list->RefreshCache();
                            }) {}

FriendMatchRequestsData::FriendMatchRequestsData(const network::cache::entry::EntryConstruction& c,
                                                 std::optional<std::string> identifier)
    : FriendRequestDataBase(c, std::move(identifier), FetchOf<&MatchRequestsOf>(), &CreateMatchRequest, &RespondToMatchRequest) {}

FriendListData::FriendListData(const network::cache::entry::EntryConstruction& c,
                               std::optional<std::string> identifier)
    : FriendDataBase(c, std::move(identifier), FetchOf<&FriendsOf>()) {}

void FriendListData::ConstructionSteps() {
    FriendDataBase::ConstructionSteps();
    friendRequests_ = MakeEntry<FriendRequestsData>(Key(), std::static_pointer_cast<FriendListData>(shared_from_this()));
    matchRequests_ = MakeEntry<FriendMatchRequestsData>(Key());
}

}  // namespace client_data::social::friends
