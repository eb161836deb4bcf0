// Shirt numbers, special abilities, traits and scouted versions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/config/player/generation.h"
#include "network/config/player/special_abilities.h"
#include "network/messages/player/ability_kinds.h"
#include "network/rules/salary/player_utils.h"
#include "platform/time/time_span.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::PlayerTraitType;
using ::Enum::Services::Player::PlayingPosition;
using ::Enum::Services::Player::SkillType;
using ::Enum::Services::Player::SpecialAbilityType;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Player::SpecialAbilityData;
using P = PlayingPosition;
using Type = SpecialAbilityType;

// Builds a squad whose players carry the given shirt numbers in the given order. Duplicates and
// numbers beyond the team's highest go in unchanged, so the tests can feed such input to the
// number list.
PlayerUtils::PlayerArray Wearing(std::vector<std::int32_t> numbers) {
    auto players = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    for (std::int32_t number : numbers) {
        auto player = std::make_shared<PlayerResponse>();
        player->JerseyNumber = number;
        players->push_back(player);
    }
    return players;
}

// Runs the pick through its squad, team, generic and list overloads with numbers 1 to 30, then
// follows one list through several picks.
TEST(JerseyNumbersTest, SmallestFreeNumberAndOneForKeepersOnly) {
    ::Config::TeamConfig team;
    team.JerseyNumberHighest = 30;
    using namespace PlayerUtils;
    // With 1 and 2 worn, the smallest number left is 3, for a keeper as well as for a defender.
    EXPECT_EQ(PickJerseyNumber(team, Wearing({1, 2}), P::CENTER_BACK), 3);
    EXPECT_EQ(PickJerseyNumber(team, Wearing({1, 2}), P::GOALKEEPER), 3);
    EXPECT_EQ(PickJerseyNumber(team, Wearing({2}), P::GOALKEEPER), 1);
    EXPECT_EQ(PickJerseyNumber(team, P::GOALKEEPER), 1);
    // Nothing is worn here, but 1 is held back from a CENTER_BACK, so the pick moves on to 2.
    EXPECT_EQ(PickJerseyNumber(team, P::CENTER_BACK), 2);
    // The generic overload works on plain integers through the getter: 2 and 3 are worn, 1 is
    // refused, and 4 remains.
    EXPECT_EQ(PickJerseyNumber(team, std::make_shared<std::vector<int>>(std::vector<int>{2, 3}),
                               [](int n) { return n; }, P::CENTER_BACK),
              4);

    // 30 and the first 5 are removed, while the second 5 and 99 find nothing to remove, which
    // leaves 30 - 2 = 28 numbers running from 29 down to 1.
    auto numbers = GetAvailableJerseyNumbers(team, Wearing({5, 30, 5, 99}));
    EXPECT_EQ(numbers.size(), 28u);
    EXPECT_EQ(numbers.front(), 29);
    EXPECT_EQ(numbers.back(), 1);
    // The picks share one list and each takes its number out, so the results climb. After 4 comes
    // 6 because 5 is worn, and four picks leave 28 - 4 = 24.
    EXPECT_EQ(PickJerseyNumber(numbers, P::FULL_BACK), 2);
    EXPECT_EQ(PickJerseyNumber(numbers, P::FULL_BACK), 3);
    EXPECT_EQ(PickJerseyNumber(numbers, P::FULL_BACK), 4);
    EXPECT_EQ(PickJerseyNumber(numbers, P::FULL_BACK), 6);
    EXPECT_EQ(numbers.size(), 24u);

    std::vector<std::int32_t> empty;
    EXPECT_EQ(PickJerseyNumber(empty, P::GOALKEEPER), 0);
    std::vector<std::int32_t> onlyOne{1};
    // A lone 1 is no match for a forward: the result is 0 and the list must keep its 1 for a
    // keeper.
    EXPECT_EQ(PickJerseyNumber(onlyOne, P::CENTER_FORWARD), 0);
    EXPECT_EQ(onlyOne, std::vector<std::int32_t>{1});
}

// Makes a claimed ability. The level is a zero-based position in the configured level list, so 0
// is the first level.
std::shared_ptr<SpecialAbilityData> Ability(std::optional<std::string> id, Type type, std::uint32_t level) {
    auto data = std::make_shared<SpecialAbilityData>();
    data->ClaimData = std::make_shared<::Message::Services::Player::SpecialAbilityClaimData>();
    data->ClaimData->ClaimedAbility = std::make_shared<::Message::Services::Player::SpecialAbility>();
    data->ClaimData->ClaimedAbility->Identifier = std::move(id);
    data->ClaimData->ClaimedAbility->Type = type;
    data->ClaimData->Level = level;
    return data;
}

