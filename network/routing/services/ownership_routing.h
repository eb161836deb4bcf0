#pragma once
// Deletes every item of one kind that one owner holds in one service. An
// owned-type code (the OWNED_TYPE constant of a routing class's holder)
// chooses the delete; each sends one DELETE through the default instance of
// the routing class of the service that stores the kind. Nothing in the
// client calls it, so every operation is private; tests use the peer.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace network::routing {

class OwnershipRouting {
public:
    OwnershipRouting() = delete;

private:
    friend class OwnershipRoutingTestPeer;
    using RequestStatus = core::status::RequestStatus;
    using ItemDeleteFunc = platform::async::Task<RequestStatus> (*)(std::optional<std::string> ownerId);
    using Entry = std::pair<std::string_view, ItemDeleteFunc>;

    // The thirteen codes with their deletes, built once, never changed.
    static const std::vector<Entry>& OwnedDestruction();

    // 704 for a code not in the table (exact, case-sensitive), else the delete's status.
    static platform::async::Task<RequestStatus> DeleteOwned(std::string ownedType, std::optional<std::string> ownerId);

    // Each: 400 for an absent or empty owner; the token read's failing status;
    // else the service's status, 705 for an answer of another form.
    static platform::async::Task<RequestStatus> DeletePlayerTransferBidInClub(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeletePlayerTransferLoanInClub(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteCardInInventoryItem(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeletePackInInventoryItem(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteTrackedVoidLeagueInLeagueMatchMaker(
        std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeletePlayerInPlayer(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeletePlayerScoutInPlayer(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteRewardTrackInRewardTrack(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteRewardSpinnerInRewardTrack(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteFriendInSocial(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteFriendRequestInSocial(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteFriendMatchRequestInSocial(std::optional<std::string> ownerId);
    static platform::async::Task<RequestStatus> DeleteSocialGroupInviteInSocialLeague(
        std::optional<std::string> ownerId);
};

}  // namespace network::routing
