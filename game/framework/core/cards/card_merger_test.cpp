// The card merger over the inventory's card records, built with the kit's
// player documents.

#include "game/framework/core/cards/card_merger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/player_data/player_config.h"
#include "testing/rules/rule_fixtures.h"

namespace game::framework::core::cards {
namespace {

using namespace client_data::inventory;
using client_data::player::containers::PlayerConfigs;
using ::testing::ElementsAre;
using Card = std::shared_ptr<const ICardDataContainer>;
using Stack = std::pair<std::string, std::int32_t>;

PlayerConfigs Configs(std::shared_ptr<::Config::PlayerConfig> document) {
    return PlayerConfigs(test_kit::player_data::TranslationMap({}),
                         std::shared_ptr<const ::Config::PlayerConfig>(std::move(document)));
}

// Another kind of card with a match card's fields and hash.
class LookalikeMatchCard final : public ICardDataContainer {
public:
    explicit LookalikeMatchCard(std::string guid) : guid_(std::move(guid)) {}
    const std::string& GUID() const noexcept override { return guid_; }
    CardRarity Rarity() const noexcept override { return CardRarity::RARE; }
    // Claims the type of a real match card, so the type field alone cannot keep the two kinds
    // apart.
    CardType GetCardType() const noexcept override { return CardType::MATCH; }
    bool Equals(const ICardDataContainer& other) const override {
        return InventoryCardExtensions::CardAndBoosterEquals(*this, &other);
    }
    // Gives the same hash as a GOLAZO match card of this rarity. Both then fall into the same
    // equal_range in CardStacks::Add, where only Equals can separate them.
    std::uint32_t Hash() const override {
        return InventoryCardExtensions::MergeHash(InventoryCardExtensions::CardAndBoosterHash(*this),
                                                  MatchCardType::GOLAZO);
    }

private:
    std::string guid_;
};

// Reduces the stacks to id and count, so that the expected values can be written as literals. The
// id also tells which card became the key, as equality itself ignores it.
template <class Cards>
std::vector<Stack> Stacks(const Cards& cards) {
    std::vector<Stack> stacks;
    // The range-for keeps the temporary result of Merge alive until the loop ends.
    for (const auto& stack : CardMerger::Merge(cards)) {
        // Has to be if constexpr: a record by value has no -> and a pointer no GUID(), so only the
        // fitting branch may be instantiated.
        if constexpr (std::derived_from<typename Cards::value_type, ICardDataContainer>) {
            stacks.emplace_back(stack.first.GUID(), stack.second);
        } else {
            stacks.emplace_back(stack.first->GUID(), stack.second);
        }
    }
    return stacks;
}

TEST(CardMergerTest, EqualCardsStackUnderTheFirstInTheOrderTheyCome) {
    const PlayerConfigs configs = Configs(test_kit::player_data::ContainerPlayerConfig());
    const PlayerConfigs otherConfigs = Configs(test_kit::rules::EmptyConfig());
    const auto team = BoosterCardTargetType::TEAM;
    const auto speed = [](const PlayerConfigs& from, std::string guid) {
        return std::make_shared<TrainingCardDataContainer>(from, std::move(guid), CardRarity::RARE,
                                                           TrainingCardType::SPEED);
    };
    // Guards the row about training other roles: if both documents gave the same roles, that row
    // would pass without showing that roles are left out of the comparison.
    ASSERT_NE(*speed(configs, "t")->TrainedRoles(), *speed(otherConfigs, "t")->TrainedRoles());

    struct Row {
        const char* name;
        std::vector<Card> cards;
        std::vector<Stack> expected;
    };
    // In the row A, B, A' the first card opens stack 0 and the second stack 1; the third equals
    // the key of stack 0 and raises its count to 2. The result is a with 2, then b with 1,
    // although an a-card came last.
    const Row rows[] = {
        {"empty", {}, {}},
        {"differing only in id",
         {std::make_shared<MatchCardDataContainer>("m1", CardRarity::RARE, MatchCardType::GOLAZO),
          std::make_shared<MatchCardDataContainer>("m2", CardRarity::RARE, MatchCardType::GOLAZO)},
         {{"m1", 2}}},
        {"A, B, A'",
         {std::make_shared<EnergyBoosterDataContainer>("a", CardRarity::RARE, team, 0.25f),
          std::make_shared<EnergyBoosterDataContainer>("b", CardRarity::RARE, team, 0.5f),
          std::make_shared<EnergyBoosterDataContainer>("a'", CardRarity::RARE, team, 0.25f)},
         {{"a", 2}, {"b", 1}}},
        {"training cards training other roles", {speed(configs, "t1"), speed(otherConfigs, "t2")}, {{"t1", 2}}},
        {"upgrade cards of one rarity",
         {std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "u1", CardRarity::EPIC),
          std::make_shared<SpecialAbilityUpgradeCardDataContainer>(otherConfigs, "u2", CardRarity::EPIC)},
         {{"u1", 2}}},
        {"upgrade cards of two rarities",
         {std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "u1", CardRarity::EPIC),
          std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "u2", CardRarity::RARE),
          std::make_shared<SpecialAbilityUpgradeCardDataContainer>(configs, "u3", CardRarity::EPIC)},
         {{"u1", 2}, {"u2", 1}}},
        {"another kind with equal fields and hash",
         {std::make_shared<MatchCardDataContainer>("m", CardRarity::RARE, MatchCardType::GOLAZO),
          std::make_shared<LookalikeMatchCard>("l"),
          std::make_shared<MatchCardDataContainer>("m'", CardRarity::RARE, MatchCardType::GOLAZO)},
         {{"m", 2}, {"l", 1}}},
        {"boosters of two kinds alike",
         {std::make_shared<EnergyBoosterDataContainer>("e", CardRarity::RARE, team, 0.25f),
          std::make_shared<MoraleBoosterDataContainer>("m", CardRarity::RARE, team, 0.25f)},
         {{"e", 1}, {"m", 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT instead of ASSERT lets the remaining rows run after a failure, and the trace
        // above names the row that failed.
        EXPECT_EQ(Stacks(row.cards), row.expected);
    }
}

TEST(CardMergerTest, RecordsByValueStackTheSameWay) {
    // The b card differs from the first in rarity only and the c card in match card type only, so
    // either difference alone must open a new stack.
    const std::vector<MatchCardDataContainer> cards = {
        {"a", CardRarity::RARE, MatchCardType::GOLAZO},
        {"b", CardRarity::EPIC, MatchCardType::GOLAZO},
        {"a'", CardRarity::RARE, MatchCardType::GOLAZO},
        {"c", CardRarity::RARE, MatchCardType::TIKI_TAKA},
    };
    // Equal cards need not be neighbours: a' comes after b and still joins the first stack.
    EXPECT_THAT(Stacks(cards), ElementsAre(Stack{"a", 2}, Stack{"b", 1}, Stack{"c", 1}));
}

TEST(CardMergerTest, ANullCardIsRefused) {
    const std::vector<Card> cards = {nullptr};
    // The error comes from CardStacks::Record, which Add calls before it takes the hash, so the
    // null pointer is never dereferenced.
    EXPECT_THROW(CardMerger::Merge(cards), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace game::framework::core::cards
