// The card pack's display record: its card entries over one table of pack
// definitions, what the constructor copies and counts, the derived
// properties and the pack type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "testing/inventory/pack_definitions.h"
#include "network/messages/team/team.h"
#include "testing/player_data/player_config.h"

namespace client_data::inventory {
namespace {

using ::testing::ElementsAreArray;
using PackCardsPtr = std::shared_ptr<test_kit::inventory::PackCards>;
namespace kit = test_kit::inventory;

// An entry as the table states it: kind, the sub-type's number, counts.
struct Entry {
    // The kind picks which of the card's sub-types subType holds, so the number means nothing
    // without it: the same value under BOOSTER and under MATCH names two different things.
    CardType type;
    std::int64_t subType;
    std::int32_t count;
    std::int32_t maxCount;

    // Memberwise equality covers all four fields, so a row fails on a wrong sub-type or either
    // count, not just on a wrong kind.
    friend bool operator==(const Entry&, const Entry&) = default;
    // GoogleTest finds this friend through argument-dependent lookup and prints entries as
    // {kind/subType count..maxCount} in failures. Without it a mismatch would show as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const Entry& e) {
        return out << "{" << static_cast<int>(e.type) << "/" << e.subType << " " << e.count << ".." << e.maxCount << "}";
    }
};

// Flattens a card into the form the tables use. It reads just the sub-type getter that belongs to
// the card's kind, so a stray value in another sub-type field would go unnoticed here. Level
// display and training roles are dropped too, which is why they have tests of their own.
Entry Describe(const CardPackDataContainer::Card& card) {
    std::int64_t subType = 0;
    switch (card.Type()) {
        case CardType::BOOSTER: subType = static_cast<std::int64_t>(card.BoosterType()); break;
        case CardType::MATCH: subType = static_cast<std::int64_t>(card.MatchType()); break;
        case CardType::TRAINING: subType = static_cast<std::int64_t>(card.TrainingType()); break;
        case CardType::SPECIAL_ABILITY_ASSIGN: subType = static_cast<std::int64_t>(card.SpecialAbilityType()); break;
        case CardType::DRAFT: subType = static_cast<std::int64_t>(card.DraftType()); break;
        // Upgrade cards have no sub-type of their own and the empty entry has kind DEFAULT. Both
        // keep 0, the number their expected entries state.
        default: break;
    }
    return {card.Type(), subType, card.Count(), card.MaxCount()};
}

constexpr auto ENERGY = static_cast<std::int64_t>(BoosterCardType::ENERGY);
constexpr auto MORALE = static_cast<std::int64_t>(BoosterCardType::MORALE);
constexpr auto GOLAZO = static_cast<std::int64_t>(MatchCardType::GOLAZO);
constexpr auto BASIC = static_cast<std::int64_t>(TrainingCardType::BASIC);
constexpr auto SPEED = static_cast<std::int64_t>(TrainingCardType::SPEED);
// STRIKE stands for the number of MATCH_ABILITY, not for an enumerator of that name.
constexpr auto STRIKE = static_cast<std::int64_t>(SpecialAbilityType::MATCH_ABILITY);
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();
// Twice kIntMax plus one, so a single group with this amount already exceeds what the signed card
// counts can hold.
constexpr auto kUIntMax = std::numeric_limits<std::uint32_t>::max();

// Makes a group with the given smallest and largest amounts, then lets the callback add selections
// and conditions. The callback runs once, before the group is returned, so it may capture by
// reference, and the order of its calls is the order of the selections in the group.
PackCardsPtr Group(std::uint32_t min, std::uint32_t max, const std::function<void(kit::PackCards&)>& fill) {
    auto group = kit::Group(min, max);
    fill(*group);
    return group;
}

// The translation map comes first here, while PackConfigs passes it last: the two configuration
// types take their parts in different orders. The player configuration supplies the level borders
// that the upgrade tests expect.
player::containers::PlayerConfigs CardPlayerConfigs() {
    return {test_kit::player_data::TranslationMap({}), test_kit::player_data::ContainerPlayerConfig()};
}

// Traces the counting rule. With one counted selection the entry is fixed at the group's maximum.
// With several, the maximum less the sum of their minimums is left over, and an entry runs from
// its own minimum to that minimum plus the leftover. Conditions turn the lower count into 0 and
// leave the upper one alone. Results of several groups are then summed per kind and sub-type.
TEST(CardPackEntriesTest, CountsAndOrderByDefinition) {
    using kit::AddBooster;
    struct Row {
        const char* name;
        std::vector<PackCardsPtr> groups;
        // Passed straight to CreateCardDataContainers. Several rows come in pairs that differ in
        // this flag alone, to show that it changes the counts but not which entries are listed.
        bool includeDefaultCards;
        // Compared in sequence, so the order of the entries is part of the expectation.
        std::vector<Entry> expected;
    };
    // The inner lambda captures m by value because it is called after the outer one has returned;
    // a reference would dangle by then.
    const auto energy = [](std::uint32_t m) { return [m](kit::PackCards& g) { AddBooster(g, BoosterCardType::ENERGY, m); }; };
    // The minimums add up to 3. In a group with a maximum of 6 that leaves 3 to share, so energy
    // runs 1..4 and morale 2..5.
    const auto energyAndMorale = [](kit::PackCards& g) {
        AddBooster(g, BoosterCardType::ENERGY, 1);
        AddBooster(g, BoosterCardType::MORALE, 2);
    };
    const std::vector<Row> rows{
        {"one counted selection takes the whole amount", {Group(3, 5, energy(1))}, false,
         {{CardType::BOOSTER, ENERGY, 5, 5}}},
        {"several share what their minimums leave", {Group(2, 6, energyAndMorale)}, false,
         {{CardType::BOOSTER, ENERGY, 1, 4}, {CardType::BOOSTER, MORALE, 2, 5}}},
        {"a group with conditions guarantees nothing",
         {Group(2, 6, [&](kit::PackCards& g) { energyAndMorale(g); kit::AddCondition(g); })}, false,
         {{CardType::BOOSTER, ENERGY, 0, 4}, {CardType::BOOSTER, MORALE, 0, 5}}},
        {"a minimum of 0", {Group(0, 5, energy(1))}, false, {}},
        {"a maximum of 0", {Group(2, 0, energy(1))}, false, {}},
        {"one sub-type in two groups is summed", {Group(3, 5, energy(1)), Group(1, 2, energy(1))}, false,
         {{CardType::BOOSTER, ENERGY, 7, 7}}},
        {"a DEFAULT booster is not counted but listed",
         {Group(2, 6, [](kit::PackCards& g) {
             // With DEFAULT left out, morale is the single counted selection and takes the full 6.
             // The DEFAULT entry is still listed and shows the same 6..6, not its own minimum of
             // 1.
             AddBooster(g, BoosterCardType::DEFAULT, 1);
             AddBooster(g, BoosterCardType::MORALE, 2);
         })},
         false, {{CardType::BOOSTER, 0, 6, 6}, {CardType::BOOSTER, MORALE, 6, 6}}},
        {"a DEFAULT booster counted when included",
         {Group(2, 6, [](kit::PackCards& g) {
             // Now both selections count: 6 - (1 + 2) leaves 3, giving 1..4 and 2..5 where the row
             // before gave 6..6 twice.
             AddBooster(g, BoosterCardType::DEFAULT, 1);
             AddBooster(g, BoosterCardType::MORALE, 2);
         })},
         true, {{CardType::BOOSTER, 0, 1, 4}, {CardType::BOOSTER, MORALE, 2, 5}}},
        {"an EMPTY_SLOT assign is not counted",
         {Group(1, 4, [](kit::PackCards& g) {
             // EMPTY_SLOT plays the part for ability cards that DEFAULT plays for boosters. The
             // match card alone is counted and takes the maximum of 4. Although added second, it
             // is listed first, because entries are ordered by kind.
             kit::AddAssign(g, SpecialAbilityType::EMPTY_SLOT, 1);
             kit::AddMatch(g, MatchCardType::GOLAZO, 1);
         })},
         false, {{CardType::MATCH, GOLAZO, 4, 4}, {CardType::SPECIAL_ABILITY_ASSIGN, 0, 4, 4}}},
        {"an EMPTY_SLOT assign counted when included",
         {Group(1, 4, [](kit::PackCards& g) {
             // Two counted selections with minimums of 1 leave 4 - 2 = 2, so both run 1..3.
             kit::AddAssign(g, SpecialAbilityType::EMPTY_SLOT, 1);
             kit::AddMatch(g, MatchCardType::GOLAZO, 1);
         })},
         true, {{CardType::MATCH, GOLAZO, 1, 3}, {CardType::SPECIAL_ABILITY_ASSIGN, 0, 1, 3}}},
        {"a BASIC first training selection drops the group's training from the count",
         {Group(2, 6, [](kit::PackCards& g) {
             // The order of these two calls matters, since the rule looks at the group's first
             // training selection. Neither training counts, even with default cards included, so
             // morale is the single counted selection and the three entries show 6..6.
             kit::AddTraining(g, TrainingCardType::BASIC, 1);
             kit::AddTraining(g, TrainingCardType::SPEED, 2);
             AddBooster(g, BoosterCardType::MORALE, 1);
         })},
         true,
         {{CardType::BOOSTER, MORALE, 6, 6}, {CardType::TRAINING, BASIC, 6, 6}, {CardType::TRAINING, SPEED, 6, 6}}},
        {"minimums above the maximum leave nothing random",
         {Group(1, 2, [](kit::PackCards& g) {
             // 3 + 4 is more than the maximum of 2. The leftover is held at 0 instead of going
             // negative, so the upper counts equal the minimums and never fall below them.
             AddBooster(g, BoosterCardType::ENERGY, 3);
             AddBooster(g, BoosterCardType::MORALE, 4);
         })},
         false, {{CardType::BOOSTER, ENERGY, 3, 3}, {CardType::BOOSTER, MORALE, 4, 4}}},
        {"ordered by card type, then sub-type",
         {Group(1, 9, [](kit::PackCards& g) {
             // The selections are added in exactly the reverse of the expected order, so an
             // implementation that kept insertion order would fail. The six counted minimums of 1
             // leave 3, hence 1..4 throughout, and the uncounted draft shows the same range.
             kit::AddDraft(g, 1);
             kit::AddUpgrade(g, 1);
             kit::AddAssign(g, SpecialAbilityType::MATCH_ABILITY, 1);
             kit::AddTraining(g, TrainingCardType::SPEED, 1);
             kit::AddMatch(g, MatchCardType::GOLAZO, 1);
             AddBooster(g, BoosterCardType::MORALE, 1);
             AddBooster(g, BoosterCardType::ENERGY, 1);
         })},
         false,  // the DEFAULT draft is not counted: 9 - 6 left
         {{CardType::BOOSTER, ENERGY, 1, 4},
          {CardType::BOOSTER, MORALE, 1, 4},
          {CardType::MATCH, GOLAZO, 1, 4},
          {CardType::TRAINING, SPEED, 1, 4},
          {CardType::SPECIAL_ABILITY_ASSIGN, STRIKE, 1, 4},
          {CardType::SPECIAL_ABILITY_UPGRADE, 0, 1, 4},
          {CardType::DRAFT, 0, 1, 4}}},
        {"all upgrade selections make one entry",
         {Group(2, 5, [](kit::PackCards& g) {
             // Both selections run from 1 to 1 + (5 - 2) = 4, and merging adds lower and upper
             // counts separately to 2..8. The upper count of a merged entry can therefore exceed
             // the group's maximum of 5.
             kit::AddUpgrade(g, 1);
             kit::AddUpgrade(g, 1);
         })},
         false, {{CardType::SPECIAL_ABILITY_UPGRADE, 0, 2, 8}}},
    };
    const auto configs = CardPlayerConfigs();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Copies the row's list of pointers, not the groups, so the call works on the very group
        // objects the table built.
        auto groups = std::make_shared<std::vector<PackCardsPtr>>(row.groups);
        std::vector<Entry> entries;
        for (const auto& card : CardPackDataContainer::CreateCardDataContainers(configs, groups, row.includeDefaultCards)) {
            entries.push_back(Describe(card));
        }
        EXPECT_THAT(entries, ElementsAreArray(row.expected));
    }
    // A null list of groups is accepted and gives the same result as an empty one.
    EXPECT_TRUE(CardPackDataContainer::CreateCardDataContainers(configs, nullptr, false).empty());
}

