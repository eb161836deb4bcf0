/*
 * Declares one std::function per request, each handing its answer to a callback passed as the last
 * argument. Callers obtain the set through Current() and call the fields on it; the shared pointer
 * keeps that set alive for as long as they hold it. DataLayer() yields a set with every field
 * filled, while a set built by hand has empty fields until they are assigned.
 */
#pragma once
// The home screen's data-layer requests as one set of replaceable functions.
// Unbound, each is the data layer's own request; a test binds scripted ones
// in their place. Main thread only.

#include <functional>
#include <memory>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/onboarding/qualification/qualification_requests.h"
#include "client_data/rewards/requests/season_pass_requests.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::home {

// The aliases let the fields borrow their callback types from the data layer, so a changed
// callback type there reaches the field without an edit here. Fields are plain and writable; they
// become read-only once the set is shared, since the binding and Current() both deal in const
// sets.
struct HomeScreenRequests {
    using Facilities = client_data::facilities::FacilityRequests;
    using FacilityType = client_data::facilities::FacilityType;
    using Facility = client_data::facilities::FacilityDataContainer;
    using TeamInfo = client_data::team::requests::TeamInfoRequests;
    using SeasonPasses = client_data::rewards::requests::SeasonPassRequests;
    using Matches = client_data::match::requests::MatchRequests;
    using Leagues = client_data::league::LeagueRequests;
    using Qualification = client_data::onboarding::QualificationRequests;
    using Challenges = client_data::challenge::requests::ChallengeRequests;
    using Teams = client_data::team::requests::TeamRequests;
    using Emblems = client_data::team::requests::TeamEmblemRequests;
    using Tactics = client_data::team::requests::TeamTacticsRequests;
    using Players = client_data::player::requests::PlayerRequests;
    using Accounts = client_data::account::AccountRequests;
    using Rewards = client_data::rewards::requests::RewardRequests;
    using Formation = ::Enum::Services::Team::TeamFormation;
    using PlayerList = std::vector<client_data::player::containers::PlayerDataContainer>;

    // The caller picks the facility by type and gets that one facility back, so several facilities
    // take several calls.
    std::function<void(FacilityType, Facilities::Callback<Facility>)> RequestGetFacilityInMyTeam;
    std::function<void(TeamInfo::IntCallback)> RequestGetPreparation;
    // Only the form that takes a callback alone is reachable through this field.
    std::function<void(SeasonPasses::SeasonPassCallback)> RequestGetSeasonPass;
    // The flag must be given at each call: a std::function carries no default arguments, even if
    // the function behind it has some. The same goes for the flag of RequestGetMyTrophyAmount.
    std::function<void(bool, Matches::UpcomingCallback)> RequestGetUpcomingMatch;
    std::function<void(Leagues::LeagueCallback)> RequestGetLeagueInMyTeam;
    std::function<void(Leagues::LeagueCallback)> RequestGetMyNextLeague;
    std::function<void(Leagues::SeasonSummaryCallback)> RequestGetCurrentLeagueSeasonSummary;
    std::function<void(Leagues::DateTimeCallback)> RequestGetConfigLeagueEndTime;
    // A number of seconds as a float, while the league's end time above arrives as a date and
    // time; the two need converting before they are combined.
    std::function<void(Leagues::FloatCallback)> RequestGetConfigEndOfSeasonPaddingSeconds;
    std::function<void(Qualification::RoundsCallback)> RequestGetQualificationRounds;
    std::function<void(Qualification::StatusCallback)> RequestClaimNextQualificationMatchReward;
    std::function<void(Challenges::InfoArrayCallback)> RequestGetChallenges;
    // The profile and league buttons' details.
    std::function<void(TeamInfo::NameCallback)> RequestGetTeamName;
    // For the user's own team, so no id is passed. RequestTeamEmblemInTeam takes one and answers
    // through the same callback type, so one handler can serve both.
    std::function<void(Emblems::EmblemCallback)> RequestTeamEmblem;
    std::function<void(TeamInfo::AverageSkillCallback)> RequestGetTeamAverageSkill;
    std::function<void(TeamInfo::MatchStreakCallback)> RequestGetMatchStreak;
    std::function<void(bool, Teams::IntCallback)> RequestGetMyTrophyAmount;
    std::function<void(Leagues::LeaderboardCallback)> RequestGetMyLeagueLeaderboard;
    std::function<void(Leagues::IntCallback)> RequestGetMyLeagueRank;
    std::function<void(Accounts::ItemsCallback)> RequestGetMyExternalTokens;
    std::function<void(Teams::TrophiesCallback)> RequestGetMyTrophies;
    std::function<void(Accounts::TextCallback)> RequestOAuthIdentifier;
    // The upcoming match's opponent.
    std::function<void(Teams::TeamId, Teams::TrophiesCallback)> RequestGetTrophiesInTeam;
    // The team is named by a std::string here, while the neighbouring requests use the id aliases
    // of their own request classes. Check each signature before passing one id to all of them.
    std::function<void(std::string, Tactics::TacticCallback<Formation>)> RequestGetTacticInTeam;
    // Answers with the team's players as one list, not one call for each player.
    std::function<void(Players::Id, Players::Callback<PlayerList>)> RequestGetAllPlayersInTeam;
    std::function<void(TeamInfo::TeamId, TeamInfo::JerseyCallback)> RequestGetTeamJerseyInTeam;
    // The id is optional, so a caller may pass std::nullopt when it has no team id to give.
    std::function<void(std::optional<std::string>, Emblems::EmblemCallback)> RequestTeamEmblemInTeam;
    // The missions button.
    std::function<void(Rewards::ManagerLevelTrackCallback)> RequestGetManagerLevelTrack;
    std::function<void(Rewards::ProgressCallback)> RequestGetMyManagerLevelProgress;
    std::function<void(Rewards::MissionsCallback)> RequestGetCurrentMissions;
    // Yields the match's id through its callback, not the match itself.
    std::function<void(Qualification::MatchIdCallback)> RequestGetNextQualificationMatch;

    // Returned by value, so a test can take this set, replace the few fields it wants to script
    // and bind the result, leaving the shared default untouched.
    static HomeScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const HomeScreenRequests> Current();
};

using HomeScreenRequestsBinding = common::singleton::Binding<const HomeScreenRequests>;

}  // namespace game::screens::home
