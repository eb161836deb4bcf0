// The special offer popup's own scene over the shell's scene handling,
// transition and popup managers (HOME beneath it a recording screen), with
// its requests scripted, the store's products and purchase faked and a
// recording central status policy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/rewards_shop_inventory/currency_cultures.h"
#include "game/screens/rewards_shop_inventory/shop_offer_data_controller.h"
#include "game/screens/rewards_shop_inventory/shop_offer_requests.h"
#include "game/screens/rewards_shop_inventory/shop_offer_scene.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/styling/color_extensions.h"
#include "network/core/messages/shared.h"
#include "testing/engine/find.h"
#include "testing/game/fake_store_products.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/game/scripted_shop_purchase.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/shop/shop_records.h"

namespace game::screens::rewards {
namespace {

using client_data::inventory::CardPackDataContainer;
using client_data::shop::ShopItemDataContainer;
using client_data::values::RotatedGradient;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using services::shop::StoreProduct;
using shell::localization::LocalizationManager;
using test_kit::game::ScriptedRequest;
using RequestStatusCode = network::core::status::RequestStatusCode;
using ::testing::ElementsAre;
using Texts = std::vector<std::string>;

const engine::Color WHITE{1.0F, 1.0F, 1.0F, 1.0F};

// An offer of pack "pack-1" with the multiplier and the background
// gradient's colours (none: no gradient).
ShopItemDataContainer Offer(test_kit::shop::Price price, double multiplier = 1.0,
                            std::optional<std::string> colorStart = std::nullopt,
                            std::optional<std::string> colorEnd = std::nullopt, std::string packId = "pack-1") {
    auto offer = test_kit::shop::SpecialOffer("offer-1", std::move(price), std::move(packId), multiplier);
    // One colour is enough to make a gradient; the other stays unset. That separates "no gradient"
    // from "no start colour", two cases the colour test needs apart.
    if (colorStart || colorEnd) {
        auto gradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
        gradient->ColorStart = std::move(colorStart);
        gradient->ColorEnd = std::move(colorEnd);
        offer->BackgroundGradient = gradient;
    }
    return ShopItemDataContainer(*offer);
}

CardPackDataContainer Pack(RotatedGradient gradient = {}) {
    test_kit::inventory::PackDesign design;
    design.backgroundGradient = std::move(gradient);
    return test_kit::inventory::DesignedPack(design);
}

// The popup's requests as scripted requests, bound while they live.
struct ScriptedShopOfferRequests {
    // The functions hold copies of the scripted requests, taken here, while tests go on scripting
    // and counting through the members. This works only as long as a copy shares script and calls
    // with its original.
    ScriptedShopOfferRequests() {
        auto requests = std::make_shared<ShopOfferRequests>();
        requests->RequestGetSpecialOffer = specialOffer;
        requests->RequestGetOffer = offer;
        requests->RequestGetCardPackInformation = pack;
        previous = ShopOfferRequestsBinding::Bind(std::move(requests));
    }
    // Puts back the set that was bound before, so scripted answers do not leak into the next test.
    ~ScriptedShopOfferRequests() { ShopOfferRequestsBinding::Bind(std::move(previous)); }

    ScriptedRequest<ShopItemDataContainer> specialOffer{"RequestGetSpecialOffer"};
    ScriptedRequest<ShopItemDataContainer, std::string> offer{"RequestGetOffer"};
    ScriptedRequest<CardPackDataContainer, std::string> pack{"RequestGetCardPackInformation"};
    std::shared_ptr<const ShopOfferRequests> previous;
};

// Runs the real controller in its own scene. A test scripts the answers, calls Open, and then
// checks the popup stack, the labels and the recorded calls. One controller serves all openings in
// a test, so a case in a loop that leaves its popup open must close it before the next begins.
class ShopOfferPopupTest : public test_kit::game::ShellScreenTest {
protected:
    ShopOfferPopupTest() : ShellScreenTest({SceneType::SPECIAL_SHOP_OFFER}) {
        // Members are constructed before this body runs, so the scripted set is already bound when
        // the scene loads. A good pack is the default answer, and a test overrides it only to make
        // it fail.
        controller = LoadScene<ShopOfferDataController>("SPECIAL_SHOP_OFFER", BuildShopOfferScene);
        requests.pack.AnswerEachCall(RequestStatusCode::OK, Pack());
    }

