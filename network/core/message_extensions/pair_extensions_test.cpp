#include "network/core/message_extensions/pair_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/random/scripted_draws.h"

namespace network::core::message_extensions {
namespace {

using test_kit::random::ScriptedDraws;
using Text = std::optional<std::string>;

template <class A, class B>
class Pair final : public IPair<A, B> {
public:
    Pair(A a, B b) : a_(std::move(a)), b_(std::move(b)) {}
    A GetPairFirst() const override { return a_; }
    B GetPairSecond() const override {
        ++secondReads;
        return b_;
    }
    void SetPairFirst(A value) override { a_ = std::move(value); }
    void SetPairSecond(B value) override { b_ = std::move(value); }

    mutable int secondReads = 0;

private:
    A a_;
    B b_;
};

template <class W>
using Entry = std::shared_ptr<Pair<W, std::string>>;

template <class W>
std::vector<Entry<W>> Entries(std::initializer_list<W> weights) {
    std::vector<Entry<W>> list;
    for (const W w : weights) list.push_back(std::make_shared<Pair<W, std::string>>(w, "v" + std::to_string(list.size())));
    return list;
}


std::vector<std::string> Warnings() {
    return test_kit::logging::LogCapture::Instance().At(common::logging::LogLevel::WARNING);
}

// ---- ranges -------------------------------------------------------------

template <class T>
class RangeTest : public ::testing::Test {};
using RangeTypes = ::testing::Types<std::uint32_t, std::int32_t, float, double>;
TYPED_TEST_SUITE(RangeTest, RangeTypes);

TYPED_TEST(RangeTest, ClampContainsLengthAndAverage) {
    using T = TypeParam;
    const Pair<T, T> range(10, 20);
    const Pair<T, T> inverted(20, 10);
    struct Case {
        T value, clamped, clampedInverted;
        bool contained;
    };
    for (const Case& c : {Case{5, 10, 10, false}, Case{10, 10, 10, true}, Case{15, 15, 10, true},
                          Case{20, 20, 10, true}, Case{25, 20, 10, false}}) {
        EXPECT_EQ(Clamp(range, c.value), c.clamped) << c.value;
        EXPECT_EQ(Clamp(inverted, c.value), c.clampedInverted) << c.value;
        EXPECT_EQ(Contains(range, c.value), c.contained) << c.value;
    }
    EXPECT_EQ(Length(range), T(10));
    EXPECT_EQ(Average(range), T(15));
}

TEST(RangeEdges, AverageNeverOverflows) {
    constexpr auto kMaxU = std::numeric_limits<std::uint32_t>::max();
    constexpr auto kMaxI = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMinI = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMaxF = std::numeric_limits<float>::max();
    constexpr auto kMaxD = std::numeric_limits<double>::max();
    EXPECT_EQ(Average(Pair<std::uint32_t, std::uint32_t>(kMaxU, 1)), 2147483648u);
    EXPECT_EQ(Average(Pair<std::uint32_t, std::uint32_t>(kMaxU, kMaxU)), kMaxU);
    EXPECT_EQ(Average(Pair<std::uint32_t, std::uint32_t>(4, 7)), 5u);
    EXPECT_EQ(Average(Pair<std::int32_t, std::int32_t>(-3, 0)), -1);  // toward zero
    EXPECT_EQ(Average(Pair<std::int32_t, std::int32_t>(kMaxI, kMaxI)), kMaxI);
    EXPECT_EQ(Average(Pair<std::int32_t, std::int32_t>(kMinI, kMinI)), kMinI);
    EXPECT_EQ(Average(Pair<std::int32_t, std::int32_t>(kMinI, kMaxI)), 0);
    EXPECT_EQ(Average(Pair<float, float>(kMaxF, kMaxF)), kMaxF);
    EXPECT_EQ(Average(Pair<double, double>(-kMaxD, -kMaxD)), -kMaxD);
    EXPECT_EQ(Average(Pair<double, double>(1, 2)), 1.5);
}

TEST(RangeEdges, IntegerLengthsWrap) {
    EXPECT_EQ(Length(Pair<std::uint32_t, std::uint32_t>(20, 10)), 4294967286u);
    EXPECT_EQ(Length(Pair<std::int32_t, std::int32_t>(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max())),
              -1);
    EXPECT_EQ(Length(Pair<std::int32_t, std::int32_t>(20, 10)), -10);
}

TEST(RangeEdges, FloatInWholeNumberRangeComparesExactly) {
    const Pair<std::int32_t, std::int32_t> range(10, 20);
    EXPECT_FALSE(Contains(range, 20.5f));
    EXPECT_TRUE(Contains(range, 20.0f));
    EXPECT_FALSE(Contains(range, 9.99f));
    // 16777217 has no float of its own; 16777216f must not be taken for it.
    EXPECT_FALSE(Contains(Pair<std::int32_t, std::int32_t>(16777217, 16777217), 16777216.0f));
}

TEST(RangeEdges, RandomInRangeDrawsBothEndsIncludedForIntegers) {
    ScriptedDraws draws({0.5, 0.5}, {3, 7});
    EXPECT_EQ(RandomInRange(Pair<std::int32_t, std::int32_t>(1, 3)), 3);
    EXPECT_EQ(RandomInRange(Pair<std::uint32_t, std::uint32_t>(5, 7)), 7u);
    EXPECT_EQ(draws.Ranges(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 4}, {5, 8}}));
    EXPECT_EQ(RandomInRange(Pair<float, float>(10, 20)), 15.0f);
    EXPECT_EQ(RandomInRange(Pair<double, double>(-1, 1)), 0.0);
    EXPECT_TRUE(draws.Exhausted());
}

