// The skill, tier, potential, trait and ability records over the kit's
// player document and a translation map of a few texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_data/player/containers/ability_slot_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "client_data/player/containers/trait_data_container.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"

namespace client_data::player::containers {
namespace {

using ::Enum::Services::InventoryItem::CardRarity;
using ::testing::ElementsAre;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::ClaimedSlot;
using test_kit::player_data::ContainerPlayerConfig;
using test_kit::player_data::UnclaimedSlot;
using SkillMessage = ::Message::Services::Player::Skill;

// Builds a fresh pair on each call: Value1 holds the translations and Value2 the player
// configuration. A key left out of the map reads as an empty text, which several tests below rely
// on, so adding a text here can change their expected values.
PlayerConfigs Configs() {
    const auto translation = test_kit::player_data::TranslationMap({
        {"team/player/skill/work_rate", "work rate"},
        {"ability/boost/name", "Boost"},
        {"ability/boost/description", "Adds to {skill_name}."},
        {"ability/strike/name", "Strike"},
        {"ability/level/1", "Silver"},
        {"trait/1/name", "Performance"},
        {"trait/1/level/0", "Steady"},
        {"trait/1/level/1", "Star"},
    });
    return PlayerConfigs(translation, ContainerPlayerConfig());
}

// The defaults describe a skill whose maximum is not known. Tests that look just at type and value
// leave both out.
SkillMessage Skill(SkillType type, double value, std::int32_t maximum = 0, bool known = false) {
    SkillMessage skill;
    skill.SkillType = type;
    skill.Value = value;
    skill.Maximum = maximum;
    skill.MaximumKnown = known;
    return skill;
}

// ---------------------------------------------------------------------------
// Average skill, tiers, potential.

TEST(AverageSkillTest, StepsAndTheDoubleFormSplitAverages) {
    // NaN plays two parts here: it is the input of one row, and as an expected value it tells the
    // loop to skip the comparison, since NaN never equals itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The one-argument form counts in hundredths and cuts off the rest: 63.478 is 6347 steps, so
    // 63 achieved and 47 progress, where rounding would give 48. Negative totals divide toward
    // zero, so -150 over 100 is -1 with -50 left. Values outside the 32-bit range stop at its
    // limits: 1e12 becomes 2147483647 steps, split into 21474836 and 47.
    const struct {
        const char* name;
        AverageSkillDataContainer average;
        std::int32_t achieved, progress, steps;
        double unconverted;  // NaN: not checked
    } rows[] = {
        {"63.478", AverageSkillDataContainer(63.478), 63, 47, 100, 63.478},
        {"(250, 0)", AverageSkillDataContainer(250, 0), 250, 0, 1, 250},
        {"(-150, 100)", AverageSkillDataContainer(-150, 100), -1, -50, 100, -1.5},
        {"NaN", AverageSkillDataContainer(nan), 0, 0, 100, nan},
        {"1e12 saturates", AverageSkillDataContainer(1e12), std::numeric_limits<std::int32_t>::max() / 100,
         std::numeric_limits<std::int32_t>::max() % 100, 100, 1e12},
        {"-1e12 saturates", AverageSkillDataContainer(-1e12), std::numeric_limits<std::int32_t>::min() / 100,
         std::numeric_limits<std::int32_t>::min() % 100, 100, -1e12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.average.AchievedSkill(), row.achieved);
        EXPECT_EQ(row.average.ProgressToNextSkill(), row.progress);
        EXPECT_EQ(row.average.StepsRequiredForSkillup(), row.steps);
        if (!std::isnan(row.unconverted)) {
            // Exact equality is intended. This getter gives back the average before it is cut to
            // steps or saturated, so 1e12 is still 1e12 although the achieved skill has stopped at
            // the limit.
            EXPECT_EQ(row.average.UnconvertedSkillAverage(), row.unconverted);
        }
    }
    // FloatValue agrees with the split numbers, 63 + 47/100, and so loses the third decimal that
    // the unconverted average keeps.
    EXPECT_FLOAT_EQ(AverageSkillDataContainer(63.478).FloatValue(), 63.47f);
}

TEST(AverageSkillTest, AnInvalidStepCountWarnsOnce) {
    // The log capture is one shared instance, and the row test above builds the same (250, 0)
    // average. Without this clear its warning could be counted here too.
    LogCapture::Instance().Clear();
    const AverageSkillDataContainer average(250, 0);
    // ElementsAre with a single matcher demands exactly one warning, so a second one from the
    // constructor would fail the test as surely as none.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING),
                ElementsAre(::testing::HasSubstr("AverageSkillDataContainer ctor got invalid stepsRequired 0, defaulting to 1")));
    // With the step count replaced by 1 there is no division by zero, and 250 steps are 250 whole
    // skill levels.
    EXPECT_FLOAT_EQ(average.FloatValue(), 250.0f);
}

TEST(SkillTierTest, TheFirstTierAtOrBelowTheSkillInConfiguredOrder) {
    const auto tiers = ContainerPlayerConfig()->Skills->SkillTiers;
    // A tier's lower bound belongs to the tier: 60 is silver while 59.99 falls through to bronze.
    // Below the lowest bound, as at -0.01, there is no tier and the border has no value.
    const struct {
        double skill;
        std::optional<std::string> border;
    } rows[] = {{80, "gold"}, {60, "silver"}, {59.99, "bronze"}, {0, "bronze"}, {-0.01, std::nullopt}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skill);
        const SkillTierDataContainer tier(tiers, row.skill);
        EXPECT_EQ(tier.BorderColor(), row.border);
        // The gradient can be read even when no tier matched; its start colour is then simply
        // without a value. With a match it comes from the same tier as the border, for example
        // "silver" and "silver-start".
        EXPECT_EQ(tier.BackgroundGradient().ColorStart(),
                  row.border ? std::optional<std::string>(*row.border + "-start") : std::nullopt);
    }
    // The average picks its tier by the same rule, here for 60.5.
    EXPECT_EQ(AverageSkillDataContainer(60.5).GetSkillTier(tiers).BorderColor(), "silver");
    // A null tier list is accepted and behaves like a skill that no tier covers, however high the
    // skill is.
    EXPECT_EQ(SkillTierDataContainer(nullptr, 90).BorderColor(), std::nullopt);
}

