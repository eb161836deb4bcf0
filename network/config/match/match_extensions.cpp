/*
 * Answers questions about a match: how long it lasts in real minutes, whether its state has
 * reached a point, and whether it has ended or got stuck. Durations come from configured timing
 * values, by a search with a default to fall back on. State questions compare the numeric values
 * of MatchState, and time questions compare against the server clock. The functions keep no state
 * of their own.
 */
#include "network/config/match/match_extensions.h"

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace Config::MatchExtensions {

namespace {

using ::network::core::time::ServerTime;
using ::platform::errors::MakeArgumentNullError;
using ::platform::time::TimeSpan;

// Makes states comparable by size. The results below therefore depend on the numeric order of the
// MatchState enumerators.
constexpr std::int32_t Number(MatchState state) { return static_cast<std::int32_t>(state); }

// Returns a reference into the object the pointer owns, so the pointer must outlive its use. A
// null pointer throws an error carrying the given name.
template <class Entry>
const Entry& Present(const std::shared_ptr<Entry>& entry, const char* name) {
    if (!entry) throw MakeArgumentNullError(name);
    return *entry;
}

}  // namespace

double LeagueMainMatchDurationRealMinutes(const std::shared_ptr<const MatchTimingValues>& values,
                                          std::uint32_t leagueRound, bool onboardingMatch) {
    const MatchTimingValues& timing = Present(values, "values");
    // Leaves before the onboarding list is looked at, so that list may be null for ordinary
    // matches.
    if (!onboardingMatch) return timing.LeagueMainMatchDurationRealMinutesDefault;
    const auto& entries = Present(timing.LeagueMainMatchDurationRealMinutesOnboarding,
                                  "LeagueMainMatchDurationRealMinutesOnboarding");
    for (const auto& entry : entries) {
        const auto& round = Present(entry, "LeagueMainMatchDurationRealMinutesOnboarding[i]");
        // The first entry for the round wins, and later entries are not examined. With rounds 1
        // and 2 listed, round 3 falls through to the onboarding default.
        if (round.Round == leagueRound) return round.TimeRealMinutes;
    }
    return timing.LeagueMainMatchDurationRealMinutesOnboardingDefault;
}

double ChallengeMainMatchDurationRealMinutes(const std::shared_ptr<const MatchTimingValues>& values,
                                             ChallengeType challengeType) {
    const MatchTimingValues& timing = Present(values, "values");
    // Unlike the onboarding list, this one is required on every call, even when the default ends
    // up being returned.
    const auto& entries = Present(timing.ChallengeMainMatchDurationRealMinutesType,
                                  "ChallengeMainMatchDurationRealMinutesType");
    for (const auto& entry : entries) {
        const auto& type = Present(entry, "ChallengeMainMatchDurationRealMinutesType[i]");
        if (type.ChallengeType == challengeType) return type.TimeRealMinutes;
    }
    return timing.ChallengeMainMatchDurationRealMinutesDefault;
}

MatchOutcome Inverted(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::WIN: return MatchOutcome::LOSS;
        case MatchOutcome::LOSS: return MatchOutcome::WIN;
        default: return MatchOutcome::TIE;
    }
}

bool HasReachedState(MatchState state, MatchState stateToReach) { return Number(state) >= Number(stateToReach); }

bool HasNotReachedState(MatchState state, MatchState limitState) { return Number(state) < Number(limitState); }

bool HasPassedEndTime(DateTime startTime, double matchDuration) {
    // The comparison is strict: a match starting at 12:00 with 90 minutes has not passed its end
    // at exactly 13:30.
    return ServerTime::UtcNow() > startTime + TimeSpan::FromMinutes(matchDuration);
}

bool HasEnded(MatchState state, bool includeErrorMatches, DateTime startTime, double matchDuration) {
    // Lets a match that never got beyond STARTED count as ended once its time is over. Without the
    // flag, only the state decides.
    if (includeErrorMatches && Number(state) <= Number(MatchState::STARTED)) {
        return HasPassedEndTime(startTime, matchDuration);
    }
    return Number(state) > Number(MatchState::STARTED);
}

bool HasError(MatchState state, DateTime startTime, DateTime endTime, bool ignorePlannedTimeCondition,
              bool ignoreEndTimeCondition) {
    const std::int32_t number = Number(state);
    if (state == MatchState::PLANNED && ignorePlannedTimeCondition) return false;
    if (number > Number(MatchState::STARTED) || ignoreEndTimeCondition) return false;
    // Read once, so both comparisons below use the same instant.
    const DateTime now = ServerTime::UtcNow();
    // Applies only before STARTED: the match should have begun by now. A match already in STARTED
    // is judged by its end time alone.
    if (number < Number(MatchState::STARTED) && now > startTime + kErrorGrace) return true;
    return now > endTime + kErrorGrace;
}

}  // namespace Config::MatchExtensions
