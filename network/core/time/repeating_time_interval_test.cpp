/*
 * Checks the period arithmetic against a manual clock, so the expected boundaries are fixed dates
 * that can be worked out by hand. The tests set the time first and build the interval after it,
 * because construction is what fixes the current period. Tables of named cases cover boundaries,
 * times before the start and the rounding of counts; the other tests cover range errors and
 * rejected intervals.
 */
#include "network/core/time/repeating_time_interval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/time/civil_time.h"

namespace network::core::time {
namespace {

using test_kit::time::Utc;
TimeSpan Days(double d) {
    return TimeSpan::FromDays(d);
}
TimeSpan Seconds(double s) {
    return TimeSpan::FromSeconds(s);
}

class RepeatingTimeIntervalTest : public ::testing::Test {
protected:
    // The offset is process-wide and outlives the fixture, so one left at 5 hours would shift
    // UtcNow() for later tests.
    ~RepeatingTimeIntervalTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Server time is the clock plus the offset.
    void SetServerNow(DateTime now) { clock.SetUtcNow(now - ServerTime::ServerOffset()); }

    platform::time::ManualClock clock;
    // Declared after the clock it is built from, so it is destroyed first and the override ends
    // while the clock still exists.
    platform::time::ScopedClockOverride clockOverride{clock};
};

TEST_F(RepeatingTimeIntervalTest, CurrentPeriod) {
    struct PeriodCase {
        const char* name;
        TimeSpan interval;
        DateTime start;
        DateTime serverNow;
        DateTime currentStart;
    };
    // Times before the start show that the period number is rounded down, not toward zero: Jan 8
    // 12:00 is 1.5 days before Jan 10, which gives period -2 starting on Jan 8, where truncation
    // would give -1 and Jan 9.
    const std::vector<PeriodCase> cases = {
        {"daily from the epoch", Days(1), RepeatingTimeInterval::UNIX_EPOCH, Utc(1970, 1, 3, 5),
         Utc(1970, 1, 3)},
        {"before the start, on a boundary", Days(1), Utc(1970, 1, 10), Utc(1970, 1, 8),
         Utc(1970, 1, 8)},
        {"before the start, inside a period", Days(1), Utc(1970, 1, 10), Utc(1970, 1, 8, 12),
         Utc(1970, 1, 8)},
        {"at the start", Days(7), Utc(2024, 1, 1), Utc(2024, 1, 1), Utc(2024, 1, 1)},
        {"one tick before a boundary", Days(7), Utc(2024, 1, 1), Utc(2024, 1, 8) - TimeSpan(1),
         Utc(2024, 1, 1)},
        {"hourly", TimeSpan::FromHours(1), Utc(2024, 1, 1), Utc(2024, 5, 6, 7, 59, 59),
         Utc(2024, 5, 6, 7)},
    };
    for (const PeriodCase& c : cases) {
        SetServerNow(c.serverNow);
        RepeatingTimeInterval interval(c.interval, c.start);
        EXPECT_EQ(interval.CurrentIntervalStart(), c.currentStart) << c.name;
        EXPECT_EQ(interval.CurrentIntervalEnd(), c.currentStart + c.interval) << c.name;
    }
}

TEST_F(RepeatingTimeIntervalTest, TheCurrentPeriodFollowsServerTime) {
    // 23:00 on the 3rd plus 2 hours is 01:00 on the 4th, so the day changes only if the offset is
    // applied.
    clock.SetUtcNow(Utc(1970, 1, 3, 23));
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));  // the server is already on the 4th
    RepeatingTimeInterval interval(Days(1));
    EXPECT_EQ(interval.CurrentIntervalStart(), Utc(1970, 1, 4));
    EXPECT_EQ(interval.GetCurrentIntervalCountLong(), 3);
    EXPECT_EQ(interval.GetCurrentIntervalCount(), 3);
}

