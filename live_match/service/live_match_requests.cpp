/*
 * Forwards the match screens' calls to LiveMatch, MatchService and LiveTeamCommands and keeps no
 * state of its own. Previews change only UsersTeamWithLocalChanges; applying compares that copy
 * with UsersTeam and sends the differences, while discarding leaves the work to LiveMatch. A
 * formation preview is the one request here that finishes later, in a callback.
 */
#include "live_match/service/live_match_requests.h"

#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "live_match/service/live_team_commands.h"
#include "live_match/service/match_service.h"

namespace live_match::service {

namespace {

using common::logging::Logger;
using match::LiveMatch;

// Looks in UsersTeam only and ignores whether the player was found, so an unknown GUID puts an
// empty name in the log line.
std::string LastNameOf(const std::string& guid) {
    client_data::match::live::LivePlayerDataContainer player;
    LiveMatch::UsersTeam().FindPlayer(guid, player);
    return player.LastName();
}

void LogSwap(const std::string& outgoingGUID, const std::string& incomingGUID) {
    Logger::LogInfo("Live Match Requests - Swapping " + LastNameOf(outgoingGUID) + " out and " +
                    LastNameOf(incomingGUID) + " in for local changes team");
}

// A previewed position swap, never a substitution.
void PreviewSwap(const std::string& first, const std::string& second) {
    LiveMatch::UsersTeamWithLocalChanges().PositionSwap(first, second, false, true);
}

}  // namespace

bool LiveMatchRequests::IsUserHomeTeam() { return LiveMatch::IsUserHomeTeam(); }

team::LiveTeam& LiveMatchRequests::GetHomeTeam() { return LiveMatch::HomeTeam(); }

client_data::match::live::LivePlayerDataContainer LiveMatchRequests::RequestGetPlayer(const std::string& guid) {
    return LiveMatch::FindPlayer(guid);
}

// The order matters: ApplyChangesFrom reads the swaps from the preview copy, so reverting first
// would leave no swaps to send.
void LiveMatchRequests::RequestApplyPreviewChanges() {
    LiveTeamCommands::ApplyChangesFrom(LiveMatch::UsersTeam(), LiveMatch::UsersTeamWithLocalChanges());
    LiveMatch::RevertUsersLocalPlayerChanges();
}

void LiveMatchRequests::RequestDiscardPreviewChanges() { LiveMatch::OnIgnoreChanges(); }

void LiveMatchRequests::RequestPreviewSwapPlayers(const std::string& inPlayerGUID, const std::string& outPlayerGUID) {
    LogSwap(outPlayerGUID, inPlayerGUID);
    PreviewSwap(outPlayerGUID, inPlayerGUID);
}

void LiveMatchRequests::RequestPreviewSwapPlayersOnField(const std::string& player1GUID,
                                                         const std::string& player2GUID) {
    LogSwap(player2GUID, player1GUID);
    PreviewSwap(player1GUID, player2GUID);
}

void LiveMatchRequests::RequestPreviewChangeTeamFormation(TeamFormation teamFormation) {
    // Cleared at the time of the request, so the swaps are gone even before the simulator answers.
    LiveMatch::UsersTeamWithLocalChanges().ClearPreviewedSwaps();
    MatchService::PreviewChangeFormation(teamFormation,
                                         [teamFormation](RequestStatus, const MatchService::FormationSlots& slots) {
                                             // The status is ignored: whatever slots come with the
                                             // answer are passed on, for a failed request too.
                                             LiveMatch::OnPreviewFormationChange(teamFormation, slots);
                                         });
}

void LiveMatchRequests::RequestPreviewChangeTactic(std::pair<team::TacticsType, std::uint32_t> change) {
    LiveMatch::UsersTeamWithLocalChanges().SetTactic(change);
}

::client_data::inventory::MatchCardDataContainer LiveMatchRequests::RequestGetTutorialFakeCard() {
    return {"", ::client_data::inventory::CardRarity::COMMON, ::client_data::inventory::MatchCardType::BRICK_WALL};
}

}  // namespace live_match::service
