// The card pools over the kit's templates: stacking, which pools a set-up
// resets, mixed lists, the copies' look-up and a second Init.

#include "game/views/cards/inventory_card_object_pools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "testing/engine/headless_engine.h"

namespace game::views::cards {
namespace {

namespace inventory = client_data::inventory;
using inventory::BoosterCardTargetType;
using inventory::MatchCardType;
using Kind = InventoryCardType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The guid differs from card to card but does not keep cards from stacking; the rarity does, which
// is why it can be chosen here.
std::shared_ptr<const inventory::MatchCardDataContainer> Match(std::string guid, CardRarity rarity = CardRarity::RARE) {
    return std::make_shared<inventory::MatchCardDataContainer>(std::move(guid), rarity, MatchCardType::GOLAZO);
}
// Apart from the guid the values are fixed, so two of these stack into one view.
std::shared_ptr<const inventory::EnergyBoosterDataContainer> Energy(std::string guid) {
    return std::make_shared<inventory::EnergyBoosterDataContainer>(std::move(guid), CardRarity::RARE,
                                                                   BoosterCardTargetType::PLAYER, 0.25F);
}
std::shared_ptr<const inventory::MoraleBoosterDataContainer> Morale(std::string guid) {
    return std::make_shared<inventory::MoraleBoosterDataContainer>(std::move(guid), CardRarity::COMMON,
                                                                   BoosterCardTargetType::TEAM, 0.1F);
}

// The kit's SMALL templates of every kind the pools are asked for, and one
// layout area per listed kind under the canvas.
class InventoryCardObjectPoolsTest : public ::testing::Test {
public:
    // Must stay declared before views, which is built from it and has to be destroyed first.
    test_kit::engine::HeadlessEngine engine;
    test::CardViews views{engine};

    InventoryCardObjectPoolsTest() {
        // The templates have to exist before Pools adds the component, because its Init looks them
        // up on waking. PLAYER is left out, which the last test relies on.
        views.AddTemplates({Kind::ENERGY, Kind::MORALE, Kind::HEALING, Kind::TRAINING, Kind::MATCH, Kind::CURRENCY});
    }

