/*
 * Checks the clamping conversions at and just past the ends of the 32-bit ranges. Integer cases
 * are settled at compile time, while floating-point cases run from a table that gives a signed and
 * an unsigned result for each value.
 */
#include "common/extensions/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace common::extensions {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kUMax = std::numeric_limits<std::uint32_t>::max();

TEST(SaturatingTest, IntegersKeepTheirValueOrTheNearerEnd) {
    static_assert(SaturateCast<std::int32_t>(std::int64_t{5}) == 5);
    // The addition happens in 64 bits, so it does not overflow before the cast sees it.
    static_assert(SaturateCast<std::int32_t>(std::int64_t{kMax} + 1) == kMax);
    static_assert(SaturateCast<std::int32_t>(std::int64_t{kMin} - 1) == kMin);
    static_assert(SaturateCast<std::int32_t>(std::uint64_t{1} << 40) == kMax);
    // An ordinary mixed comparison would turn -1 into a large unsigned number; std::cmp_less
    // compares by value, so the result is 0.
    static_assert(SaturateCast<std::uint32_t>(-1) == 0u);
    static_assert(SaturateCast<std::uint32_t>(std::int64_t{kUMax} + 7) == kUMax);
    static_assert(SaturateCast<std::int64_t>(kUMax) == 4294967295LL);
}

TEST(SaturatingTest, FloatingPointValuesTruncateTowardZero) {
    struct Case {
        double value;
        std::int32_t toInt;
        std::uint32_t toUInt;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The two targets saturate at different points: 2147483648.0 is clamped for the signed one but
    // fits the unsigned one. 4294967295.5 truncates to kUMax, whereas 4294967296.0 is clamped to
    // it.
    const std::vector<Case> cases = {
        {2.9, 2, 2},
        {-2.9, -2, 0},
        {-0.5, 0, 0},
        {2147483647.9, kMax, 2147483647u},
        {2147483648.0, kMax, 2147483648u},
        {-2147483648.9, kMin, 0},
        {-2147483649.0, kMin, 0},
        {4294967295.5, kMax, kUMax},
        {4294967296.0, kMax, kUMax},
        {inf, kMax, kUMax},
        {-inf, kMin, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateSaturate<std::int32_t>(c.value), c.toInt) << c.value;
        EXPECT_EQ(TruncateSaturate<std::uint32_t>(c.value), c.toUInt) << c.value;
    }
    // Single precision: 2^31 is the first float above the 32-bit range.
    EXPECT_EQ(TruncateSaturate<std::int32_t>(2147483648.0f), kMax);
    // Floats just below 2^31 are 128 apart, so this is the largest one that fits, and it converts
    // unchanged.
    EXPECT_EQ(TruncateSaturate<std::int32_t>(2147483520.0f), 2147483520);
    EXPECT_EQ(TruncateSaturate<std::int32_t>(-2147483648.0f), kMin);
    EXPECT_EQ(TruncateSaturate<std::int32_t>(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace common::extensions
