#pragma once
// LiveMatchRequests: the facade the match screens call during a live match,
// on the main thread: reads of the live state, and the preview of swaps, a
// formation or a tactic on the preview copy of the user's team, applied as
// commands to the simulator or discarded. Everything runs on the caller's
// thread and returns its result directly, apart from the formation preview,
// whose slots reach the preview copy through the callback queue.

#include <cstdint>
#include <string>
#include <utility>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/match/live/live_player_data_container.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/team.h"

namespace live_match::service {

class LiveMatchRequests {
public:
    using TeamFormation = ::Enum::Services::Team::TeamFormation;

    LiveMatchRequests() = delete;

    // ---- reads ----
    static bool IsUserHomeTeam();
    static team::LiveTeam& GetHomeTeam();
    // UsersTeam's record of that GUID, else OpponentsTeam's, else the empty record.
    static client_data::match::live::LivePlayerDataContainer RequestGetPlayer(const std::string& guid);

    // ---- the preview ----
    // Sends the preview's differences, then reverts the preview copy's players.
    static void RequestApplyPreviewChanges();
    static void RequestDiscardPreviewChanges();
    // A bench player in for a fielded one, as a previewed position swap.
    static void RequestPreviewSwapPlayers(const std::string& inPlayerGUID, const std::string& outPlayerGUID);
    static void RequestPreviewSwapPlayersOnField(const std::string& player1GUID, const std::string& player2GUID);
    // Drops the previewed swaps, then asks the simulator for the slots.
    static void RequestPreviewChangeTeamFormation(TeamFormation teamFormation);
    static void RequestPreviewChangeTactic(std::pair<team::TacticsType, std::uint32_t> change);
    static ::client_data::inventory::MatchCardDataContainer RequestGetTutorialFakeCard();
};

}  // namespace live_match::service