// Rounding to three places first absorbs small errors just under a whole number: 54.9996 becomes
// 55.000 and gives 55, while 54.9994 becomes 54.999 and is cut to 54. The cut goes toward zero, so
// -3.5 gives -3 and not the -4 of a mathematical floor. NaN gives 0 and 1e12 stops at the largest
// 32-bit value.
TEST(PotentialTest, FloorToIntRoundsToThreePlacesThenTruncates) {
    const struct {
        double value;
        std::int32_t expected;
    } rows[] = {{54.9996, 55}, {54.9994, 54}, {54.0, 54}, {-3.9996, -4}, {-3.5, -3},
                {std::numeric_limits<double>::quiet_NaN(), 0}, {1e12, std::numeric_limits<std::int32_t>::max()}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(PlayerPotentialRangeDataContainer::FloorToInt(row.value), row.expected);
    }
    // The two ends are converted separately, so a range less than a thousandth wide can still show
    // two different whole numbers, 54 and 55.
    const PlayerPotentialRangeDataContainer range(std::pair<double, double>(54.9994, 54.9996));
    EXPECT_TRUE(range.Min().Show());
    EXPECT_TRUE(range.Max().Show());
    EXPECT_EQ(range.Min().Potential(), 54);
    EXPECT_EQ(range.Max().Potential(), 55);
}

// ---------------------------------------------------------------------------
// Skills.

