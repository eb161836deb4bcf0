/*
 * Joins the popup's request table to the data layer's static functions. A caller takes the table
 * from Current(), which prefers a bound set and otherwise hands out one table that DataLayer()
 * filled. Both come as shared pointers to const, so a caller can keep its set while the binding
 * changes.
 */
#include "game/screens/match/result/match_result_requests.h"

namespace game::screens::match::result {

// Assigns every member of the struct. A std::function left empty throws std::bad_function_call
// when called, so a new member needs its line here too.
MatchResultRequests MatchResultRequests::DataLayer() {
    MatchResultRequests requests;
    requests.RequestGetMatchResult = &Summary::RequestGetMatchResult;
    requests.RequestGetMatchOutcome = &Summary::RequestGetMatchOutcome;
    requests.RequestGetMatchType = &Summary::RequestGetMatchType;
    requests.RequestGetTeamDevelopment = &Summary::RequestGetTeamDevelopment;
    requests.RequestMatchChallengeID = &Summary::RequestMatchChallengeID;
    requests.RequestGetChallengeTypeOfMatch = &Summary::RequestGetChallengeTypeOfMatch;
    requests.RequestGetMatchPoints = &Summary::RequestGetMatchPoints;
    requests.RequestGetMatchEarnings = &Summary::RequestGetMatchEarnings;
    requests.RequestGetUpcomingMatchFromGUID = &Matches::RequestGetUpcomingMatchFromGUID;
    requests.RequestGetMatchStartTime = &Matches::RequestGetMatchStartTime;
    requests.RequestGetLeagueInMyTeam = &Leagues::RequestGetLeagueInMyTeam;
    requests.RequestGetChallenge = &Challenges::RequestGetChallenge;
    requests.RequestGetTeamJersey = &Jerseys::RequestGetTeamJersey;
    requests.RequestTeamEmblem = &Emblems::RequestTeamEmblem;
    return requests;
}

std::shared_ptr<const MatchResultRequests> MatchResultRequests::Current() {
    // Asked on each call, ahead of the static table, so a set bound after the first call still
    // takes effect.
    if (auto bound = MatchResultRequestsBinding::Get()) return bound;
    // Built on the first unbound call and shared by the later ones.
    static const auto dataLayer = std::make_shared<const MatchResultRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::match::result
