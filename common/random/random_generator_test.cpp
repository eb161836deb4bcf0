/*
 * Tests the generator in two ways. Scripted draws fix the numbers a thread receives and record the
 * ranges asked for, so results can be compared exactly; loops on the thread's real generator check
 * properties that hold for any draw, such as bounds, sums and rough uniformity. Warnings are read
 * back from a process-wide log capture that the fixture empties before each test. A script applies
 * until the end of its block, which is why many tests use inner braces.
 */
#include "common/random/random_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <limits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"

namespace test_enums {
// No member has the value 0, so the default that a failed pick returns can be told apart from a
// real member.
enum class Color : std::int32_t { Red = 1, Green = 2, Blue = 4 };
}  // namespace test_enums

template <>
struct common::reflection::EnumTraits<test_enums::Color> {
    // Both the member table and the description are static, so the returned reference stays valid
    // while callers walk the members.
    static const EnumDesc& Desc() {
        static constexpr EnumMember kMembers[] = {{"Red", 1}, {"Green", 2}, {"Blue", 4}};
        static const EnumDesc desc{"Color", kMembers};
        return desc;
    }
};

namespace common::random {
namespace {

using platform::errors::ArgumentOutOfRangeError;
using platform::errors::IndexOutOfRangeError;
using test_enums::Color;
using test_kit::random::ScriptedDraws;
using Pairs = std::vector<std::pair<std::int32_t, std::string>>;


// Log entries at WARNING and above, captured for the whole process.
std::vector<std::string> Warnings() {
    return test_kit::logging::LogCapture::Instance().AtLeast(logging::LogLevel::WARNING);
}
void ClearLog() { test_kit::logging::LogCapture::Instance().Clear(); }

class RandomGeneratorTest : public ::testing::Test {
protected:
    // Entries left by an earlier test would upset the exact warning counts below.
    void SetUp() override { ClearLog(); }
};

TEST_F(RandomGeneratorTest, IntegerBounds) {
    EXPECT_EQ(RandomGenerator::NextExclusive(5, 5), 5);
    // An inclusive range is drawn up to max + 1: 5 to 4 becomes the empty range from 5 to 5 and
    // returns 5, while 5 to 3 becomes 5 to 4 and throws. None of the calls before the script needs
    // a draw.
    EXPECT_EQ(RandomGenerator::NextInclusive(5, 4), 5);
    EXPECT_THROW(RandomGenerator::NextInclusive(5, 3), ArgumentOutOfRangeError);
    EXPECT_THROW(RandomGenerator::NextExclusive(6, 5), ArgumentOutOfRangeError);
    // Unsigned bounds are read as signed bit patterns.
    EXPECT_THROW(RandomGenerator::NextExclusive(0u, 3'000'000'000u), ArgumentOutOfRangeError);

    ScriptedDraws draws;
    draws.Ints({2147483647, 2147483646, -7, 3, 2, 0});
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(RandomGenerator::NextInclusive(0, kMax), kMax);  // max + 1 does not wrap
    EXPECT_EQ(RandomGenerator::NextInt(), 2147483646);
    EXPECT_EQ(RandomGenerator::NextExclusive(-10, -5), -7);
    EXPECT_EQ(RandomGenerator::NextInclusive(2u, 5u), 3u);
    EXPECT_EQ(RandomGenerator::NextExclusive(2u, 5u), 2u);
    EXPECT_EQ(RandomGenerator::NextExclusive(0, 1), 0);
    // The recorded ranges exclude their upper end, so the inclusive calls show max + 1: 2 to 5
    // appears as {2, 6}, and the largest max as 2147483648, which needs 64 bits.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected{
        {0, std::int64_t{kMax} + 1}, {0, kMax}, {-10, -5}, {2, 6}, {2, 5}, {0, 1}};
    EXPECT_EQ(draws.Ranges(), expected);
}

TEST_F(RandomGeneratorTest, RealDrawsAndRolls) {
    ScriptedDraws draws;
    // One sample per call, in order. The comparisons are strict: 0.5 is not above 0.5, and 0.3 is
    // not below 0.3. A sample of 0.25 between 2 and 4 gives 2 * 0.25 + 2 = 2.5.
    draws.Samples({0.5, 0.5000001, 0.29, 0.3, 0.25, 0.25, 0.75, 0.0, 0.0});
    EXPECT_FALSE(RandomGenerator::NextBool());
    EXPECT_TRUE(RandomGenerator::NextBool());
    EXPECT_TRUE(RandomGenerator::Roll(0.3));
    EXPECT_FALSE(RandomGenerator::Roll(0.3));
    EXPECT_DOUBLE_EQ(RandomGenerator::NextDouble(2.0, 4.0), 2.5);
    EXPECT_FLOAT_EQ(RandomGenerator::NextFloat(2.0f, 4.0f), 2.5f);
    EXPECT_TRUE(RandomGenerator::Roll(0.8f));
    EXPECT_FALSE(RandomGenerator::Roll(0.0f));  // 0 never succeeds
    EXPECT_TRUE(RandomGenerator::Roll(1.0));
    EXPECT_TRUE(draws.Exhausted());
}

TEST_F(RandomGeneratorTest, HexColorDigitsInDrawOrder) {
    {
        ScriptedDraws draws;
        draws.Ints({0, 9, 10, 15, 3, 11});
        EXPECT_EQ(RandomGenerator::RandomHexColor(), "09af3b");
        // Each digit takes its own draw from 0 to 15, recorded with the upper end 16.
        EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>(6, {0, 16})));
    }
    // The script has gone out of scope, so these colours come from the thread's real generator.
    for (int i = 0; i < 200; ++i) {
        const std::string color = RandomGenerator::RandomHexColor();
        ASSERT_EQ(color.size(), 6u);
        EXPECT_EQ(color.find_first_not_of("0123456789abcdef"), std::string::npos) << color;
    }
}

TEST_F(RandomGeneratorTest, WeightedPickFollowsTheDraw) {
    const Pairs pairs{{0, "a"}, {3, "b"}, {0, "c"}, {1, "d"}};
    struct Case {
        std::int64_t draw;
        std::int32_t index;
    };
    // The weights add up to 4. Draws 0 to 2 fall below zero at b; draw 3 reaches exactly 0 there,
    // stays 0 at the weightless c and drops to -1 at d. A pair of weight 0 can therefore never be
    // chosen.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 3}}) {
        ScriptedDraws draws;
        // The value is scripted three times because each of the three picks below makes its own
        // draw.
        draws.Ints({c.draw, c.draw, c.draw});
        EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(pairs, 0), c.index) << c.draw;
        EXPECT_EQ(RandomGenerator::PickRandomWeighted(pairs), pairs[c.index].second);
        EXPECT_EQ(RandomGenerator::PickRandomWeightedElement(pairs), pairs[c.index]);
        EXPECT_EQ(draws.Ranges().front(), std::make_pair(std::int64_t{0}, std::int64_t{4}));
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RandomGeneratorTest, WeightedPickWithNothingToChoose) {
    ScriptedDraws draws;  // nothing is drawn
    // Zero weights and an empty list both total 0, which is answered without a draw. Each of the
    // three calls then walks the list in vain and warns once.
    for (const Pairs& pairs : {Pairs{{0, "a"}, {0, "b"}}, Pairs{}}) {
        ClearLog();
        EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(pairs, 0), -1);
        EXPECT_EQ(RandomGenerator::PickRandomWeighted(pairs), "");
        EXPECT_EQ(RandomGenerator::PickRandomWeightedElement(pairs), (std::pair<std::int32_t, std::string>{0, ""}));
        ASSERT_EQ(Warnings().size(), 3u);
        EXPECT_EQ(Warnings()[0], "PickWeighted found no element in arr with length " +
                                     std::to_string(pairs.size()) + "!");
    }
    EXPECT_TRUE(draws.Ranges().empty());
    // The total is -1, so the range from 0 to -1 is refused before any pair is looked at.
    EXPECT_THROW(RandomGenerator::PickRandomWeightedIndex(Pairs{{-2, "a"}, {1, "b"}}, 0), ArgumentOutOfRangeError);
}

