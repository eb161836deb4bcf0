/*
 * Checks the conversions between DateTime and Unix time at their rounding midpoints and range
 * ends. SinceEpoch builds inputs as an offset from 1970 in 100 ns ticks, 10'000'000 to the second.
 * The last test sets the process's time zone to see which kinds are shifted.
 */
#include "platform/time/unix_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/errors/errors.h"

namespace platform::time {
namespace {

DateTime SinceEpoch(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Utc) {
    return DateTime(DateTime::kUnixEpochTicks + ticks, kind);
}

TEST(UnixTimeTest, SecondsRoundMidpointsToEven) {
    struct Case {
        std::int64_t ticks;
        std::int64_t seconds;
    };
    // A tie takes the even neighbour: 2.5 s gives 2, 3.5 s gives 4. -5'000'000 ticks is a tie and
    // gives 0; one tick further gives -1.
    const Case cases[] = {
        {25'000'000, 2}, {35'000'000, 4}, {4'000'000, 0}, {15'000'001, 2},
        {-25'000'000, -2}, {-35'000'000, -4}, {-5'000'000, 0}, {-5'000'001, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(ToUnixSeconds(SinceEpoch(c.ticks)), c.seconds);
    }
    EXPECT_EQ(ToUnixSeconds(DateTime::MinValue()), -62'135'596'800);
    // The largest value is one tick short of this second and rounds up to it, one more than
    // FromUnixSeconds accepts.
    EXPECT_EQ(ToUnixSeconds(DateTime::MaxValue()), 253'402'300'800);
}

TEST(UnixTimeTest, MillisecondsRoundMidpointsToEvenAndStopAtTheEpoch) {
    struct Case {
        std::int64_t ticks;
        std::uint64_t ms;
    };
    // The result is unsigned, so a time before 1970 gives 0, even a whole second before.
    const Case cases[] = {
        {25'000, 2}, {35'000, 4}, {4'000, 0}, {1'709'298'309'007 * 10'000LL, 1'709'298'309'007},
        {-4'000, 0}, {-1, 0}, {-10'000'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(ToUnixMilliseconds(SinceEpoch(c.ticks)), c.ms);
    }
    EXPECT_EQ(ToUnixMilliseconds(DateTime::MinValue()), 0u);
}

TEST(UnixTimeTest, FromSecondsIsUtcAndChecksTheRange) {
    const DateTime t = FromUnixSeconds(1'709'298'309);
    EXPECT_EQ(t, DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 0, DateTimeKind::Utc));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(FromUnixSeconds(-62'135'596'800).Ticks(), 0);
    EXPECT_EQ(FromUnixSeconds(253'402'300'799).Ticks(), DateTime::kMaxTicks - 9'999'999);
    EXPECT_THROW(FromUnixSeconds(-62'135'596'801), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(FromUnixSeconds(253'402'300'800), errors::ArgumentOutOfRangeError);
    // Multiplied into ticks, these two would overflow 64 bits, so the range has to be checked
    // first.
    EXPECT_THROW(FromUnixSeconds(INT64_MAX), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(FromUnixSeconds(INT64_MIN), errors::ArgumentOutOfRangeError);
}

TEST(UnixTimeTest, OnlyLocalValuesAreShifted) {
    // POSIX reverses the sign: CET-1 is one hour ahead of UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const std::int64_t hour = TimeSpan::kTicksPerHour;
    const std::int64_t ticks = 1'709'298'309LL * TimeSpan::kTicksPerSecond;  // winter: UTC+1
    // 13:05:09 local is 12:05:09 UTC, hence 3600 s less.
    EXPECT_EQ(ToUnixSeconds(SinceEpoch(ticks, DateTimeKind::Local)), 1'709'298'309 - 3600);
    EXPECT_EQ(ToUnixMilliseconds(SinceEpoch(ticks + hour, DateTimeKind::Local)), 1'709'298'309'000u);
    EXPECT_EQ(ToUnixSeconds(SinceEpoch(ticks, DateTimeKind::Unspecified)), 1'709'298'309);
}

}  // namespace
}  // namespace platform::time
