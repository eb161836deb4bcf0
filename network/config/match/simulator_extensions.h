#pragma once
// Match durations from the shared simulator document's expected times, and
// the live position-update rate from its tick rate. No state; any thread.
//
// Seconds and minutes convert to whole milliseconds (TimeSpan::FromSeconds,
// FromMinutes). A value that is not a number, and a conversion or a sum
// beyond the time-span range, raise ArgumentOutOfRangeError. An absent
// section or document raises ArgumentNullError naming it.
//
// mainMatchDurationRealMinutes is the main match's configured length
// (MatchExtensions); 0 or less, or not a number, stands for twice the
// configured half length.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared.h"
#include "platform/time/time_span.h"

namespace Config::SimulatorExtensions {

using ::platform::time::TimeSpan;
using ExpectedTimesHandle = std::shared_ptr<const ExpectedTimes>;

// Ticks per second over ticks per update; the tick rate itself for 0 or
// fewer ticks per update.
double GetSimulatorPositionUpdatesPerSecond(const std::shared_ptr<const TickrateValues>& config);

// The kick-off set-up times MaxPausedKickoffs kick-offs (the product
// converted once).
TimeSpan MaximumKickoffsApproxDuration(const ExpectedTimesHandle& config);
TimeSpan MainMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes);
// MainMatchDuration's ticks times OvertimeHalfLengthFactor, truncated toward
// zero to whole ticks.
TimeSpan OvertimeDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes);
// Set-piece plus risk-zone overtime (the sum converted once).
TimeSpan MaxOvertimeExtraDuration(const ExpectedTimesHandle& config);
// The fair minutes and the unfair seconds, each converted on its own.
TimeSpan MaxPenaltyKicksApproxDuration(const ExpectedTimesHandle& config);

// Main-match set-up plus the main match.
TimeSpan MinTotalMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes);
// Set-up, kick-offs, main match, overtime, overtime extras and penalty kicks.
TimeSpan MaxTotalMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes);
// MaxTotalMatchDuration plus the match document's MatchBegin.MarkErrorDelaySec.
TimeSpan ErrorMatchDuration(const ExpectedTimesHandle& timings,
                            const common::swizzle::Swizzle<std::shared_ptr<const MatchConfig>>& config,
                            double mainMatchDurationRealMinutes);

}  // namespace Config::SimulatorExtensions
