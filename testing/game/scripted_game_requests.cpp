/*
 * Fills a request set with copies of the scripted members and keeps it bound for the object's
 * life. Each copy shares its member's record, so answers scripted on a member later still reach
 * calls made through the set.
 */
#include "testing/game/scripted_game_requests.h"

namespace test_kit::game {

using ::game::shell::game_requests::GameRequests;
using ::game::shell::game_requests::GameRequestsBinding;

ScriptedGameRequests::ScriptedGameRequests() {
    auto requests = std::make_shared<GameRequests>();
    // A member added to the header is reachable through the binding only once it is assigned here
    // too.
    requests->RequestStartFacilityUpgrade = startUpgrade;
    requests->RequestFinishActiveFacilityUpgrade = finishUpgrade;
    requests->RequestGetMaxFacilityLevelDifference = maxLevelDifference;
    requests->RequestGetFacilityInMyTeam = facilityInMyTeam;
    requests->RequestPreviewCoinToCash = previewCoinToCash;
    requests->RequestExchangeCoinToCash = exchangeCoinToCash;
    requests->RequestGetTeamJersey = teamJersey;
    requests->RequestTeamEmblem = teamEmblem;
    requests->RequestSignPlayerLoan = signPlayerLoan;
    requests->RequestPlaceAuctionBid = placeAuctionBid;
    requests->RequestAuctionBuyNow = auctionBuyNow;
    requests->RequestMyEstimatedTeamStrength = myStrength;
    requests->RequestMyEstimatedTeamStrengthOnSwap = myStrengthOnSwap;
    requests->RequestGetTeamTactics = teamTactics;
    requests->RequestGetLatestPerformedTraining = latestPerformedTraining;
    requests->RequestGetPlayer = player;
    requests->RequestGetPlayerSkills = playerSkills;
    requests->RequestGetOngoingMatch = ongoingMatch;
    requests->RequestGetUpcomingMatch = upcomingMatch;
    requests->RequestGetUnlockedMatchCardSlots = matchCardSlots;
    requests->RequestGetMyTeam = myTeam;
    previous_ = GameRequestsBinding::Bind(std::move(requests));
}

ScriptedGameRequests::~ScriptedGameRequests() {
    // Objects that overlap must go in reverse order of creation; otherwise the later one binds the
    // earlier one's scripted set again after that object is gone.
    GameRequestsBinding::Bind(std::move(previous_));
}

}  // namespace test_kit::game
