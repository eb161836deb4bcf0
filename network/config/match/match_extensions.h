#pragma once
// Match lengths from the match document's timing section, and the tests of a
// match's progress by its state and times. No state; any thread.
//
// Sections and documents are taken as handles: an absent one raises
// ArgumentNullError naming it, and so does an absent array element that a
// look-up reaches. The rule that reads a match request lives with the
// message rules (network/message_rules/match).
//
// States compare by their numbers as signed integers, values outside the
// enumeration included. The overdue and end tests compare server-scheduled
// times, so they read the server clock (ServerTime::UtcNow), once per call.

#include <cstdint>
#include <memory>

#include "network/config/match/match.h"
#include "network/core/enums/match.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Config::MatchExtensions {

using ::Enum::Services::Match::ChallengeType;
using ::Enum::Services::Match::MatchOutcome;
using ::Enum::Services::Match::MatchState;
using ::platform::time::DateTime;

// How long past its planned start, or its end, a match may run before it
// counts as in error.
inline constexpr ::platform::time::TimeSpan kErrorGrace =
    ::platform::time::TimeSpan::FromTicks(4 * ::platform::time::TimeSpan::kTicksPerMinute);

// The default unless onboardingMatch; then the first onboarding entry of the
// round, else the onboarding default.
double LeagueMainMatchDurationRealMinutes(const std::shared_ptr<const MatchTimingValues>& values,
                                          std::uint32_t leagueRound, bool onboardingMatch);
// The first entry of the challenge type, else the challenge default.
double ChallengeMainMatchDurationRealMinutes(const std::shared_ptr<const MatchTimingValues>& values,
                                             ChallengeType challengeType);

// WIN and LOSS swap; every other value gives TIE.
MatchOutcome Inverted(MatchOutcome outcome);

// state >= stateToReach.
bool HasReachedState(MatchState state, MatchState stateToReach);
// state < limitState.
bool HasNotReachedState(MatchState state, MatchState limitState);

// Server time now is later than startTime + matchDuration minutes.
bool HasPassedEndTime(DateTime startTime, double matchDuration);
// Beyond STARTED; with includeErrorMatches a match not beyond STARTED also
// once its end time has passed.
bool HasEnded(MatchState state, bool includeErrorMatches, DateTime startTime, double matchDuration);
// Still waiting to start kErrorGrace after startTime, or not beyond STARTED
// kErrorGrace after endTime; the flags switch the two tests off (the planned
// one for PLANNED only). A match beyond STARTED is never in error.
bool HasError(MatchState state, DateTime startTime, DateTime endTime, bool ignorePlannedTimeCondition,
              bool ignoreEndTimeCondition);

}  // namespace Config::MatchExtensions
