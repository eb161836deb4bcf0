/*
 * Builds a league's standings from its matchups and ranks them. LeaderboardEntries creates one row
 * per user and sends ranges of rounds through AddRounds, which hands the matchups of each round on
 * to AddMatchResult, once for either team, then sorts the rows and sets the placements. All steps
 * change the same rows through the shared Entries handle. Results are added to the existing
 * counters, so a range of rounds must be counted only once per table.
 */
#include "network/rules/league/league_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/extensions/saturating.h"
#include "network/config/league/league_extensions.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/record_counting.h"
#include "network/rules/league/rule_inputs.h"
#include "platform/errors/errors.h"

namespace network::rules {

namespace {

using league_inputs::Need;
using league_inputs::Element;
using ::common::extensions::SaturateCast;
using ::Enum::Services::Match::MatchOutcome;
using ::Message::Services::Leaderboard::LeaderboardEntryResponse;
using ::Message::Services::Player::IPlayerRecordCollectionExtensions;
using Ext = ITrackedLeagueResponseExtensions;

const ::Config::LeagueConfig& LeagueDocument(const Ext::LeagueRecord& config) {
    return Need(::Config::LeagueConfigExtensions::LeagueConfig(config), "config");
}

// The sum is formed in 64 bits and then clamped, so a counter at 2147483647 stays there instead of
// wrapping to a negative value.
void Add(std::int32_t& counter, std::int64_t amount) { counter = SaturateCast<std::int32_t>(counter + amount); }

std::int32_t OutcomePoints(const ::Config::LeagueConfig& document, MatchOutcome outcome) {
    const auto& points = Need(document.Points, "Points");
    if (points.OutcomePoints) {
        // The first entry for the outcome wins and null entries are skipped. An outcome without an
        // entry raises instead of counting as 0 points, and so does an absent list.
        for (const auto& entry : *points.OutcomePoints) {
            if (entry && entry->Outcome == outcome) return entry->Points;
        }
    }
    throw platform::errors::KeyNotFoundError(
        "The outcome " + ::Enum::Services::Match::MatchOutcomeExtensions::ToStringFormatted(outcome).ToString() +
        " has no points in the league configuration");
}

// Every row present, so the sort and the look-ups never meet a null.
const std::vector<std::shared_ptr<LeaderboardEntryResponse>>& Rows(const Ext::Entries& entries) {
    const auto& rows = Need(entries, "entries");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) throw platform::errors::MakeArgumentNullError(Element("entries", i));
    }
    return rows;
}

// A template because the deterministic rounds and the final round hold different matchup types
// with the same fields.
template <class Matchup>
void AddMatchups(const Ext::LeagueRecord& config, const Ext::Entries& entries,
                 const ::common::reflection::Array<std::shared_ptr<Matchup>>& matchups, Ext::DateTime now) {
    const auto& list = Need(matchups, "matchups");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& matchup = Need(list[i], Element("matchups", i));
        // Matchups without a result or with a later start are skipped before the teams are
        // checked, so these may lack them. A matchup starting exactly at now counts.
        if (!matchup.Result || matchup.StartTime > now) continue;
        const auto& home = matchup.Result->TeamHome;
        const auto& away = matchup.Result->TeamAway;
        // A bye pairs a user with itself: no match was played.
        if (Need(home, "TeamHome").Identifier == Need(away, "TeamAway").Identifier) continue;
        // Each call updates only the row of its first report. If one team has no row, the other
        // still gets its result.
        Ext::AddMatchResult(config, entries, home, away);
        Ext::AddMatchResult(config, entries, away, home);
    }
}

}  // namespace

