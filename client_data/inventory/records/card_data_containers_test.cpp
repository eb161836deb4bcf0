// The card records over the kit's player document: construction, value
// equality and hash, sorts, and where the special-ability cards can be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/match_card_records.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/rules/rule_fixtures.h"

namespace client_data::inventory {
namespace {

using ::testing::ElementsAre;
using player::containers::PlayerConfigs;
using player::containers::SpecialAbilityDataContainer;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::player_data::ClaimedSlot;
using test_kit::player_data::ContainerPlayerConfig;
using test_kit::player_data::UnclaimedSlot;
using SpecialAbilityMessage = ::Message::Services::Player::SpecialAbility;
using Card = std::shared_ptr<const ICardDataContainer>;

// No float equals 2^31 - 1; the nearest above is 2^31. The saturated results are therefore
// compared as integers against this limit, never as floats.
constexpr std::int32_t INT_MAX32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t INT_MIN32 = std::numeric_limits<std::int32_t>::min();

// The default argument is evaluated anew at each call. A test that needs other data takes the
// document first, alters it and then passes it in, so the change is in place before any configs
// object is built from it.
PlayerConfigs Configs(std::shared_ptr<::Config::PlayerConfig> document = ContainerPlayerConfig()) {
    // The number in a level key is the zero-based level, so level 0 reads Bronze and level 2 reads
    // Gold. The tests tell levels apart by these texts, and a missing level shows as an empty
    // name.
    const auto translation = test_kit::player_data::TranslationMap({
        {"ability/strike/name", "Strike"},
        {"ability/level/0", "Bronze"},
        {"ability/level/1", "Silver"},
        {"ability/level/2", "Gold"},
    });
    // The document is turned into a pointer to const here, so nothing built from the configs can
    // alter it through that pointer.
    return PlayerConfigs(translation, std::shared_ptr<const ::Config::PlayerConfig>(std::move(document)));
}

// An id of nullopt makes a message without any identifier, which the assign rules treat as its own
// case, distinct from a named ability. The message is filled while still mutable and handed out as
// const.
std::shared_ptr<const SpecialAbilityMessage> Ability(SpecialAbilityType type, std::optional<std::string> id) {
    auto ability = std::make_shared<SpecialAbilityMessage>();
    ability->Type = type;
    ability->Identifier = std::move(id);
    return ability;
}

// ---------------------------------------------------------------------------
// Construction.

TEST(BoosterCardTest, AmountsAreScaledOrTruncatedAndSaturated) {
    // A NaN compares false with both limits, so range checks alone would let it through to an
    // integer conversion that C++ leaves undefined. Both the scaled and the unscaled path must
    // turn it into 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        // Selects the concrete class to build, and is then expected back from the card, so a row
        // built as the wrong kind fails.
        BoosterCardType kind;
        float amount;
        std::int32_t expected;
    };
    // The halves are true ties because 0.125 and 0.375 are exact in binary: × 100 they give 12.5
    // and 37.5, which round to the even 12 and 38. Scaling 3e7 gives 3e9, past the int limit,
    // although 3e7 itself would fit. For healing, 2147483520 is 2^31 - 128, the last float below
    // 2^31, and must come through unchanged; the next float up saturates. Exactly -2^31 still
    // fits.
    const Row rows[] = {
        {"energy quarter", BoosterCardType::ENERGY, 0.25f, 25},
        {"energy half down to even", BoosterCardType::ENERGY, 0.125f, 12},
        {"energy half up to even", BoosterCardType::ENERGY, 0.375f, 38},
        {"energy negative", BoosterCardType::ENERGY, -0.25f, -25},
        {"energy not a number", BoosterCardType::ENERGY, nan, 0},
        {"energy beyond int", BoosterCardType::ENERGY, 3e7f, INT_MAX32},
        {"energy below int", BoosterCardType::ENERGY, -3e7f, INT_MIN32},
        {"morale half down to even", BoosterCardType::MORALE, 0.125f, 12},
        {"morale half up to even", BoosterCardType::MORALE, 0.375f, 38},
        {"morale beyond int", BoosterCardType::MORALE, 1e30f, INT_MAX32},
        {"healing not scaled, truncated", BoosterCardType::HEALING, 2.9f, 2},
        {"healing negative toward zero", BoosterCardType::HEALING, -2.9f, -2},
        {"healing not a number", BoosterCardType::HEALING, nan, 0},
        {"healing last float below 2^31", BoosterCardType::HEALING, 2147483520.0f, 2147483520},
        {"healing 2^31", BoosterCardType::HEALING, 2147483648.0f, INT_MAX32},
        {"healing -2^31", BoosterCardType::HEALING, -2147483648.0f, INT_MIN32},
        {"healing below int", BoosterCardType::HEALING, -1e30f, INT_MIN32},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The three boosters have different base classes, one per template argument, and meet
        // first in this interface. Holding the card through it lets one set of expectations serve
        // all three.
        std::shared_ptr<const IBoosterDataContainer> card;
        switch (row.kind) {
            case BoosterCardType::ENERGY:
                card = std::make_shared<EnergyBoosterDataContainer>("g", CardRarity::RARE, BoosterCardTargetType::TEAM,
                                                                    row.amount);
                break;
            case BoosterCardType::MORALE:
                card = std::make_shared<MoraleBoosterDataContainer>("g", CardRarity::RARE, BoosterCardTargetType::TEAM,
                                                                    row.amount);
                break;
            // Healing rows land here. A row of some further kind would also be built as a healing
            // card and then fail the booster type check below.
            default:
                card = std::make_shared<HealingBoosterDataContainer>("g", CardRarity::RARE, BoosterCardTargetType::TEAM,
                                                                     row.amount);
        }
        // This is the stored whole number, not the float passed in: 0.25 reads back as 25 for
        // energy, while 2.9 reads back as 2 for healing.
        EXPECT_EQ(card->BoostAmount(), row.expected);
        EXPECT_EQ(card->GetBoosterType(), row.kind);
        EXPECT_EQ(card->GetCardType(), CardType::BOOSTER);
        EXPECT_EQ(card->GUID(), "g");
        EXPECT_EQ(card->Rarity(), CardRarity::RARE);
        EXPECT_EQ(card->TargetType(), BoosterCardTargetType::TEAM);
    }
}

// Asks through the base interface, the way code holding a mixed list of cards would, so the
// virtual overrides are tested rather than the concrete classes' own accessors.
TEST(CardFixedMembersTest, EachKindAnswersItsOwnCardTypeRarityAndGuid) {
    const auto configs = Configs();
    struct Row {
        const char* name;
        Card card;
        std::string guid;
        CardRarity rarity;
        CardType type;
    };
    // Argument order differs between kinds: a draft card takes its type before its rarity, a match
    // or training card the other way round. The assign card takes no rarity and answers COMMON.
    // Currency and player cards both answer DEFAULT for rarity and card type, so those two values
    // cannot tell them apart.
    const Row rows[] = {
        {"match", std::make_shared<MatchCardDataContainer>("m", CardRarity::EPIC, MatchCardType::GOLAZO), "m",
         CardRarity::EPIC, CardType::MATCH},
        {"training", std::make_shared<TrainingCardDataContainer>(configs, "t", CardRarity::RARE, TrainingCardType::BASIC),
         "t", CardRarity::RARE, CardType::TRAINING},
        {"assign is always common",
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "a",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "strike")),
         "a", CardRarity::COMMON, CardType::SPECIAL_ABILITY_ASSIGN},
        {"upgrade", std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "u", CardRarity::RARE), "u",
         CardRarity::RARE, CardType::SPECIAL_ABILITY_UPGRADE},
        {"draft (type before rarity)",
         std::make_shared<DraftCardDataContainer>("d", DraftCardType::DEFAULT, CardRarity::EPIC), "d", CardRarity::EPIC,
         CardType::DRAFT},
        {"currency", std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::CASH, 500), "", CardRarity::DEFAULT,
         CardType::DEFAULT},
        {"player", std::make_shared<PlayerCardDataContainer>(player::containers::PlayerDataContainer(),
                                                             PlayerCardDataContainer::SkillMap()),
         "", CardRarity::DEFAULT, CardType::DEFAULT},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.card->GUID(), row.guid);
        EXPECT_EQ(row.card->Rarity(), row.rarity);
        EXPECT_EQ(row.card->GetCardType(), row.type);
    }
    // RARE is number 2 and the level shown to people counts from one, so 2 + 1 gives 3.
    EXPECT_EQ(SpecialAbilityUpgradeCardDataContainer(configs, "u", CardRarity::RARE).OneBasedLevel(), 3);
    // The assign card's level is a constant and depends on neither the identifier nor the
    // configuration, because assigning starts an ability at its first level.
    EXPECT_EQ(SpecialAbilityAssignCardDataContainer(configs, "a", Ability(SpecialAbilityType::MATCH_ABILITY, "x"))
                  .OneBaseLevel(),
              1);
}

