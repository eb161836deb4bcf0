#include "game/shell/game_requests/game_requests.h"

#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/shop/requests/shop_requests.h"

namespace game::shell::game_requests {

GameRequests GameRequests::DataLayer() {
    using client_data::facilities::FacilityRequests;
    using client_data::shop::ShopRequests;
    GameRequests requests;
    requests.RequestStartFacilityUpgrade = &FacilityRequests::RequestStartFacilityUpgrade;
    requests.RequestFinishActiveFacilityUpgrade =
        &FacilityRequests::RequestFinishActiveFacilityUpgrade;
    requests.RequestGetMaxFacilityLevelDifference =
        &FacilityRequests::RequestGetMaxFacilityLevelDifference;
    requests.RequestGetFacilityInMyTeam = &FacilityRequests::RequestGetFacilityInMyTeam;
    requests.RequestPreviewCoinToCash = &ShopRequests::RequestPreviewCoinToCash;
    requests.RequestExchangeCoinToCash = &ShopRequests::RequestExchangeCoinToCash;
    return requests;
}

std::shared_ptr<const GameRequests> GameRequests::Current() {
    if (auto bound = GameRequestsBinding::Get())
        return bound;
    static const auto dataLayer = std::make_shared<const GameRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::shell::game_requests
