/*
 * Turns a season's start time, round length and round count into repeating intervals, reads season
 * and round numbers off them, and finds leagues by identifier. Read, PositionOf and Document
 * reject absent handles before anything is dereferenced. SeasonsAt and RoundsAt take the instant
 * as an argument so that one clock reading can serve both, while RoundsShifted reads the server
 * clock itself. The CurrentRound overloads all end in the one with three parameters, which
 * subtracts the rounds of earlier seasons from the running count.
 */
#include "network/config/league/league_extensions.h"

#include <limits>
#include <string>

#include "common/extensions/saturating.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace Config::LeagueExtensions {

namespace {

using common::extensions::SaturateCast;
using network::core::time::ServerTime;

// The reference points into the caller's object and is valid only while the caller holds its
// handle.
const SeasonValues& Read(const Season& season) {
    if (!season) throw platform::errors::MakeArgumentNullError("season");
    return *season;
}

// S + DOWNTIME_ROUNDS without the 32-bit wrap.
std::int64_t RoundsPerSeason(const SeasonValues& season) {
    // Widening comes before the addition: 4294967295 + 1 gives 4294967296 here, where 32 bits
    // would give 0.
    return std::int64_t{season.SeasonLengthRounds} + DOWNTIME_ROUNDS;
}

TimeSpan RoundLength(const SeasonValues& season) { return TimeSpan::FromMinutes(season.RoundLengthMinutes); }
TimeSpan SeasonLength(const SeasonValues& season) {
    // The unrounded round length is multiplied first, so rounding happens once for the season:
    // 0.75 ms x 11 is 8.25 ms and becomes 8 ms, not 11 rounds of 1 ms.
    return TimeSpan::FromMinutes(season.RoundLengthMinutes * static_cast<double>(RoundsPerSeason(season)));
}

RepeatingTimeInterval SeasonsAt(const SeasonValues& season, DateTime now) {
    return RepeatingTimeInterval(SeasonLength(season), season.StartTime, now);
}
RepeatingTimeInterval RoundsAt(const SeasonValues& season, DateTime now) {
    return RepeatingTimeInterval(RoundLength(season), season.StartTime, now);
}
// Rounds whose boundaries lie `beforeEnd` minutes before each round's end.
RepeatingTimeInterval RoundsShifted(const SeasonValues& season, double beforeEnd) {
    // With rounds of 60 minutes and beforeEnd 15, the first boundary lies at StartTime + 45
    // minutes. The interval's count is -1 until then and 0 from then on.
    const DateTime start = season.StartTime + TimeSpan::FromMinutes(season.RoundLengthMinutes - beforeEnd);
    return RepeatingTimeInterval(RoundLength(season), start, ServerTime::UtcNow());
}

std::int32_t SeasonOf(const RepeatingTimeInterval& seasons) {
    // The interval counts from 0 and seasons from 1. The addition is made in 64 bits; just before
    // StartTime the count is -1, which gives season 0.
    return SaturateCast<std::int32_t>(seasons.GetCurrentIntervalCountLong() + 1);
}

// The position of the first match, or the size; an absent element met
// before it is the caller's error.
std::size_t PositionOf(const LeagueArray& leagueValues, const Text& id) {
    if (!leagueValues) throw platform::errors::MakeArgumentNullError("leagueValues");
    for (std::size_t i = 0; i < leagueValues->size(); ++i) {
        const auto& league = (*leagueValues)[i];
        if (!league) throw platform::errors::MakeArgumentNullError("leagueValues[" + std::to_string(i) + "]");
        // The search stops here, so an absent element behind the match does no harm. An absent
        // identifier equals an absent id but not an empty one.
        if (league->Identifier == id) return i;
    }
    return leagueValues->size();
}

const LeagueConfig& Document(const LeagueRecord& config) {
    const auto document = LeagueConfigExtensions::LeagueConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    // The reference stays valid after the local handle is gone because config still holds the
    // document; it must not be kept longer than config.
    return *document;
}

}  // namespace

std::uint32_t SeasonIntervalRounds(const Season& season) {
    return SaturateCast<std::uint32_t>(RoundsPerSeason(Read(season)));
}

TimeSpan SeasonIntervalTimeSpan(const Season& season) { return SeasonLength(Read(season)); }

RepeatingTimeInterval RepeatingSeasons(const Season& season) {
    return SeasonsAt(Read(season), ServerTime::UtcNow());
}

DateTime ClientSeasonEnd(const Season& season) {
    const DateTime seasonEnd = RepeatingSeasons(season).CurrentIntervalEnd();
    // The plain dereference relies on RepeatingSeasons having rejected a null season one line
    // earlier.
    return seasonEnd + TimeSpan::FromSeconds(static_cast<double>(season->ClientSeasonEndPaddingSeconds));
}

RepeatingTimeInterval RepeatingRounds(const Season& season) { return RoundsAt(Read(season), ServerTime::UtcNow()); }