TEST(SkillDataContainerTest, ValueProgressAndMaximum) {
    // The value and its progress are cut, not rounded: 12.999 reads as 12 with 99 progress. The
    // maximum test is more lenient, so 19.995 counts as being at 20 although its value still reads
    // 19. An unknown maximum never counts as reached in these rows, even for 99 against 20.
    const struct {
        const char* name;
        SkillMessage skill;
        std::int32_t value, progress;
        bool atMaximum;
    } rows[] = {
        {"12.999", Skill(SkillType::PASSING, 12.999, 20, true), 12, 99, false},
        {"13.0", Skill(SkillType::PASSING, 13.0, 20, true), 13, 0, false},
        {"at a known maximum", Skill(SkillType::PASSING, 19.995, 20, true), 19, 99, true},
        {"an unknown maximum", Skill(SkillType::PASSING, 99, 20, false), 99, 0, false},
        {"1e12 saturates", Skill(SkillType::PASSING, 1e12, 20, false), std::numeric_limits<std::int32_t>::max(), 0, false},
        {"NaN gives 0", Skill(SkillType::PASSING, std::numeric_limits<double>::quiet_NaN(), 20, false), 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SkillDataContainer skill(row.skill);
        EXPECT_EQ(skill.Value(), row.value);
        EXPECT_EQ(skill.ProgressToNextSkillLevel(), row.progress);
        EXPECT_EQ(skill.AtMaximum(), row.atMaximum);
        EXPECT_EQ(skill.Analysed(), row.skill.MaximumKnown);
        // The stored maximum is handed out whether or not it is known, so a caller has to ask
        // Analysed before presenting it as a finding.
        EXPECT_EQ(skill.AnalysedPotential(), 20);
        // This constructor gets neither configuration nor ability pairs, so there is no bonus. The
        // display can still be read and has an empty name.
        EXPECT_FALSE(skill.HasBonusSkill());
        EXPECT_EQ(skill.SpecialAbilityDisplay().Name(), "");
    }
}

TEST(SkillDataContainerTest, TheFirstMatchingBonusAbilityGivesTheDisplays) {
    const auto configs = Configs();
    const auto& definitions = *configs.Value2()->SpecialAbility->Definitions;
    const std::shared_ptr<::Config::SkillBonusSpecialAbility> boost = definitions.SkillBonusAbilities->front();
    // Works on a copy because the next line changes the skill. Writing through the shared
    // definition would alter boost as well, and the pairs below would no longer match WORK_RATE.
    auto otherSkill = std::make_shared<::Config::SkillBonusSpecialAbility>(*boost);
    otherSkill->Skill = SkillType::SPEED;
    // The order matters. The first pair is for another skill and the second has no definition, so
    // both must be passed over without reading the null. The third and fourth both match but claim
    // levels 1 and 0, which shows which of them was taken.
    const std::vector<SkillDataContainer::BonusSkillAbility> pairs{
        {ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "speedy", 0), otherSkill},
        {ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "missing", 0), nullptr},
        {ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 1), boost},
        {ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 0), boost},
    };

    const SkillDataContainer skill(configs, Skill(SkillType::WORK_RATE, 40), pairs);
    EXPECT_TRUE(skill.HasBonusSkill());
    // A skill bonus is named after the skill it raises, in title case, and not by the "Boost" text
    // that the map also holds.
    EXPECT_EQ(skill.SpecialAbilityDisplay().Name(), "Work Rate");
    EXPECT_EQ(skill.SpecialAbilityLevelDisplay().Name(), "Silver") << "the level of the first matching pair";
    EXPECT_EQ(skill.SpecialAbilityLevelDisplay().ColorBorder(), "border1");

    EXPECT_FALSE(SkillDataContainer(configs, Skill(SkillType::STAMINA, 40), pairs).HasBonusSkill());
    EXPECT_FALSE(SkillDataContainer(configs, Skill(SkillType::WORK_RATE, 40), {}).HasBonusSkill());

    // Boost has three levels, 0 to 2, so a matching pair that claims level 3 is an error and
    // throws. It is not skipped in the way a pair without a definition is.
    const std::vector<SkillDataContainer::BonusSkillAbility> beyond{
        {ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 3), boost}};
    EXPECT_THROW(SkillDataContainer(configs, Skill(SkillType::WORK_RATE, 40), beyond), platform::errors::InvalidOperationError);
}

