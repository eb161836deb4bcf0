#pragma once
// GameRequests: the data-layer requests that the shared game steps send (the
// facility upgrade flow, the instant currency exchange, the generic request
// manager's team look, loan and auction requests, and the line-up's strength
// preview, the live line-up's tactics, the trained-player reward's records, the league match starter's
// running and next match, the live match cards' hand positions, the user's team for the scripted first match), as one set of replaceable functions.
// Unbound, each is the data layer's own request; a test binds scripted ones in their place.
//
// Main thread only, like the steps that send them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/estimated_team_strength_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/singleton/binding.h"
#include "network/core/enums/club.h"
#include "network/core/status/request_status.h"

// Only named here; the starter and the tests that script these include them.
namespace client_data::match::records {
class OngoingMatchDataContainer;
class UpcomingMatchDataContainer;
}  // namespace client_data::match::records
namespace client_data::team::containers {
class TeamTacticsDataContainer;
}
namespace client_data::team::records {
class TeamDataContainer;
}
namespace client_data::rewards::progress {
class ManagerLevelUnlockDataContainer;
}

namespace game::shell::game_requests {

using client_data::facilities::FacilityDataContainer;
using client_data::facilities::TeamDevelopmentDataContainer;
using client_data::player::containers::PlayerAndSkillsDataContainer;
using client_data::player::containers::PlayerDataContainer;
using client_data::facilities::FacilityType;
using client_data::facilities::FacilityUpgradeDataContainer;
using client_data::team::containers::EstimatedTeamStrengthDataContainer;
using client_data::team::containers::TeamEmblemDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;
using client_data::team::containers::TeamTacticsDataContainer;
using ::network::core::status::RequestStatus;

struct GameRequests {
    using StatusCallback = std::function<void(RequestStatus)>;
    using TransferBidAuctionResponseCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
    using TransferLoanState = ::Enum::Services::Club::TransferLoanState;
    using BidCallback = std::function<void(RequestStatus, TransferBidAuctionResponseCode)>;
    using StrengthCallback = std::function<void(RequestStatus, EstimatedTeamStrengthDataContainer)>;

    // FacilityRequests.
    std::function<void(FacilityUpgradeDataContainer, StatusCallback)> RequestStartFacilityUpgrade;
    std::function<void(StatusCallback)> RequestFinishActiveFacilityUpgrade;
    std::function<void(std::function<void(RequestStatus, std::int64_t)>)>
        RequestGetMaxFacilityLevelDifference;
    std::function<void(FacilityType, std::function<void(RequestStatus, FacilityDataContainer)>)>
        RequestGetFacilityInMyTeam;
    // ShopRequests.
    std::function<void(std::uint32_t, std::function<void(RequestStatus, std::uint32_t)>)>
        RequestPreviewCoinToCash;
    std::function<void(std::uint32_t, std::uint32_t, StatusCallback)> RequestExchangeCoinToCash;
    // TeamInfoRequests and TeamEmblemRequests: the signed-in team's look.
    std::function<void(std::function<void(RequestStatus, TeamJerseyDataContainer)>)> RequestGetTeamJersey;
    std::function<void(std::function<void(RequestStatus, TeamEmblemDataContainer)>)> RequestTeamEmblem;
    // TransferRequests.
    std::function<void(std::string, std::function<void(RequestStatus, TransferLoanState)>)> RequestSignPlayerLoan;
    std::function<void(std::string, std::uint32_t, std::int64_t, BidCallback)> RequestPlaceAuctionBid;
    std::function<void(std::string, BidCallback)> RequestAuctionBuyNow;
    // TeamRequests: the user's estimated strength, now and with two players swapped.
    std::function<void(StrengthCallback)> RequestMyEstimatedTeamStrength;
    std::function<void(std::string, std::string, StrengthCallback)> RequestMyEstimatedTeamStrengthOnSwap;
    // The user's team record, with the match cards selected for the next match.
    using MyTeam = client_data::team::records::TeamDataContainer;
    std::function<void(std::function<void(RequestStatus, MyTeam)>)> RequestGetMyTeam;
    // TeamTacticsRequests: every tactic of the user's team with what the manager level unlocks.
    std::function<void(std::function<void(RequestStatus, TeamTacticsDataContainer)>)> RequestGetTeamTactics;

    // TrainingRequests and PlayerRequests: the latest training's developments
    // and one trained player with his skills.
    std::function<void(std::function<void(RequestStatus, TeamDevelopmentDataContainer)>)>
        RequestGetLatestPerformedTraining;
    std::function<void(std::optional<std::string>, std::function<void(RequestStatus, PlayerDataContainer)>)>
        RequestGetPlayer;
    std::function<void(std::optional<std::string>,
                       std::function<void(RequestStatus, PlayerAndSkillsDataContainer::SkillMap)>)>
        RequestGetPlayerSkills;

    // MatchRequests: the user's running match and next match.
    using OngoingMatch = client_data::match::records::OngoingMatchDataContainer;
    using UpcomingMatch = client_data::match::records::UpcomingMatchDataContainer;
    std::function<void(std::function<void(RequestStatus, OngoingMatch)>)> RequestGetOngoingMatch;
    std::function<void(bool, std::function<void(RequestStatus, UpcomingMatch)>)> RequestGetUpcomingMatch;

    // MatchSelectionRequests: the hand positions of the live match cards, locked or not by manager level.
    using MatchCardSlots = std::shared_ptr<std::vector<client_data::rewards::progress::ManagerLevelUnlockDataContainer>>;
    std::function<void(std::function<void(RequestStatus, MatchCardSlots)>)> RequestGetUnlockedMatchCardSlots;
    // The data layer's requests.
    static GameRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const GameRequests> Current();
};

using GameRequestsBinding = common::singleton::Binding<const GameRequests>;

}  // namespace game::shell::game_requests