TEST_F(RandomGeneratorTest, WeightedPickFromAStartOrBySelector) {
    const Pairs five{{5, "a"}, {5, "b"}, {1, "c"}, {1, "d"}, {1, "e"}};
    {
        ScriptedDraws draws;
        // From index 2 on the weights are 1, 1 and 1, so the draws 0, 1 and 2 map straight to
        // indices 2, 3 and 4. The two heavy pairs before the start must not count towards the
        // total.
        draws.Ints({0, 1, 2});
        EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, 2), 2);
        EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, 2), 3);
        EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, 2), 4);
        EXPECT_EQ(draws.Ranges().back(), std::make_pair(std::int64_t{0}, std::int64_t{3}));
    }
    for (int i = 0; i < 200; ++i) EXPECT_GE(RandomGenerator::PickRandomWeightedIndex(five, 2), 2);

    const auto not_b = [](const auto& p) { return p.second != "b"; };
    ScriptedDraws draws;
    // Without b the total is 8: draws 0 to 4 belong to a, 5 to c, 6 to d and 7 to e. The returned
    // index still refers to the full list, so c is 2 and not 1.
    draws.Ints({0, 4, 5, 7, 5});
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, not_b), 0);
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, not_b), 0);
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, not_b), 2);  // b's weight is not counted
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(five, not_b), 4);
    EXPECT_EQ(RandomGenerator::PickRandomWeighted(five, not_b), "c");
    EXPECT_EQ(draws.Ranges().front(), std::make_pair(std::int64_t{0}, std::int64_t{8}));
}

