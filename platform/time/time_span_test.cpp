/*
 * Checks TimeSpan's two rounding rules, its overflow checks and its text form. Building from a
 * floating-point count rounds midpoints away from zero, while RoundedMilliseconds takes them to
 * the even neighbour, so 2.5 ms becomes 3 in one direction and 2 in the other.
 */
#include "platform/time/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors/errors.h"

namespace platform::time {
namespace {

constexpr std::int64_t kMs = TimeSpan::kTicksPerMillisecond;

TEST(TimeSpanTest, RoundedMillisecondsTakesMidpointsToEven) {
    struct Case {
        std::int64_t ticks;
        std::int64_t ms;
    };
    // 25,000 ticks is 2.5 ms and goes to 2, 35,000 is 3.5 ms and goes to 4, and one tick either
    // side of 25,000 settles the result by distance alone. INT64_MAX leaves a remainder of 5,807
    // ticks, more than half a millisecond, hence the + 1.
    const Case cases[] = {
        {25'000, 2},  {35'000, 4},  {4'000, 0},   {6'000, 1},   {24'999, 2},  {25'001, 3},
        {-25'000, -2}, {-35'000, -4}, {-4'000, 0}, {-6'000, -1}, {5'000, 0},  {-5'000, 0},
        {INT64_MIN, INT64_MIN / kMs - 1},  // the extremes are no midpoints
        {INT64_MAX, INT64_MAX / kMs + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(TimeSpan(c.ticks).RoundedMilliseconds(), c.ms);
    }
}

TEST(TimeSpanTest, FromUnitsRoundsToWholeMillisecondsAwayFromZero) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(2.5).Ticks(), 3 * kMs);
    EXPECT_EQ(TimeSpan::FromMilliseconds(3.5).Ticks(), 4 * kMs);
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.4).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-2.5).Ticks(), -3 * kMs);
    // 1000.4 ms drops to 1000: the fraction is lost at construction, not kept as ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 1000 * kMs);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).Ticks(), -2 * kMs);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5).Ticks(), 90 * TimeSpan::kTicksPerSecond);
    EXPECT_EQ(TimeSpan::FromHours(0.25).Ticks(), 15 * TimeSpan::kTicksPerMinute);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::kTicksPerDay);
}

TEST(TimeSpanTest, FromUnitsRejectsNaNAndOverflow) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e15 * 1000};
    for (double value : bad) {
        SCOPED_TRACE(value);
        EXPECT_THROW(TimeSpan::FromSeconds(value), errors::ArgumentOutOfRangeError);
    }
    // The limit is about 9.22e14 ms: 1.1e7 days is 9.504e14 ms and fails, while 1e7 days is
    // 8.64e14 ms and passes.
    EXPECT_THROW(TimeSpan::FromDays(1e7 * 1.1), errors::ArgumentOutOfRangeError);
    EXPECT_NO_THROW(TimeSpan::FromDays(1e7));
}

TEST(TimeSpanTest, TextForm) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The day part and the fraction appear only when nonzero. MinValue() is one tick larger in
    // magnitude than MaxValue(), so its text cannot be made by negating it as a signed value.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(TimeSpan::kTicksPerHour * 25 + TimeSpan::kTicksPerSecond * 5), "1.01:00:05"},
        {TimeSpan(15'000'000), "00:00:01.5000000"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
    }
}

}  // namespace
}  // namespace platform::time
