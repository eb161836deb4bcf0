// Setting the live teams up from the match record, the team and player data,
// the configuration and the manager-level track of each team.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/player/data/player_data.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "network/cache/dynamic_data/dynamic_data.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_group.h"
#include "network/core/status/request_status_code.h"

namespace live_match::match {

namespace {

using ::client_data::callbacks::MyIdentifier;
using ::client_data::player::containers::PlayerDataContainer;
using ::client_data::player::data::PlayerData;
using ::client_data::team::containers::TeamEmblemDataContainer;
using ::common::logging::Logger;
using ::network::core::requests::RequestBase;
using ::network::core::requests::RequestFactory;
using ::network::core::requests::RequestGroup;
using ::network::core::status::RequestStatusCode;
using platform::async::Task;

// Keeps the rule that a failure carries no arguments, so each failing step below returns through
// here.
LiveMatch::SetupArgsResult Failed(RequestStatus status) { return {std::move(status), std::nullopt}; }

// A step that throws ends its request with FAIL and a logged exception: sent
// detached, the request would otherwise stop without its follow step, and
// the set-up would neither finish nor say why.
Task<RequestStatus> FailedOnException(Task<RequestStatus> running, std::string description) {
    // Holding the exception pointer outside the handler keeps the exception alive until it is
    // logged below.
    std::exception_ptr error;
    try {
        co_return co_await running;
    } catch (...) {
        error = std::current_exception();
    }
    Logger::LogException(error, description, ::common::logging::LogLevel::ERROR, "Live Match");
    co_return RequestStatus::FAIL;
}

// The team set-up of `teamId`; without one (nobody signed in) it ends with 401.
std::shared_ptr<LiveMatch::StatusRequest> TeamRequest(std::optional<std::string> teamId) {
    // The lambda is a plain function that returns a task, not a coroutine. SetupTeamAsync takes
    // its id by value, so the running task does not depend on the lambda's capture.
    auto request = std::make_shared<LiveMatch::StatusRequest>([teamId]() -> Task<RequestStatus> {
        // Only an absent id ends here, with a task that is already complete. An empty id passes on
        // and ends with NotFound in GetTeamSetupArgsAsync.
        if (!teamId) return Task<RequestStatus>::FromResult(RequestStatus::FromCode(RequestStatusCode::HttpUnauthorized));
        return FailedOnException(LiveMatch::SetupTeamAsync(*teamId), "setting up team " + *teamId);
    });
    request->Then([teamId](const std::shared_ptr<LiveMatch::StatusRequest>& sent) {
        if (sent->Fail()) {
            Logger::LogError("Live Match - Got {0} when setting up team {1}", sent->Code(), teamId.value_or(""));
        }
    });
    return request;
}

}  // namespace

void LiveMatch::OnMatchJoin(const std::string& matchId) { SetupMatch(matchId); }

// The order matters: SetupMatchAsync skips a team that is already set up, so the teams are cleared
// before the request goes out. Cleared afterwards, they could lose what a worker had just filled
// in.
void LiveMatch::SetupMatch(const std::string& matchId) {
    SetMatchId(matchId);
    ClearTeams();
    SetupMatchRequest(matchId)->SendDetached();
}

// Does not clear the teams itself, so whoever sends this request directly keeps any team that is
// already set up. Both lambdas copy the match id because the request can outlive the caller's
// string.
std::shared_ptr<LiveMatch::StatusRequest> LiveMatch::SetupMatchRequest(std::string matchId) {
    auto request = std::make_shared<StatusRequest>([matchId] {
        Logger::LogInfo("Live Match - Setting up match " + matchId);
        return FailedOnException(SetupMatchAsync(matchId), "setting up match " + matchId);
    });
    request->Then([matchId](const std::shared_ptr<StatusRequest>& sent) {
        if (sent->Fail()) Logger::LogError("Live Match - Couldn't setup match {0} because {1}", matchId, sent->Code());
    });
    return request;
}

std::shared_ptr<LiveMatch::StatusRequest> LiveMatch::SetupTeamRequest(std::string teamId) {
    return TeamRequest(std::move(teamId));
}

// Leaves the match id and the home flag's record lookup alone; only the team data is fetched. The
// user's id is read now, when the request is built, and if there is none the request ends with
// 401.
void LiveMatch::OnChallengeMatchQueue() {
    ClearTeams();
    Logger::LogInfo("Live Match - Setting up User's team");
    TeamRequest(MyIdentifier::Value())->SendDetached();
}

// Runs in three stages: the match record tells which side the user is on and who the opponent is,
// the teams not yet set up are fetched as one group, and the jerseys are settled last. A failure
// in either of the first two ends the set-up with that status.
Task<RequestStatus> LiveMatch::SetupMatchAsync(std::string matchId) {
    std::string userId;
    if (!MyIdentifier::TryGetValue(userId)) co_return RequestStatus::FromCode(RequestStatusCode::HttpUnauthorized);
    // Filled in by the callback below through a reference, which stays valid because this
    // coroutine's frame holds the string across the await.
    std::string opponentId;
    Logger::LogInfo("Live Match - Retrieving MatchStart data for " + matchId);
    const auto entry = ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(matchId);
    const RequestStatus status = co_await entry->TryUseResponseAsync(
        [&](const std::shared_ptr<const ::client_data::match::cache::MatchResponse>& match) {
            Logger::LogInfo("Live Match - Retrieved MatchStart data for " + matchId);
            // A missing side and a side without an identifier both read as an empty string.
            const auto identifier = [](const auto& side) {
                return side && side->Identifier ? *side->Identifier : std::string();
            };
            // The user is at home only if the home side carries their id. With user "A", home "A"
            // and away "B" this gives true and opponent "B"; with the sides exchanged it gives
            // false and again "B". Without a match record the flag is false and the opponent's id
            // stays empty.
            const bool home = match && identifier(match->TeamHome) == userId;
            SetIsUserHomeTeam(home);
            if (match) opponentId = home ? identifier(match->TeamAway) : identifier(match->TeamHome);
        });
    Logger::LogInfo("Live Match - Got {0} when using MatchData {1}", status, matchId);
    if (status.IsFail()) co_return status;

    // Holds only the set-ups still needed, so it may carry two requests, one or none. The preview
    // copy has no request of its own, as SetupTeamAsync fills it along with UsersTeam.
    auto group = std::make_shared<RequestGroup>();
    if (UsersTeam().IsSetup()) {
        Logger::LogInfo("Live Match - User's team already set up");
    } else {
        Logger::LogInfo("Live Match - Setting up User's team");
        group->Add(SetupTeamRequest(userId));
    }
    if (!OpponentsTeam().IsSetup()) {
        Logger::LogInfo("Live Match - Setting up Opponent's team");
        group->Add(SetupTeamRequest(opponentId));
    }
    co_await group->SendAsync();
    // The outcome is read from the group once it has ended. On failure the jerseys are left alone,
    // since choosing an away jersey needs the jerseys of both teams.
    RequestStatus groupStatus = group->Code();
    if (groupStatus.IsFail()) co_return groupStatus;
    SetupJersies();
    co_return RequestStatus::SUCCESS;
}

// Picks the target by id: the user's own id fills UsersTeam and the preview copy, another id fills
// the opponent's team. Everything is fetched before a team is touched, so a failed fetch leaves
// all three as they were.
Task<RequestStatus> LiveMatch::SetupTeamAsync(std::string teamId) {
    SetupArgsResult result = co_await GetTeamSetupArgsAsync(teamId);
    if (result.first.IsFail() || !result.second) co_return result.first;
    const std::optional<std::string> me = MyIdentifier::Value();
    if (me && *me == teamId) {
        // The same arguments go to both, so the preview copy starts out equal to UsersTeam; they
        // are passed without a move because the second call needs them too.
        UsersTeam().Setup(*result.second);
        UsersTeamWithLocalChanges().Setup(*result.second);
    } else {
        OpponentsTeam().Setup(*result.second);
    }
    co_return RequestStatus::SUCCESS;
}

// Gathers the arguments step by step: configuration, team record, players, manager-level track,
// then progress on it. The first step to fail logs a warning and ends the whole with its status,
// and later steps are not started.
Task<LiveMatch::SetupArgsResult> LiveMatch::GetTeamSetupArgsAsync(std::string id) {
    if (id.empty()) {
        // No team to read: nothing is fetched.
        const RequestStatus absent = RequestStatus::FromCode(RequestStatusCode::NotFound);
        Logger::LogWarning("Live Match - Got {0} when using team", absent);
        co_return Failed(absent);
    }

    // The translation and the four configuration documents are awaited together and share one
    // status. The resulting bundle serves both the player conversion and the reward track below.
    auto configured = co_await RequestFactory::Swizzle::Create(
        ::client_data::translation::TranslationManager::Translation().Get(), ::Config::PlayerConfig::Request(),
        ::Config::LeagueConfig::Request(), ::Config::TeamConfig::Request(), ::Config::RewardTrackConfig::Request());
    if (configured.first.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when requesting config", configured.first);
        co_return Failed(std::move(configured.first));
    }
    const auto configs = configured.second;

    const auto team = ::client_data::team::data::TeamManager::Teams()->GetOrCreate(id);
    // These locals carry the values out of the callback. A null response leaves them at their
    // defaults, and the status alone decides whether the set-up goes on.
    std::string name;
    std::shared_ptr<const ::Message::Services::Team::TacticsData> tactics;
    TeamJerseyDataContainer jersey;
    TeamEmblemDataContainer emblem;
    const RequestStatus teamStatus =
        co_await team->TryUseResponseAsync([&](const std::shared_ptr<const ::Message::Services::Team::TeamResponse>& response) {
            if (!response) return;
            name = response->TeamName.value_or(std::string());
            jersey = TeamJerseyDataContainer(response->Jersey);
            emblem = TeamEmblemDataContainer(response->Emblem);
            // Shares ownership of the tactics, so they remain valid after the response itself is
            // released.
            tactics = response->Tactics;
        });
    if (teamStatus.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when using team", teamStatus);
        co_return Failed(teamStatus);
    }

    auto items = co_await team->Players()->GetItemsAsync(true, true);
    if (items.first.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when requesting players from team", items.first);
        co_return Failed(std::move(items.first));
    }
    const auto owned = items.second;
    // A missing player list counts as 0 and is no failure: the set-up goes on with no players.
    const std::size_t count = owned ? owned->size() : 0;
    Logger::LogInfo("Live Match - Setup - {0} players in team", count);

    std::vector<std::shared_ptr<PlayerData>> entries;
    if (owned) entries.assign(owned->begin(), owned->end());
    const PlayerData::ContainerConfigs playerConfigs(configs);
    // Turns each player entry into its data container. The lambda holds its own copy of the
    // configurations, and one status covers the whole list.
    auto converting = PlayerData::GetValuesSequentialAsync(
        std::move(entries), [playerConfigs](const std::shared_ptr<PlayerData>& player) {
            return player->GetPlayerDataContainerAsync(playerConfigs);
        });
    auto players = co_await converting;
    if (players.first.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when requesting player datacontainers", players.first);
        co_return Failed(std::move(players.first));
    }

    const LiveTeam::SetupArgs::RewardTrackConfigs trackConfig(configs);
    const auto owner = ::client_data::rewards::cache::RewardManager::OwnedRewardTracks()->GetOrCreate(id);
    auto track = co_await owner->GetManagerLevelAsync(trackConfig);
    // A success without a track is turned into NotFound, so the check below catches it and the
    // track is never null when its progress is requested.
    if (track.first.IsSuccess() && !track.second) track.first = RequestStatus::FromCode(RequestStatusCode::NotFound);
    if (track.first.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when requesting manager level track", track.first);
        co_return Failed(std::move(track.first));
    }
    auto progress = co_await track.second->GetManagerLevelProgressDataContainerAsync(trackConfig);
    if (progress.first.IsFail()) {
        Logger::LogWarning("Live Match - Got {0} when requesting manager level progress", progress.first);
        co_return Failed(std::move(progress.first));
    }

    // The collected values are moved in, as this is their last use.
    co_return SetupArgsResult(RequestStatus::SUCCESS,
                              LiveTeam::SetupArgs(trackConfig, id, std::move(name), std::move(tactics),
                                                  std::move(players.second), std::move(jersey), std::move(emblem),
                                                  std::move(progress.second)));
}

}  // namespace live_match::match
