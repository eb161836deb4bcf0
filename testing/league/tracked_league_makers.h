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
std::shared_ptr<LMM::LeagueUser> LeagueUser(const std::string& id, bool bot = false);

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
std::shared_ptr<LMM::LeagueGroupMatchup> FinalMatchup(const Fixture& fixture, const std::string& home,
                                                             const std::string& away);

// Users, deterministic rounds of fixtures and an optional final round.
struct Schedule {
    std::vector<std::shared_ptr<LMM::LeagueUser>> users;
    std::vector<std::vector<Fixture>> rounds;
    std::vector<std::shared_ptr<LMM::LeagueGroupMatchup>> finalRound;  // none when empty
};

// Fills the members every tracked league has.
void FillLeague(LMM::TrackedLeagueResponse& league, const std::string& trackerId, const std::string& leagueId,
                       std::int32_t season, const Schedule& schedule);

std::shared_ptr<LMM::TrackedGroupLeagueResponse> GroupLeague(const std::string& leagueId, std::uint32_t group,
                                                                   std::int32_t season, const Schedule& schedule);

std::shared_ptr<LMM::TrackedVoidLeagueResponse> VoidLeague(const std::string& owner, std::int32_t season,
                                                                 const Schedule& schedule,
                                                                 const std::string& leagueId = "void");

// The user's league tracker at `season` and `round` with its group leagues.
std::shared_ptr<LMM::LeagueTrackerResponse> LeagueTracker(
    const std::string& id, std::uint32_t season, std::int32_t round, bool finished,
    std::vector<std::shared_ptr<LMM::GroupLeagueTrackerValues>> groupLeagues = {});

}  // namespace test_kit::league
