/*
 * Writes and reads date text digit by digit, with fixed widths and no locale. Each writer works
 * from the tick count, cutting the time fields by division and, where a date is written, turning
 * the day number into a civil date. The Append functions extend the caller's string, and the
 * Format functions wrap them around a new one. Parsing goes the other way, from fixed positions
 * through validity checks to DateTime::FromCivil. Compact text converts Local values to UTC, while
 * round-trip text keeps them and adds the zone offset.
 */
#include "platform/time/date_text.h"

#include "platform/time/round_trip_text.h"
#include "platform/time/tick_math.h"

namespace platform::time {

namespace {

// Two digits each for month, day, hour, minute and second, four for the year and three for the
// milliseconds: 10 + 4 + 3.
constexpr std::size_t kLength = 17;

// Fills the field from its last digit back, so leading zeros come by themselves: 7 at width 3
// gives 007. The value must not be negative, and one too wide for the field would lose its high
// digits. Returns the position after the field.
char* PutDigits(char* p, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    return p + width;
}

// Reads `width` digits at `pos`; -1 unless all are ASCII digits.
int GetDigits(std::string_view text, std::size_t pos, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

void AppendCompactUtc(std::string& out, DateTime value) {
    if (value.Kind() == DateTimeKind::Local) value = value.ToUniversalTime();
    const std::int64_t ticks = value.Ticks();
    const detail::CivilDate date = detail::CivilFromDays(ticks / TimeSpan::kTicksPerDay);
    // The part within the day is taken first, then cut to whole milliseconds. 13:05:09.007 gives
    // 47,109,007, from which the divisions below take 13, 5, 9 and 7.
    const std::int64_t ms_of_day = ticks % TimeSpan::kTicksPerDay / TimeSpan::kTicksPerMillisecond;

    const std::size_t start = out.size();
    out.resize(start + kLength);
    char* p = out.data() + start;
    p = PutDigits(p, date.month, 2);
    p = PutDigits(p, date.day, 2);
    p = PutDigits(p, date.year, 4);
    p = PutDigits(p, int(ms_of_day / 3'600'000), 2);
    p = PutDigits(p, int(ms_of_day / 60'000 % 60), 2);
    p = PutDigits(p, int(ms_of_day / 1000 % 60), 2);
    PutDigits(p, int(ms_of_day % 1000), 3);
}

std::string FormatCompactUtc(DateTime value) {
    std::string out;
    out.reserve(kLength);
    AppendCompactUtc(out, value);
    return out;
}

std::optional<DateTime> ParseCompactUtc(std::string_view text) {
    // Also keeps the fixed-position reads below inside the text, since GetDigits does not check
    // bounds.
    if (text.size() != kLength) return std::nullopt;
    const int month = GetDigits(text, 0, 2);
    const int day = GetDigits(text, 2, 2);
    const int year = GetDigits(text, 4, 4);
    const int hour = GetDigits(text, 8, 2);
    const int minute = GetDigits(text, 10, 2);
    const int second = GetDigits(text, 12, 2);
    const int millisecond = GetDigits(text, 14, 3);
    // A -1 from a non-digit fails these checks too.
    if (!detail::IsValidDate(year, month, day) || !detail::IsValidTime(hour, minute, second, millisecond)) {
        return std::nullopt;
    }
    // The fields have passed the same checks that FromCivil makes, so bad text ends in nullopt and
    // not in an exception.
    return DateTime::FromCivil(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

void AppendLongTime(std::string& out, DateTime value) {
    const std::int64_t seconds_of_day = value.Ticks() % TimeSpan::kTicksPerDay / TimeSpan::kTicksPerSecond;
    const std::size_t start = out.size();
    out.resize(start + 8);
    char* p = out.data() + start;
    p = PutDigits(p, int(seconds_of_day / 3600), 2);
    *p++ = ':';
    p = PutDigits(p, int(seconds_of_day / 60 % 60), 2);
    *p++ = ':';
    PutDigits(p, int(seconds_of_day % 60), 2);
}

std::string FormatLongTime(DateTime value) {
    std::string out;
    AppendLongTime(out, value);
    return out;
}

void AppendRoundTrip(std::string& out, DateTime value) {
    const std::int64_t ticks = value.Ticks();
    const detail::CivilDate date = detail::CivilFromDays(ticks / TimeSpan::kTicksPerDay);
    const std::int64_t of_day = ticks % TimeSpan::kTicksPerDay;
    const std::int64_t seconds = of_day / TimeSpan::kTicksPerSecond;
    // Exactly full: 19 characters up to the seconds, the point and 7 fraction digits.
    char buffer[27];
    char* p = buffer;
    p = PutDigits(p, date.year, 4);
    *p++ = '-';
    p = PutDigits(p, date.month, 2);
    *p++ = '-';
    p = PutDigits(p, date.day, 2);
    *p++ = 'T';
    p = PutDigits(p, int(seconds / 3600), 2);
    *p++ = ':';
    p = PutDigits(p, int(seconds / 60 % 60), 2);
    *p++ = ':';
    p = PutDigits(p, int(seconds % 60), 2);
    *p++ = '.';
    // The ticks below one second already are the seven-digit fraction: 125 ms is 1,250,000 ticks.
    p = PutDigits(p, int(of_day % TimeSpan::kTicksPerSecond), 7);
    out.append(buffer, p);
    switch (value.Kind()) {
    case DateTimeKind::Utc:
        out += 'Z';
        break;
    case DateTimeKind::Local: {
        // The zone's offset at this instant: the local value less its UTC form.
        const std::int64_t minutes = (ticks - value.ToUniversalTime().Ticks()) / TimeSpan::kTicksPerMinute;
        // PutDigits takes no negative value, so the sign is written apart: -210 minutes gives 210
        // / 60 = 3 and 210 % 60 = 30, hence -03:30.
        const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
        char zone[6];
        zone[0] = minutes < 0 ? '-' : '+';
        PutDigits(zone + 1, int(magnitude / 60), 2);
        zone[3] = ':';
        PutDigits(zone + 4, int(magnitude % 60), 2);
        out.append(zone, 6);
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
}

std::string FormatRoundTrip(DateTime value) {
    std::string out;
    AppendRoundTrip(out, value);
    return out;
}

}  // namespace platform::time
