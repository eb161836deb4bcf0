/*
 * Pins down DateTime's conversion between civil fields and ticks, its range checks, its tick
 * arithmetic and its comparison. Values are built through FromCivil or the tick constructor and
 * read back through the accessors, so the two directions check each other. No test converts
 * between UTC and local time, so the results do not depend on the machine's time zone.
 */
#include "platform/time/date_time.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/errors/errors.h"

namespace platform::time {
namespace {

constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

TEST(DateTimeTest, CivilFieldsOfKnownInstants) {
    const DateTime t = DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 7, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 1);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 7);
    EXPECT_EQ(t.DayOfWeek(), 5);  // a Friday
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // 13:05:09 is 47,109 seconds, and each of the 7 milliseconds is 10,000 ticks, which gives
    // 471,090,070,000.
    EXPECT_EQ(t.TimeOfDay().Ticks(), (13 * 3600 + 5 * 60 + 9) * TimeSpan::kTicksPerSecond + 7 * 10'000);

    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).DayOfWeek(), 1);
    // Civil input stops at whole milliseconds, so .999 stays 9,999 ticks short of the last
    // representable tick.
    EXPECT_EQ(DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).Ticks(),
              DateTime::kMaxTicks - 9'999);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue().Millisecond(), 999);
}

// Every day of the range: ticks and fields agree both ways and days are consecutive.
TEST(DateTimeTest, CivilConversionIsExactOverTheWholeRange) {
    // Running day count and weekday, stepped by hand from 0001-01-01, a Monday, so that the
    // expected values owe nothing to the conversion code being tested.
    std::int64_t expected_days = 0;
    int weekday = 1;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
                const int length = month == 2 ? (leap ? 29 : 28) : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
                if (day > length) break;
                const DateTime t = DateTime::FromCivil(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc);
                // ASSERT rather than EXPECT ends the test at the first wrong day; a systematic
                // error could otherwise report millions of failures.
                ASSERT_EQ(t.Ticks(), expected_days * kDay) << year << "-" << month << "-" << day;
                // The last tick of the day must still give the same date, which catches fields
                // that round up instead of down.
                const DateTime later(t.Ticks() + kDay - 1, DateTimeKind::Utc);
                ASSERT_EQ(later.Year(), year);
                ASSERT_EQ(later.Month(), month);
                ASSERT_EQ(later.Day(), day);
                ASSERT_EQ(later.DayOfWeek(), weekday);
                ++expected_days;
                weekday = (weekday + 1) % 7;
            }
        }
    }
    // The loop counts 3,652,059 days, so the tick before the next midnight is the top of the
    // range.
    EXPECT_EQ(expected_days * kDay - 1, DateTime::kMaxTicks);
}

TEST(DateTimeTest, InvalidCivilValuesAreRangeErrors) {
    struct Case {
        int year, month, day, hour, minute, second, ms;
    };
    // Each row breaks one field. 1900 is a century year not divisible by 400, so it has no 29
    // February, and second 60 is refused, so leap seconds cannot be expressed.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0},  {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},   {2024, 1, 32, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},  {2023, 2, 29, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},  {2024, 1, 1, -1, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},  {2024, 1, 1, 0, 0, 60, 0},  {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second << "." << c.ms);
        EXPECT_THROW(DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms,
                                         DateTimeKind::Utc),
                     errors::ArgumentOutOfRangeError);
    }
    EXPECT_NO_THROW(DateTime::FromCivil(2000, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_NO_THROW(DateTime::FromCivil(2024, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTimeTest, TicksOutsideTheRangeAreRangeErrors) {
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1, DateTimeKind::Utc), errors::ArgumentOutOfRangeError);
    EXPECT_NO_THROW(DateTime(DateTime::kMaxTicks, DateTimeKind::Utc));
}

TEST(DateTimeTest, ArithmeticKeepsKindAndChecksTheRange) {
    const DateTime t = DateTime::FromCivil(2024, 2, 28, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime next = t + TimeSpan(kDay);
    EXPECT_EQ(next.Day(), 29);
    EXPECT_EQ(next.Kind(), DateTimeKind::Local);
    EXPECT_EQ((next - t).Ticks(), kDay);
    EXPECT_EQ((t - TimeSpan(kDay)).Day(), 27);
    // Fractions of a millisecond survive here: 1.5 ms adds 15,000 ticks, whereas
    // TimeSpan::FromMilliseconds(1.5) would round to 2 ms, or 20,000 ticks.
    EXPECT_EQ(t.AddMilliseconds(1.5).Ticks() - t.Ticks(), 15'000);
    EXPECT_EQ(t.AddSeconds(-0.25).Ticks() - t.Ticks(), -2'500'000);
    EXPECT_EQ(t.AddDays(2).Month(), 3);

    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), errors::ArgumentOutOfRangeError);
    // The exact results here and on the next line do not even fit in 64 bits, so the range has to
    // be checked without first computing them in signed arithmetic.
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::MaxValue(), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MaxValue() - TimeSpan::MinValue(), errors::ArgumentOutOfRangeError);
    // 4,000,000 days is about 3.46e18 ticks, which fits in 64 bits but exceeds the DateTime range.
    EXPECT_THROW(DateTime::MinValue().AddDays(4'000'000), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), errors::ArgumentOutOfRangeError);
    EXPECT_THROW(t.AddSeconds(std::numeric_limits<double>::infinity()), errors::ArgumentOutOfRangeError);
}

TEST(DateTimeTest, ComparisonIgnoresKind) {
    const DateTime utc(1000, DateTimeKind::Utc);
    EXPECT_EQ(utc, DateTime(1000, DateTimeKind::Local));
    EXPECT_LT(utc, DateTime(1001, DateTimeKind::Unspecified));
}

}  // namespace
}  // namespace platform::time
