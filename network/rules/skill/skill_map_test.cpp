// Normalised weights, the division helper, profile averages and the
// once-per-process profile table (each test runs in a fresh process).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "network/rules/skill/skill_map.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SkillType;
using test_kit::rules::OneSkillConfig;
using test_kit::rules::Skills;
using test_kit::rules::WeightsEntry;
using Weight = TypedSkillWeight<SkillType>;

// Joins the type name and message of a raised platform error, so one comparison covers both. The
// type name is the one TypeName() reports, such as ArgumentException for ArgumentError. Exceptions
// of other types pass through and fail the test.
template <class F>
std::string ErrorText(F&& f) {
    try {
        f();
    } catch (const platform::errors::Error& e) {
        return std::string(e.TypeName()) + ": " + e.what();
    }
    return "no error";
}

TEST(SkillWeightTest, NormalisesByTheSumInInputOrder) {
    // The sum is 4, so each weight is multiplied by 0.25.
    const auto weights = Weight::CreateSkillWeights({{SkillType::SPEED, 3}, {SkillType::STAMINA, 1}});
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_EQ(weights[0].SkillType(), SkillType::SPEED);
    EXPECT_DOUBLE_EQ(weights[0].WeightRelativeToSum(), 0.75);
    EXPECT_EQ(weights[1].SkillType(), SkillType::STAMINA);
    EXPECT_DOUBLE_EQ(weights[1].WeightRelativeToSum(), 0.25);
    EXPECT_DOUBLE_EQ(weights[0].Weighted(80), 60);

    // A negative weight lowers the sum to 2, which lifts the other share above 1: 3 / 2 and -1 /
    // 2. The shares still add up to 1.
    const auto negative = Weight::CreateSkillWeights({{SkillType::SPEED, 3}, {SkillType::STAMINA, -1}});
    EXPECT_DOUBLE_EQ(negative[0].WeightRelativeToSum(), 1.5);
    EXPECT_DOUBLE_EQ(negative[1].WeightRelativeToSum(), -0.5);

    EXPECT_EQ(ErrorText([] { Weight::CreateSkillWeights({{SkillType::SPEED, 0}, {SkillType::STAMINA, 0}}); }),
              "ArgumentException: Sum weight 0 of 2 skill weights is invalid!");
    // Weights that cancel out are refused just like zeros, because only the sum is tested.
    EXPECT_EQ(ErrorText([] { Weight::CreateSkillWeights({{SkillType::SPEED, 2.5}, {SkillType::STAMINA, -2.5}}); }),
              "ArgumentException: Sum weight 0 of 2 skill weights is invalid!");
}

TEST(MathHelpersTest, TryDivide) {
    // Starts at a value the call cannot leave behind, so reading 0 afterwards proves it was
    // written.
    double fraction = -1;
    EXPECT_FALSE(MathHelpers::TryDivide(5, 0, fraction));
    EXPECT_EQ(fraction, 0);
    // Negative zero compares equal to 0 and is therefore refused too.
    EXPECT_FALSE(MathHelpers::TryDivide(5, -0.0, fraction));
    EXPECT_TRUE(MathHelpers::TryDivide(5, 2, fraction));
    EXPECT_EQ(fraction, 2.5);
    // A zero dividend is fine; the quotient is -0.0, which compares equal to 0.
    EXPECT_TRUE(MathHelpers::TryDivide(0, -4, fraction));
    EXPECT_EQ(fraction, 0);
}

TEST(SkillMapTest, AveragesCountAMissingSkillAsZeroAndBothFormsAgree) {
    // The entry has to be replaced before ByPosition runs, since that call builds the table from
    // the configuration as it is then.
    auto config = OneSkillConfig();
    (*config->Skills->SkillWeights)[0] =
        WeightsEntry(PlayingPosition::CENTER_FORWARD, {{SkillType::FINISHING, 3}, {SkillType::SPEED, 1}});
    const auto& map = SkillMap::ByPosition(*config, PlayingPosition::CENTER_FORWARD);

    const auto value = [](const auto& skill) { return skill.Value; };
    // 0.75 * 80 + 0.25 * 40 = 70. The skills come in the opposite order to the weights, so the
    // match has to go by type.
    EXPECT_DOUBLE_EQ(map.CalculateAverageSkill(Skills({{SkillType::SPEED, 40}, {SkillType::FINISHING, 80}}), value),
                     70);
    // SPEED is missing; the second FINISHING is never read.
    EXPECT_DOUBLE_EQ(map.CalculateAverageSkill(Skills({{SkillType::FINISHING, 80}, {SkillType::FINISHING, 10}}), value),
                     60);
    // A null array leaves each value at 0 instead of raising.
    EXPECT_DOUBLE_EQ(map.CalculateAverageSkill(nullptr, value), 0);

    // Supplies the same values as the first case, 80 and 40, so this form has to reach 70 as well.
    const auto perType = [](SkillType type) { return type == SkillType::FINISHING ? 80.0 : 40.0; };
    EXPECT_DOUBLE_EQ(map.CalculateAverageSkill(perType), 70);
}