TEST(SkillDictionaryTest, CategoriesHoldEverySkillOnce) {
    EXPECT_EQ(SkillDataContainer::GetSkillCategory(SkillType::GOALKEEPING), SkillCategory::DEFENDING);
    ASSERT_NE(SkillDataContainer::GetSkillsInCategory(SkillCategory::FITNESS), nullptr);
    EXPECT_THAT(*SkillDataContainer::GetSkillsInCategory(SkillCategory::FITNESS),
                ElementsAre(SkillType::SPEED, SkillType::STAMINA, SkillType::STRENGTH, SkillType::WORK_RATE));
    // An unknown category gives null and not an empty list, so the result needs a check before it
    // is dereferenced.
    EXPECT_EQ(SkillDataContainer::GetSkillsInCategory(static_cast<SkillCategory>(9)), nullptr);
    // An unknown skill falls back to FITNESS, so that answer alone does not prove that the skill
    // is listed there.
    EXPECT_EQ(SkillDataContainer::GetSkillCategory(static_cast<SkillType>(99)), SkillCategory::FITNESS);

    // A multiset keeps duplicates, so a skill listed in two categories is counted twice. A plain
    // set would hide that.
    std::multiset<SkillType> listed;
    for (const auto& [category, skills] : SkillDataContainer::SkillDictionary()) {
        EXPECT_EQ(skills.size(), 4u);
        for (const SkillType type : skills) {
            listed.insert(type);
            // Checks the reverse lookup against the dictionary, so the two directions cannot drift
            // apart when a skill is moved.
            EXPECT_EQ(SkillDataContainer::GetSkillCategory(type), category);
        }
    }
    for (const SkillType type : ::Enum::Services::Player::SkillTypeExtensions::Values) {
        EXPECT_EQ(listed.count(type), 1u) << static_cast<int>(type);
    }
    // With four skills in each category, 20 entries mean five categories.
    EXPECT_EQ(listed.size(), 20u);
}

// ---------------------------------------------------------------------------
// Ability slots and displays.

TEST(SpecialAbilityTest, UnclaimedSlotsAreClaimableFromTheRequiredSkill) {
    const auto configs = Configs();
    // The required skill is itself enough: 60 can claim a slot that asks for 60, and 59 cannot.
    const struct {
        std::int32_t skill;
        bool claimable;
    } rows[] = {{60, true}, {59, false}, {99, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skill);
        const SpecialAbilityDataContainer slot(configs, *UnclaimedSlot(60), row.skill, 4);
        EXPECT_FALSE(slot.IsClaimed());
        EXPECT_EQ(slot.SlotIndex(), 4);
        EXPECT_EQ(slot.UnclaimedData().Claimable(), row.claimable);
        EXPECT_EQ(slot.UnclaimedData().RequiredPlayerSkill(), 60);
        // The claimed side of an unclaimed slot is a default record whose level list exists but is
        // empty, so it can be dereferenced without a null check.
        EXPECT_EQ(slot.ClaimedData().GetLevels()->size(), 0u);
    }
}

