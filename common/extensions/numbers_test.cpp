/*
 * Checks splitting and joining of integers, and linear interpolation over numbers and ranges.
 * Split halves are joined again to give back the original number, and oversized inputs show where
 * the surplus bits go. Result types and the refusal of an unsupported range are settled at compile
 * time.
 */
#include "common/extensions/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace common::extensions {
namespace {

// One unit of the upper half: k32 + 5 splits into low 5 and high 1.
constexpr std::uint64_t k32 = std::uint64_t{1} << 32;

TEST(NumberExtensions, SplitAndCombine) {
    struct Case {
        std::uint64_t number;
        std::uint64_t low;
        std::uint64_t high;
    };
    for (const Case& c : {Case{k32 + 5, 5, 1}, Case{0, 0, 0}, Case{~std::uint64_t{0}, 0xFFFF'FFFF, 0xFFFF'FFFF},
                          Case{0x1234'5678'9ABC'DEF0, 0x9ABC'DEF0, 0x1234'5678}}) {
        // No case expects 9, so even the zero case proves that both halves are written.
        std::uint64_t low64 = 9, high64 = 9;
        SplitULong(c.number, low64, high64);
        EXPECT_EQ(low64, c.low) << c.number;
        EXPECT_EQ(high64, c.high) << c.number;
        // The type of the output variables alone selects the 32-bit overload.
        std::uint32_t low32 = 9, high32 = 9;
        SplitULong(c.number, low32, high32);
        EXPECT_EQ(low32, c.low) << c.number;
        EXPECT_EQ(high32, c.high) << c.number;
        EXPECT_EQ(CombineULong(low32, high32), c.number);
        EXPECT_EQ(CombineULong(low64, high64), c.number);
    }
    // Bit 32 of a 64-bit low merges with high; the 32-bit form cannot carry it.
    EXPECT_EQ(CombineULong(std::uint64_t{k32 + 1}, std::uint64_t{2}), 3 * k32 + 1);
    EXPECT_EQ(CombineULong(std::uint32_t{1}, std::uint32_t{2}), 2 * k32 + 1);
}

TEST(NumberExtensions, SplitAndCombineUInt) {
    std::uint32_t low32 = 0, high32 = 0;
    SplitUInt((3u << 16) + 7u, low32, high32);
    EXPECT_EQ(low32, 7u);
    EXPECT_EQ(high32, 3u);
    std::uint16_t low16 = 0, high16 = 0;
    SplitUInt(0xFFFF'0001u, low16, high16);
    EXPECT_EQ(low16, 1u);
    EXPECT_EQ(high16, 0xFFFFu);
    EXPECT_EQ(CombineUInt(std::uint16_t{7}, std::uint16_t{3}), (3u << 16) + 7u);
    // Low already has bit 16 set, and high 2 contributes bit 17, so the upper half reads 3.
    EXPECT_EQ(CombineUInt(std::uint32_t{(1u << 16) + 1}, std::uint32_t{2}), (3u << 16) + 1u);
    // The 32-bit form keeps only 32 bits of high << 16.
    EXPECT_EQ(CombineUInt(std::uint32_t{0}, std::uint32_t{0x1'0001}), 0x1'0000u);
}

TEST(NumberExtensions, LerpOfNumbers) {
    // (0 - 10) * 0.25 + 10 = 7.5.
    EXPECT_FLOAT_EQ(Lerp(10, 0, 0.25f), 7.5f);
    EXPECT_FLOAT_EQ(Lerp(10u, 0u, 0.25f), 7.5f);  // no unsigned wrap when b < a
    // The upper end exceeds the signed 32-bit range, so this also shows that the unsigned overload
    // converts without going through a signed type.
    EXPECT_FLOAT_EQ(Lerp(0u, 4'000'000'000u, 0.5f), 2e9f);
    EXPECT_DOUBLE_EQ(Lerp(1.0, 3.0, 0.5), 2.0);
    EXPECT_DOUBLE_EQ(Lerp(1.0, 3.0, 2.0), 5.0);    // extrapolates
    EXPECT_DOUBLE_EQ(Lerp(1.0, 3.0, -1.0), -1.0);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    static_assert(std::is_same_v<decltype(Lerp(1, 2, 0.5f)), float>);
}

// Ranges of both shapes the records may take.
struct FieldRange {
    double Min = 0;
    double Max = 0;
};
// Min and Max are functions here, so RangeMin and RangeMax take their calling branch; FieldRange
// takes the other one.
struct IntAccessorRange {
    std::int32_t min_ = 0, max_ = 0;
    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
};
struct UIntRange {
    std::uint32_t Min = 0;
    std::uint32_t Max = 0;
};
// Both ends have one type, but a long long is not among the three kinds that Lerp takes, so the
// concept rejects it.
struct OtherRange {
    long long Min = 0, Max = 0;
};

TEST(NumberExtensions, LerpOfRanges) {
    EXPECT_DOUBLE_EQ(Lerp(FieldRange{2.0, 6.0}, 0.25), 3.0);
    EXPECT_DOUBLE_EQ(Lerp(FieldRange{2.0, 6.0}, 1.5), 8.0);
    EXPECT_FLOAT_EQ(Lerp(IntAccessorRange{10, 0}, 0.25f), 7.5f);
    EXPECT_FLOAT_EQ(Lerp(UIntRange{10, 0}, 0.25f), 7.5f);
    static_assert(std::is_same_v<decltype(Lerp(FieldRange{}, 0.5)), double>);
    static_assert(std::is_same_v<decltype(Lerp(UIntRange{}, 0.5f)), float>);
    static_assert(!MinMaxRange<OtherRange>);
}

}  // namespace
}  // namespace common::extensions
