/*
 * Fills the set of home screen requests with the data layer's own functions and decides which set
 * callers get. A bound set wins; without one, a single default set is built on first use and
 * shared from then on.
 */
#include "game/screens/home/home_screen_requests.h"

namespace game::screens::home {

// Every field of the struct is assigned here. A field added to the struct without a line here
// would stay an empty std::function, and calling it would throw std::bad_function_call.
HomeScreenRequests HomeScreenRequests::DataLayer() {
    HomeScreenRequests requests;
    requests.RequestGetFacilityInMyTeam = &Facilities::RequestGetFacilityInMyTeam;
    requests.RequestGetPreparation = &TeamInfo::RequestGetPreparation;
    // The cast names the exact signature wanted, the one taking just a callback. A std::function
    // cannot choose among overloads from a bare function name.
    requests.RequestGetSeasonPass =
        static_cast<void (*)(SeasonPasses::SeasonPassCallback)>(&SeasonPasses::RequestGetSeasonPass);
    requests.RequestGetUpcomingMatch = &Matches::RequestGetUpcomingMatch;
    requests.RequestGetLeagueInMyTeam = &Leagues::RequestGetLeagueInMyTeam;
    requests.RequestGetMyNextLeague = &Leagues::RequestGetMyNextLeague;
    requests.RequestGetCurrentLeagueSeasonSummary = &Leagues::RequestGetCurrentLeagueSeasonSummary;
    requests.RequestGetConfigLeagueEndTime = &Leagues::RequestGetConfigLeagueEndTime;
    requests.RequestGetConfigEndOfSeasonPaddingSeconds = &Leagues::RequestGetConfigEndOfSeasonPaddingSeconds;
    requests.RequestGetQualificationRounds = &Qualification::RequestGetQualificationRounds;
    requests.RequestClaimNextQualificationMatchReward = &Qualification::RequestClaimNextQualificationMatchReward;
    requests.RequestGetChallenges = &Challenges::RequestGetChallenges;
    requests.RequestGetTeamName = &TeamInfo::RequestGetTeamName;
    requests.RequestTeamEmblem = &Emblems::RequestTeamEmblem;
    requests.RequestGetTeamAverageSkill = &TeamInfo::RequestGetTeamAverageSkill;
    requests.RequestGetMatchStreak = &TeamInfo::RequestGetMatchStreak;
    requests.RequestGetMyTrophyAmount = &Teams::RequestGetMyTrophyAmount;
    requests.RequestGetMyLeagueLeaderboard = &Leagues::RequestGetMyLeagueLeaderboard;
    requests.RequestGetMyLeagueRank = &Leagues::RequestGetMyLeagueRank;
    requests.RequestGetMyExternalTokens = &Accounts::RequestGetMyExternalTokens;
    requests.RequestGetMyTrophies = &Teams::RequestGetMyTrophies;
    requests.RequestOAuthIdentifier = &Accounts::RequestOAuthIdentifier;
    requests.RequestGetTrophiesInTeam = &Teams::RequestGetTrophiesInTeam;
    // The request is a template, so the formation type is fixed here and must match the one in the
    // field's callback.
    requests.RequestGetTacticInTeam = &Tactics::RequestGetTacticInTeam<Formation>;
    requests.RequestGetAllPlayersInTeam = &Players::RequestGetAllPlayersInTeam;
    requests.RequestGetTeamJerseyInTeam = &TeamInfo::RequestGetTeamJerseyInTeam;
    requests.RequestTeamEmblemInTeam = &Emblems::RequestTeamEmblemInTeam;
    requests.RequestGetManagerLevelTrack = &Rewards::RequestGetManagerLevelTrack;
    requests.RequestGetMyManagerLevelProgress = &Rewards::RequestGetMyManagerLevelProgress;
    requests.RequestGetCurrentMissions = &Rewards::RequestGetCurrentMissions;
    requests.RequestGetNextQualificationMatch = &Qualification::RequestGetNextQualificationMatch;
    return requests;
}

// The binding is looked up on every call, so a newly bound set is seen by the next call. A caller
// that kept an earlier pointer goes on using the earlier set.
std::shared_ptr<const HomeScreenRequests> HomeScreenRequests::Current() {
    if (auto bound = HomeScreenRequestsBinding::Get()) return bound;
    // Built once, at the first call that finds nothing bound, and kept until the program ends. It
    // is const because all callers share it.
    static const auto dataLayer = std::make_shared<const HomeScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::home
