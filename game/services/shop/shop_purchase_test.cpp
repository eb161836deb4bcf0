/*
 * Checks BuyShopItem from the call to its visible effects, with scripted requests, hooks, store,
 * ads and status policy in place of the real ones. One table covers the ways of paying, a second
 * the follow-up chosen by the answer's status, label and entries. Two single tests cover the
 * repeated purchase after a cash exchange and the default hooks. The fakes answer inside the call,
 * so the effects can be compared as soon as BuyShopItem, or the confirmation, returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/shop/records/purchase_records.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/shop/shop_manager.h"
#include "game/services/shop/shop_purchase.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/fake_store_products.h"
#include "testing/game/scripted_rewarded_video.h"
#include "testing/game/scripted_shop_purchase.h"
#include "testing/shop/shop_records.h"

namespace game::services::shop {
namespace {

using client_data::inventory::MatchCardDataContainer;
using client_data::shop::PurchaseDataContainer;
using client_data::shop::ShopItemDataContainer;
using client_data::shop::ShopPurchaseResult;
using ::network::core::status::RequestStatusCode;
using Label = ShopPurchaseRequests::TransactionLabel;
using Texts = std::vector<std::string>;
using PurchaseAnswer = test_kit::game::ScriptedShopPurchaseRequests::PurchaseAnswer;

// Written the way the scripted hooks record an error popup: the word error, the header key and the
// content key. The keys are spelled out here, so a changed constant in the shop code fails the
// test.
const std::string SOMETHING_WRONG = "error error/header/something_went_wrong error/content/please_try_again";
const std::string NO_SPACE = "error error/header/not_enough_space error/content/sell_cards";

// The default id is the one that the tables expect in the recorded purchases and in the analytics
// event.
ShopItemDataContainer OfferPaidWith(test_kit::shop::Price price, std::string id = "offer-1") {
    return ShopItemDataContainer(*test_kit::shop::Offer(std::move(id), std::move(price), "pack-1"));
}

// Three cards get the ids card-0 to card-2. The tests see only their number, as in "pack opening
// opened-guid 3".
PurchaseDataContainer OpenedPack(std::string pack, int cards) {
    auto list = std::make_shared<std::vector<PurchaseDataContainer::Card>>();
    for (int i = 0; i < cards; ++i) {
        // Rarity and type are fixed at 0 because no expectation here depends on them.
        list->push_back(std::make_shared<MatchCardDataContainer>("card-" + std::to_string(i),
                                                                 client_data::inventory::CardRarity(0),
                                                                 client_data::inventory::MatchCardType(0)));
    }
    return PurchaseDataContainer(ShopPurchaseResult::PACK_OPEN, std::move(pack), std::move(list));
}

// Everything a purchase touches, scripted and recorded.
struct PurchaseFixture {
    // The shop code is not handed these fakes but finds them through its bindings, so the fixture
    // has to live as long as the purchase. Each table case makes a new one and so starts with
    // empty records.
    test_kit::game::FakeStatusPolicy policy;
    test_kit::game::ScriptedShopPurchaseRequests requests;
    test_kit::game::ScopedShopPurchaseHooks hooks;
    test_kit::game::ScopedStorePurchase store;
    analytics::AnalyticsRecorder analytics;

    Texts Purchases() const {
        Texts ids;
        // The first argument of the request is the item's GUID; the ids keep the order of the
        // calls, and a repeated purchase appears twice.
        for (const auto& call : requests.purchaseItem.Calls()) ids.push_back(std::get<0>(call.arguments));
        return ids;
    }
};

TEST(BuyShopItem, EachWayOfPayingTakesItsOwnRoad) {
    struct Case {
        const char* name;
        test_kit::shop::Price price;
        // Three states: no value binds no service, false binds one whose ad is not ready, true
        // binds one that can show it.
        std::optional<bool> adReady;  // none: no video service at all
        // Has an effect only when an ad is ready; false then means shown but not rewarded.
        bool watched = true;
        bool storeHasProduct = false;
        // When a confirmation is asked: the test answers yes.
        bool confirm = false;
        // The hook calls in order, then the ids requested with game currency, then the ids handed
        // to the store. A case expects an id in at most one of the last two lists.
        Texts steps;
        Texts purchases;
        Texts storePurchases;
    };
    // The prices stand at the edges of the rule: 0 is bought without a question, while 1 in cash
    // already asks. The store product that also costs 50 coins shows that the store goes before
    // the coin price.
    const std::vector<Case> cases = {
        {"ad without a video service", test_kit::shop::Ad(), std::nullopt, true, false, false, {SOMETHING_WRONG}, {},
         {}},
        {"ad not ready", test_kit::shop::Ad(), false, true, false, false, {SOMETHING_WRONG}, {}, {}},
        {"ad shown, not watched to the end", test_kit::shop::Ad(), true, false, false, false, {SOMETHING_WRONG}, {},
         {}},
        {"ad watched", test_kit::shop::Ad(), true, true, false, false, {}, {"offer-1"}, {}},
        {"store product", test_kit::shop::RealMoney("offer-1"), std::nullopt, true, true, false, {}, {},
         {"offer-1"}},
        {"store product priced in coins too", test_kit::shop::RealMoney("offer-1", 50), std::nullopt, true, true,
         false, {}, {}, {"offer-1"}},
        {"real money without a store product", test_kit::shop::RealMoney("offer-1"), std::nullopt, true, false,
         false, {SOMETHING_WRONG}, {}, {}},
        {"free in coins", test_kit::shop::Coins(0), std::nullopt, true, false, false, {}, {"offer-1"}, {}},
        {"free in cash", test_kit::shop::Cash(0), std::nullopt, true, false, false, {}, {"offer-1"}, {}},
        {"coins, confirmed", test_kit::shop::Coins(250), std::nullopt, true, false, true, {"confirm COIN 250"},
         {"offer-1"}, {}},
        {"coins, refused", test_kit::shop::Coins(250), std::nullopt, true, false, false, {"confirm COIN 250"}, {},
         {}},
        {"cash, confirmed", test_kit::shop::Cash(1), std::nullopt, true, false, true, {"confirm CASH 1"},
         {"offer-1"}, {}},
        {"cash, refused", test_kit::shop::Cash(1), std::nullopt, true, false, false, {"confirm CASH 1"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFixture fixture;
        // The default answer adds no step of its own, so the recorded steps come from the payment
        // alone.
        fixture.requests.purchaseItem.AnswerInsideCall(RequestStatusCode::OK, PurchaseAnswer{});
        std::optional<test_kit::game::ScopedRewardedVideo> video;
        if (c.adReady) {
            video.emplace(*c.adReady);
            (*video)->rewarded = c.watched;
        }
        std::optional<test_kit::game::ScopedStoreProducts> products;
        if (c.storeHasProduct) {
            // The product carries the offer's id, since the shop looks products up by the item's
            // id.
            products.emplace(std::vector<StoreProduct>{{"offer-1", "4,99 €", "EUR", 4.99}});
        }

        ShopManager::BuyShopItem(OfferPaidWith(c.price));
        // A refusal is played by leaving the recorded callback uncalled.
        if (c.confirm) {
            // Stops the test before front() could be called on an empty list.
            ASSERT_EQ(fixture.hooks->confirmations.size(), 1U);
            fixture.hooks->confirmations.front()();
        }

        EXPECT_EQ(fixture.hooks->calls, c.steps);
        EXPECT_EQ(fixture.Purchases(), c.purchases);
        EXPECT_EQ(fixture.store->products, c.storePurchases);
        if (video) {
            // An ad that is not ready leaves no placement behind, even though the service was
            // bound.
            EXPECT_EQ((*video)->placements, (*c.adReady ? Texts{"Shop"} : Texts{}));
        }
    }
}

TEST(BuyShopItem, AfterAGameCurrencyPurchaseTheLabelAndWhatWasBoughtDecideTheFollowUp) {
    using Shop = framework::core::identifiers::AnalyticsIdentifiers::Shop;
    // The value is "0" because the cases below buy with Coins(0).
    const analytics::AnalyticsEvent bought{Shop::PURCHASE_ITEM().Identifier(),
                                           {{"shopItemId", "offer-1"}, {"currencyType", "COIN"}, {"value", "0"}}};
    const PurchaseDataContainer addedPack = PurchaseDataContainer::FromPack(std::string("pack-guid"));
    struct Case {
        const char* name;
        RequestStatusCode code;
        Label label;
        std::vector<PurchaseDataContainer> purchased;
        Texts steps;
        bool logged;
        std::size_t cashReloads;
    };
    // The mixed list puts the added pack first to prove that an opened pack wins regardless of
    // order. The refused case carries an opened pack too, so its empty steps show that the entries
    // are ignored when the policy stops the purchase.
    const std::vector<Case> cases = {
        {"offer opening a pack", RequestStatusCode::OK, Label::SHOP_OFFER, {OpenedPack("opened-guid", 3)},
         {"tutorial", "pack opening opened-guid 3"}, true, 0},
        {"pack added to the inventory", RequestStatusCode::OK, Label::SHOP_PACK, {addedPack},
         {"tutorial", "inventory pack-guid"}, true, 0},
        {"an opening goes first", RequestStatusCode::OK, Label::SHOP_PACK, {addedPack, OpenedPack("opened-guid", 1)},
         {"tutorial", "pack opening opened-guid 1"}, true, 0},
        {"a deal is not logged", RequestStatusCode::OK, Label::SHOP_DEAL, {addedPack}, {"inventory pack-guid"}, false,
         0},
        {"cash reloads the exchanges", RequestStatusCode::OK, Label::SHOP_CASH, {}, {}, false, 1},
        {"coins open nothing", RequestStatusCode::OK, Label::SHOP_COINS, {PurchaseDataContainer()}, {}, false, 0},
        {"inventory full", RequestStatusCode::InsufficientSpace, Label::SHOP_OFFER, {}, {NO_SPACE}, false, 0},
        {"refused by the policy", RequestStatusCode::Fail, Label::SHOP_OFFER, {OpenedPack("opened-guid", 3)}, {},
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseFixture fixture;
        fixture.requests.purchaseItem.AnswerInsideCall(c.code, PurchaseAnswer{c.label, c.purchased});

        // A free item skips the confirmation, so the recorded steps hold nothing but the
        // follow-up.
        ShopManager::BuyShopItem(OfferPaidWith(test_kit::shop::Coins(0)));

        EXPECT_EQ(fixture.hooks->calls, c.steps);
        ASSERT_EQ(fixture.policy.Calls().size(), 1U);
        EXPECT_EQ(fixture.policy.Calls()[0].status.Code(), c.code);
        // The full inventory must be the sole exception handed to the policy; the other failures
        // are left to it.
        EXPECT_EQ(fixture.policy.Calls()[0].exceptions, std::vector<RequestStatusCode>{RequestStatusCode::InsufficientSpace});
        EXPECT_EQ(fixture.analytics.Events(), c.logged ? std::vector<analytics::AnalyticsEvent>{bought}
                                                       : std::vector<analytics::AnalyticsEvent>{});
        EXPECT_EQ(fixture.requests.cashExchanges.CallCount(), c.cashReloads);
    }
}

TEST(BuyShopItem, TheInstantCashExchangeBuysTheSameItemAgainWithoutAskingTwice) {
    PurchaseFixture fixture;
    fixture.requests.purchaseItem.AnswerInsideCall(RequestStatusCode::InsufficientCash, PurchaseAnswer{});
    ShopManager::BuyShopItem(OfferPaidWith(test_kit::shop::Cash(40), "deal-7"));
    ASSERT_EQ(fixture.hooks->confirmations.size(), 1U);
    fixture.hooks->confirmations.front()();
    ASSERT_EQ(fixture.policy.Calls().size(), 1U);
    // Checked before use, because calling an empty function would throw.
    ASSERT_TRUE(fixture.policy.Calls()[0].instantCashExchangeCallback);

    // The script is changed before the retry, so the first request lacks cash and the second
    // succeeds.
    fixture.requests.purchaseItem.AnswerInsideCall(RequestStatusCode::OK, PurchaseAnswer{Label::SHOP_DEAL, {}});
    // A copy: the repeated purchase records a call of its own.
    const auto retry = fixture.policy.Calls()[0].instantCashExchangeCallback;
    // Plays the moment when the exchange has bought the missing cash.
    retry();

    // Two requests for the same item against a single confirmation: the retry goes straight to the
    // request and not through BuyShopItem.
    EXPECT_EQ(fixture.Purchases(), (Texts{"deal-7", "deal-7"}));
    EXPECT_EQ(fixture.hooks->confirmations.size(), 1U);
    EXPECT_EQ(fixture.hooks->calls, Texts{"confirm CASH 40"});
}

// No hooks are bound here, which is why the fixture is not used: the default confirmation drops
// its callback, and a price of 500 coins sends no request.
TEST(BuyShopItem, UnboundStepsNeverSpendWithoutAConfirmation) {
    test_kit::game::FakeStatusPolicy policy;
    test_kit::game::ScriptedShopPurchaseRequests requests;
    ShopManager::BuyShopItem(OfferPaidWith(test_kit::shop::Coins(500)));
    EXPECT_EQ(requests.purchaseItem.CallCount(), 0U);
}

}  // namespace
}  // namespace game::services::shop