PlayerUtils::AbilityArray Abilities(std::vector<std::shared_ptr<SpecialAbilityData>> abilities) {
    return std::make_shared<std::vector<std::shared_ptr<SpecialAbilityData>>>(std::move(abilities));
}

// Definitions "fast" (SPEED) and "strong" (STRENGTH); levels give 2, 4 and 7 points.
std::shared_ptr<::Config::PlayerConfig> AbilityConfig() {
    auto config = test_kit::rules::EmptyConfig();
    config->SpecialAbility = std::make_shared<::Config::SpecialAbilityValues>();
    // Definitions is created here just when the new values object does not already hold one.
    if (!config->SpecialAbility->Definitions) {
        config->SpecialAbility->Definitions = std::make_shared<::Config::SpecialAbilityDefinitions>();
    }
    auto definitions = std::make_shared<std::vector<std::shared_ptr<::Config::SkillBonusSpecialAbility>>>();
    for (const auto& [id, skill] : std::vector<std::pair<std::string, SkillType>>{{"fast", SkillType::SPEED},
                                                                                 {"strong", SkillType::STRENGTH}}) {
        auto definition = std::make_shared<::Config::SkillBonusSpecialAbility>();
        definition->Identifier = id;
        definition->Skill = skill;
        definitions->push_back(definition);
    }
    config->SpecialAbility->Definitions->SkillBonusAbilities = definitions;
    // The position in this list is the level: 0 gives 2 points, 1 gives 4 and 2 gives 7, so level
    // 3 has no entry.
    config->SpecialAbility->Levels = std::make_shared<std::vector<std::shared_ptr<::Config::SpecialAbilityLevelValues>>>();
    for (std::uint32_t points : {2u, 4u, 7u}) {
        auto level = std::make_shared<::Config::SpecialAbilityLevelValues>();
        level->BonusSkillPoints = points;
        config->SpecialAbility->Levels->push_back(level);
    }
    return config;
}

// Follows claimed abilities from the type filter through the pairing with definitions to the
// finished bonus skills, ending with the two errors.
TEST(SpecialAbilitiesTest, TypesAndBonusSkills) {
    using namespace PlayerUtils;
    EXPECT_FALSE(CanUpgrade(Type::EMPTY_SLOT));
    EXPECT_TRUE(CanUpgrade(Type::MATCH_ABILITY));
    EXPECT_FALSE(CanUpgrade(Type::AMBIDEXTROUS));
    EXPECT_TRUE(CanUpgrade(Type::SKILL_BONUS));

    // This ability with default contents and the nullptr in the list below must both be passed
    // over by the filter without an error.
    const auto unclaimed = std::make_shared<SpecialAbilityData>();
    const auto strong = Ability("strong", Type::SKILL_BONUS, 2);
    const auto match = Ability("header", Type::MATCH_ABILITY, 0);
    const auto fast = Ability("fast", Type::SKILL_BONUS, 0);
    const auto abilities = Abilities({unclaimed, strong, match, nullptr, fast});
    // The shared pointers themselves are compared, so the filter must hand back the same objects
    // in input order.
    EXPECT_EQ(*GetAbilitiesWithType(abilities, Type::SKILL_BONUS), (std::vector<std::shared_ptr<SpecialAbilityData>>{strong, fast}));
    EXPECT_EQ(*GetAbilitiesWithType(abilities, Type::MATCH_ABILITY), std::vector<std::shared_ptr<SpecialAbilityData>>{match});
    EXPECT_EQ(GetAbilitiesWithType(nullptr, Type::SKILL_BONUS), nullptr);

    const auto config = AbilityConfig();
    // The result follows the order of the abilities, not of the definitions: strong at level 2
    // gives 7 first, then fast at level 0 gives 2.
    const auto skills = GetBonusSkills(abilities, *config);
    ASSERT_EQ(skills->size(), 2u);
    EXPECT_EQ((*skills)[0]->SkillType, SkillType::STRENGTH);
    EXPECT_EQ((*skills)[0]->Value, 7);
    EXPECT_EQ((*skills)[1]->SkillType, SkillType::SPEED);
    EXPECT_EQ((*skills)[1]->Value, 2);

    const auto unknown = Ability("clever", Type::SKILL_BONUS, 1);
    // An identifier without a definition keeps its place in the pairs with a null second part;
    // turning that into an error is left to GetBonusSkills.
    const auto pairs = GetBonusSkillAbilities(Abilities({fast, unknown}), *config);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, fast);
    EXPECT_EQ(pairs[0].second->Identifier, "fast");
    EXPECT_EQ(pairs[1].first, unknown);
    EXPECT_EQ(pairs[1].second, nullptr);

    try {
        GetBonusSkills(Abilities({unknown}), *config);
        // Reached if nothing was thrown, so that a silent return fails the test.
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "No skill bonus special ability exists with identifier clever!");
    }
    try {
        // Level 3 equals the number of levels and is thus the first position past the end.
        GetBonusSkills(Abilities({Ability("fast", Type::SKILL_BONUS, 3)}), *config);
        ADD_FAILURE() << "no error";
    } catch (const platform::errors::ArgumentOutOfRangeError& e) {
        // A part of the text is searched for, since the error is made from a parameter name as
        // well as this message.
        EXPECT_NE(std::string(e.what()).find("No special ability level values exist for level 3!"), std::string::npos)
            << e.what();
    }
}

