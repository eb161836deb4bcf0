#include "game/toolkit/basics/numeric_extensions.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(NumericExtensions::ToKMB(-7, "$"), "$ -7");
}

TEST(NumericExtensionsTest, GetEvenWithMagnitudeCutsTowardZeroToTheLeadingDigit) {
    struct Case {
        std::int64_t number;
        std::int64_t even;
    };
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

}  // namespace
}  // namespace game::toolkit::basics
