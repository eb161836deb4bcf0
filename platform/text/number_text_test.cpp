/*
 * Checks the number writers and both styles of ParseNumber, by tables of fixed cases and by
 * comparison with independent results. Random floating-point values are written and compared with
 * snprintf, and others are read back from the shortest text of std::to_chars. Integer limits are
 * compared with digits worked out in 128-bit arithmetic, which also reaches one step outside each
 * type's range. The generators have fixed seeds and the tests share no changing state, so each can
 * run alone.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace platform::text {
namespace {

constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatFloatingTest, KnownValues) {
    // A value turns scientific when its exponent reaches the precision: 1e14 has exponent 14 and
    // stays fixed, 1e15 does not. The exponent counts after rounding, as 999999999999999.9 shows.
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {0.000123456, "0.000123456"},
        {-1.5, "-1.5"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {999999999999999.9, "1E+15"},  // rounding carries into a new digit
        {1e100, "1E+100"},
        {1.5e-300, "1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {0.0, "0"},
        {-0.0, "0"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const auto& c : doubles) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;

    const struct {
        float value;
        const char* text;
    } floats[] = {
        {1.0f / 3, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {99999992.0f, "9.999999E+07"},
        {0.00001f, "1E-05"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {-0.0f, "0"},
        {kFloatNaN, "NaN"},
        {kFloatInf, "Infinity"},
        {-kFloatInf, "-Infinity"},
    };
    for (const auto& c : floats) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(FormatFloatingTest, AppendKeepsExistingText) {
    std::string out = "x=";
    AppendDouble(out, 0.5);
    out += ",y=";
    AppendFloat(out, 2.0f);
    EXPECT_EQ(out, "x=0.5,y=2");
}

// C's "%.nG" with the specials and negative zero mapped to ours.
std::string CGeneral(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // True for both zeros; snprintf would write negative zero as "-0".
    if (value == 0) return "0";
    char buf[64];
    // %G drops trailing zeros and picks fixed or exponent form itself. It takes the decimal point
    // from the C locale, so this reference relies on the default "C" locale.
    std::snprintf(buf, sizeof buf, "%.*G", precision, value);
    return buf;
}

TEST(FormatFloatingTest, MatchesCGeneralFormForRandomValues) {
    std::mt19937_64 rng(20240301);
    // Random bit patterns cover every exponent, subnormals and specials;
    // values near 1 cover the switch between fixed and exponent form.
    std::uniform_real_distribution<double> nearOne(-8, 8);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t bits = rng();
        // Odd rounds reinterpret the random bits; even rounds take a power of ten between 1e-8 and
        // 1e8, with the lowest bit choosing the sign.
        const double d = i % 2 ? std::bit_cast<double>(bits) : std::pow(10.0, nearOne(rng)) * (bits & 1 ? -1 : 1);
        const float f = i % 2 ? std::bit_cast<float>(static_cast<std::uint32_t>(bits)) : static_cast<float>(d);
        // Hexfloat prints the failing value exactly. ASSERT stops at the first mismatch, so a
        // broken writer does not report up to 200,000 of them.
        ASSERT_EQ(FormatDouble(d), CGeneral(d, 15)) << std::hexfloat << d;
        ASSERT_EQ(FormatFloat(f), CGeneral(f, 7)) << std::hexfloat << f;
    }
}

// Writes and reads the limits of T, then reads values just outside them. For int8_t, 127 and -128
// are accepted while 128, -129 and 1270 are refused; for unsigned types the value below the
// minimum is -1.
template <class T>
void ExpectIntegerExtremes() {
    using Limits = std::numeric_limits<T>;
    // Neighbours of the limits are computed wide so they can be written down.
    const __int128 max = Limits::max(), min = Limits::min();
    auto text = [](__int128 v) {
        std::string s;
        const bool negative = v < 0;
        unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : v;
        // The body runs once even for 0, the minimum of the unsigned types, so that gives "0" and
        // not an empty string.
        do {
            s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
            u /= 10;
        } while (u != 0);
        return negative ? "-" + s : s;
    };
    EXPECT_EQ(FormatInteger(Limits::max()), text(max));
    EXPECT_EQ(FormatInteger(Limits::min()), text(min));
    EXPECT_EQ(ParseNumber<T>(text(max)), Limits::max());
    EXPECT_EQ(ParseNumber<T>(text(min)), Limits::min());
    EXPECT_EQ(ParseNumber<T>(text(max + 1)), std::nullopt);
    EXPECT_EQ(ParseNumber<T>(text(min - 1)), std::nullopt);
    // For the 64-bit types this text has 20 or 21 digits, too long for the inline path, so the
    // full grammar must catch the overflow.
    EXPECT_EQ(ParseNumber<T>(text(max) + "0"), std::nullopt);
    // Unsigned types accept it too: ParseNumber returns 0 for a zero magnitude before it refuses
    // negative values.
    EXPECT_EQ(ParseNumber<T>("-0"), T{0});
    EXPECT_EQ(ParseNumber<T>(text(max), NumberStyle::Any), Limits::max());
    EXPECT_EQ(ParseNumber<T>(text(max + 1), NumberStyle::Any), std::nullopt);
}

TEST(IntegerTextTest, ExtremesOfEveryWidth) {
    ExpectIntegerExtremes<std::int8_t>();
    ExpectIntegerExtremes<std::uint8_t>();
    ExpectIntegerExtremes<std::int16_t>();
    ExpectIntegerExtremes<std::uint16_t>();
    ExpectIntegerExtremes<std::int32_t>();
    ExpectIntegerExtremes<std::uint32_t>();
    ExpectIntegerExtremes<std::int64_t>();
    ExpectIntegerExtremes<std::uint64_t>();
    EXPECT_EQ(ParseNumber<std::uint64_t>("99999999999999999999"), std::nullopt);  // 20 digits, > 2^64
    // Length alone is not overflow: this text is over 19 characters and leaves the inline path,
    // but its value is 42.
    EXPECT_EQ(ParseNumber<std::uint64_t>("000000000000000000000000042"), 42u);
    EXPECT_EQ(FormatInteger(0), "0");
    std::string out = "n=";
    AppendInteger(out, -7);
    EXPECT_EQ(out, "n=-7");
}

TEST(IntegerTextTest, PlainStyle) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+5", 5},
        {" \t\r\n 42 \v\f", 42},
        {"007", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"(5)", std::nullopt},
        {"5-", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber<std::int32_t>(c.text), c.value) << '"' << c.text << '"';
    // The explicit length keeps the zero byte in the view; from a plain literal the view would end
    // after '1' and parse.
    EXPECT_EQ(ParseNumber<std::int32_t>(std::string_view("1\0", 2)), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint32_t>("+1"), 1u);
}

TEST(IntegerTextTest, AnyStyle) {
    // A point or exponent is accepted while the value stays whole: 100e-2 is 1, but 1e-1 is
    // refused. 1e19 fits 64 unsigned bits yet exceeds the int64_t maximum of about 9.22e18. The
    // currency literals are split because a hex escape swallows the hex digits after it, so
    // "\xA412" would be a single escape.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {" 1500 ", 1500},
        {"5-", -5},
        {"5+", 5},
        {"(5)", -5},
        {" (5) ", -5},
        {"( 5)", std::nullopt},
        {"1,000,000", 1000000},
        {"1.0", 1},
        {"1.500e3", 1500},
        {"2E3", 2000},
        {"100e-2", 1},
        {"0.0e999999999999", 0},
        {"\xC2\xA4" "12", 12},
        {"12\xC2\xA4", 12},
        {"-\xC2\xA4 12", -12},
        {"1.5", std::nullopt},
        {"1e-1", std::nullopt},
        {"1e19", std::nullopt},
        {",5", std::nullopt},
        {"-5-", std::nullopt},
        {"(-5)", std::nullopt},
        {"(5", std::nullopt},
        {"5)", std::nullopt},
        {"- 5", std::nullopt},
        {"1e", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber<std::int64_t>(c.text, NumberStyle::Any), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseNumber<std::uint8_t>("2.55e2", NumberStyle::Any), 255);
    EXPECT_EQ(ParseNumber<std::uint8_t>("2.56e2", NumberStyle::Any), std::nullopt);
    // The magnitude 9223372036854775808 is one above the maximum, which ParseNumber allows only
    // with a minus sign.
    EXPECT_EQ(ParseNumber<std::int64_t>("-9.223372036854775808E18", NumberStyle::Any),
              std::numeric_limits<std::int64_t>::min());
}

TEST(FloatingTextTest, PlainStyle) {
    // Too small a value gives zero, too large a value nullopt. The 15-digit text that FormatDouble
    // writes for the largest double is rounded up, past what double holds, so it does not read
    // back; the 17-digit text does.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1.5E+20", 1.5e20},
        {"12", 12.0},
        {"-3", -3.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"5.e1", 50.0},
        {" 1e-5 ", 1e-5},
        {"1E05", 1e5},
        {"0.333333333333333", 0.333333333333333},
        {"1e-400", 0.0},
        {"1e400", std::nullopt},
        {"1.79769313486232E+308", std::nullopt},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"infinity", std::nullopt},
        {"0x1p3", std::nullopt},
        {"- 1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber<double>(c.text), c.value) << '"' << c.text << '"';

    // 0.0 == -0.0, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(*ParseNumber<double>("-1e-400")));
    EXPECT_TRUE(std::signbit(*ParseNumber<double>("-0")));
    // NaN equals nothing, itself included, so it cannot be a row in the table.
    EXPECT_TRUE(std::isnan(*ParseNumber<double>(" NaN ")));
    EXPECT_EQ(ParseNumber<double>("Infinity"), kInf);
    EXPECT_EQ(ParseNumber<double>("+Infinity"), kInf);
    EXPECT_EQ(ParseNumber<double>("-Infinity"), -kInf);
    EXPECT_EQ(ParseNumber<double>("-NaN"), std::nullopt);

    // FormatFloat's text for the largest float is rounded down, so unlike the double's it still
    // fits.
    EXPECT_EQ(ParseNumber<float>("3.402823E+38"), 3.402823e38f);
    EXPECT_EQ(ParseNumber<float>("3.5e38"), std::nullopt);
    EXPECT_EQ(ParseNumber<float>("1e-50"), 0.0f);
    EXPECT_EQ(ParseNumber<float>("1.401298E-45"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(ParseNumber<float>("0.3333333"), 0.3333333f);
    EXPECT_EQ(ParseNumber<float>("-Infinity"), -kFloatInf);
}

TEST(FloatingTextTest, AnyStyle) {
    EXPECT_EQ(ParseNumber<double>("1,234.5", NumberStyle::Any), 1234.5);
    EXPECT_EQ(ParseNumber<double>("(2.5)", NumberStyle::Any), -2.5);
    EXPECT_EQ(ParseNumber<double>("2.5-", NumberStyle::Any), -2.5);
    EXPECT_EQ(ParseNumber<double>(" \xC2\xA4" "1e3 ", NumberStyle::Any), 1000.0);
    // A separator may end the integer digits with no group after it.
    EXPECT_EQ(ParseNumber<float>("1,e1", NumberStyle::Any), 10.0f);
    EXPECT_EQ(ParseNumber<double>("-Infinity", NumberStyle::Any), -kInf);
    EXPECT_EQ(ParseNumber<double>("1,000,000,000,000,000,000,000,000,000,000,000,000,000,000", NumberStyle::Any),
              1e42);
    EXPECT_EQ(ParseNumber<double>("1..5", NumberStyle::Any), std::nullopt);
    EXPECT_EQ(ParseNumber<double>("1.5,0", NumberStyle::Any), std::nullopt);
}

TEST(FloatingTextTest, ReadsBackEveryDoubleExactlyFromItsShortestText) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100'000; ++i) {
        const double d = std::bit_cast<double>(rng());
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // to_chars adds no terminator, so a '\0' is stored at the end it returns before buf is
        // read as a C string. The shortest text still identifies one value, so the comparison can
        // be exact.
        char buf[64];
        // Infinities and NaN are skipped: to_chars spells them "inf" and "nan", which ParseNumber
        // refuses.
        if (std::isfinite(d)) {
            *std::to_chars(buf, buf + sizeof buf, d).ptr = '\0';
            ASSERT_EQ(ParseNumber<double>(buf), d) << buf;
        }
        if (std::isfinite(f)) {
            *std::to_chars(buf, buf + sizeof buf, f).ptr = '\0';
            ASSERT_EQ(ParseNumber<float>(buf), f) << buf;
        }
    }
}

TEST(FloatingTextTest, WrittenTextReadsBackToTheSameText) {
    // Seven digits identify no float uniquely, but the text is stable.
    for (float f : {1.0f / 3, 12345678.0f, 1e-5f, -2.5e30f, 3.402823e38f}) {
        // 12345678 becomes 1.234568E+07, which reads as 12345680 and is written as 1.234568E+07
        // again.
        const auto text = FormatFloat(f);
        EXPECT_EQ(FormatFloat(*ParseNumber<float>(text)), text);
    }
    // The largest double cannot join this list: its text reads as nullopt, and the dereference
    // below needs a value.
    for (double d : {1.0 / 3, 1e-5, 123456789012345678.0, -4.9e-324}) {
        const auto text = FormatDouble(d);
        EXPECT_EQ(FormatDouble(*ParseNumber<double>(text)), text);
    }
}

}  // namespace
}  // namespace platform::text