// Starts from an empty document so that the weights set here are the sole source of relevance for
// the speed card.
TEST(TrainingCardTest, BasicTrainsEveryRoleButDefaultAndASkillCardItsRelevantRoles) {
    auto document = test_kit::rules::EmptyConfig();
    // The threshold lies between the two weights below, 10 and 2, so one position passes it and
    // the other does not.
    document->Skills->RelevantSkillWeightThreshold = 4;
    // A new list replaces whatever the document held, so no other position can add a role.
    document->Skills->SkillWeights = std::make_shared<std::vector<std::shared_ptr<::Config::SkillWeights>>>();
    document->Skills->SkillWeights->push_back(test_kit::rules::WeightsEntry(
        ::Enum::Services::Player::PlayingPosition::CENTER_FORWARD, {{SkillType::SPEED, 10}}));
    // The goalkeeper does have a weight for speed, but 2 is under the threshold of 4. This shows
    // that having an entry is not enough to make a role relevant.
    document->Skills->SkillWeights->push_back(test_kit::rules::WeightsEntry(
        ::Enum::Services::Player::PlayingPosition::GOALKEEPER, {{SkillType::SPEED, 2}}));
    // Built after the last change to the weights, since the cards work out their roles from these
    // configs when they are constructed.
    const auto configs = Configs(document);

    const TrainingCardDataContainer basic(configs, "b", CardRarity::COMMON, TrainingCardType::BASIC);
    // Midfielder and defender have no weights entry at all and still appear, so BASIC does not
    // consult the weights. ElementsAre also fixes the order, not just the membership.
    EXPECT_THAT(*basic.TrainedRoles(), ElementsAre(Role::ATTACKER, Role::MIDFIELDER, Role::DEFENDER, Role::GOALKEEPER));
    const TrainingCardDataContainer speed(configs, "s", CardRarity::COMMON, TrainingCardType::SPEED);
    // The centre forward's 10 reaches the threshold and is reported as the role ATTACKER: weights
    // are kept by playing position, while the card lists roles.
    EXPECT_THAT(*speed.TrainedRoles(), ElementsAre(Role::ATTACKER));
    EXPECT_EQ(speed.GetTrainingCardType(), TrainingCardType::SPEED);
}