TEST(EqualFields, ComparesBothMembersSecondOnlyWhenFirstEqual) {
    struct Case {
        Text a1, a2, b1, b2;
        bool equal;
    };
    for (const Case& c : {Case{"a", "b", "a", "b", true}, Case{"a", "b", "a", "c", false},
                          Case{"a", "b", "x", "b", false}, Case{std::nullopt, "b", std::nullopt, "b", true},
                          Case{std::nullopt, "b", "", "b", false}, Case{"a", std::nullopt, "a", "", false}}) {
        const Pair<Text, Text> a(c.a1, c.a2), b(c.b1, c.b2);
        EXPECT_EQ(EqualFields(a, b), c.equal) << c.a1.value_or("<none>") << "/" << c.b1.value_or("<none>");
        if (c.a1 != c.b1) {
            EXPECT_EQ(a.secondReads + b.secondReads, 0);
        }
    }
}

// ---- weighted choice ----------------------------------------------------

class WeightedChoice : public ::testing::Test {
protected:
    void SetUp() override { Warnings(); }
};

TEST_F(WeightedChoice, IndexDrawsOverTheWeightsSkippingZeroWeights) {
    struct Case {
        std::vector<std::int32_t> weights;
        double u;
        std::int32_t index;
    };
    const std::vector<Case> cases = {
        {{0, 1, 0}, 0.0, 1},  {{0, 1, 0}, 0.99, 1}, {{0, 3, 0, 1}, 0.0, 1}, {{0, 3, 0, 1}, 0.74, 1},
        {{0, 3, 0, 1}, 0.75, 3}, {{0, 3, 0, 1}, 0.99, 3}, {{-5, 2}, 0.0, 1},   {{4}, 0.5, 0},
    };
    for (const Case& c : cases) {
        std::vector<Entry<std::int32_t>> list;
        for (const auto w : c.weights) list.push_back(std::make_shared<Pair<std::int32_t, std::string>>(w, ""));
        ScriptedDraws draws({c.u});
        EXPECT_EQ(PickRandomWeightedIndex(list, 0), c.index) << "u=" << c.u;
        EXPECT_TRUE(draws.Exhausted());
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(WeightedChoice, IndexNothingToChooseWarnsWithoutDrawing) {
    ScriptedDraws none;
    const std::vector<Entry<std::int32_t>> empty;
    EXPECT_EQ(PickRandomWeightedIndex(empty, 0), -1);
    EXPECT_EQ(PickRandomWeighted(empty), "");
    EXPECT_EQ(PickRandomWeightedElement(empty), nullptr);
    const auto zeros = Entries<std::int32_t>({0, 0, 0});
    EXPECT_EQ(PickRandomWeightedIndex(zeros, 0), -1);
    std::vector<Entry<std::int32_t>> absent(2);
    EXPECT_EQ(PickRandomWeightedIndex(absent, 0), -1);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"PickWeighted found no element in arr with length 0!",
                                                   "PickWeighted found no element in arr with length 0!",
                                                   "PickWeighted found no element in arr with length 0!",
                                                   "PickWeighted found no element in arr with length 3!",
                                                   "PickWeighted found no element in arr with length 2!"}));
}