    InventoryCardObjectPools& Pools(const std::vector<Kind>& kinds) {
        InventoryCardObjectPools::Arguments arguments;
        arguments.templateType = TemplateType::SMALL;
        for (const Kind kind : kinds) {
            // The kind's number in the name lets Area find the same object again.
            engine::SceneObject& area = views.canvas.CreateChild("Area" + std::to_string(static_cast<int>(kind)));
            arguments.cardObjectPoolTransforms.emplace_back(kind, engine::Handle<engine::SceneObject>(area));
        }
        // Added last: waking runs Init, which needs the areas and the templates. The returned
        // component belongs to its scene object.
        return *views.canvas.CreateChild("Pools").AddComponent<InventoryCardObjectPools>(std::move(arguments));
    }
    engine::SceneObject& Area(Kind kind) {
        // The result of Find is dereferenced directly, so ask only for kinds that were passed to
        // Pools.
        return *views.canvas.Find("Area" + std::to_string(static_cast<int>(kind)));
    }
    // The shown views under a kind's area.
    std::vector<const InventoryCardBase*> Shown(Kind kind) {
        std::vector<const InventoryCardBase*> shown;
        // Reads the scene and not the pools, so it also sees instances that a replaced pool no
        // longer holds.
        for (const engine::SceneObject* child : Area(kind).Children()) {
            if (child->IsActiveSelf()) shown.push_back(child->GetComponent<InventoryCardBase>());
        }
        return shown;
    }
    static std::vector<std::int32_t> Amounts(const std::vector<InventoryCardBase*>& cards) {
        std::vector<std::int32_t> amounts;
        for (const InventoryCardBase* card : cards) amounts.push_back(card->Amount);
        return amounts;
    }
    // Checks the counter's own active flag, the one ShowCounter sets, whatever its parents' state.
    static bool CounterShown(const InventoryCardBase& card) { return card.counterObject->IsActiveSelf(); }
};

TEST_F(InventoryCardObjectPoolsTest, EqualCardsStackIntoOneViewWithTheirCount) {
    auto& pools = Pools({Kind::MATCH});
    // The three RARE cards a, b and d share a stack although c lies between them; the EPIC c
    // stands alone. The stack of a comes first because a opens the list, which gives 3 and then 1.
    const auto views = pools.SetupAndGet<inventory::MatchCardDataContainer>(
        {Match("a"), Match("b"), Match("c", CardRarity::EPIC), Match("d")});
    ASSERT_EQ(views.size(), 2U);
    EXPECT_THAT(Amounts(views), ElementsAre(3, 1));
    EXPECT_TRUE(CounterShown(*views[0]));
    EXPECT_FALSE(CounterShown(*views[1]));
    EXPECT_EQ(views[0]->DetailedInventoryCardType, Kind::MATCH);
    EXPECT_EQ(Shown(Kind::MATCH).size(), 2U);
    EXPECT_EQ(pools.Count(), 2);

    // The settings reach every view's set-up.
    std::vector<std::int32_t> setUp;
    InventoryCardBase::Settings settings;
    settings.OnSetupCallback = [&](InventoryCardBase& view, const Card&) { setUp.push_back(view.Amount); };
    // Two equal cards need one view, so the callback runs once, with 2. The pool reuses its first
    // instance and leaves the second hidden: one view is shown, yet Count stays at 2.
    pools.Setup<inventory::MatchCardDataContainer>({Match("e"), Match("f")}, settings);
    EXPECT_THAT(setUp, ElementsAre(2));
    EXPECT_EQ(Shown(Kind::MATCH).size(), 1U);
    EXPECT_EQ(pools.Count(), 2);
}

TEST_F(InventoryCardObjectPoolsTest, AnEmptyListResetsItsOwnPoolOrEveryPoolForTheInterface) {
    auto& pools = Pools({Kind::ENERGY, Kind::MORALE});
    pools.Setup<inventory::EnergyBoosterDataContainer>({Energy("e")});
    pools.Setup<inventory::MoraleBoosterDataContainer>({Morale("m")});

    // The type argument picks the pool to reset, not the list's content, so even an empty list
    // hides the old energy view and leaves morale alone.
    EXPECT_THAT(pools.SetupAndGet<inventory::EnergyBoosterDataContainer>({}), IsEmpty());
    EXPECT_THAT(Shown(Kind::ENERGY), IsEmpty());
    EXPECT_EQ(Shown(Kind::MORALE).size(), 1U);

    // The interface has no kind of its own, so SetupAndGet falls back to ResetAll. Both instances
    // still exist afterwards, only hidden, hence the count of 2.
    EXPECT_THAT(pools.SetupAndGet<ICardDataContainer>({}), IsEmpty());
    EXPECT_THAT(Shown(Kind::MORALE), IsEmpty());
    EXPECT_EQ(pools.Count(), 2);
}

TEST_F(InventoryCardObjectPoolsTest, AMixedListShowsOnlyTheListedKinds) {
    // MATCH is left out although it has a template, so the match record below is skipped for want
    // of a pool, as are the currency and draft records.
    auto& pools = Pools({Kind::ENERGY, Kind::MORALE, Kind::HEALING, Kind::TRAINING});
    const std::vector<Card> cards = {
        Energy("e1"),
        Match("m1"),
        std::make_shared<inventory::CurrencyCardDataContainer>(inventory::GameCurrencyType::CASH, 100),
        std::make_shared<inventory::TrainingCardDataContainer>(),
        std::make_shared<inventory::DraftCardDataContainer>("d1", inventory::DraftCardType::DEFAULT, CardRarity::RARE),
        Energy("e2"),
        Morale("m2")};
    // Seven records give three views: e2 joins the stack of e1 at the front, then come training
    // and morale in list order.
    const auto views = pools.SetupAndGet(cards);
    ASSERT_EQ(views.size(), 3U);
    EXPECT_EQ(views[0]->DetailedInventoryCardType, Kind::ENERGY);
    EXPECT_EQ(views[0]->Amount, 2);
    EXPECT_EQ(views[1]->DetailedInventoryCardType, Kind::TRAINING);
    EXPECT_EQ(views[2]->DetailedInventoryCardType, Kind::MORALE);
}

TEST_F(InventoryCardObjectPoolsTest, FillingEnergyAfterMoraleLeavesTheMoraleViewsShown) {
    auto& pools = Pools({Kind::ENERGY, Kind::MORALE});
    // The two morale cards become one view with an amount of 2, and the energy set-up that follows
    // must not disturb it.
    pools.Setup<inventory::MoraleBoosterDataContainer>({Morale("m1"), Morale("m2")});
    pools.Setup<inventory::EnergyBoosterDataContainer>({Energy("e1")});
    ASSERT_EQ(Shown(Kind::MORALE).size(), 1U);
    EXPECT_EQ(Shown(Kind::MORALE)[0]->Amount, 2);
    EXPECT_EQ(Shown(Kind::ENERGY).size(), 1U);
}

TEST_F(InventoryCardObjectPoolsTest, CopiesComeFromThePoolOfTheViewsDetailedKind) {
    auto& pools = Pools({Kind::MATCH, Kind::ENERGY});
    const auto views = pools.SetupAndGet<ICardDataContainer>({Match("m1"), Energy("e1")});
    ASSERT_EQ(views.size(), 2U);

    // No reset lies between the set-up and this call, so the pool may not hand out the view in use
    // and has to give another one under the same area.
    InventoryCardBase* copy = pools.GetCardOfType(*views[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, views[0]);
    EXPECT_EQ(copy->Object().Parent(), &Area(Kind::MATCH));
    // The record behind this view is still an energy card. Changing the field alone makes the
    // look-up miss, which proves that GetCardOfType follows the field; CASH has no pool here.
    views[1]->DetailedInventoryCardType = Kind::CASH;
    EXPECT_EQ(pools.GetCardOfType(*views[1]), nullptr);

    // View classes are not record classes: nothing is found, all is reset.
    EXPECT_THAT(pools.CopyAndGet({views[0], views[1]}), IsEmpty());
    EXPECT_THAT(Shown(Kind::MATCH), IsEmpty());
    EXPECT_THAT(Shown(Kind::ENERGY), IsEmpty());
}

TEST_F(InventoryCardObjectPoolsTest, ASecondInitGivesNewEmptyPoolsAndLeavesTheOldInstances) {
    auto& pools = Pools({Kind::MATCH});
    // Different rarities keep the two cards apart, so the first pool makes two instances.
    pools.Setup<inventory::MatchCardDataContainer>({Match("a"), Match("b", CardRarity::EPIC)});
    ASSERT_EQ(pools.Count(), 2);

    pools.Init();
    // Count asks the new pool, which is empty, while the area still holds the two children made by
    // the old one.
    EXPECT_EQ(pools.Count(), 0);
    EXPECT_EQ(Area(Kind::MATCH).ChildCount(), 2U);
    // The new pool cannot reuse the old instances, so it makes a third child.
    pools.Setup<inventory::MatchCardDataContainer>({Match("c")});
    EXPECT_EQ(pools.Count(), 1);
    EXPECT_EQ(Area(Kind::MATCH).ChildCount(), 3U);
    // The old instances are no longer the pool's to hide.
    EXPECT_EQ(Shown(Kind::MATCH).size(), 3U);
}

TEST_F(InventoryCardObjectPoolsTest, PoolsComeFromTheTablesOrFromOneTemplate) {
    // PLAYER has no template in the tables.
    auto& pools = Pools({Kind::PLAYER, Kind::MATCH});
    toolkit::pools::ObjectPool* pool = nullptr;
    // PLAYER is listed but has no template, so Init skipped it; the draft class below fails
    // because no draft pool was asked for.
    EXPECT_FALSE(pools.TryGetObjectPool(typeid(inventory::PlayerCardDataContainer), pool));
    EXPECT_TRUE(pools.TryGetObjectPool(typeid(inventory::MatchCardDataContainer), pool));
    EXPECT_FALSE(pools.TryGetObjectPool(typeid(inventory::DraftCardDataContainer), pool));

    InventoryCardObjectPools::Arguments arguments;
    // This template carries a match view, so the view class below tells whether the shared
    // template was used instead of the kinds' own.
    arguments.templateObject = engine::Handle<engine::SceneObject>(*views.canvas.Find("Templates/Template4"));
    // Both kinds use one area here; they still get separate pools, since the pools are keyed by
    // kind.
    engine::SceneObject& area = views.canvas.CreateChild("Shared");
    arguments.cardObjectPoolTransforms = {{Kind::ENERGY, engine::Handle<engine::SceneObject>(area)},
                                          {Kind::MORALE, engine::Handle<engine::SceneObject>(area)}};
    arguments.initOnAwake = false;
    auto& shared = *views.canvas.CreateChild("SharedPools").AddComponent<InventoryCardObjectPools>(arguments);
    // With initOnAwake off, adding the component builds no pools, so the look-up fails until Init
    // is called by hand.
    EXPECT_FALSE(shared.TryGetObjectPool(typeid(inventory::EnergyBoosterDataContainer), pool));
    shared.Init();
    const auto filled = shared.SetupAndGet<ICardDataContainer>({Energy("e"), Morale("m")});
    ASSERT_EQ(filled.size(), 2U);
    // Energy and morale records come out as match views, because the record's class chooses the
    // pool and the template alone decides the view's class.
    EXPECT_NE(dynamic_cast<MatchInventoryCard*>(filled[0]), nullptr);
    EXPECT_NE(dynamic_cast<MatchInventoryCard*>(filled[1]), nullptr);
}

}  // namespace
}  // namespace game::views::cards
