#pragma once
// Short forms of large numbers for the interface: 1234 shows as "1.23K",
// or, cut to its leading digit, as 1000; numbers in units of a magnitude for
// a graph's axis, and the suffix that names the magnitude.

#include <cstdint>
#include <string>
#include <string_view>

namespace game::toolkit::basics {

struct NumericExtensions {
    // Below 1000 in magnitude the plain number; otherwise the number in
    // thousands (K), in millions (M, magnitude above 999,999) or in billions
    // (B, above 999,999,999), cut toward zero to three significant digits
    // (every whole digit is kept) and written without trailing zeros, with
    // "." as the decimal separator: 1234 gives "1.23K", -1500000 "-1.5M".
    static std::string ToKMB(std::int64_t number);
    // The icon text (a sprite tag), one blank and ToKMB(number).
    static std::string ToKMB(std::int64_t number, std::string_view prependingIconString);
    // The number cut toward zero to its leading digit: 1234 gives 1000, -56
    // gives -50, 7 stays 7; exact over the whole 64-bit range.
    static std::int64_t GetEvenWithMagnitude(std::int64_t number);

    // `value` in units of `magnitude`, cut toward zero to three significant
    // digits: 2,345,678 in millions gives 2.34, 62,000 in thousands 62, 500
    // in thousands 0.5. A value of four or more whole digits in those units
    // keeps every whole digit. A magnitude below 1 reads as 1. The real form
    // cuts the value toward zero first (NaN reads as 0, the infinities as
    // the 64-bit ends).
    static double ToFlooredByMagnitude(std::int64_t value, std::int64_t magnitude);
    static double ToFlooredByMagnitude(double value, std::int64_t magnitude);
    // `value` cut toward zero to `precision` decimals (a negative precision
    // reads as 0); NaN and the infinities stay as they are.
    static double TruncateDecimals(double value, int precision);
    // "B" above 999,999,999 in magnitude, "M" above 999,999, "K" from 1000,
    // else "".
    static std::string GetKMBSuffix(std::int64_t number);
};

}  // namespace game::toolkit::basics
