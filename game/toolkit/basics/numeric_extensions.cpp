#include "game/toolkit/basics/numeric_extensions.h"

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

}  // namespace game::toolkit::basics