// Goes through the ways the lookup can fall short: an unknown identifier, no levels, no
// definitions at all, and a null ability. The first three leave parts of the card empty, and the
// last one throws.
TEST(SpecialAbilityAssignCardTest, DisplayAndFirstLevelOfTheDefinitionOrEmpty) {
    const auto configs = Configs();
    const SpecialAbilityAssignCardDataContainer strike(configs, "a", Ability(SpecialAbilityType::MATCH_ABILITY, "strike"));
    EXPECT_EQ(strike.AbilityIdentifier(), "strike");
    EXPECT_EQ(strike.AbilityType(), SpecialAbilityType::MATCH_ABILITY);
    EXPECT_EQ(strike.Display().Name(), "Strike");
    EXPECT_EQ(strike.Level().Display().Name(), "Bronze") << "an assigned ability shows its first level";
    EXPECT_EQ(strike.Level().MatchAbility().TriggerChance(), 12) << "0.5 x 0.25 is 12.5 percent, half to even";

    // The identifier comes from the message and survives a failed lookup, so the card still
    // compares and sorts by it. Just the display and the level fall back to empty values.
    const SpecialAbilityAssignCardDataContainer missing(configs, "a", Ability(SpecialAbilityType::MATCH_ABILITY, "gone"));
    EXPECT_EQ(missing.AbilityIdentifier(), "gone");
    EXPECT_EQ(missing.Display().Name(), "");
    // An empty display has a default link, so a screen can read it without a null check.
    EXPECT_EQ(missing.Display().Icon2DResource(), asset_links::AssetLinkDataContainer());
    EXPECT_EQ(missing.Level().Display().Name(), "");

    auto noLevels = ContainerPlayerConfig();
    // The list is emptied but stays non-null, and the definitions stay in place. This separates
    // the two lookups: the name is still found while the first level is not.
    noLevels->SpecialAbility->Levels->clear();
    const SpecialAbilityAssignCardDataContainer levelless(Configs(noLevels), "a",
                                                          Ability(SpecialAbilityType::MATCH_ABILITY, "strike"));
    EXPECT_EQ(levelless.Display().Name(), "Strike");
    EXPECT_EQ(levelless.Level().Display().Name(), "");
    // An empty level answers 0 here, against 12 for the same ability with its levels configured.
    EXPECT_EQ(levelless.Level().MatchAbility().TriggerChance(), 0);

    auto noDefinitions = ContainerPlayerConfig();
    // Differs from the unknown identifier above: there the definitions exist and lack an entry,
    // here the whole object is null and must not be dereferenced.
    noDefinitions->SpecialAbility->Definitions = nullptr;
    const SpecialAbilityAssignCardDataContainer undefined(Configs(noDefinitions), "a",
                                                          Ability(SpecialAbilityType::MATCH_ABILITY, "strike"));
    EXPECT_EQ(undefined.AbilityIdentifier(), "strike");
    EXPECT_EQ(undefined.Display().Name(), "");
    EXPECT_EQ(undefined.Level().Display().Name(), "");

    // The configs are the same ones that worked above, so the null ability is what causes the
    // throw. It happens in the constructor, hence no half-built card can exist.
    EXPECT_THROW(SpecialAbilityAssignCardDataContainer(configs, "a", nullptr), platform::errors::ArgumentNullError);
}

// The rarity's number serves directly as a zero-based index into the configured levels.
TEST(SpecialAbilityUpgradeCardTest, DisplayIsTheLevelAtTheRaritysIndex) {
    const auto configs = Configs();
    struct Row {
        CardRarity rarity;
        std::string name;
        // Optional, because an empty display has no border at all, which is not the same as a
        // border with an empty text.
        std::optional<std::string> border;
    };
    // DEFAULT is 0 and gives Bronze, COMMON is 1 and gives Silver, RARE is 2 and gives Gold. EPIC
    // points past the last index, 2, and must give the empty display instead of reading beyond the
    // list.
    const Row rows[] = {
        {CardRarity::DEFAULT, "Bronze", "border0"},
        {CardRarity::COMMON, "Silver", "border1"},
        {CardRarity::RARE, "Gold", "border2"},
        {CardRarity::EPIC, "", std::nullopt},  // three levels configured
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.rarity));
        const SpecialAbilityUpgradeCardDataContainer card(configs, "u", row.rarity);
        EXPECT_EQ(card.Display().Name(), row.name);
        EXPECT_EQ(card.Display().ColorBorder(), row.border);
    }
}

