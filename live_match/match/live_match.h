#pragma once
// LiveMatch: the process-wide live state of the match the user watches. It
// owns the three live teams (made on first use, never destroyed), knows
// whether the user plays at home, sets the teams up from the team and player
// data when a match is joined, fills in the match cards once the simulator
// connection stands, picks an away jersey that does not clash, and is the
// entry point through which the match protocol changes the teams.
//
// Threads: set-up and the connection finalisation run as detached requests
// on workers, the protocol entry points on the match client's processing
// thread, the preview operations on the main thread. LiveMatch takes no lock
// of its own beyond the one guarding the match id; each team guards itself.
// A change on the user's side runs on UsersTeam, then on the preview copy;
// the only nested locking is the injury's (preview copy, then UsersTeam).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/containers/team_jerseys.h"
#include "live_match/team/live_team.h"
#include "network/core/requests/request.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace live_match::match {

using ::client_data::team::containers::TeamJerseyDataContainer;
using ::client_data::team::containers::TeamJerseys;
using client_data::match::live::LivePlayerDataContainer;
using team::LiveTeam;
using ::network::core::status::RequestStatus;
using TeamFormation = ::Enum::Services::Team::TeamFormation;

class LiveMatch {
public:
    static constexpr std::int32_t COLOR_SIMILARITY_LIMIT = TeamJerseys::COLOR_SIMILARITY_LIMIT;

    using StatusRequest = ::network::core::requests::Request<>;
    using SetupArgsResult = std::pair<RequestStatus, std::optional<LiveTeam::SetupArgs>>;
    using TeamChange = std::function<void(LiveTeam&)>;

    LiveMatch() = delete;

    // ---- the state ----
    static LiveTeam& UsersTeam();
    static LiveTeam& UsersTeamWithLocalChanges();
    static LiveTeam& OpponentsTeam();
    // False at start, true after ClearTeams, then taken from the match record.
    static bool IsUserHomeTeam() noexcept;
    static void SetIsUserHomeTeam(bool value) noexcept;
    // The match being set up; absent until the first SetupMatch, never cleared.
    static std::optional<std::string> MatchId();

    // ---- derived views, read anew each time ----
    static LiveTeam& HomeTeam();
    static LiveTeam& AwayTeam();
    // UsersTeam, OpponentsTeam.
    static std::array<LiveTeam*, 2> BothTeams();
    // UsersTeam, OpponentsTeam, UsersTeamWithLocalChanges.
    static std::array<LiveTeam*, 3> AllTeams();
    // "<user's goals>-<opponent's goals>", whichever side is at home.
    static std::string ScoreString();
    static bool IsSetupFinished();
    // Runs `then` once, when `ready()` holds: at once if it does, else on the
    // main thread at the first set-up announcement of the user's or the
    // opponent's team after which it does. A listener is not told of a set-up
    // that finished before it was added, so `ready` is asked again once the
    // listeners are in: a set-up that ends between the two looks still counts.
    static void WhenSetUp(std::function<bool()> ready, std::function<void()> then);
    // WhenSetUp(IsSetupFinished, then).
    static void WhenSetupFinished(std::function<void()> then);

    // ---- set-up ----
    static void OnMatchJoin(const std::string& matchId);
    // Stores the id, clears the teams and sends the match set-up detached.
    static void SetupMatch(const std::string& matchId);
    static std::shared_ptr<StatusRequest> SetupMatchRequest(std::string matchId);
    static std::shared_ptr<StatusRequest> SetupTeamRequest(std::string teamId);
    static platform::async::Task<RequestStatus> SetupMatchAsync(std::string matchId);
    static platform::async::Task<RequestStatus> SetupTeamAsync(std::string teamId);
    // No arguments with a failure.
    static platform::async::Task<SetupArgsResult> GetTeamSetupArgsAsync(std::string id);
    // Clears the teams and sets up the user's team alone, detached.
    static void OnChallengeMatchQueue();
    static void ClearTeams();
    static void SetupJersies();

    // ---- the connection ----
    static void OnMatchConnect(const std::string& matchId);
    // Both sides' selected match cards from the record's start data.
    static platform::async::Task<RequestStatus> OnConnectAsync(std::string matchId);

    // ---- jerseys ----
    static TeamJerseyDataContainer GetAwayTeamJersey(const TeamJerseyDataContainer& homeTeamJersey,
                                                     const TeamJerseyDataContainer& awayTeamJersey);
    static bool AreJerseysSimilar(const TeamJerseyDataContainer& home, const TeamJerseyDataContainer& away);
    // A channel the text does not carry as two hexadecimal digits reads as 0.
    static bool AreColorsSimilar(const std::optional<std::string>& color1, const std::string& info1,
                                 const std::optional<std::string>& color2, const std::string& info2);

    // ---- protocol entry points ----
    static void OnMatchUpdate(const ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage& message);
    static void OnCardPlayed(const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message);
    static void OnTacticChange(bool forOpponent, const std::vector<LiveTeam::TacticChange>& changes,
                               const std::optional<LiveTeam::FormationSlots>& changedFormationSlots, bool live);
    static void OnPlayerSwap(bool forOpponent, const std::string& outPlayerGUID, const std::string& inPlayerGUID,
                             bool isSubstitution);
    static void SavePlayerSwap(bool forOpponent, const std::string& outPlayerGUID, const std::string& inPlayerGUID);
    static void OnSimpleEvent(bool homeTeam, const std::string& playerId, const LiveTeam::PlayerModify& editPlayer);
    static void OnSave(bool forOpponent);
    static void OnConcede(bool forOpponent);
    static void OnInjury(bool forOpponent, const std::string& playerGUID, bool isHeavyInjury);
    static void OnCardEffectExpired(bool forOpponent, const ::client_data::inventory::MatchCardEffectDataContainer& effect,
                                    const std::vector<std::string>& affectedPlayers);
    // The opponent's team, or UsersTeam and then the preview copy.
    static void ApplyChangesToLiveTeam(bool opponent, const TeamChange& change);
    // The given team, and the preview copy after it when that is UsersTeam.
    static void ApplyChangesToLiveTeam(LiveTeam& team, const TeamChange& change);

    // ---- the preview ----
    // The preview copy back to UsersTeam: tactics, players, swaps; then its
    // values and its ignore-changes listeners.
    static void OnIgnoreChanges();
    // The preview copy's records back to UsersTeam's, in place; swaps emptied.
    static void RevertUsersLocalPlayerChanges();
    static void OnPreviewFormationChange(TeamFormation teamFormation,
                                         const LiveTeam::FormationSlots& playerFormationSlots);

    // ---- the player look-up ----
    // UsersTeam's record of that GUID, else OpponentsTeam's, else the empty record.
    static LivePlayerDataContainer FindPlayer(const std::string& guid);

private:
    static void SetMatchId(std::string matchId);
};

}  // namespace live_match::match