// Default cards are included so that the DEFAULT training is handled as an ordinary selection. The
// expected order is booster, DEFAULT training, BASIC training: the sub-type sort puts DEFAULT
// ahead of BASIC although BASIC was added first.
TEST(CardPackEntriesTest, TrainingEntriesCarryTheirRolesOthersTheSharedEmptyList) {
    const auto groups = std::make_shared<std::vector<PackCardsPtr>>(std::vector{Group(1, 3, [](kit::PackCards& g) {
        kit::AddTraining(g, TrainingCardType::BASIC, 1);
        kit::AddTraining(g, TrainingCardType::DEFAULT, 1);
        kit::AddBooster(g, BoosterCardType::ENERGY, 1);
    })});
    const auto cards = CardPackDataContainer::CreateCardDataContainers(CardPlayerConfigs(), groups, true);
    // An ASSERT, not an EXPECT, because the lines below index up to cards[2] and must not run on a
    // shorter vector.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].TrainingRoles(), EMPTY_ROLE_LIST) << "booster";
    EXPECT_EQ(cards[1].TrainingType(), TrainingCardType::DEFAULT);
    EXPECT_EQ(cards[1].TrainingRoles(), EMPTY_ROLE_LIST);
    EXPECT_EQ(cards[2].TrainingRoles()->size(), 4u) << "BASIC trains every role but DEFAULT";

    const CardPackDataContainer::Card empty;
    EXPECT_EQ(empty.Count(), 0);
    // IsDefined compares the two counts, so the empty entry with 0 and 0 counts as fixed.
    EXPECT_TRUE(empty.IsDefined());
    EXPECT_FALSE(CardPackDataContainer().IsAssigned());
}

