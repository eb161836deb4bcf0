#pragma once
// The league screen's data-layer requests as one set of replaceable
// functions. Unbound, each is the data layer's own request; a test binds
// scripted ones in their place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "common/singleton/binding.h"

namespace game::screens::league {

struct LeagueScreenRequests {
    using Leagues = client_data::league::LeagueRequests;
    using Matches = client_data::match::requests::MatchRequests;
    using Id = Leagues::Id;
    using Category = Leagues::Category;

    std::function<void(Leagues::LeaderboardCallback)> RequestGetMyLeagueLeaderboard;
    std::function<void(Leagues::LeaguesCallback)> RequestGetAllMyLeagues;
    std::function<void(Leagues::SeasonSummaryCallback)> RequestGetLastLeagueSeasonSummary;
    std::function<void(Id, std::int32_t, Leagues::LeaderboardCallback)> RequestGetGroupLeagueLeaderboard;
    std::function<void(Category, Leagues::TopPlayersCallback)> RequestGetBestPlayerRecordsFromMyLeague;
    std::function<void(Category, Id, std::int32_t, Leagues::TopPlayersCallback)> RequestGetBestPlayerRecordsFromLeague;
    std::function<void(Id, Leagues::SeasonSummaryCallback)> RequestGetClosestLeagueSeasonSummary;
    std::function<void(Id, Leagues::StatsCallback)> RequestGetLeagueStats;
    std::function<void(std::int32_t, Matches::RoundMatchesCallback)> RequestGetRoundMatchesMyCurrentLeague;
    std::function<void(Id, std::int32_t, std::int32_t, Matches::RoundMatchesCallback)> RequestGetRoundMatchesInLeague;

    static LeagueScreenRequests DataLayer();
    // The bound set, or the data layer's.
    static std::shared_ptr<const LeagueScreenRequests> Current();
};

using LeagueScreenRequestsBinding = common::singleton::Binding<const LeagueScreenRequests>;

}  // namespace game::screens::league