TEST_F(RepeatingTimeIntervalTest, AGivenNowFixesThePeriodWhateverTheClockSays) {
    // Clock and offset lie years away from the cases, so a constructor that read them instead of
    // `now` would fail each row.
    clock.SetUtcNow(Utc(2030, 6, 1));
    ServerTime::SetServerOffset(TimeSpan::FromHours(5));
    const DateTime start = Utc(2024, 1, 1);
    struct NowCase {
        const char* name;
        DateTime now;
        DateTime currentStart;
        std::int64_t count;
    };
    const std::vector<NowCase> cases = {
        {"inside the third period", Utc(2024, 1, 3, 7), Utc(2024, 1, 3), 2},
        {"on a boundary", Utc(2024, 1, 2), Utc(2024, 1, 2), 1},
        {"one tick before it", Utc(2024, 1, 2) - TimeSpan(1), Utc(2024, 1, 1), 0},
        {"before the start", Utc(2023, 12, 30, 12), Utc(2023, 12, 30), -2},
    };
    for (const NowCase& c : cases) {
        const RepeatingTimeInterval interval(Days(1), start, c.now);
        EXPECT_EQ(interval.CurrentIntervalStart(), c.currentStart) << c.name;
        EXPECT_EQ(interval.CurrentIntervalEnd(), c.currentStart + Days(1)) << c.name;
        EXPECT_EQ(interval.GetCurrentIntervalCountLong(), c.count) << c.name;
    }
    // The two-argument form still reads the server clock: the device time plus the offset.
    EXPECT_EQ(RepeatingTimeInterval(Days(1), start).CurrentIntervalStart(), Utc(2030, 6, 1));
    // The daily period above hides the 5-hour offset, as 05:00 is still June 1; the hourly one
    // shows that it was added.
    EXPECT_EQ(RepeatingTimeInterval(TimeSpan::FromHours(1), start).CurrentIntervalStart(),
              Utc(2030, 6, 1, 5));
    EXPECT_THROW(RepeatingTimeInterval(TimeSpan::Zero(), start, Utc(2024, 1, 1)), platform::errors::ArgumentError);
}

TEST_F(RepeatingTimeIntervalTest, IsWithinCurrentIntervalHasNoUpperBound) {
    SetServerNow(Utc(1970, 1, 3, 5));
    RepeatingTimeInterval interval(Days(1));
    EXPECT_FALSE(interval.IsWithinCurrentInterval(Utc(1970, 1, 3) - TimeSpan(1)));
    EXPECT_TRUE(interval.IsWithinCurrentInterval(Utc(1970, 1, 3)));
    // Jan 4 is already CurrentIntervalEnd(), so a caller that needs an upper bound has to compare
    // with the end as well.
    EXPECT_TRUE(interval.IsWithinCurrentInterval(Utc(1970, 1, 4)));
    EXPECT_TRUE(interval.IsWithinCurrentInterval(Utc(2100, 1, 1)));
}

TEST_F(RepeatingTimeIntervalTest, IntervalCounts) {
    SetServerNow(Utc(2024, 1, 1));
    const DateTime start = Utc(2024, 1, 1);
    struct CountCase {
        const char* name;
        TimeSpan interval;
        TimeSpan fromStart;
        std::int64_t count;
    };
    // Whole seconds are taken first, toward the start, and the division is then rounded away from
    // it. 7.9 s becomes 7, and 7 / 2.5 = 2.8 gives 3; without the first step 7.9 / 2.5 = 3.16
    // would give 4. Half a day before the start is -43200 / 86400 = -0.5, which gives -1.
    const std::vector<CountCase> cases = {
        {"1.5 days", Days(1), Days(1.5), 2},
        {"1 day exactly", Days(1), Days(1), 1},
        {"-0.5 days", Days(1), Days(-0.5), -1},
        {"the start", Days(1), TimeSpan::Zero(), 0},
        {"under a second after", Days(1), Seconds(0.999), 0},
        {"one second after", Days(1), Seconds(1), 1},
        {"-1 day exactly", Days(1), Days(-1), -1},
        {"-1.5 days", Days(1), Days(-1.5), -2},
        {"under a second before", Days(1), Seconds(-0.5), 0},
        {"2.5 s intervals, 7.9 s", Seconds(2.5), Seconds(7.9), 3},     // ceil(7 / 2.5)
        {"2.5 s intervals, -7.9 s", Seconds(2.5), Seconds(-7.9), -3},  // floor(-7 / 2.5)
        {"2.5 s intervals, 5 s", Seconds(2.5), Seconds(5), 2},
    };
    for (const CountCase& c : cases) {
        RepeatingTimeInterval interval(c.interval, start);
        EXPECT_EQ(interval.GetIntervalCountLong(start + c.fromStart), c.count) << c.name;
        EXPECT_EQ(interval.GetIntervalCount(start + c.fromStart), c.count) << c.name;
    }
}