TEST_F(RandomGeneratorTest, WeightedSumsOfLargeWeightsDoNotOverflow) {
    const Pairs heavy{{2'000'000'000, "a"}, {2'000'000'000, "b"}, {2'000'000'000, "c"}};
    ScriptedDraws draws;
    // The total of 6000000000 exceeds 32 bits. The largest draw loses 2000000000 twice, leaving
    // 1999999999, and turns negative only at the third pair.
    draws.Ints({5'999'999'999, 1'999'999'999});
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(heavy, 0), 2);
    EXPECT_EQ(RandomGenerator::PickRandomWeightedIndex(heavy, 0), 0);
    EXPECT_EQ(draws.Ranges().front(), std::make_pair(std::int64_t{0}, std::int64_t{6'000'000'000}));
}

TEST_F(RandomGeneratorTest, PickRandomByIndex) {
    ScriptedDraws draws;
    draws.Ints({2});
    EXPECT_EQ(RandomGenerator::PickRandom(std::vector<int>{7, 8, 9}), 9);
    // The script is already used up, and none is needed: an empty list gives index 0 without a
    // draw, which then fails the bounds check.
    EXPECT_THROW(RandomGenerator::PickRandom(std::vector<int>{}), IndexOutOfRangeError);
}

TEST_F(RandomGeneratorTest, PickWithExclusions) {
    {
        ScriptedDraws draws;
        // k = 0 keeps 10 in front (excluded); k = 1 swaps 20 and 30.
        draws.Ints({0, 2});
        std::vector<int> list{10, 20, 30};
        const std::vector<int> excluded{10};
        EXPECT_EQ(RandomGenerator::PickRandomUnsafe(list, excluded), 30);
        EXPECT_EQ(list, (std::vector<int>{10, 30, 20}));
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges{{0, 3}, {1, 3}};
        EXPECT_EQ(draws.Ranges(), ranges);
    }
    {
        ScriptedDraws draws;
        // The first draw swaps 10 and 20. As 20 is not excluded, the search ends at index 0, and
        // erasing it leaves 10 and 30.
        draws.Ints({1, 1});
        std::vector<int> list{10, 20, 30};
        EXPECT_EQ(RandomGenerator::PickRandomAndRemove(list, std::vector<int>{10, 30}), 20);
        EXPECT_EQ(list, (std::vector<int>{10, 30}));
    }
    {
        ScriptedDraws draws;
        // The pick moves 30 to the front of a copy, so the const sequence keeps its order.
        draws.Ints({2});
        const std::vector<int> sequence{10, 20, 30};
        EXPECT_EQ(RandomGenerator::PickRandom(sequence, std::vector<int>{}), 30);
        EXPECT_EQ(sequence, (std::vector<int>{10, 20, 30}));
    }
    std::vector<int> list{1, 2, 3};
    // With every element excluded the search goes through the whole list, warns once and returns
    // int's default, 0. The list is still reordered on the way, so it is sorted before the
    // comparison.
    EXPECT_EQ(RandomGenerator::PickRandomUnsafe(list, std::vector<int>{3, 1, 2}), 0);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Pick found no element in arr with length 3 and excluded elements length!");
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    // Whatever the order of the draws, 3 is the only element allowed, so the result is fixed even
    // with the real generator.
    for (int i = 0; i < 100; ++i) {
        std::vector<int> numbers{1, 2, 3, 4};
        EXPECT_EQ(RandomGenerator::PickRandomAndRemove(numbers, std::vector<int>{1, 2, 4}), 3);
        EXPECT_EQ(numbers.size(), 3u);
    }
}

TEST_F(RandomGeneratorTest, PickRandomEnumMembers) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomGenerator::PickRandomEnum<Color>(std::vector<Color>{Color::Red, Color::Green}), Color::Blue);
        EXPECT_EQ(RandomGenerator::PickRandomEnum(reflection::EnumTraits<Color>::Desc(), std::vector<std::int32_t>{1, 4}),
                  2);
    }
    // All members are excluded, so the result is the value 0, which is none of them.
    EXPECT_EQ(RandomGenerator::PickRandomEnum<Color>(std::vector<Color>{Color::Red, Color::Green, Color::Blue}),
              Color{});
    std::set<Color> seen;
    // The chance that 200 uniform picks miss one of three members is about 3 * (2/3)^200, too
    // small to matter.
    for (int i = 0; i < 200; ++i) seen.insert(RandomGenerator::PickRandomEnum<Color>());
    EXPECT_EQ(seen, (std::set<Color>{Color::Red, Color::Green, Color::Blue}));
}

TEST_F(RandomGeneratorTest, ShuffleRangeDrawsFromTheWholeRest) {
    {
        ScriptedDraws draws;
        // Position 2 swaps with 9, position 3 with 5, and position 4 with itself. The recorded
        // ranges start at the current position, so a value already placed is not moved again.
        draws.Ints({9, 5, 4});
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        RandomGenerator::ShuffleRange(list, 2, 3);
        EXPECT_EQ(list, (std::vector<int>{0, 1, 9, 5, 4, 3, 6, 7, 8, 2}));
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges{{2, 10}, {3, 10}, {4, 10}};
        EXPECT_EQ(draws.Ranges(), ranges);
    }
    std::vector<int> reached(10, 0);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        RandomGenerator::ShuffleRange(list, 2, 3);
        EXPECT_EQ(list[0], 0);
        EXPECT_EQ(list[1], 1);
        for (int p = 5; p < 10; ++p) {
            // A later position changes only by giving its element to 2..4.
            if (list[p] != p) {
                EXPECT_TRUE(std::find(list.begin() + 2, list.begin() + 5, p) != list.begin() + 5);
            }
        }
        // Counts which elements land in the shuffled positions. Each of the eight from 2 to 9 has
        // a chance of 3/8 per round, so after 300 rounds a zero count would mean it cannot get
        // there.
        for (int p = 2; p < 5; ++p) ++reached[list[p]];
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    for (int e = 2; e < 10; ++e) EXPECT_GT(reached[e], 0) << e;  // every later element can get there

    std::vector<int> short_list{0, 1, 2};
    ScriptedDraws draws;
    // The end 2 + 5 is cut to the length 3, leaving only position 2. Its range from 2 to 3 holds a
    // single value but still takes a draw, since only equal bounds skip it.
    draws.Ints({2});
    RandomGenerator::ShuffleRange(short_list, 2, 5);  // clipped to the list
    EXPECT_EQ(draws.Ranges().size(), 1u);
}

TEST_F(RandomGeneratorTest, RestoreShuffledRangeSwapsBlocksBack) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Swaps positions 5, 6 and 7 with 0, 1 and 2. The second case stops after two swaps, because
    // restoreStart reaches the end of the list.
    RandomGenerator::RestoreShuffledRange(list, 5, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{5, 6, 7, 3, 4, 0, 1, 2, 8, 9}));
    std::vector<int> clipped{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    RandomGenerator::RestoreShuffledRange(clipped, 0, 8, 5);
    EXPECT_EQ(clipped, (std::vector<int>{8, 9, 2, 3, 4, 5, 6, 7, 0, 1}));
    // The first swap, of positions 9 and 0, is carried out; then shuffleEnd becomes 10 and throws.
    // A failed call can thus leave the list partly changed.
    EXPECT_THROW(RandomGenerator::RestoreShuffledRange(clipped, 9, 0, 2), ArgumentOutOfRangeError);
}