// Shows which rarity upgrade picks the level display of an upgrade card. Entries made for the
// upgrade card type win over DEFAULT ones, whatever their position; within the same type the first
// wins; with no match the rarity is COMMON. From the expected borders, DEFAULT maps to border0,
// COMMON to border1 and RARE to border2, while EPIC has no configured level.
TEST(CardPackEntriesTest, UpgradeLevelDisplayByRarityUpgrade) {
    struct Row {
        const char* name;
        // Order is significant, as the first match wins. In the second row the leading EPIC is
        // passed over because its type is DEFAULT, and RARE beats the later DEFAULT rarity because
        // it comes first among the upgrade card's own.
        std::vector<std::pair<CardRarity, CardType>> upgrades;
        std::optional<std::string> border;  // of the configured level shown; none: empty display
    };
    const std::vector<Row> rows{
        {"none: COMMON", {}, "border1"},
        {"the upgrade card's first",
         {{CardRarity::EPIC, CardType::DEFAULT}, {CardRarity::RARE, CardType::SPECIAL_ABILITY_UPGRADE},
          {CardRarity::DEFAULT, CardType::SPECIAL_ABILITY_UPGRADE}},
         "border2"},
        {"else the first DEFAULT",
         {{CardRarity::EPIC, CardType::MATCH}, {CardRarity::DEFAULT, CardType::DEFAULT}, {CardRarity::RARE, CardType::DEFAULT}},
         "border0"},
        {"a level not configured", {{CardRarity::EPIC, CardType::SPECIAL_ABILITY_UPGRADE}}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto groups = std::make_shared<std::vector<PackCardsPtr>>(std::vector{Group(1, 1, [&](kit::PackCards& g) {
            kit::AddUpgrade(g, 1);
            // Added in table order; reordering them would change which one is found first.
            for (const auto& [rarity, type] : row.upgrades) kit::AddRarityUpgrade(g, rarity, type);
        })});
        const auto cards = CardPackDataContainer::CreateCardDataContainers(CardPlayerConfigs(), groups, false);
        // The entry exists even when its level is not configured: the missing level empties the
        // display and does not drop the card.
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].SpecialAbilityLevelDisplayDataContainer().ColorBorder(), row.border);
    }

    // A merged entry keeps the first group's display.
    const auto groups = std::make_shared<std::vector<PackCardsPtr>>(std::vector{
        Group(1, 1, [](kit::PackCards& g) { kit::AddUpgrade(g, 1); }), Group(1, 1, [](kit::PackCards& g) {
            kit::AddUpgrade(g, 1);
            // On its own this group would show border2, so the border1 expected below proves that
            // merging does not overwrite the display with that of a later group.
            kit::AddRarityUpgrade(g, CardRarity::RARE, CardType::SPECIAL_ABILITY_UPGRADE);
        })});
    const auto cards = CardPackDataContainer::CreateCardDataContainers(CardPlayerConfigs(), groups, false);
    ASSERT_EQ(cards.size(), 1u);
    // Counts are summed across the groups, 1 + 1, while the display is taken from one of them.
    EXPECT_EQ(cards[0].Count(), 2);
    EXPECT_EQ(cards[0].SpecialAbilityLevelDisplayDataContainer().ColorBorder(), "border1");
}