    // The context picks the path in LoadContent: null ends in the request for the current special
    // offer, one with an ID in the request for that offer, and one from WithBoth in no request at
    // all.
    void Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::SPECIAL_SHOP_OFFER, std::move(context));
        Settle();
    }
    std::shared_ptr<DataContext> WithBoth(const ShopItemDataContainer& offer, const CardPackDataContainer& pack) {
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::ShopOffer::ITEM_DATA(), offer);
        context->Add(DataContextIdentifiers::ShopOffer::PACK_DATA(), pack);
        return context;
    }
    // An answer may start the next transition.
    void Settle() override {
        // The first pass runs the transition, Deliver hands out the pending answers, and the last
        // pass finishes what they began, such as the closing asked for by CloseSelf.
        ShellScreenTest::Settle();
        Deliver();
        ShellScreenTest::Settle();
    }
    Texts Stack() { return screens.Stack(); }
    bool Shown(const engine::Handle<engine::TextLabel>& label) const {
        return label.Get() != nullptr && label->Object().IsActiveSelf();
    }
    std::string Text(const engine::Handle<engine::TextLabel>& label) const {
        return label.Get() != nullptr ? label->Text() : "<none>";
    }
    // Raises the button's callback directly, the one SetupSpecialOffer attaches the purchase to. A
    // failed ASSERT leaves only this helper, not the calling test.
    void PressBuy() {
        ASSERT_NE(controller->shopListOffer->BuyButton(), nullptr);
        controller->shopListOffer->BuyButton()->buttonCallback.Raise();
    }

    ScriptedShopOfferRequests requests;
    // A paid purchase shows up in store->products, the claim of a free offer in
    // purchases.purchaseItem.
    test_kit::game::ScriptedShopPurchaseRequests purchases;
    test_kit::game::ScopedStorePurchase store;
    test_kit::game::ScopedShopPurchaseHooks hooks;
    ShopOfferDataController* controller = nullptr;
};

// ---- no data, failures ----

TEST_F(ShopOfferPopupTest, WithoutContextOrCurrentSpecialOfferThePopupClosesItself) {
    // The answer's record is empty, and the tolerated NotFound lets it through to
    // SetupSpecialOffer, which finds no pack id and closes. That is why the pack request count
    // below stays at 0.
    requests.specialOffer.AnswerEachCall(RequestStatusCode::NotFound, ShopItemDataContainer());
    Open(nullptr);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(requests.specialOffer.CallCount(), 1U);
    EXPECT_EQ(requests.pack.CallCount(), 0U);
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(policy.Calls()[0].exceptions, std::vector<RequestStatusCode>{RequestStatusCode::NotFound});
}

TEST_F(ShopOfferPopupTest, AnOfferIdAsksForThatOfferWhichShowsWithItsPackOrClosesWhenUnknown) {
    requests.offer.AnswerEachCall(RequestStatusCode::NotFound, ShopItemDataContainer());
    Open(std::make_shared<DataContext>(std::string("offer-9")));
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    ASSERT_EQ(requests.offer.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.offer.Calls()[0].arguments), "offer-9");
    EXPECT_EQ(requests.specialOffer.CallCount(), 0U);

    // A known one shows with its pack.
    requests.offer.AnswerEachCall(RequestStatusCode::OK, Offer(test_kit::shop::Coins(0)));
    Open(std::make_shared<DataContext>(std::string("offer-1")));
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
    // A count of 1 over both openings shows that the unknown offer never got as far as asking for
    // its pack.
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "pack-1");
    EXPECT_EQ(Text(controller->currentPriceText), LocalizationManager::Term("general/free"));
    EXPECT_EQ(Text(controller->shopListOffer->offerNameText), "Gold pack");
}