TEST_F(RepeatingTimeIntervalTest, TheShortCountIsCutTo32Bits) {
    SetServerNow(Utc(2024, 1, 1));
    RepeatingTimeInterval interval(TimeSpan::FromMilliseconds(1));
    // 30 days of 1 ms periods exceed the 32-bit maximum of 2,147,483,647; the cut leaves
    // -1,702,967,296, so the short count can be negative after the start.
    const DateTime time = RepeatingTimeInterval::UNIX_EPOCH + Days(30);
    EXPECT_EQ(interval.GetIntervalCountLong(time), 2'592'000'000LL);
    EXPECT_EQ(interval.GetIntervalCount(time),
              static_cast<std::int32_t>(2'592'000'000LL - 4'294'967'296LL));
}

TEST_F(RepeatingTimeIntervalTest, PeriodBounds) {
    SetServerNow(Utc(2024, 1, 1));
    RepeatingTimeInterval interval(Days(7), Utc(2024, 1, 1));
    EXPECT_EQ(interval.GetStartTime(0), Utc(2024, 1, 1));
    EXPECT_EQ(interval.GetEndTime(0), Utc(2024, 1, 8));
    EXPECT_EQ(interval.GetStartTime(2), Utc(2024, 1, 15));
    EXPECT_EQ(interval.GetEndTime(-1), Utc(2024, 1, 1));
    EXPECT_EQ(interval.GetStartTime(-1), Utc(2023, 12, 25));
    // The count of a period's start is its number.
    EXPECT_EQ(interval.GetIntervalCountLong(interval.GetStartTime(5)), 5);
    EXPECT_THROW(interval.GetStartTime(1'000'000), platform::errors::ArgumentOutOfRangeError);
    // Half the largest TimeSpan times about 2,000,000,000 is far more than a TimeSpan holds, and
    // it must end in a range error rather than wrap around to a valid date.
    RepeatingTimeInterval huge(TimeSpan(TimeSpan::MaxValue().Ticks() / 2), Utc(2024, 1, 1));
    EXPECT_THROW(huge.GetEndTime(2'000'000'000), platform::errors::ArgumentOutOfRangeError);
}

TEST_F(RepeatingTimeIntervalTest, FactoriesAndTheIntervalRule) {
    SetServerNow(Utc(2024, 1, 1, 13));
    EXPECT_EQ(RepeatingTimeInterval::FromHours(1.5, Utc(2024, 1, 1)).CurrentIntervalStart(),
              Utc(2024, 1, 1, 12));
    EXPECT_EQ(RepeatingTimeInterval::FromDays(1).CurrentIntervalStart(), Utc(2024, 1, 1));
    // Counted from 00:05, 38 periods of 20 minutes end at 12:45 and the next one runs to 13:05, so
    // it holds 13:00.
    EXPECT_EQ(RepeatingTimeInterval::FromMinutes(20, Utc(2024, 1, 1, 0, 5)).CurrentIntervalStart(),
              Utc(2024, 1, 1, 12, 45));

    const std::string rule = "Interval must be > 0 seconds";
    for (const TimeSpan bad : {TimeSpan::Zero(), TimeSpan(-1)}) {
        try {
            RepeatingTimeInterval interval(bad);
            // Reached only when the constructor did not throw; without it an accepted interval
            // would pass unnoticed.
            ADD_FAILURE() << "accepted " << bad.Ticks();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.what(), rule);
        }
    }
    EXPECT_THROW(RepeatingTimeInterval::FromMinutes(0), platform::errors::ArgumentError);
    EXPECT_THROW(RepeatingTimeInterval::FromDays(-1), platform::errors::ArgumentError);
    // Rounded to whole milliseconds first: a few microseconds are no interval.
    EXPECT_THROW(RepeatingTimeInterval::FromMinutes(1e-7), platform::errors::ArgumentError);
}

}  // namespace
}  // namespace network::core::time
