#include "game/toolkit/basics/numeric_extensions.h"

#include <cmath>
#include <limits>

#include "platform/text/number_text.h"

namespace game::toolkit::basics {

namespace {

// The magnitude in the unsigned domain, exact for the smallest value too.
std::uint64_t Magnitude(std::int64_t number) {
    const auto bits = static_cast<std::uint64_t>(number);
    return number < 0 ? ~bits + 1 : bits;
}

}  // namespace

std::string NumericExtensions::ToKMB(std::int64_t number) {
    const std::uint64_t magnitude = Magnitude(number);
    if (magnitude < 1000) return platform::text::FormatInteger(number);

    std::uint64_t unit = 1000;
    char suffix = 'K';
    if (magnitude > 999'999'999) {
        unit = 1'000'000'000;
        suffix = 'B';
    } else if (magnitude > 999'999) {
        unit = 1'000'000;
        suffix = 'M';
    }
    const std::uint64_t whole = magnitude / unit;
    int decimals = 3;
    for (std::uint64_t rest = whole; rest > 0 && decimals > 0; rest /= 10) --decimals;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The remainder is below the unit (at most 10^9), so this stays exact.
    std::uint64_t fraction = magnitude % unit * scale / unit;
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }

    std::string text;
    if (number < 0) text.push_back('-');
    platform::text::AppendInteger(text, whole);
    if (decimals > 0) {
        const std::string digits = platform::text::FormatInteger(fraction);
        text.push_back('.');
        text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
        text.append(digits);
    }
    text.push_back(suffix);
    return text;
}

std::string NumericExtensions::ToKMB(std::int64_t number, std::string_view prependingIconString) {
    std::string text(prependingIconString);
    text.push_back(' ');
    text.append(ToKMB(number));
    return text;
}

std::int64_t NumericExtensions::GetEvenWithMagnitude(std::int64_t number) {
    const std::uint64_t magnitude = Magnitude(number);
    std::uint64_t unit = 1;
    while (magnitude / unit >= 10) unit *= 10;
    const std::uint64_t cut = magnitude / unit * unit;
    // At most the magnitude, so the negation fits (9 x 10^18 for the smallest value).
    return number < 0 ? -static_cast<std::int64_t>(cut) : static_cast<std::int64_t>(cut);
}

double NumericExtensions::ToFlooredByMagnitude(std::int64_t value, std::int64_t magnitude) {
    const auto unit = static_cast<std::uint64_t>(magnitude < 1 ? 1 : magnitude);
    std::uint64_t whole = Magnitude(value) / unit;
    int digits = 1;
    while (whole >= 10) {
        whole /= 10;
        ++digits;
    }
    std::int64_t scale = 1;
    for (int i = digits; i < 3; ++i) scale *= 10;
    // At most 100 times a 64-bit value: exact in 128 bits, and the quotient
    // by the unit fits 64 bits again.
    const auto scaled = static_cast<__int128>(value) * scale / static_cast<__int128>(unit);
    return static_cast<double>(static_cast<std::int64_t>(scaled)) / static_cast<double>(scale);
}

double NumericExtensions::ToFlooredByMagnitude(double value, std::int64_t magnitude) {
    if (std::isnan(value)) return ToFlooredByMagnitude(std::int64_t{0}, magnitude);
    const double cut = std::trunc(value);
    // 2^63 is the first real past the largest 64-bit value.
    if (cut >= 9223372036854775808.0) return ToFlooredByMagnitude(std::numeric_limits<std::int64_t>::max(), magnitude);
    if (cut <= -9223372036854775808.0) return ToFlooredByMagnitude(std::numeric_limits<std::int64_t>::min(), magnitude);
    return ToFlooredByMagnitude(static_cast<std::int64_t>(cut), magnitude);
}

double NumericExtensions::TruncateDecimals(double value, int precision) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, precision < 0 ? 0 : precision);
    const double scaled = value * scale;
    // Beyond the reals' exact whole numbers there is no fraction left to cut.
    if (!std::isfinite(scaled)) return value;
    return std::trunc(scaled) / scale;
}

std::string NumericExtensions::GetKMBSuffix(std::int64_t number) {
    const std::uint64_t magnitude = Magnitude(number);
    if (magnitude > 999'999'999) return "B";
    if (magnitude > 999'999) return "M";
    if (magnitude >= 1000) return "K";
    return "";
}

}  // namespace game::toolkit::basics
