/*
 * Turns the raw counts of a season and the league's configured values into one flat summary
 * record. The work is done once, in the constructor's initializer list, so the getters only hand
 * out stored fields and the league values are not kept.
 */
#include "client_data/league/records/league_records.h"

#include "common/extensions/saturating.h"

namespace client_data::league {
namespace {

using common::extensions::SaturateCast;

// Merges a missing text and an empty one into the same empty string, so callers cannot tell them
// apart afterwards.
std::string TextOrEmpty(const std::optional<std::string>& text) { return text.value_or(std::string()); }

}  // namespace

// The id stays optional and is kept even when leagueValues is null, so a season in a league that
// is no longer configured still shows its counts. A count of 3,000,000,000 is stored as
// 2,147,483,647.
LeagueSeasonSummaryDataContainer::LeagueSeasonSummaryDataContainer(std::optional<std::string> leagueId,
                                                                   const LeagueValuesPtr& leagueValues,
                                                                   bool isQualification,
                                                                   const LeagueSeasonCounts& counts)
    : leagueId_(std::move(leagueId)),
      leagueName_(leagueValues ? TextOrEmpty(leagueValues->Name) : std::string()),
      isQualification_(isQualification),
      placement_(SaturateCast<std::int32_t>(counts.Placement)),
      leagueWins_(SaturateCast<std::int32_t>(counts.LeagueWins)),
      leagueDraws_(SaturateCast<std::int32_t>(counts.LeagueDraws)),
      leagueLosses_(SaturateCast<std::int32_t>(counts.LeagueLosses)),
      leagueMatchAudienceAverage_(SaturateCast<std::int32_t>(counts.LeagueMatchAudienceAverage)),
      challengeWins_(SaturateCast<std::int32_t>(counts.ChallengeWins)),
      challengeDraws_(SaturateCast<std::int32_t>(counts.ChallengeDraws)),
      challengeLosses_(SaturateCast<std::int32_t>(counts.ChallengeLosses)),
      leagueSeasonNumber_(SaturateCast<std::int32_t>(counts.LeagueSeasonNumber)),
      leaguePointsEarned_(SaturateCast<std::int32_t>(counts.LeaguePointsEarned)),
      missionsSolved_(SaturateCast<std::int32_t>(counts.MissionsSolved)),
      cashBonusAmount_(SaturateCast<std::int32_t>(counts.CashBonusAmount)),
      primaryColor_(leagueValues ? TextOrEmpty(leagueValues->PrimaryColor) : std::string()),
      secondaryColor_(leagueValues ? TextOrEmpty(leagueValues->SecondaryColor) : std::string()) {}

}  // namespace client_data::league
