// Conversions under a fixed rule-based zone, so no zone database is needed.
// Each test runs in its own process, so setting TZ here affects nothing else.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace platform::time {
namespace {

// Central Europe: UTC+1, summer UTC+2 from the last Sunday of March 02:00 to
// the last Sunday of October 03:00. In 2024: 31 March and 27 October.
class LocalTimeTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
};

DateTime At(int year, int month, int day, int hour, int minute, DateTimeKind kind) {
    return DateTime::FromCivil(year, month, day, hour, minute, 0, 0, kind);
}

TEST_F(LocalTimeTest, LocalToUtcAroundDaylightSavingChanges) {
    struct Case {
        DateTime local;
        DateTime utc;
    };
    const Case cases[] = {
        {At(2024, 1, 15, 12, 0, DateTimeKind::Local), At(2024, 1, 15, 11, 0, DateTimeKind::Utc)},
        {At(2024, 7, 1, 12, 0, DateTimeKind::Local), At(2024, 7, 1, 10, 0, DateTimeKind::Utc)},
        {At(2024, 3, 31, 1, 59, DateTimeKind::Local), At(2024, 3, 31, 0, 59, DateTimeKind::Utc)},
        {At(2024, 3, 31, 3, 0, DateTimeKind::Local), At(2024, 3, 31, 1, 0, DateTimeKind::Utc)},
        // Skipped by the spring change: read in standard time.
        {At(2024, 3, 31, 2, 30, DateTimeKind::Local), At(2024, 3, 31, 1, 30, DateTimeKind::Utc)},
        {At(2024, 10, 27, 1, 59, DateTimeKind::Local), At(2024, 10, 26, 23, 59, DateTimeKind::Utc)},
        // Repeated by the autumn change: read in standard time.
        {At(2024, 10, 27, 2, 30, DateTimeKind::Local), At(2024, 10, 27, 1, 30, DateTimeKind::Utc)},
        {At(2024, 10, 27, 3, 0, DateTimeKind::Local), At(2024, 10, 27, 2, 0, DateTimeKind::Utc)},
        // The rule holds far from today as well.
        {At(1, 1, 1, 12, 0, DateTimeKind::Local), At(1, 1, 1, 11, 0, DateTimeKind::Utc)},
        {At(9999, 7, 1, 12, 0, DateTimeKind::Local), At(9999, 7, 1, 10, 0, DateTimeKind::Utc)},
        // Unspecified counts as local here.
        {At(2024, 7, 1, 12, 0, DateTimeKind::Unspecified), At(2024, 7, 1, 10, 0, DateTimeKind::Utc)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.Month() << "-" << c.local.Day() << " " << c.local.Hour()
                                        << ":" << c.local.Minute());
        const DateTime utc = c.local.ToUniversalTime();
        EXPECT_EQ(utc.Ticks(), c.utc.Ticks());
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    }
}

TEST_F(LocalTimeTest, UtcToLocalAroundDaylightSavingChanges) {
    struct Case {
        DateTime utc;
        DateTime local;
    };
    const Case cases[] = {
        {At(2024, 3, 31, 0, 59, DateTimeKind::Utc), At(2024, 3, 31, 1, 59, DateTimeKind::Local)},
        {At(2024, 3, 31, 1, 0, DateTimeKind::Utc), At(2024, 3, 31, 3, 0, DateTimeKind::Local)},
        // Both halves of the repeated hour.
        {At(2024, 10, 27, 0, 30, DateTimeKind::Utc), At(2024, 10, 27, 2, 30, DateTimeKind::Local)},
        {At(2024, 10, 27, 1, 30, DateTimeKind::Utc), At(2024, 10, 27, 2, 30, DateTimeKind::Local)},
        // Unspecified counts as UTC here.
        {At(2024, 1, 15, 11, 0, DateTimeKind::Unspecified), At(2024, 1, 15, 12, 0, DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.utc.Month() << "-" << c.utc.Day() << " " << c.utc.Hour() << ":"
                                        << c.utc.Minute());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Ticks(), c.local.Ticks());
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    }
}

// Just before a change, and before 1970 where whole seconds round down.
TEST_F(LocalTimeTest, SubsecondTicksSurviveTheRoundTrip) {
    const std::int64_t almost_a_minute = 599'999'999;
    for (const DateTime minute : {At(2024, 3, 31, 0, 59, DateTimeKind::Utc), At(1969, 12, 31, 23, 59, DateTimeKind::Utc)}) {
        const DateTime utc(minute.Ticks() + almost_a_minute, DateTimeKind::Utc);
        const DateTime local = utc.ToLocalTime();
        EXPECT_EQ(local.Ticks() - utc.Ticks(), TimeSpan::kTicksPerHour);
        EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    }
}

TEST_F(LocalTimeTest, ConversionsAreIdentityForTheirOwnKind) {
    const DateTime local = At(2024, 7, 1, 12, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    const DateTime utc = At(2024, 7, 1, 12, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
}

TEST_F(LocalTimeTest, ResultsBeyondTheRangeClamp) {
    EXPECT_EQ(DateTime::MaxValue().WithKind(DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::MinValue().WithKind(DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST_F(LocalTimeTest, NowIsTheCurrentClockInLocalTime) {
    ManualClock clock(At(2024, 7, 1, 10, 0, DateTimeKind::Utc));
    ScopedClockOverride use(clock);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Ticks(), At(2024, 7, 1, 12, 0, DateTimeKind::Local).Ticks());
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace platform::time
