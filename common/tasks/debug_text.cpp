/*
 * Builds the log texts by hand from integer parts, padding with zeros through one shared helper,
 * so the result depends on no locale or stream state.
 */
#include "common/tasks/debug_text.h"

#include <cstdint>


namespace common::tasks::detail {

namespace {

// The width is a minimum: longer numbers are written in full. Values must not be negative, since
// the zeros would land before the sign.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

std::string GeneralShortText(platform::time::TimeSpan span) {
    using platform::time::TimeSpan;
    std::string out;
    std::int64_t ticks = span.Ticks();
    // Work on the magnitude as unsigned so the smallest span does not overflow.
    std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    if (ticks < 0) out += '-';
    const auto days = magnitude / TimeSpan::kTicksPerDay;
    // Each unit is the whole count reduced by the next larger one: 26 hours give 1 day and 26 % 24
    // = 2 hours.
    const auto hours = magnitude / TimeSpan::kTicksPerHour % 24;
    const auto minutes = magnitude / TimeSpan::kTicksPerMinute % 60;
    const auto seconds = magnitude / TimeSpan::kTicksPerSecond % 60;
    auto fraction = static_cast<std::int64_t>(magnitude % TimeSpan::kTicksPerSecond);
    if (days > 0) {
        out += std::to_string(days);
        out += ':';
    }
    // Hours stay unpadded, even after a day count.
    out += std::to_string(hours);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<std::int64_t>(seconds), 2);
    // Trailing zeros are cut and the width shrinks with them, which keeps the leading ones:
    // 5000000 ticks become ".5", while 1 tick keeps width 7 and becomes ".0000001". The zero test
    // is also what lets the loop end.
    if (fraction != 0) {
        int width = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        out += '.';
        AppendPadded(out, fraction, width);
    }
    return out;
}

std::string DateTimeText(platform::time::DateTime time) {
    std::string out;
    AppendPadded(out, time.Month(), 2);
    out += '/';
    AppendPadded(out, time.Day(), 2);
    out += '/';
    AppendPadded(out, time.Year(), 4);
    out += ' ';
    AppendPadded(out, time.Hour(), 2);
    out += ':';
    AppendPadded(out, time.Minute(), 2);
    out += ':';
    AppendPadded(out, time.Second(), 2);
    return out;
}

}  // namespace common::tasks::detail