TEST(SpecialAbilityTest, ClaimedSlotsTakeTheirLevels) {
    const auto configs = Configs();
    // Claimed levels count from 0, so level 2 of three is shown as 3 and is the maximum. The
    // ambidextrous ability cannot be upgraded: its claimed level 2 is ignored, and it reports a
    // single level, shown as 1 and already at the maximum.
    const struct {
        const char* name;
        SpecialAbilityType type;
        const char* id;
        std::uint32_t level;
        std::size_t levels;
        std::int32_t oneBased;
        bool hasLevels, atMax;
    } rows[] = {
        {"ambidextrous", SpecialAbilityType::AMBIDEXTROUS, "both", 2, 1, 1, false, true},
        {"match ability at level 2 of 3", SpecialAbilityType::MATCH_ABILITY, "strike", 2, 3, 3, true, true},
        {"skill bonus at level 0", SpecialAbilityType::SKILL_BONUS, "boost", 0, 3, 1, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpecialAbilityDataContainer slot(configs, *ClaimedSlot(row.type, row.id, row.level), 10, 0);
        ASSERT_TRUE(slot.IsClaimed());
        // The unclaimed side of a claimed slot is likewise a default record, so a required skill
        // of 0 here says nothing about what the slot once asked for.
        EXPECT_EQ(slot.UnclaimedData().RequiredPlayerSkill(), 0);
        const auto& claimed = slot.ClaimedData();
        EXPECT_EQ(claimed.AbilityType(), row.type);
        EXPECT_EQ(claimed.AbilityIdentifier(), row.id);
        EXPECT_EQ(claimed.GetLevels()->size(), row.levels);
        EXPECT_EQ(claimed.OneBasedLevel(), row.oneBased);
        EXPECT_EQ(claimed.HasLevels(), row.hasLevels);
        EXPECT_EQ(claimed.AtMaxLevel(), row.atMax);
        EXPECT_EQ(claimed.Display().Icon2DResource().Path, std::string("abilities/") + row.id + ".png");
    }
}

TEST(SpecialAbilityTest, LevelDataTriggerChancesAndBonuses) {
    const auto configs = Configs();
    const SpecialAbilityDataContainer match(configs, *ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "strike", 1), 10, 0);
    const auto& claimed = match.ClaimedData();
    // A level can be looked up by card rarity as well as by index.
    EXPECT_EQ(claimed.LevelData(CardRarity::RARE).Display().ColorBorder(), "border2");
    // Indexes outside the levels, above or below, give a default level without colours. Lookup is
    // forgiving where the constructor is strict: claiming a level that is not configured throws.
    EXPECT_EQ(claimed.LevelData(7).Display().ColorBorder(), std::nullopt);
    EXPECT_EQ(claimed.LevelData(-1).Display().ColorBorder(), std::nullopt);
    // The current level follows the level claimed by the slot, 1 here, and not the indexes looked
    // up before.
    EXPECT_EQ(claimed.CurrentLevel().Display().Name(), "Silver");
    // 0.5 x 0.25 = 0.125: 12.5 to the even 12.
    EXPECT_EQ(claimed.LevelData(0).MatchAbility().TriggerChance(), 12);
    EXPECT_EQ(claimed.LevelData(2).MatchAbility().TriggerChance(), 50);
    // A match ability level also carries a skill bonus record, left at its defaults. The default
    // type is a real skill, STAMINA, so it is the bonus of 0 that tells that nothing is raised.
    EXPECT_EQ(claimed.LevelData(0).SkillBonusAbility().GetSkillType(), SkillType::STAMINA);
    EXPECT_EQ(claimed.LevelData(0).SkillBonusAbility().SkillBonus(), 0);

    const SpecialAbilityDataContainer bonus(configs, *ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 0), 10, 0);
    EXPECT_EQ(bonus.ClaimedData().LevelData(2).SkillBonusAbility().GetSkillType(), SkillType::WORK_RATE);
    EXPECT_EQ(bonus.ClaimedData().LevelData(2).SkillBonusAbility().SkillBonus(), 3);
    // The same holds the other way round: a skill bonus level has a match ability record with a
    // trigger chance of 0.
    EXPECT_EQ(bonus.ClaimedData().LevelData(2).MatchAbility().TriggerChance(), 0);

    // In single precision 0.5 x 0.59 x 100 is 29.499998 and 0.5 x 1.15 x 100
    // is 57.5; in double they are 29.5 and 57.49999999999999.
    const struct {
        double multiplier;
        std::int32_t chance;
    } singles[] = {{0.59, 29}, {1.15, 58}};
    // Both rows tell single from double precision, with halves going to the even number. For 0.59
    // single precision stays below the half and gives 29, where 29.5 in double would give 30. For
    // 1.15 single precision lands on 57.5 and gives 58, where double would give 57.
    for (const auto& row : singles) {
        SCOPED_TRACE(row.multiplier);
        ::Config::SpecialAbilityLevelValues level;
        level.TriggerChanceMultiplier = row.multiplier;
        EXPECT_EQ(MatchAbilityDataContainer(0.5f, level).TriggerChance(), row.chance);
    }
}

TEST(SpecialAbilityTest, MissingDefinitionsAndLevelsBeyondTheConfiguration) {
    const auto configs = Configs();
    // No match ability is called "gone". The slot still counts as claimed, because that depends on
    // the slot and not on finding a definition, but its claimed record is the default one and does
    // not even keep the identifier.
    const SpecialAbilityDataContainer missing(configs, *ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "gone", 0), 10, 1);
    EXPECT_TRUE(missing.IsClaimed());
    EXPECT_EQ(missing.ClaimedData().AbilityIdentifier(), std::nullopt) << "the default claimed record";

    // Strike has levels 0 to 2, so 3 is the first index past the end and is refused at
    // construction.
    EXPECT_THROW(SpecialAbilityDataContainer(configs, *ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "strike", 3), 10, 0),
                 platform::errors::InvalidOperationError);
    // A non-upgradable ability takes the first level whatever it claims.
    EXPECT_NO_THROW(SpecialAbilityDataContainer(configs, *ClaimedSlot(SpecialAbilityType::AMBIDEXTROUS, "both", 9), 10, 0));
}

