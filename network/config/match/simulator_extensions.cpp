/*
 * Turns the simulator document's plain numbers into TimeSpan parts and stacks those parts into
 * whole-match limits. Present turns an absent section into a named exception and otherwise hands
 * out a plain reference to read from. The main-match length feeds overtime and both totals, so its
 * fallback reaches all of them. The largest total is built from the other part functions, and the
 * error limit adds one delay from the match document on top. Sums of TimeSpans go through
 * CheckedAdd, so a total past the range raises instead of wrapping. The position-update rate
 * stands apart and shares nothing with the durations.
 */
#include "network/config/match/simulator_extensions.h"

#include <cmath>
#include <cstdint>

#include "common/extensions/time_span_extensions.h"
#include "platform/errors/errors.h"

namespace Config::SimulatorExtensions {

namespace {

using ::common::extensions::CheckedAdd;
using ::platform::errors::MakeArgumentNullError;

// Returns a reference into the object the handle owns and takes no share of it. The handle must
// outlive the reference, so pass a named handle or member, not a temporary whose result is kept.
template <class Section>
const Section& Present(const std::shared_ptr<Section>& section, const char* name) {
    if (!section) throw MakeArgumentNullError(name);
    return *section;
}

}  // namespace

double GetSimulatorPositionUpdatesPerSecond(const std::shared_ptr<const TickrateValues>& config) {
    const TickrateValues& tickrate = Present(config, "config");
    const double rate = tickrate.SimulatorManagerTickrate;
    const std::int32_t ticks = tickrate.TicksUntilPositionUpdate;
    // The test also keeps zero out of the division. The rate is a double, so 30 over 4 gives 7.5.
    return ticks > 0 ? rate / ticks : rate;
}

TimeSpan MaximumKickoffsApproxDuration(const ExpectedTimesHandle& config) {
    const ExpectedTimes& times = Present(config, "config");
    return TimeSpan::FromSeconds(times.KickoffSetupRealSecondsApprox * times.MaxPausedKickoffs);
}

TimeSpan MainMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes) {
    const ExpectedTimes& times = Present(config, "config");
    // NaN fails the comparison and falls back too.
    if (mainMatchDurationRealMinutes > 0) return TimeSpan::FromMinutes(mainMatchDurationRealMinutes);
    return TimeSpan::FromMinutes(2 * times.MainMatchHalfLengthRealMinutes);
}

TimeSpan OvertimeDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes) {
    // Works on the ticks of the already rounded main match: 10 minutes are 6,000,000,000 ticks,
    // and a factor of 0.25 gives 1,500,000,000, or 150 s.
    const double ticks = static_cast<double>(MainMatchDuration(config, mainMatchDurationRealMinutes).Ticks()) *
                         config->OvertimeHalfLengthFactor;
    // Casting a double outside the int64 range is undefined, so the check has to come before the
    // cast. -2^63 is exactly representable and stays allowed.
    const double whole = std::trunc(ticks);
    // 2^63 is the first double past the range; NaN fails both comparisons.
    if (!(whole >= -0x1p63 && whole < 0x1p63)) {
        throw ::platform::errors::MakeArgumentOutOfRangeError("config",
                                                              "TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(whole));
}

TimeSpan MaxOvertimeExtraDuration(const ExpectedTimesHandle& config) {
    const ExpectedTimes& times = Present(config, "config");
    return TimeSpan::FromSeconds(times.MaxSetPieceOvertimeRealSeconds + times.MaxRiskzoneOvertimeRealSeconds);
}

TimeSpan MaxPenaltyKicksApproxDuration(const ExpectedTimesHandle& config) {
    const ExpectedTimes& times = Present(config, "config");
    // The parts have different units and round separately: 0.45 ms plus 0.45 ms gives 0, not 1 ms.
    return CheckedAdd(TimeSpan::FromMinutes(times.PenaltyKicksFairTimeRealMinutes),
                      TimeSpan::FromSeconds(times.PenaltyKicksUnfairTimeRealSecondsApprox));
}

TimeSpan MinTotalMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes) {
    const ExpectedTimes& times = Present(config, "config");
    return CheckedAdd(TimeSpan::FromSeconds(times.MainMatchSetupRealSecondsApprox),
                      MainMatchDuration(config, mainMatchDurationRealMinutes));
}

TimeSpan MaxTotalMatchDuration(const ExpectedTimesHandle& config, double mainMatchDurationRealMinutes) {
    const ExpectedTimes& times = Present(config, "config");
    // With 30 s set-up, 40 s of kick-offs, a 600 s main match, 150 s overtime, 30 s extras and 75
    // s of penalties this reaches 925 s. A step that leaves the range raises at once, even if a
    // later negative part would bring the sum back.
    TimeSpan total = TimeSpan::FromSeconds(times.MainMatchSetupRealSecondsApprox);
    total = CheckedAdd(total, MaximumKickoffsApproxDuration(config));
    total = CheckedAdd(total, MainMatchDuration(config, mainMatchDurationRealMinutes));
    total = CheckedAdd(total, OvertimeDuration(config, mainMatchDurationRealMinutes));
    total = CheckedAdd(total, MaxOvertimeExtraDuration(config));
    return CheckedAdd(total, MaxPenaltyKicksApproxDuration(config));
}

TimeSpan ErrorMatchDuration(const ExpectedTimesHandle& timings,
                            const common::swizzle::Swizzle<std::shared_ptr<const MatchConfig>>& config,
                            double mainMatchDurationRealMinutes) {
    // The named handle keeps the match document alive while the two references below point into
    // it.
    const auto held = MatchConfigExtensions::MatchConfig(config);
    const MatchConfig& document = Present(held, "config");
    const MatchStartValues& begin = Present(document.MatchBegin, "MatchBegin");
    return CheckedAdd(MaxTotalMatchDuration(timings, mainMatchDurationRealMinutes),
                      TimeSpan::FromSeconds(begin.MarkErrorDelaySec));
}

}  // namespace Config::SimulatorExtensions
