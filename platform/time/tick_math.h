#pragma once
// Internal to platform_time: proleptic Gregorian day arithmetic and tick
// rounding shared by the time sources. Not part of the public interface.

#include <cstdint>

namespace platform::time::detail {

struct CivilDate {
    int year;
    int month;
    int day;
};

constexpr bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

constexpr bool IsValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Days since 0001-01-01 of a valid date (years counted from March so the
// leap day ends the year).
constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;  // y >= 0 for valid dates
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;  // March = 0
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 306 days from 0000-03-01 to 0001-01-01.
    return std::int64_t(era) * 146097 + doe - 306;
}

constexpr CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const int doe = int(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = int(era * 400 + yoe) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// value / unit rounded to nearest, midpoints to the even neighbour; unit > 0.
constexpr std::int64_t RoundDivideToEven(std::int64_t value, std::int64_t unit) {
    std::int64_t q = value / unit;
    std::int64_t r = value % unit;
    if (r < 0) {  // floor division, remainder in [0, unit)
        --q;
        r += unit;
    }
    const std::int64_t twice = 2 * r;
    if (twice > unit || (twice == unit && (q & 1) != 0)) ++q;
    return q;
}

}  // namespace platform::time::detail