// ---------------------------------------------------------------------------
// Equality and hash.

// A player card of the kit's player record under `guid`.
Card PlayerCard(const std::string& guid) {
    auto record = test_kit::player_data::Player(guid, std::nullopt, "Ann", "Lee");
    // The skills go into the player record. The card's own skill map, passed separately below,
    // stays empty and has no part in equality.
    test_kit::player_data::GiveSkills(*record, 50);
    const player::containers::PlayerContainerConfigs configs(test_kit::player_data::TranslationMap({}),
                                                             ContainerPlayerConfig(),
                                                             test_kit::player_data::FortnightLeague());
    // Every call builds a new record and a new card, so two cards of one guid are distinct objects
    // and can be equal by value alone.
    return std::make_shared<PlayerCardDataContainer>(player::containers::PlayerDataContainer(configs, record, 0.5f, false, {}),
                                                     PlayerCardDataContainer::SkillMap());
}

// Every row is checked in both directions, and equal pairs must also agree on their hash, which is
// what stacking in a hashed container relies on.
TEST(CardEqualityTest, GuidsRolesAndDisplaysPlayNoPartKindsAlwaysDo) {
    const auto configs = Configs();
    auto otherLevels = ContainerPlayerConfig();
    // Without levels the strike card loses its Bronze level and the RARE upgrade card its Gold
    // display. The rows using this document thus compare cards whose derived displays really
    // differ and still expect them equal.
    otherLevels->SpecialAbility->Levels->clear();
    const auto team = BoosterCardTargetType::TEAM;
    const auto player = BoosterCardTargetType::PLAYER;
    struct Row {
        const char* name;
        Card a;
        Card b;
        bool equal;
    };
    // Unequal pairs mostly differ in one property, so a failing row points at the comparison that
    // was missed. Morale 0.01 and healing 1.0 both store the amount 1, which leaves the booster
    // type to separate them. Energy 0.25 and 0.26 store 25 and 26, while healing 2.1 and 2.9 both
    // store 2. The currency and player cards agree on guid, rarity and card type, so there the
    // concrete kind must decide.
    const Row rows[] = {
        {"match of other guids", std::make_shared<MatchCardDataContainer>("1", CardRarity::RARE, MatchCardType::GOLAZO),
         std::make_shared<MatchCardDataContainer>("2", CardRarity::RARE, MatchCardType::GOLAZO), true},
        {"match of one guid, other rarities",
         std::make_shared<MatchCardDataContainer>("1", CardRarity::RARE, MatchCardType::GOLAZO),
         std::make_shared<MatchCardDataContainer>("1", CardRarity::EPIC, MatchCardType::GOLAZO), false},
        {"match of other types", std::make_shared<MatchCardDataContainer>("1", CardRarity::RARE, MatchCardType::GOLAZO),
         std::make_shared<MatchCardDataContainer>("1", CardRarity::RARE, MatchCardType::TIKI_TAKA), false},
        {"energy of other guids", std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, team, 0.25f),
         std::make_shared<EnergyBoosterDataContainer>("2", CardRarity::RARE, team, 0.25f), true},
        {"energy and morale alike", std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, team, 0.25f),
         std::make_shared<MoraleBoosterDataContainer>("1", CardRarity::RARE, team, 0.25f), false},
        {"morale and healing alike", std::make_shared<MoraleBoosterDataContainer>("1", CardRarity::RARE, team, 0.01f),
         std::make_shared<HealingBoosterDataContainer>("1", CardRarity::RARE, team, 1.0f), false},
        {"energy of other targets", std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, team, 0.25f),
         std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, player, 0.25f), false},
        {"energy of other amounts", std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, team, 0.25f),
         std::make_shared<EnergyBoosterDataContainer>("1", CardRarity::RARE, team, 0.26f), false},
        {"healing amounts equal once truncated",
         std::make_shared<HealingBoosterDataContainer>("1", CardRarity::RARE, team, 2.1f),
         std::make_shared<HealingBoosterDataContainer>("2", CardRarity::RARE, team, 2.9f), true},
        {"training, roles from other documents",
         std::make_shared<TrainingCardDataContainer>(configs, "1", CardRarity::RARE, TrainingCardType::SPEED),
         std::make_shared<TrainingCardDataContainer>(Configs(test_kit::rules::EmptyConfig()), "2", CardRarity::RARE,
                                                     TrainingCardType::SPEED),
         true},
        {"training of other types",
         std::make_shared<TrainingCardDataContainer>(configs, "1", CardRarity::RARE, TrainingCardType::SPEED),
         std::make_shared<TrainingCardDataContainer>(configs, "1", CardRarity::RARE, TrainingCardType::BASIC), false},
        {"draft of other guids", std::make_shared<DraftCardDataContainer>("1", DraftCardType::DEFAULT, CardRarity::RARE),
         std::make_shared<DraftCardDataContainer>("2", DraftCardType::DEFAULT, CardRarity::RARE), true},
        {"draft of other rarities",
         std::make_shared<DraftCardDataContainer>("1", DraftCardType::DEFAULT, CardRarity::RARE),
         std::make_shared<DraftCardDataContainer>("1", DraftCardType::DEFAULT, CardRarity::COMMON), false},
        {"assign, displays from other documents",
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "1",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "strike")),
         std::make_shared<SpecialAbilityAssignCardDataContainer>(Configs(otherLevels), "2",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "strike")),
         true},
        {"assign of other identifiers",
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "1",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "strike")),
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "1",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "boost")),
         false},
        {"assign of other types",
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "1",
                                                                 Ability(SpecialAbilityType::MATCH_ABILITY, "strike")),
         std::make_shared<SpecialAbilityAssignCardDataContainer>(configs, "1",
                                                                 Ability(SpecialAbilityType::SKILL_BONUS, "strike")),
         false},
        {"upgrade, displays from other documents",
         std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "1", CardRarity::RARE),
         std::make_shared<SpecialAbilityUpgradeCardDataContainer>(Configs(otherLevels), "2", CardRarity::RARE), true},
        {"upgrade of other rarities",
         std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "1", CardRarity::RARE),
         std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "1", CardRarity::EPIC), false},
        {"500 coins twice", std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 500),
         std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 500), true},
        {"500 coins and 500 cash", std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 500),
         std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::CASH, 500), false},
        {"500 and 501 coins", std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 500),
         std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 501), false},
        {"one player, other skills",
         std::make_shared<PlayerCardDataContainer>(player::containers::PlayerDataContainer(),
                                                   PlayerCardDataContainer::SkillMap()),
         std::make_shared<PlayerCardDataContainer>(
             player::containers::PlayerDataContainer(),
             PlayerCardDataContainer::SkillMap{{SkillType::SPEED, player::containers::SkillDataContainer()}}),
         true},
        {"players of one guid", PlayerCard("p1"), PlayerCard("p1"), true},
        {"players of other guids", PlayerCard("p1"), PlayerCard("p2"), false},
        {"currency and player, both without guid or rarity",
         std::make_shared<CurrencyCardDataContainer>(GameCurrencyType::COIN, 0),
         std::make_shared<PlayerCardDataContainer>(player::containers::PlayerDataContainer(),
                                                   PlayerCardDataContainer::SkillMap()),
         false},
        {"draft and match", std::make_shared<DraftCardDataContainer>("1", DraftCardType::DEFAULT, CardRarity::DEFAULT),
         std::make_shared<MatchCardDataContainer>("1", CardRarity::DEFAULT, MatchCardType::DEFAULT), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Equals is dispatched on the left card's class, so the two directions can run different
        // code. Checking both keeps the relation symmetric between kinds.
        EXPECT_EQ(row.a->Equals(*row.b), row.equal);
        EXPECT_EQ(row.b->Equals(*row.a), row.equal);
        // A card must equal itself, including the currency and player cards that carry no guid of
        // their own.
        EXPECT_TRUE(row.a->Equals(*row.a));
        // Unequal cards may share a hash, since 32 bits cannot keep all cards apart, so nothing is
        // expected of the hashes in that case.
        if (row.equal) {
            EXPECT_EQ(row.a->Hash(), row.b->Hash());
        }
    }
    // The other card is passed as a pointer here, and null means no card: the answer is false and
    // the pointer is not dereferenced.
    EXPECT_FALSE(InventoryCardExtensions::CardAndBoosterEquals(*rows[0].a, nullptr));

    // Concrete types are used from here on because the templated operator needs both operands to
    // be of one class.
    const MatchCardDataContainer one("1", CardRarity::RARE, MatchCardType::GOLAZO);
    const MatchCardDataContainer two("2", CardRarity::RARE, MatchCardType::GOLAZO);
    const MatchCardDataContainer epic("1", CardRarity::EPIC, MatchCardType::GOLAZO);
    EXPECT_TRUE(one == two);
    EXPECT_FALSE(one == epic);
    // No operator!= is declared; C++20 rewrites this expression as the negation of operator==.
    EXPECT_TRUE(one != epic);
}

