#include "platform/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/text/white_space.h"

namespace platform::text {
namespace {

// The general form of C's "%.<precision>G", written from the correctly rounded
// scientific digits so no locale is involved.
template <class F>
void AppendGeneral(std::string& out, F value, int precision) {
    if (std::isnan(value)) {
        out.append("NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    if (value == 0) {  // also negative zero
        out.push_back('0');
        return;
    }

    // "-d.dddddde+XX" at most: sign, 17 digits, point, 'e', sign, 3 digits.
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, precision - 1);
    // The layout is fixed: [-]d.ddd...e<sign><2 or 3 digits>.
    const bool negative = sci[0] == '-';
    const char* p = sci + negative;
    char digits[24];
    digits[0] = p[0];
    std::memcpy(digits + 1, p + 2, precision - 1);
    int count = precision;
    p += precision + 1;  // the 'e'
    const bool expNegative = p[1] == '-';
    int exponent = 0;
    for (p += 2; p < res.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (expNegative) exponent = -exponent;
    while (count > 1 && digits[count - 1] == '0') --count;

    char text[48];
    char* w = text;
    if (negative) *w++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *w++ = digits[0];
        if (count > 1) {
            *w++ = '.';
            std::memcpy(w, digits + 1, count - 1);
            w += count - 1;
        }
        *w++ = 'E';
        *w++ = expNegative ? '-' : '+';
        const int magnitude = expNegative ? -exponent : exponent;
        if (magnitude < 10) *w++ = '0';
        w = std::to_chars(w, text + sizeof text, magnitude).ptr;
    } else if (exponent >= 0) {
        const int whole = exponent + 1;  // digits before the point; count <= precision
        for (int i = 0; i < whole; ++i) *w++ = i < count ? digits[i] : '0';
        if (count > whole) {
            *w++ = '.';
            std::memcpy(w, digits + whole, count - whole);
            w += count - whole;
        }
    } else {
        *w++ = '0';
        *w++ = '.';
        for (int i = -1; i > exponent; --i) *w++ = '0';
        std::memcpy(w, digits, count);
        w += count;
    }
    out.append(text, static_cast<std::size_t>(w - text));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant currency sign

// One number text taken apart: sign, mantissa digits (with any group
// separators) and the decimal exponent.
struct Scanned {
    bool negative = false;
    bool grouped = false;          // ',' among the integer digits
    std::string_view integer;      // integer digits, maybe with ','
    std::string_view fraction;     // digits after the point
    std::string_view mantissa;     // from the first digit or point through the exponent
    std::int64_t exponent = 0;     // saturated
};

// The grammar follows the platform's invariant number parsing; `decimal`
// allows a point and an exponent.
bool Scan(std::string_view s, NumberStyle style, bool decimal, Scanned& out) {
    const bool any = style == NumberStyle::Any;
    const std::size_t n = s.size();
    std::size_t p = 0;
    bool sign = false, parens = false, currency = false;

    // Before the digits: white space (not between a sign and the digits),
    // a sign, '(' and the currency sign.
    while (p < n) {
        const char c = s[p];
        if (IsAsciiWhiteSpace(c) && (!sign || currency)) {
            ++p;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            out.negative = c == '-';
            ++p;
        } else if (any && !sign && c == '(') {
            sign = parens = true;
            out.negative = true;
            ++p;
        } else if (any && !currency && s.substr(p, kCurrency.size()) == kCurrency) {
            currency = true;
            p += kCurrency.size();
        } else {
            break;
        }
    }

    const std::size_t start = p;
    std::size_t integerEnd = p, fractionStart = p;
    bool digits = false, point = false;
    while (p < n) {
        const char c = s[p];
        if (IsDigit(c)) {
            digits = true;
        } else if (decimal && !point && c == '.') {
            point = true;
            integerEnd = p;
            fractionStart = p + 1;
        } else if (any && digits && !point && c == ',') {
            out.grouped = true;
        } else {
            break;
        }
        ++p;
    }
    if (!digits) return false;
    if (!point) integerEnd = fractionStart = p;
    out.integer = s.substr(start, integerEnd - start);
    out.fraction = s.substr(fractionStart, p - fractionStart);

    // An exponent needs a digit; without one the 'e' is left for the tail
    // check to refuse.
    if (decimal && p < n && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        bool expNegative = false;
        if (q < n && (s[q] == '+' || s[q] == '-')) expNegative = s[q++] == '-';
        if (q < n && IsDigit(s[q])) {
            std::int64_t e = 0;
            for (; q < n && IsDigit(s[q]); ++q)
                if (e < (std::int64_t{1} << 40)) e = e * 10 + (s[q] - '0');
            out.exponent = expNegative ? -e : e;
            p = q;
        }
    }
    out.mantissa = s.substr(start, p - start);

    // After the number: white space, a trailing sign, ')' and the currency sign.
    while (p < n) {
        const char c = s[p];
        if (IsAsciiWhiteSpace(c)) {
            ++p;
        } else if (any && !sign && (c == '+' || c == '-')) {
            sign = true;
            out.negative = c == '-';
            ++p;
        } else if (parens && c == ')') {
            parens = false;
            ++p;
        } else if (any && !currency && s.substr(p, kCurrency.size()) == kCurrency) {
            currency = true;
            p += kCurrency.size();
        } else {
            break;
        }
    }
    return p == n && !parens;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text, NumberStyle style) noexcept {
    // Most texts are a plain decimal number, which from_chars reads exactly as
    // the full grammar below does (a sign negates the rounded magnitude either
    // way); everything else, and values out of range, take the long way.
    {
        const std::size_t lead = !text.empty() && text[0] == '-';
        if (text.size() > lead && IsDigit(text[lead])) {
            F value{};
            const auto res = std::from_chars(text.data(), text.data() + text.size(), value,
                                             std::chars_format::general);
            if (res.ec == std::errc{} && res.ptr == text.data() + text.size()) return value;
        }
    }
    Scanned sc;
    if (!Scan(text, style, true, sc)) {
        const auto word = TrimAsciiWhiteSpace(text);
        if (word == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (word == "Infinity" || word == "+Infinity") return std::numeric_limits<F>::infinity();
        if (word == "-Infinity") return -std::numeric_limits<F>::infinity();
        return std::nullopt;
    }

    std::string_view mantissa = sc.mantissa;
    std::string ungrouped;
    if (sc.grouped) {
        try {
            ungrouped.reserve(mantissa.size());
            for (char c : mantissa)
                if (c != ',') ungrouped.push_back(c);
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
        mantissa = ungrouped;
    }

    F value{};
    const auto res = std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), value,
                                     std::chars_format::general);
    if (res.ptr != mantissa.data() + mantissa.size()) return std::nullopt;
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for F: the position of the first significant
        // digit tells which.
        std::int64_t magnitude = sc.exponent;
        std::size_t lead = 0;
        for (char c : sc.integer)
            if (c != ',' && (lead > 0 || c != '0')) ++lead;
        if (lead > 0) {
            magnitude += static_cast<std::int64_t>(lead);
        } else {
            std::size_t zeros = 0;
            while (zeros < sc.fraction.size() && sc.fraction[zeros] == '0') ++zeros;
            magnitude -= static_cast<std::int64_t>(zeros);
        }
        if (magnitude > 0) return std::nullopt;
        value = F{0};
    } else if (res.ec != std::errc{}) {
        return std::nullopt;
    }
    return sc.negative ? -value : value;
}

}  // namespace

void AppendFloat(std::string& out, float value) { AppendGeneral(out, value, 7); }
void AppendDouble(std::string& out, double value) { AppendGeneral(out, value, 15); }

std::string FormatFloat(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string FormatDouble(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

namespace detail {

void AppendUnsigned(std::string& out, std::uint64_t magnitude, bool negative) {
    char text[21];
    char* w = text;
    if (negative) *w++ = '-';
    w = std::to_chars(w, text + sizeof text, magnitude).ptr;
    out.append(text, static_cast<std::size_t>(w - text));
}

std::optional<std::uint64_t> ParseIntegerMagnitude(std::string_view text, NumberStyle style,
                                                   bool& negative) noexcept {
    Scanned sc;
    if (!Scan(text, style, style == NumberStyle::Any, sc)) return std::nullopt;
    negative = sc.negative;

    // The value is digits * 10^scale; it must be whole and fit 64 bits.
    char digits[24];
    std::size_t count = 0;
    std::int64_t scale = sc.exponent - static_cast<std::int64_t>(sc.fraction.size());
    std::size_t trailingZeros = 0;  // zeros not yet stored, waiting for a non-zero digit
    auto take = [&](char c) {
        if (c == ',') return true;
        if (c == '0') {
            if (count > 0) ++trailingZeros;
            return true;
        }
        if (count + trailingZeros + 1 > sizeof digits) return false;
        for (; trailingZeros > 0; --trailingZeros) digits[count++] = '0';
        digits[count++] = c;
        return true;
    };
    for (char c : sc.integer)
        if (!take(c)) return std::nullopt;
    // Fraction digits: zeros after the last non-zero digit do not count.
    std::string_view fraction = sc.fraction;
    for (char c : fraction)
        if (!take(c)) return std::nullopt;
    if (count == 0) return std::uint64_t{0};
    scale += static_cast<std::int64_t>(trailingZeros);
    if (scale < 0) return std::nullopt;  // a non-zero digit after the point
    if (static_cast<std::int64_t>(count) + scale > 20) return std::nullopt;

    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (__builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, static_cast<unsigned>(digits[i] - '0'), &value))
            return std::nullopt;
    }
    for (std::int64_t i = 0; i < scale; ++i)
        if (__builtin_mul_overflow(value, 10u, &value)) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text, NumberStyle style) noexcept {
    return ParseFloating<float>(text, style);
}

std::optional<double> ParseDouble(std::string_view text, NumberStyle style) noexcept {
    return ParseFloating<double>(text, style);
}

}  // namespace detail
}  // namespace platform::text
