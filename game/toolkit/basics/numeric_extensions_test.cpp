/*
 * Runs tables of inputs through the short number forms, with cases on both sides of each threshold
 * where the unit changes. Negative inputs mirror positive ones, because cutting goes toward zero
 * and not downward. The 64-bit ends are included since the smallest value has no positive
 * counterpart in its own type, which a plain negation would trip over.
 */
#include "game/toolkit/basics/numeric_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game::toolkit::basics {
namespace {

TEST(NumericExtensionsTest, ToKMBCutsToThreeSignificantDigits) {
    struct Case {
        std::int64_t number;
        const char* text;
    };
    // For 1234 the whole part 1 leaves room for two decimals: 234 * 100 / 1000 = 23, giving
    // "1.23K". For 1050 the fraction is 50 * 100 / 1000 = 5, which needs a padding zero to read
    // "1.05K" and not "1.5K". 999999 stays "999K" because nothing rounds up into the next unit.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {1005, "1K"},
        {1050, "1.05K"},
        {1234, "1.23K"},
        {-1234, "-1.23K"},
        {12345, "12.3K"},
        {999999, "999K"},
        {1000000, "1M"},
        {1500000, "1.5M"},
        {-1999999, "-1.99M"},
        {999999999, "999M"},
        {1000000000, "1B"},
        {123456789012, "123B"},
        // Past a thousand billions every whole digit stays.
        {1234567890123, "1234B"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036B"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036B"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumericExtensions::ToKMB(c.number), c.text) << c.number;
}

TEST(NumericExtensionsTest, TheIconFormPutsOneBlankBeforeTheNumber) {
    EXPECT_EQ(NumericExtensions::ToKMB(1500, "<sprite name=\"Coin\">"), "<sprite name=\"Coin\"> 1.5K");
    // Below 1000 the number has no suffix, but the prefix and blank are still added.
    EXPECT_EQ(NumericExtensions::ToKMB(-7, "$"), "$ -7");
}

TEST(NumericExtensionsTest, GetEvenWithMagnitudeCutsTowardZeroToTheLeadingDigit) {
    struct Case {
        std::int64_t number;
        std::int64_t even;
    };
    // Both 64-bit ends have 19 digits, so the unit grows to 10^18 and the leading 9 remains. That
    // cut value fits the signed type, even though the magnitude of the smallest input does not.
    const Case cases[] = {
        {0, 0},
        {7, 7},
        {-7, -7},
        {10, 10},
        {56, 50},
        {-56, -50},
        {1234, 1000},
        {99999, 90000},
        {-1000001, -1000000},
        {std::numeric_limits<std::int64_t>::max(), 9'000'000'000'000'000'000},
        {std::numeric_limits<std::int64_t>::min(), -9'000'000'000'000'000'000},
    };
    for (const Case& c : cases) EXPECT_EQ(NumericExtensions::GetEvenWithMagnitude(c.number), c.even) << c.number;
}

TEST(NumericExtensionsTest, ToFlooredByMagnitudeKeepsThreeSignificantDigitsInUnitsOfTheMagnitude) {
    struct Case {
        std::int64_t value;
        std::int64_t magnitude;
        double scaled;
    };
    // 2345678 in millions has one whole digit, so the scale is 100: 2345678 * 100 / 1000000 = 234,
    // then 234 / 100 = 2.34. A whole part of 0 also counts as one digit, so 500 in thousands goes
    // through 50 / 100 to 0.5.
    const Case cases[] = {
        {0, 1, 0},
        {500, 1, 500},
        {-497, 1, -497},
        {500, 1000, 0.5},
        {1000, 1000, 1},
        {1999, 1000, 1.99},
        {-1999, 1000, -1.99},
        {5400, 1000, 5.4},
        {62000, 1000, 62},
        {-62999, 1000, -62.9},
        {999999, 1000, 999},
        {2345678, 1000000, 2.34},
        {-2345678, 1000000, -2.34},
        {1500000000, 1000000000, 1.5},
        // Four whole digits in billions: every whole digit stays.
        {1234567890123, 1000000000, 1234},
        {std::numeric_limits<std::int64_t>::min(), 1000000000, -9223372036},
        // A magnitude below 1 reads as 1.
        {1234, 0, 1234},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumericExtensions::ToFlooredByMagnitude(c.value, c.magnitude), c.scaled)
            << c.value << " in " << c.magnitude;
    }
    // The real form cuts toward zero first.
    EXPECT_DOUBLE_EQ(NumericExtensions::ToFlooredByMagnitude(1999.9, 1000), 1.99);
    // Rounding downward would give -3 here.
    EXPECT_DOUBLE_EQ(NumericExtensions::ToFlooredByMagnitude(-2.7, 1), -2);
    EXPECT_DOUBLE_EQ(NumericExtensions::ToFlooredByMagnitude(std::nan(""), 1000), 0);
    // 1e300 is clamped to the largest 64-bit value before the division, so the result is that
    // limit in billions.
    EXPECT_DOUBLE_EQ(NumericExtensions::ToFlooredByMagnitude(1e300, 1000000000), 9223372036);
}

TEST(NumericExtensionsTest, TruncateDecimalsCutsTowardZero) {
    struct Case {
        double value;
        int precision;
        double cut;
    };
    // -0.05 at one decimal becomes negative zero, which compares equal to 0.0. The precision of -1
    // acts as 0 and cuts 3.7 to 3.
    const Case cases[] = {
        {2.349, 1, 2.3}, {-2.349, 1, -2.3}, {8.0, 1, 8.0},   {0.05, 1, 0.0},   {-0.05, 1, 0.0},
        {1.999, 2, 1.99}, {12.75, 0, 12.0}, {-12.75, 0, -12.0}, {3.7, -1, 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumericExtensions::TruncateDecimals(c.value, c.precision), c.cut) << c.value;
    }
    EXPECT_TRUE(std::isnan(NumericExtensions::TruncateDecimals(std::nan(""), 1)));
    EXPECT_EQ(NumericExtensions::TruncateDecimals(std::numeric_limits<double>::infinity(), 1),
              std::numeric_limits<double>::infinity());
    // 1e307 * 10^5 overflows to infinity, so the value is returned uncut.
    EXPECT_DOUBLE_EQ(NumericExtensions::TruncateDecimals(1e307, 5), 1e307);
}

TEST(NumericExtensionsTest, GetKMBSuffixNamesTheMagnitude) {
    struct Case {
        std::int64_t number;
        const char* suffix;
    };
    // The thresholds match those of ToKMB, so this suffix agrees with the one ToKMB writes for the
    // same number.
    const Case cases[] = {
        {0, ""},
        {999, ""},
        {-999, ""},
        {1000, "K"},
        {-1000, "K"},
        {999999, "K"},
        {1000000, "M"},
        {-999999999, "M"},
        {1000000000, "B"},
        {std::numeric_limits<std::int64_t>::min(), "B"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumericExtensions::GetKMBSuffix(c.number), c.suffix) << c.number;
}

}  // namespace
}  // namespace game::toolkit::basics