// Exact values fix the order of the fields, rarity before card type before the kind's own, as well
// as the seed and the multiplier. Swapping two fields would still keep equal cards on equal
// hashes, so the equality test would not notice. The text case is computed with std::hash rather
// than written as a number, because the standard leaves its values to the library.
TEST(CardHashTest, FollowsTheFormulaWorkedByHand) {
    // 17 x 31 + RARE 2 = 529; x 31 + MATCH 2 = 16401; x 31 + BRICK_WALL 100.
    EXPECT_EQ(MatchCardDataContainer("g", CardRarity::RARE, MatchCardType::BRICK_WALL).Hash(), 508531u);
    // 17 x 31 + COMMON 1 = 528; x 31 + BOOSTER 1 = 16369; x 31 + ENERGY 1 =
    // 507440; x 31 + TEAM 1 = 15730641; x 31 + 25.
    EXPECT_EQ(EnergyBoosterDataContainer("g", CardRarity::COMMON, BoosterCardTargetType::TEAM, 0.25f).Hash(),
              487649896u);
    // The next step wraps: 487649896 x 31 + 1 = 15117146777, less 3 x 2^32.
    EXPECT_EQ(InventoryCardExtensions::MergeHash(487649896u, CardRarity::COMMON), 2232244889u);
    // A text hashes with the standard hash, narrowed.
    EXPECT_EQ(InventoryCardExtensions::MergeHash(17u, std::string("strike")),
              17u * 31u + static_cast<std::uint32_t>(std::hash<std::string>{}("strike")));
}

