/*
 * Finishes a league round inside the caller's transaction. The match id picks the league record
 * and the round, the fixture order gives the two teams of an open matchup, and a pairing of two
 * bot teams without a match record gets a seeded random result from their skill difference.
 * Changes are staged with Put and left for the caller to commit. The user's own matchup must have
 * its result beforehand, since an open one keeps the round incomplete and the tracker where it is.
 */
#include "tools/local_service/rules/match/league_round.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/random/random_generator.h"
#include "common/random/seeded_random_source.h"
#include "network/config/league/league_values.h"
#include "network/config/values/shared_extensions.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/rules/skill/player_response_extensions.h"
#include "tools/local_service/rules/season/season_end.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::Match::MatchOutcome;
using ::Message::Services::LeagueMatchMaker::LeagueGroupBaseMatchup;
using ::Message::Services::LeagueMatchMaker::LeagueTrackerResponse;
using ::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchResult;
using ::Message::Services::Match::TeamMatchRecords;
using ::Message::Services::Player::PlayerRecords;
using ::Message::Services::Player::PlayerResponse;

// A match of eleven: the mean of the team's eleven best by their current role.
constexpr std::size_t kEleven = 11;

template <class T>
std::shared_ptr<T> RoundTyped(const world::RecordPtr& record) {
    return std::dynamic_pointer_cast<T>(record);
}

// The mean divides by the players counted, not by eleven, so a short team is not marked down for
// its size: skills of 60, 50 and 40 give 50. A team without players counts as 0, which also keeps
// the division from a zero count.
double TeamSkill(const world::Transaction& world, const std::string& team, const ::Config::PlayerConfig& config) {
    std::vector<double> skills;
    for (const auto& stored : world.OwnedBy(PlayerResponse::Desc(), team)) {
        if (const auto player = RoundTyped<PlayerResponse>(stored))
            skills.push_back(::Message::Services::Player::PlayerResponseExtensions::CurrentRoleAverageSkill(*player, config));
    }
    if (skills.empty()) return 0;
    std::sort(skills.begin(), skills.end(), std::greater<>());
    const std::size_t count = std::min(kEleven, skills.size());
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += skills[i];
    return sum / static_cast<double>(count);
}

// The account's id doubles as its team's id, so a present id that differs is a bot's. An absent
// team is no bot side, which lets PlayLeagueRound dereference both teams once this has passed.
bool IsBotSide(const world::Transaction& world, const std::optional<std::string>& team) {
    return team && *team != world.Account();
}

// A team's result of the two: its outcome and its goals as the table counts them.
std::shared_ptr<MatchResult> BotResult(const std::string& home, const std::string& away, MatchOutcome homeOutcome,
                                       std::uint32_t homeGoals, std::uint32_t awayGoals) {
    auto result = MatchResult::Create();
    // Writes through the team pointer unchecked, so it relies on Create having made both sides.
    const auto side = [](auto& team, const std::string& id, MatchOutcome outcome, std::uint32_t goals) {
        team->Identifier = id;
        team->Outcome = outcome;
        team->Records = std::make_shared<TeamMatchRecords>();
        // A side without goals keeps an empty record set instead of an entry of zero.
        if (goals > 0) team->Records->AddFakeRecord(PlayerRecords::GAME_POINTS_TYPE, goals);
    };
    const MatchOutcome awayOutcome = homeOutcome == MatchOutcome::WIN    ? MatchOutcome::LOSS
                                     : homeOutcome == MatchOutcome::LOSS ? MatchOutcome::WIN
                                                                         : MatchOutcome::TIE;
    side(result->TeamHome, home, homeOutcome, homeGoals);
    side(result->TeamAway, away, awayOutcome, awayGoals);
    return result;
}

// The bots' match: a tie by the tie chance, else the home side wins by the win chance.
std::shared_ptr<MatchResult> DrawBotResult(const world::Transaction& world, const std::string& matchId,
                                           const std::string& home, const std::string& away,
                                           const RoundDocuments& documents) {
    // Read unchecked: PlayLeagueRound tests the whole chain down to both chances, and the player
    // document, before it calls here.
    const auto& chances = documents.league->Bots->BotVsBotResults;
    // Positive when the home side is the stronger one, so both chances are evaluated from the home
    // team's point of view.
    const double difference =
        TeamSkill(world, home, *documents.player) - TeamSkill(world, away, *documents.player);
    const double tie = std::clamp(::Config::SharedExtensions::Evaluate(*chances->TieChance, difference), 0.0, 1.0);
    const double win = std::clamp(::Config::SharedExtensions::Evaluate(*chances->WinChance, difference), 0.0, 1.0);

    // The seed comes from the world and the match id, so a repeated draw gives the same result.
    // The numbers are taken in a fixed order, the outcome first and then the goals; another order
    // would change the results of an existing world.
    common::random::SeededRandomSource source(world::DrawSeed(world, matchId + "/bot-result"));
    common::random::ScopedRandomSource scoped(source);
    const double draw = common::random::RandomGenerator::NextDouble();
    const auto goals = [](std::uint32_t low, std::uint32_t high) {
        // Scales a draw to a whole number from low to high, both included: for 1 and 4, a draw of
        // 0.6 gives 1 + 2 = 3. The min at the calls holds the upper bound even for a draw of 1.
        return low + static_cast<std::uint32_t>(common::random::RandomGenerator::NextDouble() * (high - low + 1));
    };
    if (draw < tie) {
        const std::uint32_t both = std::min(goals(0, 3), 3u);
        return BotResult(home, away, MatchOutcome::TIE, both, both);
    }
    // One draw decides all three outcomes. With a tie chance of 0.2 and a win chance of 0.5, below
    // 0.2 is a tie, from 0.2 to 0.6 a home win and the rest an away win, so the win chance applies
    // to the matches that are not tied.
    const bool homeWins = (draw - tie) < (1 - tie) * win;
    const std::uint32_t winner = std::min(goals(1, 4), 4u);
    // The winner has at least one goal, so the unsigned subtraction cannot wrap, and the loser
    // stays strictly below: a winner on 1 leaves 0.
    const std::uint32_t loser = std::min(goals(0, winner - 1), winner - 1);
    return homeWins ? BotResult(home, away, MatchOutcome::WIN, winner, loser)
                    : BotResult(home, away, MatchOutcome::LOSS, loser, winner);
}

