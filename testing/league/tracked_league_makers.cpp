/*
 * Turns a Schedule of users and fixtures into tracked leagues, and makes the trackers that go with
 * them. GroupLeague and VoidLeague each make their own response type, let FillLeague write the
 * shared members through the base reference, and then add the member that sets their kind apart.
 * Matchups come from MatchupOf, and FinalMatchup adds the two team names to one.
 */
#include "testing/league/tracked_league_makers.h"

namespace test_kit::league {

std::shared_ptr<LMM::LeagueUser> LeagueUser(const std::string& id, bool bot) {
    return messages::New<LMM::LeagueUser>([&](auto& u) {
        u.Identifier = id;
        u.IsBot = bot;
    });
}

std::shared_ptr<LMM::LeagueGroupMatchup> FinalMatchup(const Fixture& fixture,
                                                      const std::string& home,
                                                      const std::string& away) {
    auto matchup = MatchupOf<LMM::LeagueGroupMatchup>(fixture);
    matchup->Home = home;
    matchup->Away = away;
    return matchup;
}

void FillLeague(LMM::TrackedLeagueResponse& league, const std::string& trackerId,
                const std::string& leagueId, std::int32_t season, const Schedule& schedule) {
    league.Identifier = trackerId;
    league.LeagueIdentifier = leagueId;
    league.Season = season;
    league.Users = messages::Vec(schedule.users);
    // The list is made even when the schedule has no rounds.
    league.DeterministicRounds =
        messages::Vec<std::shared_ptr<LMM::LeagueGroupDeterministicRound>>({});
    // Each inner list becomes one round, in the schedule's order; an empty inner list still makes
    // a round, with no matchups.
    for (const auto& fixtures : schedule.rounds) {
        auto round = std::make_shared<LMM::LeagueGroupDeterministicRound>();
        round->Matchups = messages::Vec<std::shared_ptr<LMM::LeagueGroupBaseMatchup>>({});
        for (const Fixture& fixture : fixtures)
            round->Matchups->push_back(MatchupOf<LMM::LeagueGroupBaseMatchup>(fixture));
        league.DeterministicRounds->push_back(round);
    }
    // An empty final round leaves the member untouched, so no LeagueGroupRound is made for it.
    if (!schedule.finalRound.empty()) {
        league.FinalRound = std::make_shared<LMM::LeagueGroupRound>();
        league.FinalRound->Matchups = messages::Vec(schedule.finalRound);
    }
}

std::shared_ptr<LMM::TrackedGroupLeagueResponse> GroupLeague(const std::string& leagueId,
                                                             std::uint32_t group,
                                                             std::int32_t season,
                                                             const Schedule& schedule) {
    auto league = std::make_shared<LMM::TrackedGroupLeagueResponse>();
    // Group 0 of "G1" gets "tracker-G1-0". The season is not part of it, so the same group in two
    // seasons has one identifier.
    FillLeague(*league, "tracker-" + leagueId + "-" + std::to_string(group), leagueId, season,
               schedule);
    league->GroupIndex = group;
    return league;
}

std::shared_ptr<LMM::TrackedVoidLeagueResponse> VoidLeague(const std::string& owner,
                                                           std::int32_t season,
                                                           const Schedule& schedule,
                                                           const std::string& leagueId) {
    auto league = std::make_shared<LMM::TrackedVoidLeagueResponse>();
    // The identifier comes from the owner alone: one owner's leagues "V1" and "V2" both get the
    // same one.
    FillLeague(*league, "tracker-void-" + owner, leagueId, season, schedule);
    league->Owner = owner;
    return league;
}

std::shared_ptr<LMM::LeagueTrackerResponse> LeagueTracker(
    const std::string& id, std::uint32_t season, std::int32_t round, bool finished,
    std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>> groupLeagues) {
    return messages::New<LMM::LeagueTrackerResponse>([&](auto& t) {
        t.Identifier = id;
        t.Season = season;
        t.Round = round;
        t.Finished = finished;
        // The list was taken by value, so it can be moved on; the snapshot is assigned even when
        // no group leagues are given.
        t.GroupLeaguesConfigSnapshot = messages::Vec(std::move(groupLeagues));
    });
}

}  // namespace test_kit::league