TEST_F(RandomGeneratorTest, GenerateToMeetSumRealForms) {
    for (int round = 0; round < 200; ++round) {
        const auto bounded = RandomGenerator::GenerateToMeetSum(4, 10.0, 0.0, 5.0);
        ASSERT_EQ(bounded.size(), 4u);
        for (double v : bounded) {
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 5.0);
        }
        EXPECT_NEAR(std::accumulate(bounded.begin(), bounded.end(), 0.0), 10.0, 1e-9);

        // The mean is 2, so a variation of 0.2 allows 1.6 to 2.4. The small margins below absorb
        // rounding in the bounds and the running sum.
        const auto varied = RandomGenerator::GenerateToMeetSum(5, 10.0, 0.2);
        ASSERT_EQ(varied.size(), 5u);
        for (double v : varied) {
            EXPECT_GE(v, 1.6 - 1e-12);
            EXPECT_LE(v, 2.4 + 1e-12);
        }
        EXPECT_NEAR(std::accumulate(varied.begin(), varied.end(), 0.0), 10.0, 1e-9);
    }
    EXPECT_TRUE(RandomGenerator::GenerateToMeetSum(0, 10.0, 0.0, 5.0).empty());
    // A count of 0 must return before the mean is computed, as that would divide by it.
    EXPECT_TRUE(RandomGenerator::GenerateToMeetSum(0, 10.0, 0.5).empty());
    EXPECT_THROW(RandomGenerator::GenerateToMeetSum(-1, 10.0, 0.0, 5.0), ArgumentOutOfRangeError);
}

