// SimulatorExtensions: the part durations and the totals built from them, the
// conversions' rounding and range, and the position-update rate.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "network/config/config_test_values.h"
#include "network/config/match/simulator_extensions.h"
#include "platform/errors/errors.h"

namespace Config {
namespace {

using namespace SimulatorExtensions;
using platform::errors::ArgumentNullError;
using platform::errors::ArgumentOutOfRangeError;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Expected values are built straight from ticks, not through FromSeconds, so a rounding error in
// the conversion under test cannot cancel itself out.
TimeSpan Seconds(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerSecond); }
TimeSpan Milliseconds(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMillisecond); }

// The worked example: 30 s set-up, 4 kick-offs of 10 s, overtime factor 0.25,
// 20 s set-piece and 10 s risk-zone overtime, penalties of 1 minute and 15 s.
std::shared_ptr<ExpectedTimes> Worked() {
    // The object is returned non-const so that a test can change single fields. The half length of
    // 4.5 matters only where no positive main-match length is passed; the calls with 10 minutes
    // never read it.
    auto times = std::make_shared<ExpectedTimes>();
    times->MainMatchSetupRealSecondsApprox = 30;
    times->KickoffSetupRealSecondsApprox = 10;
    times->MaxPausedKickoffs = 4;
    times->OvertimeHalfLengthFactor = 0.25;
    times->MainMatchHalfLengthRealMinutes = 4.5;
    times->MaxSetPieceOvertimeRealSeconds = 20;
    times->MaxRiskzoneOvertimeRealSeconds = 10;
    times->PenaltyKicksFairTimeRealMinutes = 1;
    times->PenaltyKicksUnfairTimeRealSecondsApprox = 15;
    return times;
}

// A default MatchConfig has no MatchBegin, which the absent-section test relies on, so the section
// is made here before its delay can be set.
std::shared_ptr<const MatchConfig> WithMarkErrorDelay(std::uint32_t seconds) {
    auto config = std::make_shared<MatchConfig>();
    config->MatchBegin = std::make_shared<MatchStartValues>();
    config->MatchBegin->MarkErrorDelaySec = seconds;
    return config;
}

TEST(SimulatorDurationTest, TheWorkedTotals) {
    const auto times = Worked();
    EXPECT_EQ(MaximumKickoffsApproxDuration(times), Seconds(40));
    EXPECT_EQ(MainMatchDuration(times, 10), Seconds(600));
    // 600 s times the factor 0.25.
    EXPECT_EQ(OvertimeDuration(times, 10), Seconds(150));
    EXPECT_EQ(MaxOvertimeExtraDuration(times), Seconds(30));
    EXPECT_EQ(MaxPenaltyKicksApproxDuration(times), Seconds(75));
    EXPECT_EQ(MinTotalMatchDuration(times, 10), Seconds(630));
    // 30 + 40 + 600 + 150 + 30 + 75 seconds; the error limit below adds its 60 s delay to this.
    EXPECT_EQ(MaxTotalMatchDuration(times, 10), Seconds(925));
    EXPECT_EQ(ErrorMatchDuration(times, WithMarkErrorDelay(60), 10), Seconds(985));

    times->MaxPausedKickoffs = 0;  // no kick-off allowance
    EXPECT_EQ(MaximumKickoffsApproxDuration(times), TimeSpan::Zero());
    // Only the 40 s of kick-offs drop out of the 925.
    EXPECT_EQ(MaxTotalMatchDuration(times, 10), Seconds(885));
}

TEST(SimulatorDurationTest, MainMatchFallsBackToTwoHalvesWithoutAPositiveLength) {
    const auto times = Worked();
    // Negative zero compares equal to zero, so it takes the fallback as well: 2 times 4.5 minutes
    // is 540 s.
    for (const double minutes : {0.0, -0.0, -3.0, kNaN}) {
        EXPECT_EQ(MainMatchDuration(times, minutes), Seconds(540)) << minutes;
    }
    EXPECT_EQ(MainMatchDuration(times, 6), Seconds(360));
    EXPECT_EQ(MinTotalMatchDuration(times, 0), Seconds(570));
}

