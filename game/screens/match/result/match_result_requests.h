/*
 * Declares a table of std::function members, typed with the callback types of the data layer's own
 * request classes, and the binding through which another table can take its place. DataLayer()
 * builds the default table and Current() chooses between it and the bound one.
 */
#pragma once
// The result popup's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <functional>
#include <memory>

#include "client_data/challenge/requests/challenge_requests.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::match::result {

// A plain value that owns its functions. Copying it copies them, so a changed copy leaves the set
// it came from alone. Default-constructed it has empty functions, which must be filled before they
// are called.
struct MatchResultRequests {
    using Summary = client_data::match::requests::MatchSummaryRequests;
    using Matches = client_data::match::requests::MatchRequests;
    using Leagues = client_data::league::LeagueRequests;
    using Challenges = client_data::challenge::requests::ChallengeRequests;
    using Jerseys = client_data::team::requests::TeamInfoRequests;
    using Emblems = client_data::team::requests::TeamEmblemRequests;
    using Id = Summary::Id;

    std::function<void(Id, Summary::ResultCallback)> RequestGetMatchResult;
    std::function<void(Id, Summary::OutcomeCallback)> RequestGetMatchOutcome;
    std::function<void(Id, Summary::MatchTypeCallback)> RequestGetMatchType;
    std::function<void(Id, Summary::DevelopmentCallback)> RequestGetTeamDevelopment;
    std::function<void(Id, Summary::IdCallback)> RequestMatchChallengeID;
    std::function<void(Id, Summary::ChallengeTypeCallback)> RequestGetChallengeTypeOfMatch;
    std::function<void(Id, Summary::PointsCallback)> RequestGetMatchPoints;
    // Takes two ids of the same type, so the compiler does not notice when they are swapped.
    std::function<void(Id, Id, Summary::EarningsCallback)> RequestGetMatchEarnings;
    std::function<void(Id, Matches::UpcomingCallback)> RequestGetUpcomingMatchFromGUID;
    std::function<void(Id, bool, bool, Matches::TimeCallback)> RequestGetMatchStartTime;
    std::function<void(Leagues::LeagueCallback)> RequestGetLeagueInMyTeam;
    // The id is optional here, unlike in the requests that take an Id.
    std::function<void(std::optional<std::string>, Challenges::InfoCallback)> RequestGetChallenge;
    std::function<void(Jerseys::JerseyCallback)> RequestGetTeamJersey;
    std::function<void(Emblems::EmblemCallback)> RequestTeamEmblem;

    // Returned by value, so a test can start from the data layer's set, overwrite the few
    // functions it scripts and bind the result.
    static MatchResultRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const MatchResultRequests> Current();
};

using MatchResultRequestsBinding = common::singleton::Binding<const MatchResultRequests>;

}  // namespace game::screens::match::result