// ---------------------------------------------------------------------------
// Sorts: by GUID, what order came out.

template <class Kind>
std::vector<std::string> Guids(const std::vector<Kind>& cards) {
    // Sorted cards are reduced to their guids because equality ignores the guid: comparing the
    // cards themselves could not show whether two equal ones had changed places.
    std::vector<std::string> guids;
    for (const auto& card : cards) guids.push_back(card.GUID());
    return guids;
}

// In several lists two cards agree on all sort keys and differ just by guid, so a sort that is not
// stable could swap them and fail.
TEST(CardSortTest, EachKindByItsKeysTiesInInputOrder) {
    const auto configs = Configs();
    const auto team = BoosterCardTargetType::TEAM;
    // Rarity outranks the amount: common50 comes before rare25 although 50 is more than 25. The
    // two common cards of 25 tie and keep their input order.
    EXPECT_THAT(Guids(EnergyBoosterDataContainer::Sort({{"rare25", CardRarity::RARE, team, 0.25f},
                                                        {"common50", CardRarity::COMMON, team, 0.5f},
                                                        {"common25a", CardRarity::COMMON, team, 0.25f},
                                                        {"common25b", CardRarity::COMMON, team, 0.25f}})),
                ElementsAre("common25a", "common25b", "common50", "rare25"));
    // Common with 9 precedes epic with 1, which again shows rarity deciding before the amount.
    EXPECT_THAT(Guids(MoraleBoosterDataContainer::Sort(
                    {{"epic1", CardRarity::EPIC, team, 0.01f}, {"common9", CardRarity::COMMON, team, 0.09f}})),
                ElementsAre("common9", "epic1"));
    // All three are common, so the amount alone decides; the input order 3, 1, 2 makes sure that
    // the sort has work to do.
    EXPECT_THAT(Guids(HealingBoosterDataContainer::Sort({{"3", CardRarity::COMMON, team, 3.0f},
                                                         {"1", CardRarity::COMMON, team, 1.0f},
                                                         {"2", CardRarity::COMMON, team, 2.0f}})),
                ElementsAre("1", "2", "3"));
    // Here the type comes before the rarity, unlike the boosters: the golazo card goes last
    // although it is the only common one. Among the brick walls the two rare cards tie and precede
    // the epic.
    EXPECT_THAT(Guids(MatchCardDataContainer::Sort({{"golazo-common", CardRarity::COMMON, MatchCardType::GOLAZO},
                                                    {"wall-epic", CardRarity::EPIC, MatchCardType::BRICK_WALL},
                                                    {"wall-rare-a", CardRarity::RARE, MatchCardType::BRICK_WALL},
                                                    {"wall-rare-b", CardRarity::RARE, MatchCardType::BRICK_WALL}})),
                ElementsAre("wall-rare-a", "wall-rare-b", "wall-epic", "golazo-common"));
    // The speed card is common and still follows the rare basic card, as the training type is
    // compared first.
    EXPECT_THAT(Guids(TrainingCardDataContainer::Sort(
                    {{configs, "speed-common", CardRarity::COMMON, TrainingCardType::SPEED},
                     {configs, "basic-rare", CardRarity::RARE, TrainingCardType::BASIC},
                     {configs, "basic-common", CardRarity::COMMON, TrainingCardType::BASIC}})),
                ElementsAre("basic-common", "basic-rare", "speed-common"));
    // The cards share one draft type, so the order comes from the rarity, and the two common cards
    // keep their input order.
    EXPECT_THAT(Guids(DraftCardDataContainer::Sort({{"epic", DraftCardType::DEFAULT, CardRarity::EPIC},
                                                    {"common-a", DraftCardType::DEFAULT, CardRarity::COMMON},
                                                    {"common-b", DraftCardType::DEFAULT, CardRarity::COMMON}})),
                ElementsAre("common-a", "common-b", "epic"));
    // The bonus card has the lowest identifier, "a", and still goes last, because the ability type
    // is compared before the identifier. Within the match abilities b precedes z, and the two b
    // cards stay as given.
    EXPECT_THAT(Guids(SpecialAbilityAssignCardDataContainer::Sort(
                    {{configs, "bonus-a", Ability(SpecialAbilityType::SKILL_BONUS, "a")},
                     {configs, "match-z", Ability(SpecialAbilityType::MATCH_ABILITY, "z")},
                     {configs, "match-b1", Ability(SpecialAbilityType::MATCH_ABILITY, "b")},
                     {configs, "match-b2", Ability(SpecialAbilityType::MATCH_ABILITY, "b")}})),
                ElementsAre("match-b1", "match-b2", "match-z", "bonus-a"));
    // Rarity is the single key, so the two rare cards tie and stay in input order even though a
    // common card stood between them.
    EXPECT_THAT(Guids(SpecialAbilityUpgradeCardDataContainer::Sort({{configs, "epic", CardRarity::EPIC},
                                                                    {configs, "rare-a", CardRarity::RARE},
                                                                    {configs, "common", CardRarity::COMMON},
                                                                    {configs, "rare-b", CardRarity::RARE}})),
                ElementsAre("common", "rare-a", "rare-b", "epic"));
}