TEST_F(WeightedChoice, IndexStartIndexLimitsTheCandidates) {
    const auto list = Entries<std::int32_t>({5, 5, 1, 0, 1});
    ScriptedDraws draws({0.0, 0.6});
    EXPECT_EQ(PickRandomWeightedIndex(list, 2), 2);
    EXPECT_EQ(PickRandomWeightedIndex(list, 2), 4);
    EXPECT_EQ(PickRandomWeightedIndex(list, 5), -1);
    EXPECT_THROW(PickRandomWeightedIndex(list, -1), platform::errors::ArgumentOutOfRangeError);
}

TEST_F(WeightedChoice, IndexSumsDoNotWrapAt32Bits) {
    const auto list = Entries<std::uint32_t>({4294967295u, 4294967295u});
    ScriptedDraws draws({0.75});
    EXPECT_EQ(PickRandomWeightedIndex(list, 0), 1);
}

TEST_F(WeightedChoice, IndexRealWeights) {
    const auto list = Entries<float>({0.5f, 0.0f, 0.25f, 0.25f});
    ScriptedDraws draws({0.49, 0.5, 0.8});
    EXPECT_EQ(PickRandomWeightedIndex(list, 0), 0);
    EXPECT_EQ(PickRandomWeightedIndex(list, 0), 2);
    EXPECT_EQ(PickRandomWeightedIndex(list, 0), 3);
}

TEST_F(WeightedChoice, PickRandomWeightedSelectorFormsDrawAmongAcceptedEntries) {
    const auto list = Entries<std::int32_t>({1, 1, 1});
    const auto notSecond = [&](const Entry<std::int32_t>& e) { return e != list[1]; };
    ScriptedDraws draws({0.6, 0.4, 0.0});
    EXPECT_EQ(PickRandomWeightedIndex(list, notSecond), 2);
    EXPECT_EQ(PickRandomWeighted(list, notSecond), "v0");
    EXPECT_EQ(PickRandomWeightedElement(list, notSecond), list[0]);
    EXPECT_EQ(PickRandomWeightedIndex(list, [](const auto&) { return false; }), -1);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"PickWeighted found no element in arr with length 3!"});
}

TEST_F(WeightedChoice, PickRandomWeightedGivesTheChosenValueOrElement) {
    const auto list = Entries<double>({1, 2, 1});
    ScriptedDraws draws({0.5, 0.9});
    EXPECT_EQ(PickRandomWeighted(list), "v1");
    EXPECT_EQ(PickRandomWeightedElement(list), list[2]);
}

TEST_F(WeightedChoice, RunRandomWeightedRunsTheActionOfTheChosenPosition) {
    const auto list = Entries<std::int32_t>({1, 1, 1});
    std::vector<std::string> ran;
    const std::vector<std::function<void(std::string)>> actions = {
        [&](std::string v) { ran.push_back("a:" + v); }, [&](std::string v) { ran.push_back("b:" + v); }};
    ScriptedDraws draws({0.5, 0.9});
    RunRandomWeighted(list, actions);
    EXPECT_EQ(ran, std::vector<std::string>{"b:v1"});
    RunRandomWeighted(list, actions);  // position 2 has no action
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"RunRandomWeighted found no action in arr with lengths 3 and 2!"});
}

TEST_F(WeightedChoice, ShuffleWeightedDrawsWithoutReplacementAndLeavesUnweightedEntriesLast) {
    auto list = Entries<std::int32_t>({1, 0, 2, 0});
    // Position 0 draws over weights 1,0,2,0 (u 0.5: r 1.5 -> v2); position 1
    // over 1(v0),0,0 -> v0; then only weightless entries remain.
    ScriptedDraws draws({0.5, 0.0});
    ShuffleWeighted(list);
    std::vector<std::string> values;
    for (const auto& e : list) values.push_back(e->GetPairSecond());
    EXPECT_EQ(values, (std::vector<std::string>{"v2", "v0", "v1", "v3"}));
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(WeightedChoice, ShuffleWeightedRangeTouchesOnlyItsPositionsAndTheDrawnOnes) {
    auto list = Entries<std::int32_t>({1, 1, 1, 1, 1});
    const auto original = list;
    ScriptedDraws draws({0.99});
    ShuffleWeightedRange(list, 1, 1);  // position 1 draws over positions 1..4 -> 4
    EXPECT_EQ(list, (std::vector<Entry<std::int32_t>>{original[0], original[4], original[2], original[3],
                                                      original[1]}));
    ShuffleWeightedRange(list, 5, 3);  // nothing left to shuffle
    EXPECT_THROW(ShuffleWeightedRange(list, -1, 2), platform::errors::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace network::core::message_extensions
