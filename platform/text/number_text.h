#pragma once
// Invariant number text: what travels on the wire and in logs never depends on
// the process locale.
//
// Floating-point values are written in the general form with 7 significant
// digits for float and 15 for double: fixed notation when the decimal exponent
// is in [-5, precision), scientific otherwise, trailing zeros dropped, an
// upper-case "E" with a sign and at least two exponent digits ("1E-05",
// "1.234568E+07"). Specials are "NaN", "Infinity" and "-Infinity"; negative
// zero is written "0".
//
// ParseNumber reads one number and reports failure as nullopt, never by an
// exception. In the Plain style (the default, what the JSON reader needs):
//   - white space (space, \t, \n, \v, \f, \r) before and after the number;
//   - one leading sign, '+' or '-', directly before the digits;
//   - integers: decimal digits only;
//   - floats: digits with an optional '.' and fraction (either side of the
//     point may be empty, not both), then an optional exponent 'e'/'E' with an
//     optional sign and at least one digit; also the words "NaN", "Infinity",
//     "+Infinity" and "-Infinity" (exact case). Rounded to nearest.
// The Any style (the status header's typed values) also accepts a trailing
// sign instead of a leading one, parentheses for a negative value "(5)", group
// separators ',' among the integer digits, the currency sign "¤" before or
// after the number, and for integers a point and an exponent as long as the
// value is a whole number ("1.0", "2E3").
// The value must fit T: an integer out of range, or a finite text beyond the
// largest float/double, gives nullopt (a float text too small for T gives a
// signed zero). "-0" reads as 0 for every type. Anything else (empty text,
// inner white space, hex, trailing garbage) gives nullopt. Integers are read
// exactly, never through a floating-point value.

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::text {

void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
std::string FormatFloat(float value);
std::string FormatDouble(double value);

enum class NumberStyle { Plain, Any };

namespace detail {
void AppendUnsigned(std::string& out, std::uint64_t magnitude, bool negative);
// Magnitude of an integer text and whether it had a '-'; nullopt when the text
// is not an integer or the magnitude exceeds 2^64 - 1.
std::optional<std::uint64_t> ParseIntegerMagnitude(std::string_view text, NumberStyle style,
                                                   bool& negative) noexcept;
std::optional<float> ParseFloat(std::string_view text, NumberStyle style) noexcept;
std::optional<double> ParseDouble(std::string_view text, NumberStyle style) noexcept;

// The common form, inline: an optional '-' and 1 to 19 digits, nothing else
// (the magnitude always fits). False for anything else, which the full
// grammar then reads; both give the same for this form.
inline bool ParseSimpleInteger(std::string_view text, std::uint64_t& magnitude, bool& negative) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    negative = p != end && *p == '-';
    p += negative;
    if (p == end || end - p > 19) return false;
    std::uint64_t value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) return false;
        value = value * 10 + digit;
    }
    magnitude = value;
    return true;
}
}  // namespace detail

// Integers in plain decimal ("-42"); bool is not a number here.
template <std::integral T>
    requires(!std::same_as<T, bool>)
void AppendInteger(std::string& out, T value) {
    if constexpr (std::is_signed_v<T>) {
        // Negate in the unsigned domain so the minimum value is exact.
        const auto u = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        detail::AppendUnsigned(out, value < 0 ? ~u + 1 : u, value < 0);
    } else {
        detail::AppendUnsigned(out, static_cast<std::uint64_t>(value), false);
    }
}

template <std::integral T>
    requires(!std::same_as<T, bool>)
std::string FormatInteger(T value) {
    std::string out;
    AppendInteger(out, value);
    return out;
}

// See the rules at the top of this file. T is an integral (not bool) or float/double.
template <class T>
    requires((std::integral<T> && !std::same_as<T, bool>) || std::same_as<T, float> ||
             std::same_as<T, double>)
std::optional<T> ParseNumber(std::string_view text, NumberStyle style = NumberStyle::Plain) noexcept {
    if constexpr (std::same_as<T, float>) {
        return detail::ParseFloat(text, style);
    } else if constexpr (std::same_as<T, double>) {
        return detail::ParseDouble(text, style);
    } else {
        bool negative = false;
        std::optional<std::uint64_t> magnitude;
        if (std::uint64_t simple; detail::ParseSimpleInteger(text, simple, negative)) {
            magnitude = simple;
        } else {
            magnitude = detail::ParseIntegerMagnitude(text, style, negative);
        }
        if (!magnitude) return std::nullopt;
        using U = std::make_unsigned_t<T>;
        if (!negative) {
            if (*magnitude > static_cast<U>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(*magnitude);
        }
        if (*magnitude == 0) return T{0};
        if constexpr (std::is_unsigned_v<T>) {
            return std::nullopt;
        } else {
            // |min| is max + 1.
            const auto limit = static_cast<std::uint64_t>(static_cast<U>(std::numeric_limits<T>::max())) + 1;
            if (*magnitude > limit) return std::nullopt;
            return static_cast<T>(static_cast<std::int64_t>(~(*magnitude - 1)));
        }
    }
}

}  // namespace platform::text
