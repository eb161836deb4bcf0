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
// ParseNumber reads one number, tolerantly:
//   - leading and trailing white space (space, \t, \n, \v, \f, \r) is skipped;
//   - one leading sign, '+' or '-';
//   - integers: decimal digits only; the value must fit T exactly, else nullopt
//     ("-0" is 0 for every type; a '-' before any other value fails for
//     unsigned T);
//   - floats: digits with an optional '.' and fraction (either side of the
//     point may be empty, not both), an optional exponent 'e'/'E' with optional
//     sign; "NaN", "Infinity" and "-Infinity"/"+Infinity" (case-insensitive),
//     and the symbol "∞"; rounded to nearest. A finite text beyond the range
//     of T gives nullopt.
// Anything else (empty text, inner white space, hex, thousands separators,
// trailing garbage) gives nullopt. Nothing here throws except std::bad_alloc.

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

namespace detail {
void AppendUnsigned(std::string& out, std::uint64_t magnitude, bool negative);
// Magnitude of an integer text and whether it had a '-'; nullopt when the text
// is not an integer or the magnitude exceeds 2^64 - 1.
std::optional<std::uint64_t> ParseIntegerMagnitude(std::string_view text, bool& negative) noexcept;
std::optional<float> ParseFloat(std::string_view text) noexcept;
std::optional<double> ParseDouble(std::string_view text) noexcept;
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
std::optional<T> ParseNumber(std::string_view text) noexcept {
    if constexpr (std::same_as<T, float>) {
        return detail::ParseFloat(text);
    } else if constexpr (std::same_as<T, double>) {
        return detail::ParseDouble(text);
    } else {
        bool negative = false;
        const auto magnitude = detail::ParseIntegerMagnitude(text, negative);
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
