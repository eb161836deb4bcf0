#pragma once
// The league calendar: seasons and rounds of the league document's season
// values, the match windows of the rounds, and the look-up of a league
// definition. Seasons count from 1 at StartTime and last SeasonLengthRounds +
// DOWNTIME_ROUNDS rounds of RoundLengthMinutes; the rounds of a season count
// from 0. Every time is a server time: each operation that builds an interval
// reads ServerTime::UtcNow() once.
//
// Conventions of the configuration rules (shared by every rule namespace of
// the configuration documents):
// - A rule class is a namespace of free functions, so one class can have
//   functions in two libraries (the half that takes message classes sits in
//   network/message_rules/<area>/).
// - Records come in as their std::shared_ptr handles; an absent argument that
//   a rule reads raises ArgumentNullError naming it, and nothing is
//   dereferenced. Documents come in as a one-value common::swizzle::Swizzle,
//   read through the document's picker; a larger bundle converts to it.
// - Out values are out references (bool TryGet...(..., T& out)).
// - Integer arithmetic whose 32-bit result the document values could push out
//   of range is formed in 64 bits and saturated, never wrapped; a double
//   converted to an integer is truncated toward zero and saturated, NaN gives 0.
// - Errors of the time types (the interval rule "Interval must be > 0
//   seconds", ArgumentOutOfRangeError for a length that is not a number or
//   too long and for a date-time beyond the range) reach the caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/core/time/repeating_time_interval.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Config::LeagueExtensions {

using DateTime = platform::time::DateTime;
using TimeSpan = platform::time::TimeSpan;
using RepeatingTimeInterval = network::core::time::RepeatingTimeInterval;
using Season = std::shared_ptr<const SeasonValues>;
using LeagueArray = common::reflection::Array<std::shared_ptr<LeagueValues>>;
using LeagueRecord = common::swizzle::Swizzle<std::shared_ptr<const LeagueConfig>>;
using Text = std::optional<std::string>;

// The rounds between two seasons.
constexpr std::uint32_t DOWNTIME_ROUNDS = 1;

// SeasonLengthRounds + DOWNTIME_ROUNDS (at most the largest uint32).
std::uint32_t SeasonIntervalRounds(const Season& season);
// RoundLengthMinutes x SeasonIntervalRounds minutes, rounded to whole
// milliseconds; zero or negative for such a round length.
TimeSpan SeasonIntervalTimeSpan(const Season& season);

// Periods of a season, counted from StartTime.
RepeatingTimeInterval RepeatingSeasons(const Season& season);
// Periods of a round, counted from StartTime.
RepeatingTimeInterval RepeatingRounds(const Season& season);
// Round periods whose boundaries lie MatchPlanningIntervalMinutes +
// MatchPlanningMarginMinutes before each round's end: the match windows' starts.
RepeatingTimeInterval RepeatingRoundMatchIntervalStart(const Season& season);
// Round periods whose boundaries lie MatchPlanningMarginMinutes before each
// round's end: the match windows' ends.
RepeatingTimeInterval RepeatingRoundMatchIntervalEnd(const Season& season);

// The end of the current season plus ClientSeasonEndPaddingSeconds: until
// when the client keeps records that change only with the season.
DateTime ClientSeasonEnd(const Season& season);

// The 1-based number of the current season (0 and below before StartTime).
std::int32_t CurrentSeason(const Season& season);
// The same from a season interval built earlier; `season` is not read.
std::int32_t CurrentSeason(const Season& season, const RepeatingTimeInterval& repeatingSeasons);

// Start and end of season `seasonNumber` (any number; 0 and below lie before
// StartTime).
std::pair<DateTime, DateTime> SeasonStartEnd(const Season& season, std::int32_t seasonNumber);

// The round within the current season, 0 to SeasonLengthRounds; both
// intervals are built at one reading of the server clock.
std::int32_t CurrentRound(const Season& season);
// The round of a round interval within the given season.
std::int32_t CurrentRound(const Season& season, std::int32_t currentSeason);
// The round of a given round interval (a match-window interval gives -1 until
// round 0's window opens) within the current season.
std::int32_t CurrentRound(const Season& season, const RepeatingTimeInterval& repeatingRounds);
// Rounds of repeatingRounds since StartTime minus those of the seasons before
// currentSeason.
std::int32_t CurrentRound(const Season& season, const RepeatingTimeInterval& repeatingRounds,
                          std::int32_t currentSeason);

// A whole round has passed since StartTime (across all seasons): false only
// before StartTime and in the first round after it.
bool CurrentRoundHasMatch(const Season& season);
// The same from a given round interval; `season` is not read.
bool CurrentRoundHasMatch(const Season& season, const RepeatingTimeInterval& repeatingRounds);

// The position of the first league whose Identifier equals id (exact text;
// two absent texts are equal), -1 without one. An absent element before the
// match raises ArgumentNullError.
std::int32_t FindIndexWithId(const LeagueArray& leagueValues, const Text& id);
// That league, or null.
std::shared_ptr<LeagueValues> FindWithId(const LeagueArray& leagueValues, const Text& id);

// leagueId equals the document's OnboardingLeague (two absent texts are equal).
bool IsOnboarding(const LeagueRecord& config, const Text& leagueId);
bool IsOnboarding(const std::shared_ptr<const LeagueValues>& league, const LeagueRecord& config);

}  // namespace Config::LeagueExtensions