TEST_F(RandomGeneratorTest, GenerateToMeetSumIntegerForm) {
    std::set<std::int32_t> first_values;
    for (int round = 0; round < 200; ++round) {
        const auto values = RandomGenerator::GenerateToMeetSum(5, 20.0f, 1, 8);
        ASSERT_EQ(values.size(), 5u);
        for (std::int32_t v : values) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 8);
        }
        // The sum is exact because integers this small have no rounding error in single precision;
        // the last value's two bounds both equal what is still missing.
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0), 20);
        first_values.insert(values[0]);
    }
    EXPECT_GT(first_values.size(), 1u);
    EXPECT_THROW(RandomGenerator::GenerateToMeetSum(-1, 1.0f, 0, 1), ArgumentOutOfRangeError);
    // Unreachable: the bounds cross.
    EXPECT_THROW(RandomGenerator::GenerateToMeetSum(2, 100.0f, 0, 5), ArgumentOutOfRangeError);

    // Bounds whose products with the count pass the 32-bit range.
    const auto wide = RandomGenerator::GenerateToMeetSum(4, 0.0f, -1'000'000'000, 1'000'000'000);
    // Partial sums can reach 3000000000, beyond 32 bits, though the total ends near 0.
    std::int64_t sum = 0;
    for (std::int32_t v : wide) sum += v;
    EXPECT_LE(std::llabs(sum), 256);  // single-precision bounds at this size
}