TEST(SimulatorDurationTest, ConversionsRoundToWholeMillisecondsOncePerPart) {
    auto times = std::make_shared<ExpectedTimes>();
    // Passing 0 as the main length below selects two halves of one minute, a round 120 s, so that
    // what is left over comes from the set-up alone.
    times->MainMatchHalfLengthRealMinutes = 1;
    const TimeSpan main = Seconds(120);

    times->MainMatchSetupRealSecondsApprox = 0.0004;  // below half a millisecond
    EXPECT_EQ(MinTotalMatchDuration(times, 0), main);
    times->MainMatchSetupRealSecondsApprox = 0.0005;  // at the half: away from zero
    EXPECT_EQ(MinTotalMatchDuration(times, 0), main + Milliseconds(1));

    // Product and sum are formed before the one conversion.
    times->KickoffSetupRealSecondsApprox = 0.00025;
    // 0.25 ms twice is 0.5 ms, which rounds up to 1 ms. Rounding each kick-off first would give 0.
    times->MaxPausedKickoffs = 2;
    EXPECT_EQ(MaximumKickoffsApproxDuration(times), Milliseconds(1));
    times->MaxSetPieceOvertimeRealSeconds = 0.0003;
    times->MaxRiskzoneOvertimeRealSeconds = 0.0003;
    // 0.3 ms plus 0.3 ms is 0.6 ms and rounds to 1 ms; converted apart, both would vanish.
    EXPECT_EQ(MaxOvertimeExtraDuration(times), Milliseconds(1));
    // The penalty parts are converted one by one: 0.45 ms each is nothing.
    times->PenaltyKicksFairTimeRealMinutes = 0.0000075;
    // 0.0000075 minutes are 0.00045 s, the same length as the unfair part. Adding before
    // converting would make 0.9 ms and so 1 ms, which is what this expectation rules out.
    times->PenaltyKicksUnfairTimeRealSecondsApprox = 0.00045;
    EXPECT_EQ(MaxPenaltyKicksApproxDuration(times), TimeSpan::Zero());
}

TEST(SimulatorDurationTest, OvertimeTruncatesTheTickProductTowardZero) {
    auto times = std::make_shared<ExpectedTimes>();
    // One minute is 600,000,000 ticks; these factors give fractions of a tick
    // that neither whole milliseconds nor rounding would keep.
    times->OvertimeHalfLengthFactor = 1234.75 / 600'000'000;
    // The product is about 1234.75 ticks; rounding to nearest would give 1235.
    EXPECT_EQ(OvertimeDuration(times, 1).Ticks(), 1234);
    times->OvertimeHalfLengthFactor = -1234.75 / 600'000'000;
    // The negative factor tells truncation from flooring, which would give -1235.
    EXPECT_EQ(OvertimeDuration(times, 1).Ticks(), -1234);
    times->OvertimeHalfLengthFactor = 0;
    EXPECT_EQ(OvertimeDuration(times, 1), TimeSpan::Zero());
}

TEST(SimulatorDurationTest, NotANumberInfinityAndTheRangesEndRaise) {
    // A row spoils one field of the worked example and names the function that must then raise;
    // the text identifies the row on failure.
    struct Case {
        std::string what;
        std::function<void(ExpectedTimes&)> set;
        std::function<TimeSpan(const ExpectedTimesHandle&)> duration;
    };
    // Runs through all the parts, but with a length of 10 it does not read the half length. That
    // row therefore calls MainMatchDuration with 0 instead.
    const auto max = [](const ExpectedTimesHandle& t) { return MaxTotalMatchDuration(t, 10); };
    // The factor 1e12 turns 6e9 ticks into 6e21, far past the limit of about 9.22e18. In the last
    // row the set-up is 9e18 ticks and the main match 6e17: each fits, but 9.6e18 together does
    // not, so CheckedAdd has to catch it.
    for (const Case& c : {
             Case{"set-up NaN", [](ExpectedTimes& t) { t.MainMatchSetupRealSecondsApprox = kNaN; },
                  [](const ExpectedTimesHandle& t) { return MinTotalMatchDuration(t, 10); }},
             Case{"set-up infinite", [](ExpectedTimes& t) { t.MainMatchSetupRealSecondsApprox = kInfinity; }, max},
             Case{"kick-off NaN", [](ExpectedTimes& t) { t.KickoffSetupRealSecondsApprox = kNaN; }, max},
             Case{"half length infinite", [](ExpectedTimes& t) { t.MainMatchHalfLengthRealMinutes = kInfinity; },
                  [](const ExpectedTimesHandle& t) { return MainMatchDuration(t, 0); }},
             Case{"overtime factor NaN", [](ExpectedTimes& t) { t.OvertimeHalfLengthFactor = kNaN; }, max},
             Case{"overtime factor infinite", [](ExpectedTimes& t) { t.OvertimeHalfLengthFactor = kInfinity; }, max},
             Case{"overtime product past the range", [](ExpectedTimes& t) { t.OvertimeHalfLengthFactor = 1e12; }, max},
             Case{"risk zone infinite", [](ExpectedTimes& t) { t.MaxRiskzoneOvertimeRealSeconds = kInfinity; }, max},
             Case{"fair penalties NaN", [](ExpectedTimes& t) { t.PenaltyKicksFairTimeRealMinutes = kNaN; }, max},
             Case{"unfair penalties infinite",
                  [](ExpectedTimes& t) { t.PenaltyKicksUnfairTimeRealSecondsApprox = -kInfinity; }, max},
             // Each part fits, their sum does not.
             Case{"sum past the range", [](ExpectedTimes& t) { t.MainMatchSetupRealSecondsApprox = 9e11; },
                  [](const ExpectedTimesHandle& t) { return MinTotalMatchDuration(t, 1e9); }},
         }) {
        // Fresh values for each row, so that one row's bad field cannot make a later row raise.
        auto times = Worked();
        c.set(*times);
        EXPECT_THROW(c.duration(times), ArgumentOutOfRangeError) << c.what;
    }
    // Infinity is greater than 0, so unlike NaN it does not fall back but reaches the conversion
    // and raises there.
    EXPECT_THROW(MainMatchDuration(Worked(), kInfinity), ArgumentOutOfRangeError);
}