// ---------------------------------------------------------------------------
// Where the special-ability cards can be used.

// The kit's document with a definition of the empty slot, as the service's
// configuration has it, so that a claimed empty slot has its claimed data.
std::shared_ptr<::Config::PlayerConfig> WithEmptySlotDefinition() {
    auto document = ContainerPlayerConfig();
    auto empty = std::make_shared<::Config::BaseSpecialAbility>();
    test_kit::player_data::detail::Describe(*empty, "empty");
    // Definitions must exist in the kit's document, as it is dereferenced here. Without this entry
    // the claimed empty slot would have no claimed data, and an assign card would be refused on
    // the very slot meant to accept it.
    document->SpecialAbility->Definitions->EmptySlotAbility = std::move(empty);
    return document;
}

// The five slots cover each reason for a refusal next to slots that accept a card. The tests refer
// to them by index, so the order is part of the expectations.
class SpecialAbilityUsableOnTest : public ::testing::Test {
protected:
    // 0 unclaimed; 1 claimed, empty, without an identifier; 2 "boost" (skill
    // bonus) at level 0; 3 "strike" (match) at level 1; 4 "both"
    // (ambidextrous).
    std::vector<SpecialAbilityDataContainer> Slots() const {
        auto empty = ClaimedSlot(SpecialAbilityType::EMPTY_SLOT, "", 0);
        // Removes the identifier altogether, since an empty text would still be an identifier. It
        // has to be done before the container is built from the message below.
        empty->ClaimData->ClaimedAbility->Identifier = std::nullopt;
        // The last argument repeats the slot's place in the list, so a slot's own index agrees
        // with the index that UsableOn is given.
        return {
            SpecialAbilityDataContainer(configs, *UnclaimedSlot(5), 10, 0),
            SpecialAbilityDataContainer(configs, *empty, 10, 1),
            SpecialAbilityDataContainer(configs, *ClaimedSlot(SpecialAbilityType::SKILL_BONUS, "boost", 0), 10, 2),
            SpecialAbilityDataContainer(configs, *ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "strike", 1), 10, 3),
            SpecialAbilityDataContainer(configs, *ClaimedSlot(SpecialAbilityType::AMBIDEXTROUS, "both", 0), 10, 4),
        };
    }

    // GoogleTest makes a new fixture object for each test, so these configs are built again every
    // time and no test sees another's.
    const PlayerConfigs configs = Configs(WithEmptySlotDefinition());
};

// Every card here is a match ability, whatever ability the slots hold, so the rows vary just the
// identifier and the slot.
TEST_F(SpecialAbilityUsableOnTest, AssignNeedsAClaimedEmptySlotAndANewAbility) {
    auto slots = Slots();
    // Checks the setup first: if the claimed data were missing, the refusals below would come out
    // right for the wrong reason.
    ASSERT_EQ(slots[2].ClaimedData().AbilityIdentifier(), "boost");
    // 5: claimed with an ability the definitions lack, so without claimed data.
    slots.emplace_back(configs, *ClaimedSlot(SpecialAbilityType::MATCH_ABILITY, "unknown", 0), 10, 5);
    // The slot counts as claimed although its ability is unknown. This rules out that its row is
    // refused merely for being unclaimed.
    ASSERT_TRUE(slots[5].IsClaimed());
    struct Row {
        const char* name;
        std::optional<std::string> id;
        std::int32_t slot;
        bool usable;
    };
    // The boost and strike rows aim at the usable slot 1 and are refused because slots 2 and 3
    // hold those abilities. Boost sits there as a skill bonus while the card is a match ability,
    // so the identifier counts and the type does not. With no identifier the card matches the
    // empty slot's own missing one, which must not be taken for a duplicate. Slot 5 is in the list
    // for every row, so the search must also cope with a slot lacking claimed data.
    const Row rows[] = {
        {"a new ability on the empty slot", "new", 1, true},
        {"on an unclaimed slot", "new", 0, false},
        {"on a slot that holds an ability", "new", 2, false},
        {"another slot holds the card's ability", "boost", 1, false},
        {"another slot holds it too", "strike", 1, false},
        {"no identifier, the empty slot does not count", std::nullopt, 1, true},
        {"on a claimed slot without claimed data", "new", 5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SpecialAbilityAssignCardDataContainer card(configs, "a", Ability(SpecialAbilityType::MATCH_ABILITY, row.id));
        EXPECT_EQ(card.UsableOn(slots, row.slot), row.usable);
    }
}

// Runs every rarity against every slot, so a rule that is too generous for one pair shows up as
// well as one that is too strict.
TEST_F(SpecialAbilityUsableOnTest, UpgradeNeedsAnUpgradableSlotBelowTheRaritysLevel) {
    const auto slots = Slots();
    struct Row {
        CardRarity rarity;
        // Position in this list is the slot index, so it must hold as many entries as Slots()
        // returns.
        std::vector<bool> usable;  // per slot
    };
    // RARE is 2, so the level must be below 1: boost at level 0 passes and strike at level 1 does
    // not. EPIC lets both through. COMMON gives the bound 0 and DEFAULT gives -1, which no level
    // is below; the comparison has to be signed, or -1 would wrap into a huge bound. Slot 4 is at
    // level 0 like boost but stays refused, since its ability cannot be upgraded.
    const Row rows[] = {
        {CardRarity::DEFAULT, {false, false, false, false, false}},
        {CardRarity::COMMON, {false, false, false, false, false}},
        {CardRarity::RARE, {false, false, true, false, false}},
        {CardRarity::EPIC, {false, false, true, true, false}},
    };
    for (const auto& row : rows) {
        const SpecialAbilityUpgradeCardDataContainer card(configs, "u", row.rarity);
        // The size is narrowed to the signed type that UsableOn takes, which also avoids comparing
        // signed with unsigned.
        for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(slots.size()); ++slot) {
            SCOPED_TRACE(::testing::Message() << "rarity " << static_cast<int>(row.rarity) << ", slot " << slot);
            EXPECT_EQ(card.UsableOn(slots, slot), row.usable[static_cast<std::size_t>(slot)]);
        }
    }
}