// The trait type's numeric value is the position in the outer list and the level the position in
// the inner one; misses at either step must give null.
TEST(TraitsTest, LookUpsAtAndPastTheEnds) {
    auto config = test_kit::rules::EmptyConfig();
    config->PlayerGeneration = std::make_shared<::Config::PlayerGenerationValues>();
    auto list = std::make_shared<std::vector<std::shared_ptr<::Config::TraitTypeLevels>>>();
    std::vector<std::shared_ptr<::Config::Trait>> traits;
    // Two types with three levels each go into traits in sequence, so type t at level l sits at t
    // * 3 + l; type 1 at level 2 is traits[5].
    for (int type = 0; type < 2; ++type) {
        auto levels = std::make_shared<::Config::TraitTypeLevels>();
        levels->TraitLevels = std::make_shared<std::vector<std::shared_ptr<::Config::WeightedTrait>>>();
        for (int level = 0; level < 3; ++level) {
            auto weighted = std::make_shared<::Config::WeightedTrait>();
            weighted->Trait = std::make_shared<::Config::Trait>();
            weighted->Trait->EffectValue = type * 10 + level;
            traits.push_back(weighted->Trait);
            levels->TraitLevels->push_back(weighted);
        }
        list->push_back(levels);
    }
    config->PlayerGeneration->TraitTypeLevelList = list;
    using namespace PlayerUtils;
    EXPECT_EQ(GetPlayerTraitAllLevels(*config, PlayerTraitType::MATCH_PERFORMANCE), (*list)[1]);
    // The list has entries for values 0 and 1, and SALARY lies beyond them.
    EXPECT_EQ(GetPlayerTraitAllLevels(*config, PlayerTraitType::SALARY), nullptr);
    // A negative value must be caught before it is used as a position.
    EXPECT_EQ(GetPlayerTraitAllLevels(*config, static_cast<PlayerTraitType>(-1)), nullptr);
    EXPECT_EQ(GetPlayerTraitLevel(*config, PlayerTraitType::DEVELOPMENT, 0), traits[0]);
    EXPECT_EQ(GetPlayerTraitLevel(*config, PlayerTraitType::MATCH_PERFORMANCE, 2), traits[5]);
    // Level 3 equals the size of the inner list, the first position past its end.
    EXPECT_EQ(GetPlayerTraitLevel(*config, PlayerTraitType::MATCH_PERFORMANCE, 3), nullptr);
    EXPECT_EQ(GetPlayerTraitLevel(*config, PlayerTraitType::MATCH_PERFORMANCE, -1), nullptr);
    EXPECT_EQ(GetPlayerTraitLevel(*config, PlayerTraitType::INJURY, 0), nullptr);
}

// The same now serves for StartTime and the call, which makes the boundary exact instead of
// dependent on the clock.
TEST(ScoutingTest, IsSelectable) {
    const auto now = platform::time::DateTime::UtcNow();
    ::Message::Services::Player::ScoutablePlayerVersion version;
    version.StartTime = now;
    version.Skill = 70.5;
    // The skill is well under 80, so it is the start time that decides: a version starting exactly
    // now is not yet selectable.
    EXPECT_FALSE(PlayerUtils::IsSelectable(version, now, 80));
    version.StartTime = now - platform::time::TimeSpan::FromSeconds(1);
    // 70.5 is exact in both float and double, so this checks that a skill equal to the limit
    // passes.
    EXPECT_TRUE(PlayerUtils::IsSelectable(version, now, 70.5f));
    EXPECT_FALSE(PlayerUtils::IsSelectable(version, now, 70.4f));
    version.Skill = 70.4;
    // 70.4 is no float: the bound widened is just above it.
    EXPECT_TRUE(PlayerUtils::IsSelectable(version, now, 70.4f));
}

}  // namespace
}  // namespace network::rules
