/*
 * Checks the compact, long and round-trip date texts against literal strings, then formats and
 * parses compact text over the whole calendar. Tests whose result depends on the time zone set the
 * TZ variable and call tzset first, because offsets come from the process zone. That setting
 * outlives the test that made it, so a new test that depends on the zone must set its own.
 */
#include "platform/time/date_text.h"
#include "platform/time/round_trip_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace platform::time {
namespace {

TEST(DateTextTest, KnownInstant) {
    // All the fields differ from one another, so two swapped fields would change the text.
    const DateTime t = DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 7, DateTimeKind::Utc);
    EXPECT_EQ(FormatCompactUtc(t), "03012024130509007");
    const auto parsed = ParseCompactUtc("03012024130509007");
    ASSERT_TRUE(parsed.has_value());
    // Ticks and kind are compared apart, so the kind is checked whether or not equality of two
    // values looks at it.
    EXPECT_EQ(parsed->Ticks(), t.Ticks());
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
}

TEST(DateTextTest, EndsOfTheRangeAndTruncation) {
    EXPECT_EQ(FormatCompactUtc(DateTime::MinValue()), "01010001000000000");
    // The maximum is the last tick of year 9999; rounding up would carry into a year of five
    // digits.
    EXPECT_EQ(FormatCompactUtc(DateTime::MaxValue()), "12319999235959999");
    // Sub-millisecond ticks are cut, never rounded up.
    EXPECT_EQ(FormatCompactUtc(DateTime(DateTime::kUnixEpochTicks + 9'999, DateTimeKind::Utc)),
              "01011970000000000");
    // Text already in the string must stay in front of the digits.
    std::string out = "x";
    AppendCompactUtc(out, DateTime::UnixEpoch());
    EXPECT_EQ(out, "x01011970000000000");
}

TEST(DateTextTest, OnlyLocalValuesAreShifted) {
    // A POSIX zone rule, in which a minus sign means ahead of UTC. Summer time runs from the last
    // Sunday of March to the last Sunday of October, so 1 July is two hours ahead and 12:00 local
    // becomes 10:00 UTC.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // localtime_r need not read TZ again by itself, so the change is applied here.
    tzset();
    // The three values share one tick count, so only the kind can make their texts differ.
    const std::int64_t ticks = DateTime::FromCivil(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc).Ticks();
    EXPECT_EQ(FormatCompactUtc(DateTime(ticks, DateTimeKind::Local)), "07012024100000000");
    EXPECT_EQ(FormatCompactUtc(DateTime(ticks, DateTimeKind::Utc)), "07012024120000000");
    EXPECT_EQ(FormatCompactUtc(DateTime(ticks, DateTimeKind::Unspecified)), "07012024120000000");
}

TEST(DateTextTest, LongTimeOfDay) {
    struct Case {
        DateTime value;
        const char* text;
    };
    const Case cases[] = {
        {DateTime::MinValue(), "00:00:00"},
        {DateTime::FromCivil(2024, 3, 1, 7, 5, 9, 999, DateTimeKind::Utc), "07:05:09"},  // fractions cut
        {DateTime::MaxValue(), "23:59:59"},
        // The value as it is, whatever its kind.
        {DateTime::FromCivil(2024, 3, 1, 13, 0, 0, 0, DateTimeKind::Local), "13:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLongTime(c.value), c.text);
    std::string out = "at ";
    AppendLongTime(out, DateTime::FromCivil(2024, 3, 1, 23, 0, 1, 0, DateTimeKind::Utc));
    EXPECT_EQ(out, "at 23:00:01");
}

// One instant per day over years 1 to 9999, the time of day varying with the day.
TEST(DateTextTest, RoundTripOverTheWholeRange) {
    constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
    // About 2 h 9 min 38 s. It must be a whole number of milliseconds, because compact text drops
    // finer ticks and the exact comparison below would then fail.
    constexpr std::int64_t kStep = 7'777'777 * TimeSpan::kTicksPerMillisecond;  // co-prime with a day
    std::int64_t time_of_day = 0;
    // The time of day stays below one day, so even on the last day the sum does not pass the
    // maximum.
    for (std::int64_t day = 0; day * kDay <= DateTime::kMaxTicks; ++day) {
        const DateTime t(day * kDay + time_of_day, DateTimeKind::Utc);
        const std::string text = FormatCompactUtc(t);
        const auto back = ParseCompactUtc(text);
        // An ASSERT stops at the first bad day; the loop covers more than three million, and the
        // value must exist before it is read below.
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(back->Ticks(), t.Ticks()) << text;
        time_of_day = (time_of_day + kStep) % kDay;
    }
}

TEST(DateTextTest, RejectsAnythingButExactValidDigits) {
    // The signed rows, the inner blank and the letter O keep the length at 17, so they pass the
    // length check and must be refused for the character itself.
    const char* const bad[] = {
        "",
        "0301202413050900",     // 16 digits
        "030120241305090070",   // 18 digits
        " 03012024130509007",   // blanks
        "03012024130509007 ",
        "0301202413 509007",
        "03012024130509O07",    // letter O
        "+3012024130509007",
        "-3012024130509007",
        "13012024130509007",    // month 13
        "00012024130509007",    // month 0
        "02302024130509007",    // 30 February
        "02292023130509007",    // 29 February outside a leap year
        "04312024130509007",    // 31 April
        "03002024130509007",    // day 0
        "03010000130509007",    // year 0
        "03012024240000000",    // hour 24
        "03012024136009007",    // minute 60
        "03012024130560007",    // second 60
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseCompactUtc(text).has_value());
    }
    // A real leap day at the last millisecond of its day must pass, which shows that the checks
    // are not too strict.
    EXPECT_TRUE(ParseCompactUtc("02292024235959999").has_value());
}

TEST(DateTextTest, RoundTripTextByKind) {
    // The zone strings count hours west of Greenwich, so IST-5:30 gives +05:30 and NST3:30 gives
    // -03:30. These two rows also cover offsets that are not whole hours.
    const struct {
        const char* zone;
        DateTime value;
        const char* text;
    } cases[] = {
        {"UTC0", DateTime::FromCivil(2024, 3, 1, 9, 15, 30, 125, DateTimeKind::Utc), "2024-03-01T09:15:30.1250000Z"},
        {"UTC0", DateTime::FromCivil(2024, 3, 1, 9, 15, 30, 125, DateTimeKind::Unspecified),
         "2024-03-01T09:15:30.1250000"},
        {"UTC0", DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {"UTC0", DateTime::MaxValue().WithKind(DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
        {"UTC0", DateTime(DateTime::kUnixEpochTicks + 1, DateTimeKind::Local), "1970-01-01T00:00:00.0000001+00:00"},
        // The offset at the value's own instant, summer or winter; never converted.
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime::FromCivil(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Local),
         "2024-01-15T12:00:00.0000000+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime::FromCivil(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local),
         "2024-07-01T12:00:00.0000000+02:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", DateTime::FromCivil(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc),
         "2024-07-01T12:00:00.0000000Z"},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime::FromCivil(2024, 1, 15, 23, 59, 59, 999, DateTimeKind::Local),
         "2024-01-15T23:59:59.9990000-05:00"},
        {"IST-5:30", DateTime::FromCivil(2024, 1, 15, 6, 0, 0, 0, DateTimeKind::Local),
         "2024-01-15T06:00:00.0000000+05:30"},
        {"NST3:30", DateTime::FromCivil(2024, 1, 15, 6, 0, 0, 0, DateTimeKind::Local),
         "2024-01-15T06:00:00.0000000-03:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each row, since the zone of the row before stays in force.
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(FormatRoundTrip(c.value), c.text);
    }
    std::string out = "x";
    AppendRoundTrip(out, DateTime::UnixEpoch());
    // The epoch value has kind Utc, so the text ends in Z whatever zone the last row left behind.
    EXPECT_EQ(out, "x1970-01-01T00:00:00.0000000Z");
}

}  // namespace
}  // namespace platform::time