TEST_F(SpecialAbilityUsableOnTest, AnIndexOutsideTheListIsLoggedAndNotUsable) {
    const auto slots = Slots();
    const SpecialAbilityAssignCardDataContainer assign(configs, "a", Ability(SpecialAbilityType::MATCH_ABILITY, "new"));
    const SpecialAbilityUpgradeCardDataContainer upgrade(configs, "u", CardRarity::EPIC);
    // The two cards share no interface with UsableOn, so each call is wrapped to run through one
    // loop. The lambdas hold references to the slots and cards above and are valid just within
    // this test.
    const std::function<bool(std::int32_t)> uses[] = {
        [&](std::int32_t index) { return assign.UsableOn(slots, index); },
        [&](std::int32_t index) { return upgrade.UsableOn(slots, index); },
    };
    for (const auto& use : uses) {
        // With five slots, 5 is the first index past the end, and -1 checks the lower bound, which
        // a test against the size alone could miss.
        for (const std::int32_t index : {5, -1}) {
            // The log is shared by all uses, and the check below expects exactly one error.
            // Without clearing, the second round would still find the first round's entry.
            LogCapture::Instance().Clear();
            EXPECT_FALSE(use(index));
            // The message must name both the rejected index and the number of slots; for -1 it
            // contains "Slot index -1 is outside the 5".
            EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                        ElementsAre(::testing::HasSubstr("Slot index " + std::to_string(index) + " is outside the 5")));
        }
    }
}

// ---------------------------------------------------------------------------
// Match-card records.

TEST(MatchCardEffectTest, NameValuePairsAreCopiedAndNarrowed) {
    using PairMessage = ::Message::Services::InventoryItem::MatchCardEffectValues::NameValuePair;
    // No list in the response stays no list, so a caller can tell it from a list that is present
    // but empty.
    EXPECT_EQ(MatchCardEffectDataContainer::NameValuePairsFromResponse(nullptr), nullptr);

    auto pairs = std::make_shared<std::vector<std::shared_ptr<PairMessage>>>();
    // 0.1 has different nearest values in double and float, so the comparison with 0.1f below
    // holds after narrowing. 1e300 is far beyond the largest float, about 3.4e38, and is expected
    // to become infinity rather than the largest finite value.
    for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{{"pace", 0.1}, {"shot", 1e300}}) {
        auto pair = std::make_shared<PairMessage>();
        pair->Name = name;
        pair->Value = value;
        pairs->push_back(std::move(pair));
    }
    // A null entry is not dropped: it becomes a pair with an empty name and the value 0, so the
    // result has as many entries as the input, in the same order.
    pairs->push_back(nullptr);
    const auto converted = MatchCardEffectDataContainer::NameValuePairsFromResponse(pairs);
    // Stops the test here if the conversion gave null, because the next check dereferences the
    // result.
    ASSERT_NE(converted, nullptr);
    EXPECT_THAT(*converted, ElementsAre(MatchCardEffectDataContainer::NameValuePair("pace", 0.1f),
                                        MatchCardEffectDataContainer::NameValuePair(
                                            "shot", std::numeric_limits<float>::infinity()),
                                        MatchCardEffectDataContainer::NameValuePair("", 0.0f)));
}

}  // namespace
}  // namespace client_data::inventory