// What the constructor is given besides the configuration; the rest of its
// arguments are fixed.
struct PackShape {
    // Empty unless Design is called, so a shape has no design by default and its pack type depends
    // on its contents.
    std::string name;
    std::optional<std::string> icon2D;
    std::optional<std::string> icon3D;
    std::vector<PackCardsPtr> groups;
    // Tells a null list of groups from an empty one. When set, Make passes null and ignores
    // whatever groups holds.
    bool noGroups = false;
    values::VKDRange cash;
    values::VKDRange coins;
    std::vector<std::shared_ptr<kit::PackPlayer>> players;

    // Replaces the name and both icons together. An absent path and an empty path are different
    // inputs, and the rows use both to show that neither counts as an icon. Returning a reference
    // lets calls be chained on a temporary, which is copied into the row before it is destroyed.
    PackShape& Design(std::string packName, std::optional<std::string> icon2DPath, std::optional<std::string> icon3DPath) {
        name = std::move(packName);
        icon2D = std::move(icon2DPath);
        icon3D = std::move(icon3DPath);
        return *this;
    }
    PackShape& Designed() { return Design("pack", "2d", "3d"); }
    PackShape& Groups(std::vector<PackCardsPtr> packGroups) {
        groups = std::move(packGroups);
        return *this;
    }
    PackShape& NoGroups() {
        noGroups = true;
        return *this;
    }
    PackShape& Cash(std::int64_t min, std::int64_t max) {
        cash = {min, max};
        return *this;
    }
    PackShape& Coins(std::int64_t min, std::int64_t max) {
        coins = {min, max};
        return *this;
    }
    // Appends, whereas the other setters replace, so calling it twice adds up the players.
    PackShape& Players(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) players.push_back(kit::Player());
        return *this;
    }
};