Ext::Entries Ext::LeaderboardEntries(const League& league, const LeagueRecord& config, bool snapshotPlacements,
                                     bool includeBots, const Teams& teams) {
    // One reading of the clock goes to both AddRounds calls below, so both ranges judge start
    // times against the same moment.
    const DateTime now = network::core::time::ServerTime::UtcNow();
    const auto& tracked = Need(league, "league");
    const auto& users = Need(tracked.Users, "Users");
    auto entries = std::make_shared<std::vector<std::shared_ptr<LeaderboardEntryResponse>>>();
    for (std::size_t i = 0; i < users.size(); ++i) {
        const auto& user = Need(users[i], Element("Users", i));
        // Leaving out a bot removes only its row. Matches against it still count for its
        // opponents, since AddMatchResult ignores just the team without a row.
        if (user.IsBot && !includeBots) continue;
        entries->push_back(LeaderboardEntryResponse::LeagueGroupEntry(user.Identifier, teams));
    }

    const std::int32_t roundCount =
        SaturateCast<std::int32_t>(Need(tracked.DeterministicRounds, "DeterministicRounds").size());
    if (snapshotPlacements) {
        const auto& seasons = LeagueDocument(config).Seasons;
        const std::int32_t currentRound = ::Config::LeagueExtensions::CurrentRound(
            seasons, ::Config::LeagueExtensions::RepeatingRoundMatchIntervalStart(seasons));
        // The round before currentRound, but not below 0, splits the table. With currentRound at
        // 5, rounds 0 to 3 are counted before the snapshot and those from 4 on after it.
        const std::int32_t roundEnd = std::max(SaturateCast<std::int32_t>(std::int64_t{currentRound} - 1), 0);
        AddRounds(config, league, entries, 0, roundEnd, now);
        // This must run between the two ranges, after the first call has set placements and before
        // the second changes them. With roundEnd at 0 the first call adds no matches but still
        // sorts and places the rows.
        for (const auto& entry : *entries) entry->SnapshotPlacement();
        AddRounds(config, league, entries, roundEnd, roundCount, now);
    } else {
        AddRounds(config, league, entries, 0, roundCount, now);
        for (const auto& entry : *entries) entry->SnapshotPlacement();
    }
    return entries;
}

void Ext::AddRounds(const LeagueRecord& config, const League& league, const Entries& entries, std::int32_t roundStart,
                    std::int32_t roundEnd) {
    // The time is read once here, so a long range is judged by a single moment.
    AddRounds(config, league, entries, roundStart, roundEnd, network::core::time::ServerTime::UtcNow());
}

void Ext::AddRounds(const LeagueRecord& config, const League& league, const Entries& entries, std::int32_t roundStart,
                    std::int32_t roundEnd, DateTime now) {
    const auto& tracked = Need(league, "league");
    const auto& rounds = Need(tracked.DeterministicRounds, "DeterministicRounds");
    // Called only for its check. The rows are changed through entries itself, because Rows returns
    // a const reference.
    Rows(entries);
    auto& rows = *entries;
    const std::int32_t roundCount = SaturateCast<std::int32_t>(rounds.size());
    // Callers may pass an end beyond the last round. The clamp also lets such a range meet the
    // final-round condition below.
    roundEnd = std::min(roundEnd, roundCount);
    // The final round counts once: only with the range that reaches the last
    // deterministic round, so a table counted in two ranges adds it once.
    if (roundStart < roundEnd) {
        if (roundStart < 0) {
            throw platform::errors::MakeArgumentOutOfRangeError("roundStart",
                                                                "Round " + std::to_string(roundStart) + " is below 0");
        }
        for (std::int32_t r = roundStart; r < roundEnd; ++r) {
            const auto& round = Need(rounds[static_cast<std::size_t>(r)],
                                        Element("DeterministicRounds", static_cast<std::size_t>(r)));
            AddRoundMatchups(config, league, entries, round.Matchups, r, now);
        }
        // With 10 deterministic rounds counted as 0 to 4 and 4 to 10, only the second range ends
        // at 10 and adds the final round.
        if (roundEnd == roundCount && tracked.FinalRound) {
            AddRoundMatchups(config, league, entries, tracked.FinalRound->Matchups, roundCount, now);
        }
    }
    // This runs even when the range was empty, so the rows always leave here ranked. A stable sort
    // keeps rows that tie on every criterion in their previous order, and SetPlacements must
    // follow because it takes the rows in sorted order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return LeaderboardUtils::CompareLeaderboardEntryTo(a, b) < 0;
    });
    LeaderboardEntryResponse::SetPlacements(entries);
}

