/*
 * Writes dates and times by appending zero-padded numbers and English names to one string. The
 * public patterns share the short date and short time helpers, and keep no state beyond the
 * constant name tables.
 */
#include "game/shell/formats/date_formats.h"

#include <array>
#include <string_view>

namespace game::shell::formats {

namespace {

// Indexed by the month less one: March, month 3, reads entry 2.
constexpr std::array<std::string_view, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday because DayOfWeek is used as the index unchanged; another order would give
// wrong names.
constexpr std::array<std::string_view, 7> DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// The width is a minimum: 7 in width 2 gives "07", year 1 in width 4 gives "0001", and longer
// numbers are not cut. The size is compared first because the unsigned subtraction would wrap.
void AppendDigits(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(std::size_t(width) - digits.size(), '0');
    out += digits;
}

void AppendShortDate(std::string& out, DateTime value) {
    AppendDigits(out, value.Month(), 2);
    out += '/';
    AppendDigits(out, value.Day(), 2);
    out += '/';
    AppendDigits(out, value.Year(), 4);
}

// Seconds are dropped, not rounded: 23:59:59 gives "23:59".
void AppendShortTime(std::string& out, DateTime value) {
    AppendDigits(out, value.Hour(), 2);
    out += ':';
    AppendDigits(out, value.Minute(), 2);
}

}  // namespace

std::string DateFormats::GeneralShort(DateTime value) {
    std::string out;
    AppendShortDate(out, value);
    out += ' ';
    AppendShortTime(out, value);
    return out;
}

std::string DateFormats::MonthDay(DateTime value) {
    std::string out(MONTHS[std::size_t(value.Month() - 1)]);
    out += ' ';
    AppendDigits(out, value.Day(), 2);
    return out;
}

std::string DateFormats::ShortTime(DateTime value) {
    std::string out;
    AppendShortTime(out, value);
    return out;
}

std::string DateFormats::ShortDate(DateTime value) {
    std::string out;
    AppendShortDate(out, value);
    return out;
}

std::string DateFormats::LongDate(DateTime value) {
    std::string out(DAYS[std::size_t(value.DayOfWeek())]);
    out += ", ";
    AppendDigits(out, value.Day(), 2);
    out += ' ';
    out += MONTHS[std::size_t(value.Month() - 1)];
    out += ' ';
    AppendDigits(out, value.Year(), 4);
    return out;
}

}  // namespace game::shell::formats
