/*
 * Drives VirtualClock from a ManualClock, whose time moves when a test calls Advance, so scaled
 * readings can be compared exactly. The tests cover clocks started now and from a given origin,
 * the two text parsers, and the arguments the constructors refuse.
 */
#include "platform/time/virtual_clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/errors/errors.h"

namespace platform::time {
namespace {

TEST(VirtualClockTest, RunsItsSpeedTimesAsFastFromWhereItWasMade) {
    ManualClock base(DateTime::FromCivil(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    // A base that is already at 7 s shows that the clock starts from the base's reading, not from
    // zero.
    base.Advance(TimeSpan::FromSeconds(7));
    const VirtualClock clock(base, 60);
    EXPECT_EQ(clock.Monotonic(), base.Monotonic());
    EXPECT_EQ(clock.UtcNow(), base.UtcNow());
    base.Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(clock.Elapsed(), TimeSpan::FromMinutes(2));
    EXPECT_EQ(clock.Monotonic(), TimeSpan::FromSeconds(7) + TimeSpan::FromMinutes(2));
    // 12:00:07 plus 2 s at 60x, which is 2 minutes.
    EXPECT_EQ(clock.UtcNow(), DateTime::FromCivil(2026, 5, 1, 12, 2, 7, 0, DateTimeKind::Utc));
}

// Two processes given one origin: clocks made at different moments agree.
TEST(VirtualClockTest, ClocksOfOneOriginAgreeWhenEverTheyWereMade) {
    const DateTime origin = DateTime::FromCivil(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    ManualClock base(origin);
    base.Advance(TimeSpan::FromSeconds(1));
    const VirtualClock early(base, 60, origin);
    EXPECT_EQ(early.UtcNow(), origin + TimeSpan::FromMinutes(1));
    base.Advance(TimeSpan::FromSeconds(2));
    // Made 3 s after the origin, it must read 3 minutes at once, although `early` was made at 1 s.
    // A clock that counted from its own construction would read the bare origin here.
    const VirtualClock late(base, 60, origin);
    EXPECT_EQ(late.UtcNow(), early.UtcNow());
    EXPECT_EQ(late.UtcNow(), origin + TimeSpan::FromMinutes(3));
    EXPECT_EQ(late.Elapsed(), TimeSpan::FromMinutes(3));
    base.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(late.UtcNow(), early.UtcNow());
    // Monotonic times agree too, because each constructor works the base's reading back to the
    // same origin.
    EXPECT_EQ(late.Monotonic(), early.Monotonic());
}

TEST(VirtualClockTest, AnOriginReadsAsWholeUnixMilliseconds) {
    EXPECT_EQ(VirtualClock::ParseOrigin("0"), DateTime::UnixEpoch());
    EXPECT_EQ(VirtualClock::ParseOrigin("1767312000123"),
              DateTime::FromCivil(2026, 1, 2, 0, 0, 0, 123, DateTimeKind::Utc));
    // Refused in turn: no digits, a negative, trailing text, a fraction, a leading blank, and a
    // number beyond 64 bits.
    for (const char* bad : {"", "-1", "12x", "1.5", " 1", "99999999999999999999"}) {
        EXPECT_FALSE(VirtualClock::ParseOrigin(bad)) << bad;
    }
}

TEST(VirtualClockTest, ASpeedReadsAsANumberFromOneToADayASecond) {
    EXPECT_EQ(VirtualClock::ParseSpeed("1"), 1.0);
    EXPECT_EQ(VirtualClock::ParseSpeed("240"), 240.0);
    EXPECT_EQ(VirtualClock::ParseSpeed("2.5"), 2.5);
    EXPECT_EQ(VirtualClock::ParseSpeed("86400"), 86400.0);
    // "nan" parses as a number and is refused by the range, unlike "fast", which does not parse.
    for (const char* bad : {"", "0.5", "86401", "fast", "2x", "nan"}) EXPECT_FALSE(VirtualClock::ParseSpeed(bad)) << bad;
}

TEST(VirtualClockTest, RefusesASpeedBelowOneAndAnOriginToCome) {
    const ManualClock base;
    for (const double speed : {0.5, 0.0, -2.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(VirtualClock(base, speed), errors::ArgumentOutOfRangeError) << speed;
        // An origin equal to now is valid, so the speed alone causes this error.
        EXPECT_THROW(VirtualClock(base, speed, base.UtcNow()), errors::ArgumentOutOfRangeError) << speed;
    }
    EXPECT_NO_THROW(VirtualClock(base, 1));
    EXPECT_NO_THROW(VirtualClock(base, 1, base.UtcNow()));
    // One tick ahead is enough to count as the future; the checks above show that speed 1 and an
    // origin of exactly now are still accepted.
    EXPECT_THROW(VirtualClock(base, 2, base.UtcNow() + TimeSpan::FromTicks(1)), errors::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace platform::time
