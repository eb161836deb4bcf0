/*
 * Supplies the league screen with its set of request functions. DataLayer() fills each slot with
 * the matching static request, and Current() picks the set to use: a bound one first, otherwise
 * one shared default built on first use. The choice is made anew on each call, so a later binding
 * takes effect at the next call.
 */
#include "game/screens/league/league_screen_requests.h"

namespace game::screens::league {

LeagueScreenRequests LeagueScreenRequests::DataLayer() {
    LeagueScreenRequests requests;
    requests.RequestGetMyLeagueLeaderboard = &Leagues::RequestGetMyLeagueLeaderboard;
    requests.RequestGetAllMyLeagues = &Leagues::RequestGetAllMyLeagues;
    // The cast names the signature wanted, since std::function cannot choose among overloads by
    // itself.
    requests.RequestGetLastLeagueSeasonSummary =
        static_cast<void (*)(Leagues::SeasonSummaryCallback)>(&Leagues::RequestGetLastLeagueSeasonSummary);
    requests.RequestGetGroupLeagueLeaderboard = &Leagues::RequestGetGroupLeagueLeaderboard;
    requests.RequestGetBestPlayerRecordsFromMyLeague = &Leagues::RequestGetBestPlayerRecordsFromMyLeague;
    requests.RequestGetBestPlayerRecordsFromLeague =
        static_cast<void (*)(Category, Id, std::int32_t, Leagues::TopPlayersCallback)>(
            &Leagues::RequestGetBestPlayerRecordsFromLeague);
    requests.RequestGetClosestLeagueSeasonSummary = &Leagues::RequestGetClosestLeagueSeasonSummary;
    requests.RequestGetLeagueStats = &Leagues::RequestGetLeagueStats;
    requests.RequestGetRoundMatchesMyCurrentLeague = &Matches::RequestGetRoundMatchesMyCurrentLeague;
    requests.RequestGetRoundMatchesInLeague = &Matches::RequestGetRoundMatchesInLeague;
    return requests;
}

std::shared_ptr<const LeagueScreenRequests> LeagueScreenRequests::Current() {
    if (auto bound = LeagueScreenRequestsBinding::Get()) return bound;
    static const auto dataLayer = std::make_shared<const LeagueScreenRequests>(DataLayer());
    return dataLayer;
}

}  // namespace game::screens::league
