/*
 * Settles the outcome of a match and turns outcomes and bonuses into points. SetRecordsAndScore
 * comes first: it fixes both teams' outcomes and records the winner's bonuses, which GetPoints
 * then prices with a point table. GetTotalPoints works from season counts instead of a single
 * match. Bonuses count only when the table is a BonusMatchPointValues, and sums run in unsigned
 * 32-bit arithmetic before being returned as signed.
 */
#include "network/message_rules/match/points_extensions.h"

#include "network/messages/player/record_counting.h"
#include "platform/errors/errors.h"

namespace Message::Services::Match {

namespace {

using ::Enum::Services::Match::BonusScoreContribution;
using ::Enum::Services::Match::MatchOutcome;
using Counting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;

// The first entry for the outcome counts and null entries are skipped. An outcome without an entry
// raises, as does an absent list, so a table must price each outcome it is asked for.
std::uint32_t OutcomePoints(const ::Config::MatchPointValues& values, MatchOutcome outcome) {
    if (values.OutcomePoints) {
        for (const auto& entry : *values.OutcomePoints) {
            if (entry && entry->Outcome == outcome) return static_cast<std::uint32_t>(entry->Points);
        }
    }
    throw ::platform::errors::InvalidOperationError("Sequence contains no matching element");
}

// Unlike an outcome, a bonus without an entry is worth 0 and raises nothing.
std::uint32_t BonusPoints(const ::Config::BonusMatchPointValues& values, BonusScoreContribution kind) {
    if (values.BonusPoints) {
        for (const auto& entry : *values.BonusPoints) {
            if (entry && entry->BonusScoreContribution == kind) return static_cast<std::uint32_t>(entry->Points);
        }
    }
    return 0;
}

// The pointer form of dynamic_cast gives null for a plain table, which callers take to mean no
// bonuses.
const ::Config::BonusMatchPointValues* AsBonusTable(const ::Config::MatchPointValues& values) {
    return dynamic_cast<const ::Config::BonusMatchPointValues*>(&values);
}

}  // namespace

std::int32_t ProcessedMatchReportTeamExtensions::GetPoints(const ProcessedMatchReportTeam& team,
                                                           const ::Config::MatchPointValues& values) {
    std::uint32_t points = OutcomePoints(values, team.Outcome);
    const auto* bonus = AsBonusTable(values);
    if (bonus && team.BonusScoreContributions) {
        // A kind listed twice is paid twice. With a win at 3 and CLEAN_SHEET at 1, a won match
        // with that bonus gives 3 + 1 = 4.
        for (const BonusScoreContribution kind : *team.BonusScoreContributions) points += BonusPoints(*bonus, kind);
    }
    return static_cast<std::int32_t>(points);
}

std::int32_t ProcessedMatchReportTeamExtensions::GetLeaguePoints(
    const ProcessedMatchReportTeam& team,
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>& config) {
    const auto document = ::Config::LeagueConfigExtensions::LeagueConfig(config);
    if (!document) throw ::platform::errors::MakeArgumentNullError("config");
    if (!document->Points) throw ::platform::errors::MakeArgumentNullError("Points");
    return GetPoints(team, *document->Points);
}

std::int32_t ProcessedMatchReportTeamExtensions::GetChallengePoints(
    const ProcessedMatchReportTeam& team,
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>>& config) {
    const auto document = ::Config::ChallengeConfigExtensions::ChallengeConfig(config);
    if (!document) throw ::platform::errors::MakeArgumentNullError("config");
    if (!document->Points) throw ::platform::errors::MakeArgumentNullError("Points");
    return GetPoints(team, *document->Points);
}

void MatchResultExtensions::SetRecordsAndScore(
    MatchResult& result, const std::shared_ptr<const ::Config::MatchPointValues>& matchPointValues,
    const std::shared_ptr<const SpecialMatchParameters>& specialMatchParameters) {
    if (!result.TeamHome) throw ::platform::errors::MakeArgumentNullError("TeamHome");
    if (!result.TeamAway) throw ::platform::errors::MakeArgumentNullError("TeamAway");
    ProcessedMatchReportTeam* winner = nullptr;
    ProcessedMatchReportTeam* loser = nullptr;
    // The home team is tested first, so if both are marked WIN the away team ends with LOSS. Goals
    // are not consulted here; the winner must already be marked.
    if (result.TeamHome->Outcome == MatchOutcome::WIN) {
        winner = result.TeamHome.get();
        loser = result.TeamAway.get();
    } else if (result.TeamAway->Outcome == MatchOutcome::WIN) {
        winner = result.TeamAway.get();
        loser = result.TeamHome.get();
    } else {
        // A pair without a WIN becomes a tie, even if one side was marked LOSS, and the return
        // keeps it from earning bonuses.
        result.TeamHome->Outcome = MatchOutcome::TIE;
        result.TeamAway->Outcome = MatchOutcome::TIE;
        return;
    }
    winner->Outcome = MatchOutcome::WIN;
    loser->Outcome = MatchOutcome::LOSS;
    // A null or plain table still leaves the outcomes set. AddBonusPoints appends, so a second
    // call for the same result would record the bonuses again and GetPoints would pay them twice.
    if (const auto* bonus = matchPointValues ? AsBonusTable(*matchPointValues) : nullptr) {
        AddBonusPoints(*winner, *loser, *bonus, specialMatchParameters);
    }
}

void MatchResultExtensions::AddBonusPoints(ProcessedMatchReportTeam& winner, const ProcessedMatchReportTeam& loser,
                                           const ::Config::BonusMatchPointValues& bonusPoints,
                                           const std::shared_ptr<const SpecialMatchParameters>& specialMatchParameters) {
    const auto enabled = [&specialMatchParameters](BonusScoreContribution kind) {
        return SpecialMatchParameters::IsBonusScoreContributionEnabled(specialMatchParameters, kind);
    };
    auto append = [&winner](BonusScoreContribution kind) {
        // Created at the first bonus; a winner who earns none may keep an absent list, which
        // GetPoints accepts.
        if (!winner.BonusScoreContributions) {
            winner.BonusScoreContributions = std::make_shared<std::vector<BonusScoreContribution>>();
        }
        winner.BonusScoreContributions->push_back(kind);
    };
    const auto winnerGoals = static_cast<std::uint32_t>(Counting::CountGamePointsVs(winner, loser));
    const auto loserGoals = static_cast<std::uint32_t>(Counting::CountGamePointsVs(loser, winner));
    if (enabled(BonusScoreContribution::CLEAN_SHEET) && loserGoals == 0) append(BonusScoreContribution::CLEAN_SHEET);
    if (enabled(BonusScoreContribution::BIG_WIN) && winnerGoals - loserGoals >= bonusPoints.BigWinPointsDiff) {
        append(BonusScoreContribution::BIG_WIN);
    }
}

std::int32_t SeasonMatchesResultExtensions::GetTotalPoints(const SeasonMatchesResult& result,
                                                           const ::Config::MatchPointValues& values) {
    // All three prices are looked up before the counts are used, so a table that lacks one raises
    // even when no match had that outcome.
    const std::uint32_t win = OutcomePoints(values, MatchOutcome::WIN);
    const std::uint32_t loss = OutcomePoints(values, MatchOutcome::LOSS);
    const std::uint32_t tie = OutcomePoints(values, MatchOutcome::TIE);
    // Errors are paid at the tie price. With prices 3, 0 and 1 for win, loss and tie, 2 wins, 1
    // loss, 1 draw and 1 error give 6 + 0 + 2 = 8.
    std::uint32_t total = result.Wins * win + result.Losses * loss + (result.Draws + result.Errors) * tie;
    const auto* bonus = AsBonusTable(values);
    if (bonus && result.Bonuses) {
        for (const auto& entry : *result.Bonuses) {
            if (entry) total += static_cast<std::uint32_t>(entry->Count) * BonusPoints(*bonus, entry->Type);
        }
    }
    return static_cast<std::int32_t>(total);
}

}  // namespace Message::Services::Match