TEST(SpecialAbilityDisplayTest, NamesDescriptionsAndDynamicValues) {
    const auto configs = Configs();
    const auto& definitions = *configs.Value2()->SpecialAbility->Definitions;
    const SpecialAbilityDisplayDataContainer boost(configs, definitions.SkillBonusAbilities->front());
    EXPECT_EQ(boost.Name(), "Work Rate");
    // The placeholder takes the skill's text as translated, in lower case, while the name above is
    // put in title case.
    EXPECT_EQ(boost.Description(), "Adds to work rate.");

    const SpecialAbilityDisplayDataContainer strike(configs, definitions.MatchAbilities->front());
    EXPECT_EQ(strike.Name(), "Strike");
    EXPECT_EQ(strike.Description(), "") << "a missing key gives the empty text";
    // Match abilities have no placeholder values. The result is an empty list and not null, so it
    // can be walked without a check.
    EXPECT_EQ(SpecialAbilityDisplayDataContainer::GetDynamicValues(configs.Value1(), definitions.MatchAbilities->front())->size(),
              0u);

    const auto values = SpecialAbilityDisplayDataContainer::GetDynamicValues(configs.Value1(),
                                                                             definitions.SkillBonusAbilities->front());
    // An assertion and not an expectation, because calling front() on an empty list is undefined
    // behaviour.
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front()->Key, "skill_name");
    EXPECT_EQ(values->front()->Value, "work rate");
}

// ---------------------------------------------------------------------------
// Traits.

TEST(PlayerTraitTest, ATypeListsItsLevelsInOrder) {
    const auto configs = Configs();
    const auto& performance = *configs.Value2()->PlayerGeneration->TraitTypeLevelList->at(0);
    // Given just the type, the record builds one entry for each configured level, placed at the
    // index equal to its level number.
    const PlayerTraitDataContainer trait(configs, performance);
    EXPECT_EQ(trait.TraitType(), PlayerTraitType::MATCH_PERFORMANCE);
    EXPECT_EQ(trait.Name(), "Performance");
    ASSERT_EQ(trait.TraitLevels()->size(), 2u);
    EXPECT_EQ(trait.TraitLevels()->at(0).Name(), "Steady");
    EXPECT_EQ(trait.TraitLevels()->at(1).Name(), "Star");
    EXPECT_EQ(trait.TraitLevels()->at(1).TraitLevel(), 1);
    EXPECT_EQ(trait.TraitLevels()->at(1).CategoryName(), "Performance");
    // No analysis states are passed to this constructor, so the levels report NOT_STARTED.
    EXPECT_EQ(trait.TraitLevels()->at(1).GetAnalysisState(), AnalysisState::NOT_STARTED);
}

