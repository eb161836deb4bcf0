#pragma once
// The match rules that read a points table: scoring a result, the points a
// processed team report brings and the points of a season's tallies.
//
// "A BonusMatchPointValues" is a test of the table's run-time class. A table
// without an entry for a needed outcome raises InvalidOperationError
// "Sequence contains no matching element" (a configuration error); a bonus
// kind without an entry adds nothing. Sums are 32-bit signed and wrap.

#include <cstdint>
#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/messages/match/match_record_parts.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/match/season_matches_result.h"

namespace Message::Services::Match {

namespace ProcessedMatchReportTeamExtensions {
// The team's outcome points, plus, for a bonus table, those of each of its
// contributions in order.
std::int32_t GetPoints(const ProcessedMatchReportTeam& team, const ::Config::MatchPointValues& values);
// GetPoints with LeagueConfig.Points / ChallengeConfig.Points; an absent
// document or table raises ArgumentNullError.
std::int32_t GetLeaguePoints(const ProcessedMatchReportTeam& team,
                             const common::swizzle::Swizzle<std::shared_ptr<const ::Config::LeagueConfig>>& config);
std::int32_t GetChallengePoints(
    const ProcessedMatchReportTeam& team,
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::ChallengeConfig>>& config);
}  // namespace ProcessedMatchReportTeamExtensions

namespace MatchResultExtensions {
// The home team wins when it reports WIN (also when both do), else the away
// team when it does; else both tie and nothing more happens. The winner gets
// WIN, the loser LOSS; with a bonus table AddBonusPoints follows. An absent
// table only skips the bonuses, absent parameters enable every contribution.
// Called twice, it appends the contributions twice.
void SetRecordsAndScore(MatchResult& result, const std::shared_ptr<const ::Config::MatchPointValues>& matchPointValues,
                        const std::shared_ptr<const SpecialMatchParameters>& specialMatchParameters);
// Appends CLEAN_SHEET when the loser scored nothing, then BIG_WIN when the
// winner's goals minus the loser's, as a 32-bit unsigned difference (which
// wraps when the outcomes disagree with the goals), reach BigWinPointsDiff;
// each only when enabled.
void AddBonusPoints(ProcessedMatchReportTeam& winner, const ProcessedMatchReportTeam& loser,
                    const ::Config::BonusMatchPointValues& bonusPoints,
                    const std::shared_ptr<const SpecialMatchParameters>& specialMatchParameters);
}  // namespace MatchResultExtensions

namespace SeasonMatchesResultExtensions {
// Wins, losses and draws plus errors (as ties) times their outcome points,
// plus, for a bonus table, each bonus count times its points.
std::int32_t GetTotalPoints(const SeasonMatchesResult& result, const ::Config::MatchPointValues& values);
}  // namespace SeasonMatchesResultExtensions

}  // namespace Message::Services::Match
