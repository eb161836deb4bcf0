// The screens' date patterns: a table per pattern, with single-digit days
// and months, midnight and the ends of the range, and a UTC time shown as
// local time under a fixed time zone.

#include "game/shell/formats/date_formats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace game::shell::formats {
namespace {

using platform::time::DateTimeKind;

DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return DateTime::FromCivil(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

struct Case {
    DateTime value;
    std::string general;
    std::string monthDay;
    std::string shortTime;
    std::string shortDate;
    std::string longDate;
};

TEST(DateFormatsTest, EachPatternWritesTheInvariantForm) {
    const Case cases[] = {
        {At(2024, 3, 7, 9, 5, 59), "03/07/2024 09:05", "March 07", "09:05", "03/07/2024", "Thursday, 07 March 2024"},
        {At(2024, 12, 25, 0, 0), "12/25/2024 00:00", "December 25", "00:00", "12/25/2024",
         "Wednesday, 25 December 2024"},
        {At(2023, 1, 1, 23, 59, 59), "01/01/2023 23:59", "January 01", "23:59", "01/01/2023", "Sunday, 01 January 2023"},
        {At(2024, 2, 29, 12, 30), "02/29/2024 12:30", "February 29", "12:30", "02/29/2024",
         "Thursday, 29 February 2024"},
        {At(1, 1, 1, 0, 0), "01/01/0001 00:00", "January 01", "00:00", "01/01/0001", "Monday, 01 January 0001"},
        {At(9999, 12, 31, 23, 59, 59), "12/31/9999 23:59", "December 31", "23:59", "12/31/9999",
         "Friday, 31 December 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(DateFormats::GeneralShort(c.value), c.general);
        EXPECT_EQ(DateFormats::MonthDay(c.value), c.monthDay);
        EXPECT_EQ(DateFormats::ShortTime(c.value), c.shortTime);
        EXPECT_EQ(DateFormats::ShortDate(c.value), c.shortDate);
        EXPECT_EQ(DateFormats::LongDate(c.value), c.longDate);
    }
}

// Each test runs in its own process: the zone set here reaches nothing else.
TEST(DateFormatsTest, AUtcTimeShownAsLocalTimeTakesTheDevicesZone) {
    // Central Europe: UTC+1, summer UTC+2.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const DateTime winter = At(2024, 1, 15, 23, 0).ToLocalTime();
    EXPECT_EQ(DateFormats::GeneralShort(winter), "01/16/2024 00:00");
    EXPECT_EQ(DateFormats::LongDate(winter), "Tuesday, 16 January 2024");
    const DateTime summer = At(2024, 6, 30, 22, 30).ToLocalTime();
    EXPECT_EQ(DateFormats::GeneralShort(summer), "07/01/2024 00:30");
    EXPECT_EQ(DateFormats::MonthDay(summer), "July 01");
    EXPECT_EQ(DateFormats::ShortTime(summer), "00:30");
}

}  // namespace
}  // namespace game::shell::formats