TEST_F(ShopOfferPopupTest, AFailedRequestGoesToThePolicyAndLeavesThePopupAsItWas) {
    struct Case {
        const char* name;
        bool offerFails;
    };
    // Either request can fail. Fail is not a tolerated code for the offer, and the pack request
    // tolerates none, so in both cases the callback is skipped and the popup stays open.
    for (const Case c : {Case{"the offer", true}, Case{"the pack", false}}) {
        SCOPED_TRACE(c.name);
        policy.ScriptAnswer(std::nullopt);
        requests.specialOffer.AnswerEachCall(c.offerFails ? RequestStatusCode::Fail : RequestStatusCode::OK,
                                             Offer(test_kit::shop::Coins(0)));
        requests.pack.AnswerEachCall(RequestStatusCode::Fail, CardPackDataContainer());
        // Policy calls add up over the loop, so the test looks for growth and then at the last
        // call.
        const std::size_t before = policy.Calls().size();
        Open(nullptr);
        EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
        ASSERT_GT(policy.Calls().size(), before);
        EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);
        EXPECT_EQ(Text(controller->currentPriceText), "") << "nothing shown";
        EXPECT_EQ(purchases.purchaseItem.CallCount(), 0U);
        // The popup is still open here, as nothing closed it, and must go before the next opening.
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

// ---- prices ----

TEST_F(ShopOfferPopupTest, AFreeOfferIsClaimedWithoutAStruckPriceWhateverItsMultiplier) {
    purchases.purchaseItem.AnswerInsideCall(RequestStatusCode::OK, {});
    // A multiplier of 3 would add a struck price to a paid offer. SetupPrice returns before
    // reading it when the offer is free.
    Open(WithBoth(Offer(test_kit::shop::Coins(0), 3.0), Pack()));
    ASSERT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
    EXPECT_FALSE(Shown(controller->previousPriceText));
    EXPECT_TRUE(Shown(controller->currentPriceText));
    EXPECT_EQ(Text(controller->currentPriceText), LocalizationManager::Term("general/free"));
    EXPECT_EQ(Text(controller->buyButtonText), LocalizationManager::Term("general/claim"));
    EXPECT_EQ(requests.pack.CallCount(), 0U) << "the context had the pack";

    PressBuy();
    EXPECT_THAT(std::vector<std::string>{std::get<0>(purchases.purchaseItem.Calls().at(0).arguments)},
                ElementsAre("offer-1"));
    EXPECT_TRUE(store->products.empty());
}

TEST_F(ShopOfferPopupTest, AStoreOfferShowsTheStorePriceAndAboveAMultiplierOfOneTheStruckCeiling) {
    struct Case {
        const char* name;
        double multiplier;
        StoreProduct product;
        std::optional<std::string> struck;  // none: not shown
    };
    // Struck prices by hand: 4.99 times 3.0 is 14.97, rounded up to 15; 4.99 times 2.5 is 12.475,
    // rounded up to 13; 1200 times 1.5 is exactly 1800. The literal for JPY is split in two
    // because a hex escape takes in every hex digit that follows, so the 1 would become part of
    // it.
    const std::vector<Case> cases = {
        {"two-decimal currency", 3.0, {"offer-1", "$4.99", "USD", 4.99}, "<s>$15.00</s>"},
        {"symbol after, other separators", 2.5, {"offer-1", "4,99 €", "EUR", 4.99},
         "<s>13,00\xC2\xA0\xE2\x82\xAC</s>"},
        {"no decimals, grouped", 1.5, {"offer-1", "¥1,200", "JPY", 1200.0}, "<s>\xEF\xBF\xA5" "1,800</s>"},
        {"multiplier exactly 1", 1.0, {"offer-1", "$4.99", "USD", 4.99}, std::nullopt},
        {"multiplier below 1", 0.5, {"offer-1", "$4.99", "USD", 4.99}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_kit::game::ScopedStoreProducts products(std::vector<StoreProduct>{c.product});
        requests.specialOffer.AnswerEachCall(RequestStatusCode::OK,
                                             Offer(test_kit::shop::RealMoney("offer-1"), c.multiplier));
        Open(nullptr);
        ASSERT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
        EXPECT_EQ(std::get<0>(requests.pack.Calls().back().arguments), "pack-1");
        // The current price is the store's own text, unchanged; only the struck one is formatted
        // by the controller from a number.
        EXPECT_EQ(Text(controller->currentPriceText), c.product.localizedPriceString);
        EXPECT_EQ(Text(controller->buyButtonText), LocalizationManager::Term("shop/buy_now"));
        EXPECT_EQ(Shown(controller->previousPriceText), c.struck.has_value());
        if (c.struck) {
            EXPECT_EQ(Text(controller->previousPriceText), *c.struck);
        }
        // Emptied first, since purchases from earlier rounds would otherwise stay in the list. The
        // single entry after the press also shows that the listener of an earlier round was
        // replaced, not added to.
        store->products.clear();
        PressBuy();
        EXPECT_THAT(store->products, ElementsAre("offer-1"));
        EXPECT_EQ(purchases.purchaseItem.CallCount(), 0U);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(ShopOfferPopupTest, APaidOfferTheStoreDoesNotSellOrPriceInAKnownCurrencyCloses) {
    struct Case {
        const char* name;
        std::vector<StoreProduct> products;
        test_kit::shop::Price price;
        double multiplier;
        std::string packId = "pack-1";
    };
    // The rows stop at different points. The first three fail the product lookup in SetupPrice:
    // coins have no rule of their own there, 100 of them is simply not free and not in the store.
    // The fourth passes the lookup and fails at the struck price, as 2.0 is above 1 and no culture
    // uses the currency. The last never asks for its pack, as the pack id is empty.
    const std::vector<Case> cases = {
        {"no store product", {}, test_kit::shop::RealMoney("offer-1"), 3.0},
        {"another product only", {{"offer-2", "$4.99", "USD", 4.99}}, test_kit::shop::RealMoney("offer-1"), 1.0},
        {"coins are not sold here", {}, test_kit::shop::Coins(100), 1.0},
        {"a currency no culture uses", {{"offer-1", "4.99 XTS", "XTS", 4.99}}, test_kit::shop::RealMoney("offer-1"),
         2.0},
        {"an offer without a pack", {{"offer-1", "$4.99", "USD", 4.99}}, test_kit::shop::RealMoney("offer-1"), 1.0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_kit::game::ScopedStoreProducts products(c.products);
        requests.specialOffer.AnswerEachCall(RequestStatusCode::OK,
                                             Offer(c.price, c.multiplier, std::nullopt, std::nullopt, c.packId));
        Open(nullptr);
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
    }
    // The currency check comes only with a struck price: at 1 the same
    // product shows.
    const test_kit::game::ScopedStoreProducts products(std::vector<StoreProduct>{{"offer-1", "4.99 XTS", "XTS", 4.99}});
    requests.specialOffer.AnswerEachCall(RequestStatusCode::OK, Offer(test_kit::shop::RealMoney("offer-1"), 1.0));
    Open(nullptr);
    EXPECT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
}

// ---- colours ----

TEST_F(ShopOfferPopupTest, AWhiteOrMissingStartColourTakesThePacksGradient) {
    // Colours that no row sets on its offer, so a match shows which gradient was taken.
    const RotatedGradient packGradient("102030", "405060", 0.0F);
    struct Case {
        const char* name;
        std::optional<std::string> start;
        std::optional<std::string> end;
        RotatedGradient expected;
    };
    // The first two rows keep the offer's own gradient: F0F0F0 is light but not white, and light
    // is not enough to fall back. The rows with 00FF00 have an end colour that must not show,
    // since the start colour alone decides.
    const std::vector<Case> cases = {
        {"own dark gradient", "000000", "101010", RotatedGradient("000000", "101010", 0.0F)},
        {"own light gradient", "F0F0F0", "FAFAFA", RotatedGradient("F0F0F0", "FAFAFA", 0.0F)},
        {"white in upper case", "FFFFFF", "00FF00", packGradient},
        {"white in mixed case", "fFfFFf", "00FF00", packGradient},
        {"no gradient", std::nullopt, std::nullopt, packGradient},
        {"no start colour", std::nullopt, "00FF00", packGradient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShopItemDataContainer offer = Offer(test_kit::shop::Coins(0), 1.0, c.start, c.end);
        // Checked alone first, then through the popup, so a failure tells a wrong choice from a
        // wrong use of it.
        EXPECT_EQ(ShopOfferGradient(offer, Pack(packGradient)), c.expected);
        Open(WithBoth(offer, Pack(packGradient)));
        ASSERT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
        const toolkit::color::VKDGradient gradient(c.expected);
        EXPECT_EQ(controller->shopListOffer->Gradient, gradient);
        // The expected text colour is worked out from the VKDGradient, while ApplyColors asks
        // IsDark about the RotatedGradient; the test relies on both giving the same answer.
        const engine::Color text = toolkit::styling::ColorExtensions::IsDark(gradient)
                                       ? WHITE
                                       : toolkit::color::ColorUtilities::GetDefaultTextColor();
        EXPECT_EQ(controller->currentPriceText->GetColor(), text);
        // Coloured even though the free offer hides this label, because ApplyColors does not look
        // at what is shown.
        EXPECT_EQ(controller->previousPriceText->GetColor(), text);
        EXPECT_EQ(controller->closeButtonImage->GetColor(), text);
        EXPECT_EQ(controller->shopOfferUIBackground->topColor1, gradient.Color1);
        EXPECT_EQ(controller->shopOfferUIBackground->bottomColor2, gradient.Color2);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(ShopOfferPopupTest, TheCloseButtonClosesThePopup) {
    // A free offer with its pack in the context stays open, so only the button can have closed it.
    Open(WithBoth(Offer(test_kit::shop::Coins(0)), Pack()));
    ASSERT_THAT(Stack(), ElementsAre("HOME", "SPECIAL_SHOP_OFFER"));
    controller->CloseButtonClicked();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
}

// ---- the culture table ----

TEST(CurrencyCultures, TheFirstCultureOfACurrencyFormatsWholeAmounts) {
    struct Case {
        const char* iso;
        std::int64_t amount;
        std::string text;
    };
    // The amount is whole, and the currency decides the rest: 15 gets two zero decimals as USD,
    // 999 none as KRW, and separators follow the culture, as in 1.235,00 for 1235 euros. Literals
    // are split where a hex escape would swallow the digit after it; the one before kr needs no
    // split, as k is not a hex digit.
    const std::vector<Case> cases = {
        {"USD", 15, "$15.00"},
        {"USD", 1234567, "$1,234,567.00"},
        {"GBP", 0, "\xC2\xA3" "0.00"},
        {"EUR", 1235, "1.235,00\xC2\xA0\xE2\x82\xAC"},
        {"JPY", 1800, "\xEF\xBF\xA5" "1,800"},
        {"KRW", 999, "\xE2\x82\xA9" "999"},
        {"SEK", 12000, "12\xC2\xA0" "000,00\xC2\xA0kr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iso);
        const auto culture = CurrencyCultures::FirstUsing(c.iso);
        ASSERT_TRUE(culture.has_value());
        EXPECT_EQ(CurrencyCultures::FormatWholeAmount(*culture, c.amount), c.text);
    }
    EXPECT_FALSE(CurrencyCultures::FirstUsing("XTS").has_value());
    // The lookup minds letter case: "USD" is found, "usd" is not.
    EXPECT_FALSE(CurrencyCultures::FirstUsing("usd").has_value());
    // Several cultures use the dollar sign; USD is the first one's.
    EXPECT_EQ(CurrencyCultures::FirstUsing("USD")->name, "en-US");
}

TEST(ShopOfferPrice, TheMultipliedPriceIsTheSinglePrecisionCeiling) {
    struct Case {
        double price;
        float multiplier;
        std::string text;
    };
    // Any fraction steps up: 9.99 times 10 is 99.9 and gives 100, and 1.485 gives 2 rather than
    // the nearest whole, 1.
    const std::vector<Case> cases = {
        {4.99, 3.0F, "$15.00"},  // 14.97
        {5.0, 3.0F, "$15.00"},   // exact: no step up
        {0.99, 1.5F, "$2.00"},   // 1.485
        {9.99, 10.0F, "$100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(ShopOfferDataController::GetMultipliedRealCurrencyString({"id", "", "USD", c.price}, c.multiplier), c.text);
    }
    // Empty is the sign on which SetupPrice closes the popup.
    EXPECT_EQ(ShopOfferDataController::GetMultipliedRealCurrencyString({"id", "", "XTS", 4.99}, 3.0F), "");
}

}  // namespace
}  // namespace game::screens::rewards
