/*
 * Pins SeededRandomSource to literal values, so a change to its stepping or scaling fails here,
 * and checks its range rules. A helper collects integer draws from a fresh source, while other
 * tests keep one source to follow its steps across calls.
 */
#include "common/random/seeded_random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace common::random {
namespace {

std::vector<std::int64_t> Draws(std::int32_t seed, std::int64_t min, std::int64_t max, int count) {
    SeededRandomSource source(seed);
    std::vector<std::int64_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(source.NextInRange(min, max));
    return draws;
}

// These values are what stored seeds mean: they never change.
TEST(SeededRandomSourceTest, FirstValuesOfASeedArePinned) {
    EXPECT_EQ(Draws(0, 0, 100, 4), (std::vector<std::int64_t>{88, 43, 2, 97}));
    // The seed enters the state as its unsigned 32-bit pattern, so -1 starts at 0xFFFFFFFF, not at
    // 64 one-bits.
    EXPECT_EQ(Draws(-1, 0, 100, 4), (std::vector<std::int64_t>{45, 37, 93, 7}));
    EXPECT_EQ(Draws(12345, 0, 100, 4), (std::vector<std::int64_t>{13, 20, 11, 17}));

    SeededRandomSource source(0);
    EXPECT_DOUBLE_EQ(source.NextSample(), 0.8833108082136426);
    EXPECT_DOUBLE_EQ(source.NextSample(), 0.43152799704850997);
}

TEST(SeededRandomSourceTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    EXPECT_EQ(Draws(77, -50, 50, 32), Draws(77, -50, 50, 32));
    EXPECT_NE(Draws(77, -50, 50, 32), Draws(78, -50, 50, 32));
}

TEST(SeededRandomSourceTest, EveryDrawIsOneStepWhateverItsBounds) {
    SeededRandomSource source(0);
    EXPECT_EQ(source.NextInRange(5, 5), 5);
    EXPECT_EQ(source.NextInRange(9, 3), 9);
    EXPECT_DOUBLE_EQ(source.NextSample(), 0.026433771592597743);  // the third value
    EXPECT_EQ(source.NextInRange(0, 100), 97);
}

TEST(SeededRandomSourceTest, DrawsStayInsideTheirRange) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // The first step of seed 0 is about 0.8833 of the range: times a span of 5 that is 4.4, so the
    // offset is 4 and -10 + 4 gives -6.
    EXPECT_EQ(SeededRandomSource(0).NextInRange(-10, -5), -6);
    // The span is 2^64 - 1, which only unsigned arithmetic can hold; a signed max - min would
    // overflow.
    EXPECT_EQ(SeededRandomSource(0).NextInRange(lowest, highest), 7070836379803831726);
    SeededRandomSource source(4);
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t draw = source.NextInRange(-3, 4);
        EXPECT_GE(draw, -3);
        EXPECT_LT(draw, 4);
        EXPECT_EQ(source.NextInRange(7, 8), 7);
        const double sample = source.NextSample();
        EXPECT_GE(sample, 0.0);
        EXPECT_LT(sample, 1.0);
    }
}

}  // namespace
}  // namespace common::random