TEST(SkillMapTest, TableSkipsDefaultAndKeepsConfigurationOrder) {
    auto config = OneSkillConfig();
    auto& entries = *config->Skills->SkillWeights;
    // This entry has no weights and would raise a zero-sum error if a profile were made from it,
    // so the test also shows that the skip comes first.
    entries.insert(entries.begin(), WeightsEntry(PlayingPosition::DEFAULT, {}));
    // Index 0 now holds the DEFAULT entry; swapping the next two makes the expected order differ
    // from the fixture's own.
    std::swap(entries[1], entries[2]);
    const auto& table = SkillMap::GetProfiles(*config);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0].Position(), PlayingPosition::CENTER_ATTACKING_MIDFIELDER);
    EXPECT_EQ(table[1].Position(), PlayingPosition::CENTER_FORWARD);
    EXPECT_EQ(table[9].Position(), PlayingPosition::GOALKEEPER);
}

TEST(SkillMapTest, TableIsBuiltOnceAndKeptForLaterDocuments) {
    const auto first = OneSkillConfig();
    const auto& table = SkillMap::GetProfiles(*first);

    auto second = OneSkillConfig();
    // A table built from this document could hold at most one profile, so a size of 10 and the
    // GOALKEEPER lookup below show that the first table answers.
    second->Skills->SkillWeights->resize(1);
    EXPECT_EQ(&SkillMap::GetProfiles(*second), &table);
    EXPECT_EQ(SkillMap::GetProfiles(*second).size(), 10u);
    EXPECT_EQ(SkillMap::ByPosition(*second, PlayingPosition::GOALKEEPER).Position(), PlayingPosition::GOALKEEPER);
}

TEST(SkillMapTest, ErrorTexts) {
    // Every failing build stores nothing, so each case builds anew.
    struct Case {
        const char* name;
        // A plain function pointer is enough, as lambdas without captures convert to it.
        void (*spoil)(::Config::PlayerConfig&);
        std::string text;
    };
    const std::vector<Case> cases{
        {"zero sum",
         [](auto& c) { (*c.Skills->SkillWeights)[3] = WeightsEntry(PlayingPosition::CENTER_MIDFIELDER, {}); },
         "ArgumentException: Sum weight 0 of 0 skill weights is invalid!"},
        {"absent entry", [](auto& c) { (*c.Skills->SkillWeights)[3] = nullptr; },
         "ArgumentException: Config skill weights is null!"},
        {"absent weights", [](auto& c) { (*c.Skills->SkillWeights)[3]->Weights = nullptr; },
         "ArgumentException: Config skill weights is null!"},
        {"absent list", [](auto& c) { c.Skills->SkillWeights = nullptr; },
         "ArgumentException: Config skill weights is null!"},
    };
    // These cases must run before a good document is used: once a table is published, GetProfiles
    // returns it without looking at its argument and nothing would raise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = OneSkillConfig();
        c.spoil(*bad);
        EXPECT_EQ(ErrorText([&] { SkillMap::GetProfiles(*bad); }), c.text);
    }

    const auto config = OneSkillConfig();
    // The build succeeds here and the lookup fails, because DEFAULT never enters the table.
    EXPECT_EQ(ErrorText([&] { SkillMap::ByPosition(*config, PlayingPosition::DEFAULT); }),
              "Exception: No skill map exists for position DEFAULT!");
}

TEST(SkillMapTest, AFailedBuildIsRetriedByTheNextCall) {
    auto bad = OneSkillConfig();
    (*bad->Skills->SkillWeights)[5] = nullptr;
    // The null entry sits at index 5, so the profiles made before it are thrown away with the
    // failed build.
    EXPECT_THROW(SkillMap::GetProfiles(*bad), platform::errors::ArgumentError);
    // Reaching the same error again shows that the first failure released the lock and published
    // nothing. CENTER_FORWARD itself is not at fault; the lookup needs the whole table first.
    EXPECT_THROW(SkillMap::ByPosition(*bad, PlayingPosition::CENTER_FORWARD), platform::errors::ArgumentError);

    const auto good = OneSkillConfig();
    EXPECT_EQ(SkillMap::GetProfiles(*good).size(), 10u);
    // Kept from now on, even for the bad document.
    EXPECT_EQ(SkillMap::GetProfiles(*bad).size(), 10u);
}

}  // namespace
}  // namespace network::rules