RepeatingTimeInterval RepeatingRoundMatchIntervalStart(const Season& season) {
    const SeasonValues& s = Read(season);
    // The sum is formed in 64 bits: 10 + 5 minutes puts the boundaries 15 minutes before each
    // round's end.
    const double window = static_cast<double>(std::int64_t{s.MatchPlanningIntervalMinutes} + s.MatchPlanningMarginMinutes);
    return RoundsShifted(s, window);
}

RepeatingTimeInterval RepeatingRoundMatchIntervalEnd(const Season& season) {
    const SeasonValues& s = Read(season);
    return RoundsShifted(s, static_cast<double>(s.MatchPlanningMarginMinutes));
}

std::int32_t CurrentSeason(const Season& season) { return SeasonOf(RepeatingSeasons(season)); }

std::int32_t CurrentSeason(const Season&, const RepeatingTimeInterval& repeatingSeasons) {
    return SeasonOf(repeatingSeasons);
}

std::pair<DateTime, DateTime> SeasonStartEnd(const Season& season, std::int32_t seasonNumber) {
    const RepeatingTimeInterval seasons = RepeatingSeasons(season);
    // This case is split off because seasonNumber - 1 would overflow a signed 32-bit integer,
    // which is undefined.
    if (seasonNumber == std::numeric_limits<std::int32_t>::min()) {
        // The index before the first one a 32-bit count can name: one season
        // length before the start of that one.
        const DateTime end = seasons.GetStartTime(seasonNumber);
        return {end - SeasonLength(*season), end};
    }
    // Season 2 is interval 1: with 11 rounds of 60 minutes it runs from minute 660 to minute 1320.
    return {seasons.GetStartTime(seasonNumber - 1), seasons.GetEndTime(seasonNumber - 1)};
}

std::int32_t CurrentRound(const Season& season) {
    const SeasonValues& s = Read(season);
    // One reading serves both intervals. With two, a season could end in between, and round count
    // 10 with season 2 would give 10 - 11 = -1.
    const DateTime now = ServerTime::UtcNow();
    const RepeatingTimeInterval rounds = RoundsAt(s, now);
    return CurrentRound(season, rounds, SeasonOf(SeasonsAt(s, now)));
}

std::int32_t CurrentRound(const Season& season, std::int32_t currentSeason) {
    return CurrentRound(season, RepeatingRounds(season), currentSeason);
}

std::int32_t CurrentRound(const Season& season, const RepeatingTimeInterval& repeatingRounds) {
    return CurrentRound(season, repeatingRounds, CurrentSeason(season));
}

std::int32_t CurrentRound(const Season& season, const RepeatingTimeInterval& repeatingRounds,
                          std::int32_t currentSeason) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t perSeason = RoundsPerSeason(Read(season));
    // Holds the rounds of all seasons before currentSeason, and is negative for season numbers
    // below 1. If the product overflows upwards the round is far below range, so the smallest
    // value is returned; downwards, the largest.
    std::int64_t before;
    // Only the extreme season numbers with the largest seasons leave 64 bits.
    if (__builtin_mul_overflow(std::int64_t{currentSeason} - 1, perSeason, &before))
        return currentSeason > 1 ? kMin : kMax;
    std::int64_t round;
    // Subtracting a positive number can only overflow downwards and a negative one only upwards,
    // so the sign of before picks the limit.
    if (__builtin_sub_overflow(repeatingRounds.GetCurrentIntervalCountLong(), before, &round))
        return before > 0 ? kMin : kMax;
    // Count 11 in season 2 gives 11 - 11 = 0; count -1 in season 0 gives -1 + 11 = 10.
    return SaturateCast<std::int32_t>(round);
}

bool CurrentRoundHasMatch(const Season& season) { return CurrentRoundHasMatch(season, RepeatingRounds(season)); }

bool CurrentRoundHasMatch(const Season&, const RepeatingTimeInterval& repeatingRounds) {
    return repeatingRounds.GetCurrentIntervalCountLong() > 0;
}

std::int32_t FindIndexWithId(const LeagueArray& leagueValues, const Text& id) {
    const std::size_t position = PositionOf(leagueValues, id);
    // PositionOf reports a miss as the array's size, which becomes -1 here.
    return position == leagueValues->size() ? -1 : SaturateCast<std::int32_t>(position);
}

std::shared_ptr<LeagueValues> FindWithId(const LeagueArray& leagueValues, const Text& id) {
    const std::size_t position = PositionOf(leagueValues, id);
    // The caller gets a handle to the array's own element, not a copy.
    return position == leagueValues->size() ? nullptr : (*leagueValues)[position];
}

bool IsOnboarding(const LeagueRecord& config, const Text& leagueId) {
    return leagueId == Document(config).OnboardingLeague;
}

bool IsOnboarding(const std::shared_ptr<const LeagueValues>& league, const LeagueRecord& config) {
    // The league is checked first, so it is the one named when both arguments are absent.
    if (!league) throw platform::errors::MakeArgumentNullError("league");
    return IsOnboarding(config, league->Identifier);
}

}  // namespace Config::LeagueExtensions