TEST(PlayerTraitTest, LevelsTakeTheirAnalysisStateFormatAndCategory) {
    const auto configs = Configs();
    const auto& types = *configs.Value2()->PlayerGeneration->TraitTypeLevelList;
    // The states are indexed by the needed analysis level minus one: level 1 reads CLAIMED and
    // level 2 reads IN_PROGRESS.
    const AnalysisStates states{AnalysisState::CLAIMED, AnalysisState::IN_PROGRESS};
    // Too short for a trait that needs level 2, since index 1 lies outside it. That gives
    // NOT_STARTED and not the last known state.
    const AnalysisStates oneState{AnalysisState::CLAIMED};
    const struct {
        const char* name;
        // Plain pointers into the configuration that configs holds, so configs has to outlive the
        // rows.
        const ::Config::TraitTypeLevels* type;
        const AnalysisStates* states;
        // A category given here replaces the trait type's own name; without one the level falls
        // back to that name.
        std::optional<std::string> category;
        AnalysisState state;
        values::DisplayFormatType format;
        std::string categoryName;
    } rows[] = {
        // MATCH_PERFORMANCE needs analysis level 2: the state at index 1.
        {"at level 2", types[0].get(), &states, std::nullopt, AnalysisState::IN_PROGRESS,
         values::DisplayFormatType::PERCENTAGE, "Performance"},
        {"outside the states", types[0].get(), &oneState, std::string("Given"), AnalysisState::NOT_STARTED,
         values::DisplayFormatType::PERCENTAGE, "Given"},
        {"no states", types[0].get(), nullptr, std::nullopt, AnalysisState::NOT_STARTED,
         values::DisplayFormatType::PERCENTAGE, "Performance"},
        {"psyche is hidden", types[3].get(), &states, std::nullopt, AnalysisState::CLAIMED,
         values::DisplayFormatType::HIDDEN, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const PlayerTraitLevelDataContainer level(configs, *row.type, row.states, 0, row.category);
        EXPECT_EQ(level.GetAnalysisState(), row.state);
        EXPECT_EQ(level.EffectFormat(), row.format);
        EXPECT_EQ(level.CategoryName(), row.categoryName);
        EXPECT_EQ(level.TraitType(), row.type->TraitType);
        EXPECT_EQ(level.Color(), "C0");
    }
    // Uses level 1, whose configured effect is the fraction 0.2. The percentage format multiplies
    // by 100, so callers get 20 and must not scale it again.
    const PlayerTraitLevelDataContainer fraction(configs, *types[0], nullptr, 1, std::nullopt);
    EXPECT_FLOAT_EQ(fraction.EffectValue(), 20.0f) << "0.2 as a percentage";
    // The second null stands for the level message, which selects the constructor that reads the
    // level from a message.
    const PlayerTraitLevelDataContainer fromMessage(configs, *types[0], nullptr, nullptr, std::nullopt);
    EXPECT_EQ(fromMessage.Name(), "Steady") << "an absent message is level 0";
}

TEST(PlayerTraitTest, AnInvalidLevelLogsAndGivesTheDefaultRecord) {
    const auto configs = Configs();
    // Copied before its level list is removed, so the shared configuration keeps the list that the
    // other two rows need.
    auto noLevels = std::make_shared<::Config::TraitTypeLevels>(*configs.Value2()->PlayerGeneration->TraitTypeLevelList->at(0));
    noLevels->TraitLevels = nullptr;
    // With two levels configured the valid indexes are 0 and 1, so 2 and -1 are the nearest misses
    // on either side. The logged text tells a wrong index, with length '2', from an absent list,
    // with length 'null'.
    const struct {
        const char* name;
        const ::Config::TraitTypeLevels* type;
        std::int32_t level;
        const char* line;
    } rows[] = {
        {"beyond", configs.Value2()->PlayerGeneration->TraitTypeLevelList->at(0).get(), 2,
         "Invalid traitLevel 2: level definitions length is '2'"},
        {"negative", configs.Value2()->PlayerGeneration->TraitTypeLevelList->at(0).get(), -1,
         "Invalid traitLevel -1: level definitions length is '2'"},
        {"no list", noLevels.get(), 0, "Invalid traitLevel 0: level definitions length is 'null'"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, since ElementsAre below expects exactly one error and the capture
        // would otherwise still hold those of earlier rows.
        LogCapture::Instance().Clear();
        const PlayerTraitLevelDataContainer level(configs, *row.type, nullptr, row.level, std::nullopt);
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR), ElementsAre(::testing::HasSubstr(row.line)));
        // The rejected number is not kept: the record reports level 0 for 2 and -1 alike. Unlike
        // an ability slot, a trait does not throw, so a caller recognises the failure by the empty
        // name, the absent colour and the NONE format, not by the level.
        EXPECT_EQ(level.TraitLevel(), 0);
        EXPECT_EQ(level.TraitType(), PlayerTraitType{});
        EXPECT_EQ(level.Name(), "");
        EXPECT_EQ(level.Color(), std::nullopt);
        EXPECT_EQ(level.EffectFormat(), values::DisplayFormatType::NONE);
    }
}

}  // namespace
}  // namespace client_data::player::containers
