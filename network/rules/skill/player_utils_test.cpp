// Skill relevance by configured weight, read from the document on every call.

#include <gtest/gtest.h>

#include <vector>

#include "network/rules/skill/player_utils.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::Role;
using ::Enum::Services::Player::SkillType;
using test_kit::rules::WeightsEntry;
using P = PlayingPosition;
using K = SkillType;

// Threshold 5. FINISHING weighs 10 at CENTER_FORWARD and 6 at both attacking
// midfield positions; SPEED 5 (the threshold) at CENTER_FORWARD; PASSING 8 at
// CENTER_MIDFIELDER and 2 at SIDE_MIDFIELDER. Positions not named have no entry.
std::shared_ptr<::Config::PlayerConfig> Config() {
    auto config = test_kit::rules::EmptyConfig();
    // The skills section is written without a check, so EmptyConfig must supply it.
    config->Skills->RelevantSkillWeightThreshold = 5;
    // The list holds the awkward cases on purpose: a second CENTER_FORWARD entry and a second
    // FINISHING weight, which must both be ignored because the first match wins, and a null entry,
    // which must be skipped.
    config->Skills->SkillWeights = std::make_shared<std::vector<std::shared_ptr<::Config::SkillWeights>>>(
        std::vector<std::shared_ptr<::Config::SkillWeights>>{
            WeightsEntry(P::CENTER_FORWARD, {{K::FINISHING, 10}, {K::SPEED, 5}, {K::STAMINA, 3}}),
            WeightsEntry(P::CENTER_FORWARD, {{K::HEADING, 50}}),
            nullptr,
            WeightsEntry(P::CENTER_ATTACKING_MIDFIELDER, {{K::CREATIVITY, 7}, {K::FINISHING, 6}}),
            WeightsEntry(P::SIDE_ATTACKING_MIDFIELDER, {{K::FINISHING, 6}, {K::FINISHING, 1}}),
            WeightsEntry(P::CENTER_MIDFIELDER, {{K::PASSING, 8}, {K::CREATIVITY, 6}}),
            WeightsEntry(P::SIDE_MIDFIELDER, {{K::PASSING, 2}}),
        });
    return config;
}

TEST(PlayerUtilsSkillTest, Weights) {
    const auto config = Config();
    struct Case {
        K skill;
        P position;
        double weight;
    };
    // SIDE_ATTACKING_MIDFIELDER lists FINISHING as 6 and then 1, and 6 must win. GOALKEEPER and
    // DEFAULT have no entry and give 0, not an error.
    for (const Case& c : std::vector<Case>{{K::FINISHING, P::CENTER_FORWARD, 10},
                                           {K::HEADING, P::CENTER_FORWARD, 0},  // only the first entry counts
                                           {K::FINISHING, P::SIDE_ATTACKING_MIDFIELDER, 6},
                                           {K::FINISHING, P::GOALKEEPER, 0},
                                           {K::FINISHING, P::DEFAULT, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_EQ(PlayerUtils::GetWeight(c.skill, *config, c.position), c.weight);
    }
    struct RoleCase {
        K skill;
        Role role;
        double weight;
    };
    // The divisor is the number of positions in the role, with or without an entry. MIDFIELDER has
    // five, so FINISHING gives 12 / 5 = 2.4 and PASSING 10 / 5 = 2. DEFAULT takes in all ten
    // positions: 22 / 10 = 2.2.
    for (const RoleCase& c : std::vector<RoleCase>{{K::FINISHING, Role::ATTACKER, 10},
                                                   {K::FINISHING, Role::MIDFIELDER, (6.0 + 6) / 5},
                                                   {K::PASSING, Role::MIDFIELDER, (8.0 + 2) / 5},
                                                   {K::FINISHING, Role::DEFAULT, (10.0 + 6 + 6) / 10},
                                                   {K::FINISHING, Role::DEFENDER, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_DOUBLE_EQ(PlayerUtils::GetWeight(c.skill, *config, c.role), c.weight);
    }
}

TEST(PlayerUtilsSkillTest, RelevanceAtTheThreshold) {
    const auto config = Config();
    EXPECT_TRUE(PlayerUtils::IsRelevant(K::FINISHING, *config, P::CENTER_FORWARD));
    // SPEED weighs exactly 5, and a weight equal to the threshold is not enough here.
    EXPECT_FALSE(PlayerUtils::IsRelevant(K::SPEED, *config, P::CENTER_FORWARD));
    EXPECT_TRUE(PlayerUtils::IsRelevant(K::FINISHING, *config, Role::ATTACKER));
    // Two midfield positions pass with 6, but the role's mean of 2.4 does not.
    EXPECT_FALSE(PlayerUtils::IsRelevant(K::FINISHING, *config, Role::MIDFIELDER));

    // Here equal is enough, so SPEED is listed, while STAMINA at 3 is dropped. HEADING stays out
    // despite its 50, because it sits in the second entry.
    EXPECT_EQ(PlayerUtils::GetRelevantSkills(P::CENTER_FORWARD, *config), (std::vector<K>{K::FINISHING, K::SPEED}));
    EXPECT_TRUE(PlayerUtils::GetRelevantSkills(P::GOALKEEPER, *config).empty());
    // FINISHING appears twice because two positions list it at 6; its second weight of 1 is below
    // the threshold. The central and side attacking positions come first, then CENTER_MIDFIELDER.
    // SIDE_MIDFIELDER adds nothing, as its PASSING weighs only 2. The role's mean plays no part.
    EXPECT_EQ(PlayerUtils::GetRelevantSkills(Role::MIDFIELDER, *config),
              (std::vector<K>{K::CREATIVITY, K::FINISHING, K::FINISHING, K::PASSING, K::CREATIVITY}));
}

TEST(PlayerUtilsSkillTest, RelevantPositionsAndRolesInValueOrder) {
    auto config = Config();
    // CENTER_FORWARD comes once although it has two entries, since the loop runs over the enum
    // values and not over the configuration.
    EXPECT_EQ(PlayerUtils::GetRelevantPositions(K::FINISHING, *config),
              (std::vector<P>{P::CENTER_FORWARD, P::CENTER_ATTACKING_MIDFIELDER, P::SIDE_ATTACKING_MIDFIELDER}));
    EXPECT_EQ(PlayerUtils::GetRelevantRoles(K::FINISHING, *config), std::vector<Role>{Role::ATTACKER});
    // No entry names GOALKEEPING, so its weight is 0 at every position.
    EXPECT_TRUE(PlayerUtils::GetRelevantPositions(K::GOALKEEPING, *config).empty());

    // Changes the document already read above, so the new results also show that no earlier answer
    // was kept.
    config->Skills->RelevantSkillWeightThreshold = 1;
    // The midfield mean of 2.4 is now above the threshold. DEFAULT, with 2.2, would pass too, but
    // is left out by rule.
    EXPECT_EQ(PlayerUtils::GetRelevantRoles(K::FINISHING, *config), (std::vector<Role>{Role::ATTACKER, Role::MIDFIELDER}));
    // SIDE_MIDFIELDER joins with its weight of 2, which the threshold of 5 kept out.
    EXPECT_EQ(PlayerUtils::GetRelevantPositions(K::PASSING, *config),
              (std::vector<P>{P::CENTER_MIDFIELDER, P::SIDE_MIDFIELDER}));
}

}  // namespace
}  // namespace network::rules
