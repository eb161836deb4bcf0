/*
 * Offers one scripted request per game step, each a public member that a test reads and answers
 * directly. Code under test reaches the same records through the bound GameRequests set, so a call
 * made there shows up in the member's Calls(). The string given to each member is stamped on the
 * status of its queued answers and plays no part in choosing the slot.
 */
#pragma once
// The shared game steps' requests as scripted requests, bound in place of
// the data layer's while this lives (the set it replaced comes back when it
// goes). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client_data/match/records/match_schedule_records.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "client_data/team/records/team_data_container.h"
#include "game/shell/game_requests/game_requests.h"
#include "testing/game/scripted_request.h"

namespace test_kit::game {

class ScriptedGameRequests {
public:
    using FacilityDataContainer = ::game::shell::game_requests::FacilityDataContainer;
    using FacilityType = ::game::shell::game_requests::FacilityType;
    using FacilityUpgradeDataContainer = ::game::shell::game_requests::FacilityUpgradeDataContainer;
    using GameRequests = ::game::shell::game_requests::GameRequests;
    using Strength = ::game::shell::game_requests::EstimatedTeamStrengthDataContainer;
    using Jersey = ::game::shell::game_requests::TeamJerseyDataContainer;
    using Emblem = ::game::shell::game_requests::TeamEmblemDataContainer;
    using BidCode = GameRequests::TransferBidAuctionResponseCode;
    using TeamDevelopment = ::game::shell::game_requests::TeamDevelopmentDataContainer;
    using Player = ::game::shell::game_requests::PlayerDataContainer;
    using SkillMap = ::game::shell::game_requests::PlayerAndSkillsDataContainer::SkillMap;
    using Id = std::optional<std::string>;
    using Tactics = ::client_data::team::containers::TeamTacticsDataContainer;

    // Binds at once: the members are already built when the constructor's body copies them into
    // the set.
    ScriptedGameRequests();
    ~ScriptedGameRequests();
    // A copy would hold the same replaced set and bind it a second time when destroyed. Deleting
    // the copy operations also leaves the class without moves.
    ScriptedGameRequests(const ScriptedGameRequests&) = delete;
    ScriptedGameRequests& operator=(const ScriptedGameRequests&) = delete;

    // The first template argument is the answer's result and the rest are the call's arguments.
    // With `void` the callback gets only the status.
    ScriptedRequest<void, FacilityUpgradeDataContainer> startUpgrade{"RequestStartFacilityUpgrade"};
    ScriptedRequest<void> finishUpgrade{"RequestFinishActiveFacilityUpgrade"};
    // A result left out of an answer is value-initialised, so `Answer(0, status)` here delivers
    // the number 0.
    ScriptedRequest<std::int64_t> maxLevelDifference{"RequestGetMaxFacilityLevelDifference"};
    ScriptedRequest<FacilityDataContainer, FacilityType> facilityInMyTeam{
        "RequestGetFacilityInMyTeam"};
    ScriptedRequest<std::uint32_t, std::uint32_t> previewCoinToCash{"RequestPreviewCoinToCash"};
    ScriptedRequest<void, std::uint32_t, std::uint32_t> exchangeCoinToCash{
        "RequestExchangeCoinToCash"};
    ScriptedRequest<Jersey> teamJersey{"RequestGetTeamJersey"};
    ScriptedRequest<Emblem> teamEmblem{"RequestTeamEmblem"};
    ScriptedRequest<GameRequests::TransferLoanState, std::string> signPlayerLoan{"RequestSignPlayerLoan"};
    // Arguments are recorded in call order: `std::get<1>` of a call's `arguments` is the 32-bit
    // unsigned value and `std::get<2>` the 64-bit signed one.
    ScriptedRequest<BidCode, std::string, std::uint32_t, std::int64_t> placeAuctionBid{"RequestPlaceAuctionBid"};
    ScriptedRequest<BidCode, std::string> auctionBuyNow{"RequestAuctionBuyNow"};
    ScriptedRequest<Strength> myStrength{"RequestMyEstimatedTeamStrength"};
    // Both arguments are strings, so the compiler does not notice them exchanged; a test has to
    // check their order in Calls().
    ScriptedRequest<Strength, std::string, std::string> myStrengthOnSwap{
        "RequestMyEstimatedTeamStrengthOnSwap"};
    ScriptedRequest<Tactics> teamTactics{"RequestGetTeamTactics"};
    ScriptedRequest<TeamDevelopment> latestPerformedTraining{"RequestGetLatestPerformedTraining"};
    // The id is optional, and a call without one is recorded as `nullopt`, distinct from an empty
    // string.
    ScriptedRequest<Player, Id> player{"RequestGetPlayer"};
    ScriptedRequest<SkillMap, Id> playerSkills{"RequestGetPlayerSkills"};
    ScriptedRequest<GameRequests::OngoingMatch> ongoingMatch{"RequestGetOngoingMatch"};
    ScriptedRequest<GameRequests::UpcomingMatch, bool> upcomingMatch{"RequestGetUpcomingMatch"};
    ScriptedRequest<GameRequests::MatchCardSlots> matchCardSlots{"RequestGetUnlockedMatchCardSlots"};
    ScriptedRequest<GameRequests::MyTeam> myTeam{"RequestGetMyTeam"};

private:
    // Shared ownership keeps the replaced set alive until the destructor binds it again.
    std::shared_ptr<const ::game::shell::game_requests::GameRequests> previous_;
};

}  // namespace test_kit::game