// Follows the order that Configs names: pack document, player document, translation map.
CardPackDataContainer::Configs PackConfigs() {
    return {kit::PackDocument(), test_kit::player_data::ContainerPlayerConfig(), test_kit::player_data::TranslationMap({})};
}

// Builds a pack from a shape. Jersey and emblem are null and the player list is never null, only
// possibly empty. The first "pack" is the GUID, not the name, so it has no bearing on HasDesign.
CardPackDataContainer Make(const PackShape& shape) {
    const auto groups = shape.noGroups ? nullptr : std::make_shared<std::vector<PackCardsPtr>>(shape.groups);
    const auto players = std::make_shared<std::vector<std::shared_ptr<kit::PackPlayer>>>(shape.players);
    return CardPackDataContainer(PackConfigs(), "pack", shape.name, "", asset_links::AssetLinkDataContainer(shape.icon2D),
                                 asset_links::AssetLinkDataContainer(shape.icon3D), {}, {}, {},
                                 CardPackDataContainer::PackBackgroundPattern::NONE,
                                 CardPackDataContainer::PackDecoration::NONE, std::nullopt, 0, 0, groups, shape.cash,
                                 shape.coins, nullptr, nullptr, players, 50, 60,
                                 CardPackDataContainer::Nationality::ENGLAND, false, {});
}