void Ext::AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                           const BaseMatchups& matchups, std::int32_t roundIndex) {
    AddRoundMatchups(config, league, entries, matchups, roundIndex, network::core::time::ServerTime::UtcNow());
}

void Ext::AddRoundMatchups(const LeagueRecord& config, const League& league, const Entries& entries,
                           const FinalMatchups& matchups, std::int32_t roundIndex) {
    AddRoundMatchups(config, league, entries, matchups, roundIndex, network::core::time::ServerTime::UtcNow());
}

// The league and roundIndex are not read here. The type of the matchups selects between this
// overload and the one for the final round.
void Ext::AddRoundMatchups(const LeagueRecord& config, const League& /*league*/, const Entries& entries,
                           const BaseMatchups& matchups, std::int32_t /*roundIndex*/, DateTime now) {
    AddMatchups(config, entries, matchups, now);
}

void Ext::AddRoundMatchups(const LeagueRecord& config, const League& /*league*/, const Entries& entries,
                           const FinalMatchups& matchups, std::int32_t /*roundIndex*/, DateTime now) {
    AddMatchups(config, entries, matchups, now);
}

void Ext::AddMatchResult(const LeagueRecord& config, const Entries& entries, const Report& myResult,
                         const Report& opponentResult) {
    const auto& mine = Need(myResult, "myResult");
    const auto& theirs = Need(opponentResult, "opponentResult");
    const auto& rows = Rows(entries);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->Identifier == mine.Identifier; });
    // A team without a row is ignored before its outcome is looked up, so it cannot raise for
    // missing points.
    if (row == rows.end()) return;
    LeaderboardEntryResponse& entry = **row;

    // The points are looked up before any counter changes, so an outcome missing from the
    // configuration raises without leaving the row half updated.
    const std::int32_t points = OutcomePoints(LeagueDocument(config), mine.Outcome);
    Add(entry.PlayedGames, 1);
    switch (mine.Outcome) {
        case MatchOutcome::WIN: Add(entry.Wins, 1); break;
        case MatchOutcome::LOSS: Add(entry.Losses, 1); break;
        case MatchOutcome::TIE: Add(entry.Draws, 1); break;
    }
    Add(entry.Points, points);
    // Swapping the two reports gives the goals against. After a 3 to 1 match, one row gains 2 in
    // difference and 3 in total, while the other, in its own call, gains -2 and 1.
    const std::int32_t goalsFor = IPlayerRecordCollectionExtensions::CountGamePointsVs(mine, theirs);
    const std::int32_t goalsAgainst = IPlayerRecordCollectionExtensions::CountGamePointsVs(theirs, mine);
    Add(entry.GamePointsDifference, std::int64_t{goalsFor} - goalsAgainst);
    Add(entry.GamePointsTotal, goalsFor);
}

// A negative result ranks a above b. Points decide first, then the game point difference, then the
// game point total, each with the higher value ahead, so 10 points against 8 gives -1 whatever the
// rest holds.
std::int32_t LeaderboardUtils::CompareLeaderboardEntryTo(const Entry& a, const Entry& b) {
    const auto& x = Need(a, "a");
    const auto& y = Need(b, "b");
    // Comparing instead of subtracting avoids integer overflow when the values lie far apart.
    const auto higherFirst = [](std::int32_t p, std::int32_t q) { return p > q ? -1 : p < q ? 1 : 0; };
    if (const auto c = higherFirst(x.Points, y.Points)) return c;
    if (const auto c = higherFirst(x.GamePointsDifference, y.GamePointsDifference)) return c;
    if (const auto c = higherFirst(x.GamePointsTotal, y.GamePointsTotal)) return c;
    // Here the direction turns around and the smaller Tiebreaker ranks first. Only rows equal in
    // this too compare as 0.
    return x.Tiebreaker < y.Tiebreaker ? -1 : x.Tiebreaker > y.Tiebreaker ? 1 : 0;
}

}  // namespace network::rules
