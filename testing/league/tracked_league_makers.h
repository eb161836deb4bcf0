#pragma once
// Tracked leagues and league trackers as the league match-maker service
// sends them, for the league cache tests. Every made league passes the
// message validation when it has a user and a round of one matchup at least.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/date_time.h"
#include "testing/league/league_makers.h"
#include "testing/messages/message_checks.h"

namespace test_kit::league {

// One participant; a bot with `bot`.
inline std::shared_ptr<LMM::LeagueUser> LeagueUser(const std::string& id, bool bot = false) {
    return messages::New<LMM::LeagueUser>([&](auto& u) {
        u.Identifier = id;
        u.IsBot = bot;
    });
}

// A scheduled match: none or an empty text for a match not made yet; with
// `played` an empty result (only its presence is read by the schedule).
struct Fixture {
    std::optional<std::string> matchId;
    platform::time::DateTime start;
    bool played = false;
};

template <class TMatchup>
std::shared_ptr<TMatchup> MatchupOf(const Fixture& fixture) {
    return messages::New<TMatchup>([&](auto& m) {
        m.MatchId = fixture.matchId;
        m.StartTime = fixture.start;
        m.Result = fixture.played ? std::make_shared<::Message::Services::Match::MatchResult>() : nullptr;
    });
}

// A final-round matchup of two named teams.
inline std::shared_ptr<LMM::LeagueGroupMatchup> FinalMatchup(const Fixture& fixture, const std::string& home,
                                                             const std::string& away) {
    auto matchup = MatchupOf<LMM::LeagueGroupMatchup>(fixture);
    matchup->Home = home;
    matchup->Away = away;
    return matchup;
}

// Users, deterministic rounds of fixtures and an optional final round.
struct Schedule {
    std::vector<std::shared_ptr<LMM::LeagueUser>> users;
    std::vector<std::vector<Fixture>> rounds;
    std::vector<std::shared_ptr<LMM::LeagueGroupMatchup>> finalRound;  // none when empty
};

// Fills the members every tracked league has.
inline void FillLeague(LMM::TrackedLeagueResponse& league, const std::string& trackerId, const std::string& leagueId,
                       std::int32_t season, const Schedule& schedule) {
    league.Identifier = trackerId;
    league.LeagueIdentifier = leagueId;
    league.Season = season;
    league.Users = messages::Vec(schedule.users);
    league.DeterministicRounds = messages::Vec<std::shared_ptr<LMM::LeagueGroupDeterministicRound>>({});
    for (const auto& fixtures : schedule.rounds) {
        auto round = std::make_shared<LMM::LeagueGroupDeterministicRound>();
        round->Matchups = messages::Vec<std::shared_ptr<LMM::LeagueGroupBaseMatchup>>({});
        for (const Fixture& fixture : fixtures) round->Matchups->push_back(MatchupOf<LMM::LeagueGroupBaseMatchup>(fixture));
        league.DeterministicRounds->push_back(round);
    }
    if (!schedule.finalRound.empty()) {
        league.FinalRound = std::make_shared<LMM::LeagueGroupRound>();
        league.FinalRound->Matchups = messages::Vec(schedule.finalRound);
    }
}

inline std::shared_ptr<LMM::TrackedGroupLeagueResponse> GroupLeague(const std::string& leagueId, std::uint32_t group,
                                                                   std::int32_t season, const Schedule& schedule) {
    auto league = std::make_shared<LMM::TrackedGroupLeagueResponse>();
    FillLeague(*league, "tracker-" + leagueId + "-" + std::to_string(group), leagueId, season, schedule);
    league->GroupIndex = group;
    return league;
}

inline std::shared_ptr<LMM::TrackedVoidLeagueResponse> VoidLeague(const std::string& owner, std::int32_t season,
                                                                 const Schedule& schedule,
                                                                 const std::string& leagueId = "void") {
    auto league = std::make_shared<LMM::TrackedVoidLeagueResponse>();
    FillLeague(*league, "tracker-void-" + owner, leagueId, season, schedule);
    league->Owner = owner;
    return league;
}

// The user's league tracker at `season` and `round` with its group leagues.
inline std::shared_ptr<LMM::LeagueTrackerResponse> LeagueTracker(
    const std::string& id, std::uint32_t season, std::int32_t round, bool finished,
    std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>> groupLeagues = {}) {
    return messages::New<LMM::LeagueTrackerResponse>([&](auto& t) {
        t.Identifier = id;
        t.Season = season;
        t.Round = round;
        t.Finished = finished;
        t.GroupLeaguesConfigSnapshot = messages::Vec(std::move(groupLeagues));
    });
}

}  // namespace test_kit::league