// With a single counted selection, the entry is fixed at the group's maximum while the guaranteed
// amount stays the group's minimum. Energy(3, 5) therefore gives an entry of 5..5 but a
// MinCardAmount of 3.
PackCardsPtr Energy(std::uint32_t min, std::uint32_t max) {
    return Group(min, max, [](kit::PackCards& g) { kit::AddBooster(g, BoosterCardType::ENERGY, 1); });
}

// Gives neighbouring arguments of the same type different values, such as 2 and 1 for the rares
// and epics or 10..20 and 30..40 for the currencies, so swapped arguments would be caught.
TEST(CardPackDataContainerTest, ConstructorCopiesTheDesignAndBuildsTheRest) {
    using ::Enum::Services::InventoryItem::PackBackgroundPattern;
    using ::Enum::Services::InventoryItem::PackDecoration;
    // Just the pattern and one colour are set, so the other two colours must come out as absent in
    // the expected jersey.
    auto jersey = std::make_shared<::Message::Services::Team::JerseyData>();
    jersey->Pattern = ::Enum::Services::Team::JerseyPattern::PATTERN_2;
    jersey->PrimaryColor = "red";
    const values::RotatedGradient background("#000000", "#111111", 90);
    const values::RotatedGradient icon("#222222", "#333333", 45);
    endpoint_cache::ExternalData external{"ext", "image", "outside", "from outside"};

    // Contributes 0..4 to the energy entry, because its condition removes the guarantee, and
    // nothing to MinCardAmount.
    auto conditional = Energy(4, 4);
    kit::AddCondition(*conditional);
    // Has a selection but no amount. It must yield no entry, which is why MORALE does not appear
    // among the expected cards.
    auto noAmount = std::make_shared<kit::PackCards>();
    kit::AddBooster(*noAmount, BoosterCardType::MORALE, 1);
    // The null sits between real groups to show that it is skipped and does not end the loop: the
    // groups after it still contribute.
    const auto groups = std::make_shared<std::vector<PackCardsPtr>>(
        std::vector<PackCardsPtr>{Energy(3, 5), nullptr, conditional, noAmount, Energy(2, 2)});
    const auto players = std::make_shared<std::vector<std::shared_ptr<kit::PackPlayer>>>(
        std::vector<std::shared_ptr<kit::PackPlayer>>{kit::Player(), nullptr, kit::Player()});

    const CardPackDataContainer pack(PackConfigs(), "guid", "name", "description",
                                     asset_links::AssetLinkDataContainer(std::string("2d")),
                                     asset_links::AssetLinkDataContainer(std::string("3d")),
                                     asset_links::AssetLinkDataContainer(std::string("front")), background, icon,
                                     PackBackgroundPattern::HEX, PackDecoration::STRIPES_2, "gold", 2, 1, groups,
                                     {10, 20}, {30, 40}, jersey, nullptr, players, 55, 65,
                                     CardPackDataContainer::Nationality::SCOTLAND, false, external);

    EXPECT_TRUE(pack.IsAssigned());
    EXPECT_EQ(pack.GUID(), "guid");
    EXPECT_EQ(pack.CardPackName(), "name");
    EXPECT_EQ(pack.CardPackDescription(), "description");
    EXPECT_EQ(pack.Icon2DResource().Path, "2d");
    EXPECT_EQ(pack.Icon3DResource().Path, "3d");
    EXPECT_EQ(pack.FrontResource().Path, "front");
    EXPECT_EQ(pack.BackgroundGradient(), background);
    EXPECT_EQ(pack.IconGradient(), icon);
    EXPECT_EQ(pack.BackgroundPattern(), PackBackgroundPattern::HEX);
    EXPECT_EQ(pack.DecorationType(), PackDecoration::STRIPES_2);
    EXPECT_EQ(pack.DecorationColor(), "gold");
    EXPECT_EQ(pack.MinRares(), 2);
    EXPECT_EQ(pack.MinEpics(), 1);
    EXPECT_EQ(pack.Cash(), (values::VKDRange{10, 20}));
    EXPECT_EQ(pack.Coins(), (values::VKDRange{30, 40}));
    EXPECT_EQ(pack.TeamJersey(), team::containers::TeamJerseyDataContainer(
                                     ::Enum::Services::Team::JerseyPattern::PATTERN_2, "red", std::nullopt, std::nullopt));
    EXPECT_EQ(pack.TeamEmblem(), team::containers::TeamEmblemDataContainer()) << "no emblem data: the empty emblem";
    EXPECT_EQ(pack.ExternalData().Id, "ext");
    EXPECT_EQ(pack.ExternalData().Description, "from outside");

    // The entries are those CreateCardDataContainers makes; only groups
    // without conditions guarantee cards, one without an amount none.
    std::vector<Entry> entries;
    for (const auto& card : pack.Cards()) entries.push_back(Describe(card));
    // The three energy groups merge: lower counts 5 + 0 + 2 = 7, upper counts 5 + 4 + 2 = 11.
    EXPECT_THAT(entries, ElementsAreArray(std::vector<Entry>{{CardType::BOOSTER, ENERGY, 7, 11}}));
    // The minimums of the two unconditional groups with an amount, 3 + 2. This differs from the 7
    // above because it reads the groups' own minimums and not the entries.
    EXPECT_EQ(pack.MinCardAmount(), 5);

    // Stops the test before the index below if the previews are missing; the null player between
    // the two real ones must leave no gap.
    ASSERT_EQ(pack.PlayerPreviews().size(), 2u) << "one preview per present player";
    // Both ends are 55, the first of the two skills passed; 65, the league skill, does not enter
    // this player's range.
    EXPECT_EQ(pack.PlayerPreviews()[0].CurrentSkillRange(), (values::VKDRange{55, 55})) << "the team skill";
}