// The round of the league whose matchups name the match; -1 when none does.
std::int32_t RoundOf(const TrackedGroupLeagueResponse& league, const std::string& matchId) {
    if (!league.DeterministicRounds) return -1;
    for (std::size_t r = 0; r < league.DeterministicRounds->size(); ++r) {
        const auto& round = (*league.DeterministicRounds)[r];
        // A gap is skipped but still counts in the index, which the caller uses to read the round
        // back and to find its fixtures.
        if (!round || !round->Matchups) continue;
        for (const auto& matchup : *round->Matchups)
            if (matchup && matchup->MatchId == matchId) return static_cast<std::int32_t>(r);
    }
    return -1;
}

void MoveTracker(world::Transaction& world, const TrackedGroupLeagueResponse& league, std::int32_t nextRound,
                 platform::time::DateTime now, const RoundDocuments& documents) {
    for (const auto& stored : world.All(LeagueTrackerResponse::Desc())) {
        auto tracker = RoundTyped<LeagueTrackerResponse>(stored);
        if (!tracker || static_cast<std::int32_t>(tracker->Season) != league.Season) continue;
        // A tracker already at or past the round stays, so finishing an earlier round late does
        // not move it back.
        if (tracker->Round >= nextRound) continue;
        tracker->Round = nextRound;
        world.Put(*tracker);
    }
    // Rounds count from zero, so the next round equals the size once the last is done: of 10
    // rounds, finishing index 9 gives 10.
    if (static_cast<std::size_t>(nextRound) >= league.DeterministicRounds->size() && documents.seasonEnd)
        documents.seasonEnd(world, league, now);
}

}  // namespace

void PlayLeagueRound(world::Transaction& world, const MatchResponse& record, const RoundDocuments& documents,
                     platform::time::DateTime now) {
    if (!record.League || !record.Identifier) return;
    // Without these documents the bots' open matchups stay open, and the round then cannot
    // complete.
    const bool drawBots = documents.league && documents.league->Bots && documents.league->Bots->BotVsBotResults &&
                          documents.league->Bots->BotVsBotResults->TieChance &&
                          documents.league->Bots->BotVsBotResults->WinChance && documents.player;
    for (const auto& stored : world.All(TrackedGroupLeagueResponse::Desc())) {
        auto league = RoundTyped<TrackedGroupLeagueResponse>(stored);
        if (!league || league->LeagueIdentifier != record.League->LeagueIdentifier ||
            league->Season != record.CurrentSeason || !league->Users || league->Users->empty())
            continue;
        const std::int32_t round = RoundOf(*league, *record.Identifier);
        if (round < 0) continue;
        // The dereferences hold because RoundOf returns an index only where the round and its
        // matchups exist.
        const auto& matchups = *(*league->DeterministicRounds)[static_cast<std::size_t>(round)]->Matchups;
        bool complete = true;
        for (std::size_t k = 0; k < matchups.size(); ++k) {
            const auto& base = matchups[k];
            if (!base || base->Result) continue;
            // The teams follow from the round and the matchup's position, so the order of the
            // matchups must not change.
            const auto [home, away] = season::FixtureTeams(league->Users, round, static_cast<std::int32_t>(k));
            // With an odd number of users one team sits the round out.
            if (home == away) continue;
            // A matchup of the user's is played, not drawn; so is one with a match record of its own.
            const bool bots = IsBotSide(world, home) && IsBotSide(world, away) && base->MatchId &&
                              !world.Find(MatchResponse::Desc(), *base->MatchId);
            if (!bots || !drawBots) {
                complete = false;
                continue;
            }
            base->Result = DrawBotResult(world, *base->MatchId, *home, *away, documents);
        }
        // Staged before the tracker moves, so that the season's end hook gets a transaction that
        // already has this round's results. An incomplete round is staged too, with the tracker
        // left alone.
        world.Put(*league);
        if (complete) MoveTracker(world, *league, round + 1, now, documents);
        return;
    }
}

}  // namespace tools::local_service::rules