TEST_F(RandomGeneratorTest, RandomLineInFile) {
    const std::string path = ::testing::TempDir() + "random_lines.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // The literal is split after the byte-order mark because 'a' is a hexadecimal digit and
        // would be read as part of the last escape. Binary mode keeps the mixed line ends as
        // written.
        out << "\xEF\xBB\xBF" << "a\r\nb\nc\rd\n";
    }
    {
        ScriptedDraws draws;
        draws.Ints({0, 3});
        EXPECT_EQ(RandomGenerator::RandomLineInFile(path), "a");
        EXPECT_EQ(RandomGenerator::RandomLineInFile(path), "d");
        // An upper end of 4 shows that "\r\n" counts as one break and that the final "\n" adds no
        // fifth line.
        EXPECT_EQ(draws.Ranges().back(), std::make_pair(std::int64_t{0}, std::int64_t{4}));
    }
    { std::ofstream truncate(path, std::ios::binary); }
    // Reopening the file for output emptied it. An empty file is readable but has no line to pick,
    // so it throws, unlike the missing file below, which is logged and gives an empty string.
    EXPECT_THROW(RandomGenerator::RandomLineInFile(path), IndexOutOfRangeError);
    std::remove(path.c_str());

    const std::string missing = ::testing::TempDir() + "no_such_file.txt";
    EXPECT_EQ(RandomGenerator::RandomLineInFile(missing), "");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Encountered an FileNotFoundException exception when reading file '" + missing +
                                 "': No such file or directory");
}

// Loose: a chi-square far beyond what a uniform source gives (p < 1e-6).
double ChiSquare(const std::vector<int>& counts, double expected) {
    // Adds up the squared deviations relative to the expected count: with 10000 expected, a bucket
    // that is off by 100 contributes 1.
    double chi = 0;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    return chi;
}

TEST_F(RandomGeneratorTest, DrawsAreRoughlyUniform) {
    constexpr int kDraws = 100'000;
    std::vector<int> ints(10), reals(10);
    int trues = 0;
    for (int i = 0; i < kDraws; ++i) {
        ++ints[RandomGenerator::NextExclusive(0, 10)];
        const double u = RandomGenerator::NextDouble();
        // These stop the test before the indexing below; a sample of 1.0 would address bucket 10,
        // past the end of the vector.
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++reals[static_cast<int>(u * 10)];
        trues += RandomGenerator::NextBool() ? 1 : 0;
    }
    EXPECT_LT(ChiSquare(ints, kDraws / 10.0), 50.0);
    EXPECT_LT(ChiSquare(reals, kDraws / 10.0), 50.0);
    // The standard deviation of the count is about 158, so 2500 is far outside chance variation.
    EXPECT_NEAR(trues, kDraws / 2, 2'500);
}

TEST_F(RandomGeneratorTest, ScopedSourcesNestAndRestore) {
    ScriptedDraws outer;
    outer.Ints({1});
    {
        ScriptedDraws inner;
        inner.Ints({2});
        // The inner script answers while its block lasts, and the outer one's value stays unused.
        // Once the block ends, the next draw takes that 1.
        EXPECT_EQ(RandomGenerator::NextExclusive(0, 5), 2);
    }
    EXPECT_EQ(RandomGenerator::NextExclusive(0, 5), 1);
    // Other threads keep their own generators.
    std::int32_t drawn = -1;
    // The outer script is still in place here, but only for the test's own thread. Joining first
    // makes it safe to read drawn.
    std::thread([&] { drawn = RandomGenerator::NextExclusive(0, 5); }).join();
    EXPECT_TRUE(outer.Exhausted());
    EXPECT_GE(drawn, 0);
}

TEST(RandomGeneratorThreads, EachThreadHasItsOwnGenerator) {
    constexpr int kThreads = 8;
    // Sized before the threads start and never resized, so each thread writes its own element
    // without a lock.
    std::vector<std::array<std::int32_t, 4>> firsts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&firsts, t] {
            for (auto& v : firsts[t]) v = RandomGenerator::NextInt();
            for (int i = 0; i < 10'000; ++i) RandomGenerator::NextDouble();
        });
    }
    for (auto& t : threads) t.join();
    // Engines with the same seed would produce the same four numbers, and the set would merge
    // them. Seeds have 31 bits, so a chance match among eight threads is about one in 77 million.
    const std::set<std::array<std::int32_t, 4>> distinct(firsts.begin(), firsts.end());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads));
}

}  // namespace
}  // namespace common::random
