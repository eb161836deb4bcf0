/*
 * Deletes what an owner holds of a given type, where the type is named by a short code and the
 * owner by an id. DeleteOwned looks the code up in the table of OwnedDestruction and calls the
 * function found there. That function adds just the routing to use and the path, and leaves the
 * work to DeleteIn, which checks the id, gets an access token and sends the DELETE. The outcome is
 * a bare status: a refusal made here, the token's failure or the service's answer. The table is
 * the one piece of state kept here, and it does not change once built.
 */
#include "network/routing/services/ownership_routing.h"

#include <memory>

#include "network/core/routing/access_token_source.h"
#include "network/core/routing/routing.h"
#include "network/core/status/request_status_code.h"
#include "network/core/transport/service_send.h"
#include "network/routing/frame/path_text.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/inventory_item_routing.h"
#include "network/routing/services/league_match_maker_routing.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/reward_track_routing.h"
#include "network/routing/services/social_league_routing.h"
#include "network/routing/services/social_routing.h"

namespace network::routing {
namespace {

using core::status::RequestStatus;
using core::status::RequestStatusCode;
using core::transport::ServiceCommunication;
using platform::async::Task;

// The one body of the thirteen deletes; `routing` is read after the token.
Task<RequestStatus> DeleteIn(std::shared_ptr<core::routing::Routing> (*routing)(), std::string_view path,
                             std::optional<std::string> ownerId) {
    // A DELETE that names nobody must not reach the service.
    if (!ownerId || ownerId->empty()) co_return RequestStatus(RequestStatusCode::HttpBadRequest);
    // The token comes before the routing is looked up. If it cannot be had, its own status goes
    // back to the caller and nothing is sent.
    auto [status, token] = co_await core::routing::AccessTokenSource::Bound()->GetAccessTokenAsync();
    if (!status.IsSuccess()) co_return status;
    // The local shared_ptr keeps the routing alive across the send below, even if the default is
    // replaced in the meantime.
    const std::shared_ptr<core::routing::Routing> instance = routing();
    std::string uri(instance->Route());
    // `path` begins and ends with a slash, as it is joined to the route and the id without any
    // separator. It is a view that has to survive the wait for the token; the callers pass string
    // literals, which do.
    uri.append(path);
    // The id alone is encoded, as it comes from the caller; the route and path are used as they
    // stand.
    uri.append(EncodePathElement(*ownerId));
    const core::transport::SendStatus sent = co_await core::transport::ServiceSend::SendSimpleWithoutResponseAsync(
        *instance->Communication(), "DELETE", std::move(uri), std::move(token), false, std::nullopt, true,
        core::routing::Routing::AUTH_TYPE, std::nullopt);
    // A delete is answered without content, and then the service's status is passed on as it is,
    // whether or not it means success. Any other result, a response with content included, becomes
    // BadResponse and its own status is dropped.
    if (sent.result == ServiceCommunication::SendResult::RESPONSE_WITHOUT_CONTENT) co_return sent.status;
    co_return RequestStatus(RequestStatusCode::BadResponse);
}

// Gives the defaults of the different routings one common signature, so that DeleteIn can take any
// of them as a plain function pointer. What R::Default() returns must convert to a pointer to the
// base Routing.
template <class R>
std::shared_ptr<core::routing::Routing> DefaultOf() {
    return R::Default();
}

}  // namespace

const std::vector<OwnershipRouting::Entry>& OwnershipRouting::OwnedDestruction() {
    // Built on the first call and then shared. The language makes that first initialization safe
    // when several threads arrive at once, and afterwards the table is just read. A new owned type
    // needs an entry here as well as its function, or DeleteOwned will not find it.
    static const std::vector<Entry> table = {
        {ClubRouting::PlayerTransferBid::OWNED_TYPE, &DeletePlayerTransferBidInClub},
        {ClubRouting::PlayerTransferLoan::OWNED_TYPE, &DeletePlayerTransferLoanInClub},
        {InventoryItemRouting::Card::OWNED_TYPE, &DeleteCardInInventoryItem},
        {InventoryItemRouting::Pack::OWNED_TYPE, &DeletePackInInventoryItem},
        {LeagueMatchMakerRouting::TrackedVoidLeague::OWNED_TYPE, &DeleteTrackedVoidLeagueInLeagueMatchMaker},
        {PlayerRouting::Player::OWNED_TYPE, &DeletePlayerInPlayer},
        {PlayerRouting::PlayerScout::OWNED_TYPE, &DeletePlayerScoutInPlayer},
        {RewardTrackRouting::RewardTrack::OWNED_TYPE, &DeleteRewardTrackInRewardTrack},
        {RewardTrackRouting::RewardSpinner::OWNED_TYPE, &DeleteRewardSpinnerInRewardTrack},
        {SocialRouting::Friend::OWNED_TYPE, &DeleteFriendInSocial},
        {SocialRouting::FriendRequest::OWNED_TYPE, &DeleteFriendRequestInSocial},
        {SocialRouting::FriendMatchRequest::OWNED_TYPE, &DeleteFriendMatchRequestInSocial},
        {SocialLeagueRouting::SocialGroupInvite::OWNED_TYPE, &DeleteSocialGroupInviteInSocialLeague},
    };
    return table;
}

// Not a coroutine itself: it hands back the task of the delete it found. The type is judged before
// the owner, so an unknown code with an empty id gives NotFound and not HttpBadRequest.
Task<RequestStatus> OwnershipRouting::DeleteOwned(std::string ownedType, std::optional<std::string> ownerId) {
    for (const auto& [code, destroy] : OwnedDestruction()) {
        // The codes are compared exactly, and the first match ends the search, so each code may
        // stand in the table just once.
        if (code == ownedType) return destroy(std::move(ownerId));
    }
    // An already finished task: for an unknown code no token is asked for and nothing is sent.
    return Task<RequestStatus>::FromResult(RequestStatus(RequestStatusCode::NotFound));
}

// Like the functions after it, this passes the address of DefaultOf and not a routing, so the
// default is the one in force when the request is built, not when the delete was asked for.
Task<RequestStatus> OwnershipRouting::DeletePlayerTransferBidInClub(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<ClubRouting>, "/deleteownedplayertransferbid/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeletePlayerTransferLoanInClub(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<ClubRouting>, "/deleteownedplayertransferloan/", std::move(ownerId));
}
// For the owner "o1", the text after the routing's route is "/deleteownedcard/o1".
Task<RequestStatus> OwnershipRouting::DeleteCardInInventoryItem(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<InventoryItemRouting>, "/deleteownedcard/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeletePackInInventoryItem(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<InventoryItemRouting>, "/deleteownedpack/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeleteTrackedVoidLeagueInLeagueMatchMaker(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<LeagueMatchMakerRouting>, "/deleteownedtrackedvoidleague/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeletePlayerInPlayer(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<PlayerRouting>, "/deleteownedplayer/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeletePlayerScoutInPlayer(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<PlayerRouting>, "/deleteownedplayerscout/", std::move(ownerId));
}
// The reward track and the reward spinner share one routing; the path alone tells them apart.
Task<RequestStatus> OwnershipRouting::DeleteRewardTrackInRewardTrack(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<RewardTrackRouting>, "/deleteownedrewardtrack/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeleteRewardSpinnerInRewardTrack(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<RewardTrackRouting>, "/deleteownedrewardspinner/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeleteFriendInSocial(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<SocialRouting>, "/deleteownedfriend/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeleteFriendRequestInSocial(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<SocialRouting>, "/deleteownedfriendrequest/", std::move(ownerId));
}
Task<RequestStatus> OwnershipRouting::DeleteFriendMatchRequestInSocial(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<SocialRouting>, "/deleteownedfriendmatchrequest/", std::move(ownerId));
}
// Goes through SocialLeagueRouting, unlike the friend deletes above, which use SocialRouting.
Task<RequestStatus> OwnershipRouting::DeleteSocialGroupInviteInSocialLeague(std::optional<std::string> ownerId) {
    return DeleteIn(&DefaultOf<SocialLeagueRouting>, "/deleteownedsocialgroupinvite/", std::move(ownerId));
}

}  // namespace network::routing