// Checks that CardAmount and TotalCardAmount rest on different sums. CardAmount adds the entries'
// lower counts; TotalCardAmount starts from the groups' minimums and adds players and currencies.
// For the group of energy and morale they are 1 + 2 = 3 and 2.
TEST(CardPackDataContainerTest, DerivedProperties) {
    struct Row {
        const char* name;
        PackShape shape;
        std::int32_t cardAmount;
        std::optional<Entry> singleCard;  // none: the empty entry
        bool hasDesign, containsCash, containsCoins;
        std::int32_t totalCardAmount;
        bool isFullyDefined, containsPlayer;
    };
    const auto energyAndMorale = Group(2, 6, [](kit::PackCards& g) {
        kit::AddBooster(g, BoosterCardType::ENERGY, 1);
        kit::AddBooster(g, BoosterCardType::MORALE, 2);
    });
    // In the row with players, the total is 3 cards + 2 players + 1 for coins = 6, whatever the
    // coin range. In the last row two unsigned maximums are held at kIntMax, and adding 1 for cash
    // must stay there and not wrap to a negative number.
    const std::vector<Row> rows{
        {"nothing", PackShape().NoGroups(), 0, std::nullopt, false, false, false, 0, true, false},
        {"no entries", PackShape(), 0, std::nullopt, false, false, false, 0, true, false},
        {"a fixed entry", PackShape().Groups({Energy(3, 5)}), 5, Entry{CardType::BOOSTER, ENERGY, 5, 5}, false, false,
         false, 3, true, false},
        {"entries with a range", PackShape().Groups({energyAndMorale}), 3, Entry{CardType::BOOSTER, ENERGY, 1, 4},
         false, false, false, 2, false, false},
        {"three cards, two players, coins", PackShape().Groups({Energy(3, 3)}).Coins(100, 200).Players(2), 3,
         Entry{CardType::BOOSTER, ENERGY, 3, 3}, false, false, true, 6, true, true},
        {"cash from 1, coins from 0", PackShape().Cash(1, 5).Coins(0, 7), 0, std::nullopt, false, true, false, 1, true,
         false},
        {"a name and both icons", PackShape().Designed(), 0, std::nullopt, true, false, false, 0, true, false},
        {"no name", PackShape().Design("", "2d", "3d"), 0, std::nullopt, false, false, false, 0, true, false},
        {"an empty icon path", PackShape().Design("pack", "2d", ""), 0, std::nullopt, false, false, false, 0, true,
         false},
        {"no icon path", PackShape().Design("pack", std::nullopt, "3d"), 0, std::nullopt, false, false, false, 0, true,
         false},
        {"counts held within the int range",
         PackShape().Groups({Energy(kUIntMax, kUIntMax), Energy(kUIntMax, kUIntMax)}).Cash(1, 1), kIntMax,
         Entry{CardType::BOOSTER, ENERGY, kIntMax, kIntMax}, false, true, false, kIntMax, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto pack = Make(row.shape);
        EXPECT_EQ(pack.CardAmount(), row.cardAmount);
        // SingleCard gives the first entry even when there are several, so the row with a range
        // expects energy 1..4 and ignores morale.
        if (row.singleCard) {
            EXPECT_EQ(Describe(pack.SingleCard()), *row.singleCard);
        } else {
            const auto card = pack.SingleCard();
            // With no entries, a usable empty card comes back, including a role list that can be
            // read, so callers need no check before calling.
            EXPECT_EQ(Describe(card), (Entry{CardType::DEFAULT, 0, 0, 0}));
            EXPECT_EQ(card.TrainingRoles(), EMPTY_ROLE_LIST);
        }
        EXPECT_EQ(pack.HasDesign(), row.hasDesign);
        EXPECT_EQ(pack.ContainsCash(), row.containsCash);
        EXPECT_EQ(pack.ContainsCoins(), row.containsCoins);
        EXPECT_EQ(pack.TotalCardAmount(), row.totalCardAmount);
        EXPECT_EQ(pack.IsFullyDefined(), row.isFullyDefined);
        EXPECT_EQ(pack.ContainsPlayer(), row.containsPlayer);
    }

    const CardPackDataContainer none;
    EXPECT_FALSE(none.IsAssigned());
    EXPECT_TRUE(none.Cards().empty());
    EXPECT_TRUE(none.PlayerPreviews().empty());
}

// Shows the precedence: a design decides first, then a lone entry without currency, then a lone
// currency without entries, and what remains is PACK. Players do not take part, so one entry with
// a player is still CARD and a player alone is PACK.
TEST(CardPackDataContainerTest, PackTypeInDecisionOrder) {
    using PackType = CardPackDataContainer::PackType;
    struct Row {
        const char* name;
        PackShape shape;
        PackType expected;
    };
    const auto twoEntries = PackShape().Groups({Group(2, 6, [](kit::PackCards& g) {
        kit::AddBooster(g, BoosterCardType::ENERGY, 1);
        kit::AddBooster(g, BoosterCardType::MORALE, 2);
    })});
    // A currency counts as present when its minimum is above 0. Ranges of 0..2 therefore leave a
    // single entry as CARD, while 1..2 in either currency turns it into PACK.
    const std::vector<Row> rows{
        {"a design with one entry", PackShape().Designed().Groups({Energy(1, 1)}), PackType::PACK},
        {"a design with cash alone", PackShape().Designed().Cash(5, 5), PackType::PACK},
        {"a design with coins alone", PackShape().Designed().Coins(5, 5), PackType::PACK},
        {"a design with nothing", PackShape().Designed(), PackType::PACK},
        {"one entry", PackShape().Groups({Energy(1, 1)}), PackType::CARD},
        {"one entry and a player", PackShape().Groups({Energy(1, 1)}).Players(1), PackType::CARD},
        {"one entry and cash", PackShape().Groups({Energy(1, 1)}).Cash(1, 2), PackType::PACK},
        {"one entry and coins", PackShape().Groups({Energy(1, 1)}).Coins(1, 2), PackType::PACK},
        {"one entry and ranges from 0", PackShape().Groups({Energy(1, 1)}).Cash(0, 2).Coins(0, 2), PackType::CARD},
        {"two entries", twoEntries, PackType::PACK},
        {"cash alone", PackShape().Cash(1, 2), PackType::CASH},
        {"coins alone", PackShape().Coins(1, 2), PackType::COINS},
        {"cash and coins", PackShape().Cash(1, 2).Coins(1, 2), PackType::PACK},
        {"nothing", PackShape(), PackType::PACK},
        {"a player alone", PackShape().Players(1), PackType::PACK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Make(row.shape).Type(), row.expected);
    }
}

}  // namespace
}  // namespace client_data::inventory
