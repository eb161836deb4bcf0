#pragma once
// Short forms of large numbers for the interface: 1234 shows as "1.23K",
// or, cut to its leading digit, as 1000.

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
};

}  // namespace game::toolkit::basics