TEST(SimulatorDurationTest, TheOverdueSumRaisesAtTheRangesEnd) {
    // The longest whole-minute main match a time span holds leaves 5.48 s.
    auto times = std::make_shared<ExpectedTimes>();
    const double minutes = 15'372'286'728;
    // The other fields are zero, so the total is the main match alone: 9,223,372,036,800,000,000
    // ticks. The assertion is fatal because the two checks below depend on this remainder: 5 s are
    // 50,000,000 ticks and fit, 6 s are 60,000,000 and do not.
    ASSERT_EQ(TimeSpan::MaxValue().Ticks() - MaxTotalMatchDuration(times, minutes).Ticks(), 54'775'807);
    EXPECT_EQ(ErrorMatchDuration(times, WithMarkErrorDelay(5), minutes),
              TimeSpan::FromMinutes(minutes) + Seconds(5));
    EXPECT_THROW(ErrorMatchDuration(times, WithMarkErrorDelay(6), minutes), ArgumentOutOfRangeError);
}

TEST(SimulatorDurationTest, AbsentSectionsAndDocumentsRaise) {
    const ExpectedTimesHandle none;
    EXPECT_THROW(MaximumKickoffsApproxDuration(none), ArgumentNullError);
    EXPECT_THROW(MainMatchDuration(none, 10), ArgumentNullError);
    EXPECT_THROW(OvertimeDuration(none, 10), ArgumentNullError);
    EXPECT_THROW(MaxOvertimeExtraDuration(none), ArgumentNullError);
    EXPECT_THROW(MaxPenaltyKicksApproxDuration(none), ArgumentNullError);
    EXPECT_THROW(MinTotalMatchDuration(none, 10), ArgumentNullError);
    EXPECT_THROW(MaxTotalMatchDuration(none, 10), ArgumentNullError);
    // The match document is complete here, so the error can only come from the absent timings.
    EXPECT_THROW(ErrorMatchDuration(none, WithMarkErrorDelay(60), 10), ArgumentNullError);
    EXPECT_THROW(ErrorMatchDuration(Worked(), std::shared_ptr<const MatchConfig>(), 10), ArgumentNullError);
    // The document exists but its MatchBegin does not, which is a separate check from the absent
    // document above.
    EXPECT_THROW(ErrorMatchDuration(Worked(), std::make_shared<const MatchConfig>(), 10), ArgumentNullError);
    EXPECT_THROW(GetSimulatorPositionUpdatesPerSecond(nullptr), ArgumentNullError);
}

TEST(SimulatorRateTest, PositionUpdatesPerSecond) {
    struct Case {
        double rate;
        std::int32_t ticks;
        double perSecond;
    };
    // The row with 4 ticks shows that the division keeps its fraction; 0 and -2 return the rate
    // itself. The expected values are exact in binary, so plain equality is enough.
    for (const Case& c : {Case{30, 3, 10}, Case{30, 4, 7.5}, Case{30, 0, 30}, Case{30, -2, 30}}) {
        auto tickrate = std::make_shared<TickrateValues>();
        tickrate->SimulatorManagerTickrate = c.rate;
        tickrate->TicksUntilPositionUpdate = c.ticks;
        EXPECT_EQ(GetSimulatorPositionUpdatesPerSecond(tickrate), c.perSecond) << c.ticks;
    }
}

}  // namespace
}  // namespace Config
