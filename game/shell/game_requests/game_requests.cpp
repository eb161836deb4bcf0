/*
 * Fills the set of request functions with the data layer's own and decides which set a caller
 * gets. DataLayer points its entries straight at the static requests, except the coin exchange,
 * which it wraps to refresh the user's data. Current prefers a bound set and otherwise falls back
 * to one shared default.
 */
#include "game/shell/game_requests/game_requests.h"

#include <cstdint>
#include <utility>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/shop/requests/shop_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "client_data/user/data/user_manager.h"

namespace game::shell::game_requests {

GameRequests GameRequests::DataLayer() {
    using client_data::facilities::FacilityRequests;
    using client_data::shop::ShopRequests;
    // Every function starts empty, and calling an empty std::function throws
    // std::bad_function_call. A field added to the struct therefore needs its assignment here too.
    GameRequests requests;
    requests.RequestStartFacilityUpgrade = &FacilityRequests::RequestStartFacilityUpgrade;
    requests.RequestFinishActiveFacilityUpgrade =
        &FacilityRequests::RequestFinishActiveFacilityUpgrade;
    requests.RequestGetMaxFacilityLevelDifference =
        &FacilityRequests::RequestGetMaxFacilityLevelDifference;
    requests.RequestGetFacilityInMyTeam = &FacilityRequests::RequestGetFacilityInMyTeam;
    requests.RequestPreviewCoinToCash = &ShopRequests::RequestPreviewCoinToCash;
    // Cash comes first, then coins. Both are the same type, so the compiler would not notice a
    // swap. The callback is moved into the inner lambda, which keeps it alive for as long as the
    // request holds that lambda.
    requests.RequestExchangeCoinToCash = [](std::uint32_t cash, std::uint32_t coins, StatusCallback callback) {
        ShopRequests::RequestExchangeCoinToCash(cash, coins, [callback = std::move(callback)](RequestStatus status) {
            // The exchange's answer carries no balance and the shop stores
            // nothing: without this the retried purchase still reads the cash
            // from before the exchange and is short again.
            if (status.IsSuccess()) {
                // This has to come before the callback, which may retry the purchase at once. A
                // failed exchange leaves the cache as it was, and without a user the callback
                // still runs.
                if (const auto me = client_data::user::UserManager::MyUser()) me->ClearCache();
            }
            // A caller may pass an empty callback. The status is moved only here, after its last
            // read above.
            if (callback) callback(std::move(status));
        });
    };
    requests.RequestGetTeamJersey = &client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey;
    requests.RequestTeamEmblem = &client_data::team::requests::TeamEmblemRequests::RequestTeamEmblem;
    using client_data::transfer::TransferRequests;
    requests.RequestSignPlayerLoan = &TransferRequests::RequestSignPlayerLoan;
    requests.RequestPlaceAuctionBid = &TransferRequests::RequestPlaceAuctionBid;
    requests.RequestAuctionBuyNow = &TransferRequests::RequestAuctionBuyNow;
    using client_data::team::requests::TeamRequests;
    requests.RequestMyEstimatedTeamStrength = &TeamRequests::RequestMyEstimatedTeamStrength;
    requests.RequestMyEstimatedTeamStrengthOnSwap = &TeamRequests::RequestMyEstimatedTeamStrengthOnSwap;
    requests.RequestGetMyTeam = &TeamRequests::RequestGetMyTeam;
    requests.RequestGetTeamTactics = &client_data::team::requests::TeamTacticsRequests::RequestGetTeamTactics;
    requests.RequestGetLatestPerformedTraining =
        &client_data::facilities::TrainingRequests::RequestGetLatestPerformedTraining;
    requests.RequestGetPlayer = &client_data::player::requests::PlayerRequests::RequestGetPlayer;
    requests.RequestGetPlayerSkills = &client_data::player::requests::PlayerRequests::RequestGetPlayerSkills;
    requests.RequestGetOngoingMatch = &client_data::match::requests::MatchRequests::RequestGetOngoingMatch;
    requests.RequestGetUpcomingMatch = &client_data::match::requests::MatchRequests::RequestGetUpcomingMatch;
    requests.RequestGetUnlockedMatchCardSlots =
        &client_data::match::requests::MatchSelectionRequests::RequestGetUnlockedMatchCardSlots;
    return requests;
}

// The binding is asked on each call, so a set bound later takes over even when the default already
// exists. The caller shares ownership of what it gets, so the set outlives a change of binding
// while the pointer is held.
std::shared_ptr<const GameRequests> GameRequests::Current() {
    if (auto bound = GameRequestsBinding::Get())
        return bound;
    // Built on the first call that finds nothing bound, then reused: later unbound calls get the
    // same object.
    static const auto dataLayer = std::make_shared<const GameRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::shell::game_requests
