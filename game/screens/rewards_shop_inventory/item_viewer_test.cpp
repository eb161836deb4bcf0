// The item viewer's own scene over the shell's scene handling, transition
// and popup managers (HOME beneath it a recording screen), with its
// requests scripted, a recording central status policy and the shipped
// terms. Taps go through the pointer.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/asset_links/sprite_strings.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "client_data/shop/records/shop_item_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/rewards_shop_inventory/item_viewer_data_controller.h"
#include "game/screens/rewards_shop_inventory/item_viewer_requests.h"
#include "game/screens/rewards_shop_inventory/item_viewer_scene.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/packs/card_pack_front.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/game/scripted_shop_purchase.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/shop/shop_records.h"

namespace game::screens::rewards {
namespace {

using client_data::inventory::CardPackDataContainer;
using client_data::inventory::CardRarity;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::ScriptedRequest;
using Card = client_data::inventory::InventoryRequests::Card;
using Keys = DataContextIdentifiers::ItemViewer;
using Kind = InventoryCardType;

// A path names the scene, then the objects from its root down, as in
// "ITEM_VIEWER:Root/Content/boosterCard". The tests append only the last part.
const std::string kContent = "ITEM_VIEWER:Root/Content/";
const std::string kCash(client_data::asset_links::SpriteStrings::CASH);
// ShownViews answers in this order. The pack front is left out, so tests check it separately.
const std::vector<std::string> kViews = {"boosterCard", "trainingCard", "matchCard", "specialAbilityAssignCard",
                                         "specialAbilityUpgradeCard"};

// The viewer's requests as scripted ones, bound while this lives.
struct ScriptedItemViewerRequests {
    // The first type is what the request answers; the types after it are the arguments it records.
    // The sell value takes none, since one value per card holds for the whole inventory.
    ScriptedRequest<Card, std::string> card{"RequestGetCard"};
    ScriptedRequest<CardPackDataContainer, std::string> pack{"RequestGetCardPackInformation"};
    ScriptedRequest<std::int64_t> sellValue{"RequestGetItemSellValue"};
    ScriptedRequest<std::string, std::string, std::int32_t> sell{"RequestSellItem"};

    ScriptedItemViewerRequests() {
        auto requests = std::make_shared<ItemViewerRequests>();
        requests->RequestGetCard = card;
        requests->RequestGetCardPackInformation = pack;
        requests->RequestGetItemSellValue = sellValue;
        requests->RequestSellItem = sell;
        // Bind hands back the set it replaces. The destructor binds that one again, so the
        // scripted requests do not outlast their test.
        previous = ItemViewerRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedItemViewerRequests() { ItemViewerRequestsBinding::Bind(std::move(previous)); }
    // A copy would put the earlier set back when it is destroyed, while the first object still
    // counts on its own requests being bound.
    ScriptedItemViewerRequests(const ScriptedItemViewerRequests&) = delete;
    ScriptedItemViewerRequests& operator=(const ScriptedItemViewerRequests&) = delete;

    std::shared_ptr<const ItemViewerRequests> previous;
};

// No test checks the rarity, the target or the 0.25; cards are told apart by their guid.
Card Energy(const std::string& guid) {
    return std::make_shared<client_data::inventory::EnergyBoosterDataContainer>(
        guid, CardRarity::RARE, client_data::inventory::BoosterCardTargetType::PLAYER, 0.25F);
}

// Loads the viewer's scene once per test, so a test that closes and reopens the popup meets the
// same controller with whatever it kept from the opening before. Requests stay unanswered until a
// test answers them, which lets a test look at the popup between asking and answering and choose
// the order of the answers.
class ItemViewerTest : public test_kit::game::ShellScreenTest {
protected:
    ItemViewerTest() : ShellScreenTest({SceneType::ITEM_VIEWER}) {
        managers.AddComponent<shell::localization::LocalizationManager>();
        // The members are initialised before this body runs, so the scripted requests are already
        // bound when the scene loads.
        controller = LoadScene<ItemViewerDataController>("ITEM_VIEWER", BuildItemViewerScene);
        events.OnCardSold.Subscribe([this] { ++sold; });
    }

    // USE_SINGLE_CARD is what selects single-card mode; a context without it opens as a pack,
    // which is why the pack tests build their contexts by hand. An empty amount leaves its key
    // out, which is not the same as passing zero.
    static std::shared_ptr<DataContext> Single(const std::string& guid, Kind kind, std::optional<int> amount) {
        auto context = std::make_shared<DataContext>(guid);
        context->Add(Keys::USE_SINGLE_CARD(), true);
        context->Add(Keys::SINGLE_CARD_TYPE(), kind);
        if (amount) context->Add(Keys::SINGLE_CARD_AMOUNT(), *amount);
        return context;
    }
    // Callers count on the load having made its requests by the time this returns.
    void Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::ITEM_VIEWER, std::move(context));
        Deliver();
    }
    // Settles on both sides of the close, so that neither an opening nor a closing still under way
    // reaches into the next Open.
    void CloseAll() {
        Settle();
        screens.transitions.CloseAllPopups();
        Settle();
    }
    // Opens a stack of `amount` energy boosters "card-1" and answers its
    // reads: the card and a sell value of 250.
    void OpenStack(int amount) {
        Open(Single("card-1", Kind::ENERGY, amount));
        AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 250);
        AnswerLast(requests.card, RequestStatus::SUCCESS, Energy("card-1"));
    }
    std::vector<std::string> ShownViews() {
        std::vector<std::string> shown;
        for (const std::string& view : kViews)
            if (Shown(kContent + view)) shown.push_back(view);
        return shown;
    }
    views::cards::InventoryCardBase& View(const std::string& name) {
        return *test_kit::engine::FindComponent<views::cards::InventoryCardBase>(engine.Engine(), kContent + name);
    }
    std::string Label() {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kContent + "sellButton/Label");
        return text != nullptr ? text->Text() : "<none>";
    }
    engine::Slider& Slider() {
        return *test_kit::engine::FindComponent<engine::Slider>(engine.Engine(),
                                                                kContent + "sellCardContainer/sellCardSlider");
    }
    // Lists each sale asked for as guid and amount, in call order, whether or not it was answered
    // or succeeded.
    std::vector<std::pair<std::string, std::int32_t>> Sales() const {
        std::vector<std::pair<std::string, std::int32_t>> sales;
        for (const auto& call : requests.sell.Calls())
            sales.emplace_back(std::get<0>(call.arguments), std::get<1>(call.arguments));
        return sales;
    }

    ScriptedItemViewerRequests requests;
    ItemViewerDataController* controller = nullptr;
    // Counts the events, not the cards: selling three cards at once adds one.
    int sold = 0;
};

// ---- no data ----

TEST_F(ItemViewerTest, OpenedWithNoParametersShowsAnUndesignedPackFrontWhoseButtonDoesNothing) {
    ASSERT_NE(controller, nullptr);
    Open(nullptr);
    EXPECT_FALSE(controller->UseSingleCard());
    EXPECT_TRUE(Shown(kContent + "cardPackFront"));
    EXPECT_TRUE(ShownViews().empty());
    EXPECT_FALSE(Shown(kContent + "RoleExplanationContainer"));
    EXPECT_FALSE(Shown(kContent + "sellCardContainer"));
    // Even without parameters the load asks for a pack, so the count is one and not zero.
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "");
    EXPECT_EQ(requests.card.CallCount(), 0U);
    EXPECT_EQ(requests.sellValue.CallCount(), 0U);
    EXPECT_EQ(Label(), "");
    AnswerLast(requests.pack, RequestStatus::SUCCESS, CardPackDataContainer());
    Tap(kContent + "sellButton");
    EXPECT_EQ(requests.sell.CallCount(), 0U);
    // The press leaves the popup open as well as selling nothing.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "ITEM_VIEWER"}));
}

TEST_F(ItemViewerTest, SingleCardTypesWithoutAViewLeaveThePopupEmpty) {
    for (const Kind kind : {Kind::PACK, Kind::CURRENCY, Kind::PLAYER, Kind::COINS}) {
        // The amount of 3 matters: a type with a view would show the slider for it, so a hidden
        // slider here is due to the type alone.
        Open(Single("card-1", kind, 3));
        EXPECT_TRUE(ShownViews().empty()) << static_cast<int>(kind);
        EXPECT_FALSE(Shown(kContent + "cardPackFront")) << static_cast<int>(kind);
        EXPECT_FALSE(Shown(kContent + "sellCardContainer")) << static_cast<int>(kind);
        EXPECT_FALSE(Shown(kContent + "RoleExplanationContainer")) << static_cast<int>(kind);
        CloseAll();
    }
    // The counts cannot be negative, so a sum of zero proves that none of the four types sent any
    // of the three requests.
    EXPECT_EQ(requests.card.CallCount() + requests.pack.CallCount() + requests.sellValue.CallCount(), 0U);

    // After a pack with an action, the empty popup's button neither runs it nor sells.
    int pressed = 0;
    auto pack = std::make_shared<DataContext>("pack-1");
    pack->Add(Keys::MULTICARD_BUTTON_PRESS_ACTION(), std::function<void()>([&pressed] { ++pressed; }));
    pack->Add(Keys::MULTICARD_BUTTON_TEXT(), std::string("Buy"));
    Open(pack);
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));
    CloseAll();
    // The same controller served the pack just before, so a leftover action or the text "Buy"
    // would show up here.
    Open(Single("card-1", Kind::PACK, 3));
    EXPECT_EQ(Label(), "");
    Tap(kContent + "sellButton");
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(requests.sell.CallCount(), 0U);
}

// ---- single-card views ----

TEST_F(ItemViewerTest, EachCardTypeShowsItsViewAndOnlyATrainingCardExplainsItsRoles) {
    // One row per type: the view it must show and whether the role explanation comes with it.
    // Three booster types share one view, so the rows outnumber the views.
    struct Case {
        Kind kind;
        std::string view;
        bool roles;
    };
    const std::vector<Case> cases = {
        {Kind::ENERGY, "boosterCard", false},
        {Kind::MORALE, "boosterCard", false},
        {Kind::HEALING, "boosterCard", false},
        {Kind::TRAINING, "trainingCard", true},
        {Kind::MATCH, "matchCard", false},
        {Kind::SPECIALABILITYUPGRADE, "specialAbilityUpgradeCard", false},
        {Kind::SPECIALABILITYASSIGN, "specialAbilityAssignCard", false},
    };
    for (const Case& c : cases) {
        Open(Single("card-" + c.view, c.kind, 2));
        // Comparing the whole list also proves that the view of the previous row is hidden again.
        EXPECT_EQ(ShownViews(), (std::vector<std::string>{c.view})) << static_cast<int>(c.kind);
        EXPECT_EQ(Shown(kContent + "RoleExplanationContainer"), c.roles) << static_cast<int>(c.kind);
        EXPECT_FALSE(Shown(kContent + "cardPackFront")) << static_cast<int>(c.kind);
        ASSERT_GT(requests.card.CallCount(), 0U);
        // Calls pile up over the rows, so the last one belongs to this row. Its guid carries the
        // view's name, for example "card-matchCard".
        EXPECT_EQ(std::get<0>(requests.card.Calls().back().arguments), "card-" + c.view);
        AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 10);
        // A successful answer may carry no card; the row needs only the request closed before the
        // next opening.
        AnswerLast(requests.card, RequestStatus::SUCCESS, nullptr);
        CloseAll();
    }
    Open(Single("card-1", Kind::TRAINING, 1));
    const auto* roles = test_kit::engine::FindComponent<engine::TextLabel>(
        engine.Engine(), kContent + "RoleExplanationContainer/Text");
    ASSERT_NE(roles, nullptr);
    // This is the shipped text rather than the term, so it also proves that the term was resolved
    // into the label.
    EXPECT_EQ(roles->Text(), "The card trains the players of the roles it shows.");
}

TEST_F(ItemViewerTest, AStackOfOneHasNoSliderSaysTheSingularAndClosesWhenSold) {
    OpenStack(1);
    EXPECT_FALSE(Shown(kContent + "sellCardContainer"));
    EXPECT_EQ(View("boosterCard").Amount, 1);
    // The singular wording names no count; a larger amount reads "Sell 3 for".
    EXPECT_EQ(Label(), "Sell for " + kCash + " 250");
    Tap(kContent + "sellButton");
    EXPECT_EQ(Sales(), (std::vector<std::pair<std::string, std::int32_t>>{{"card-1", 1}}));
    AnswerLast(requests.sell, RequestStatus::SUCCESS, "");
    EXPECT_EQ(sold, 1);
    // One card held less one sold leaves 0, and that closes the popup instead of reloading it.
    EXPECT_EQ(controller->CurrentSingleCardAmount(), 0);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME"}));
    // Neither sale nor sell value goes through the status policy.
    EXPECT_EQ(policy.Calls().size(), 1U) << "the card read only";
}

TEST_F(ItemViewerTest, APartialSaleOfAStackOfFourReloadsWithTheRemainingCard) {
    OpenStack(4);
    EXPECT_TRUE(Shown(kContent + "sellCardContainer"));
    EXPECT_EQ(View("boosterCard").Amount, 4);
    EXPECT_EQ(Label(), "Sell for " + kCash + " 250");
    EXPECT_FLOAT_EQ(Slider().MinValue(), 1.0F);
    EXPECT_FLOAT_EQ(Slider().MaxValue(), 4.0F);
    // The player drags the amount: two thirds along the track is 3 of 1 to 4.
    const engine::Rect track = Slider().GetComponent<engine::LayoutRect>()->WorldRect();
    // Pressing at a sixth of the track stands for 1 + 3 / 6 = 1.5, well short of the target, so
    // the 3 checked below can only come from the move: 1 + 3 * 2 / 3 = 3.
    pointer.PressAt({track.x + track.width / 6.0F, track.Center().y});
    pointer.MoveTo({track.x + track.width * 2.0F / 3.0F, track.Center().y});
    pointer.Release();
    // Three cards at 250 each.
    EXPECT_EQ(Label(), "Sell 3 for " + kCash + " 750");
    Tap(kContent + "sellButton");
    EXPECT_EQ(Sales(), (std::vector<std::pair<std::string, std::int32_t>>{{"card-1", 3}}));
    AnswerLast(requests.sell, RequestStatus::SUCCESS, "card-7");

    EXPECT_EQ(sold, 1);
    // Four cards less the three sold. The count goes down on the client; the sale's answer brings
    // only the guid of a remaining card.
    EXPECT_EQ(controller->CurrentSingleCardAmount(), 1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "ITEM_VIEWER"}));
    ASSERT_EQ(requests.card.CallCount(), 2U);
    EXPECT_EQ(std::get<0>(requests.card.Calls()[1].arguments), "card-7");
    EXPECT_FALSE(Shown(kContent + "sellCardContainer"));
    // The slider stood at 3. Had it stayed there, the next press would ask to sell three cards of
    // a stack of one.
    EXPECT_FLOAT_EQ(Slider().Value(), 1.0F);
    EXPECT_EQ(Label(), "Sell for " + kCash + " 250") << "the value known so far";
    AnswerLast(requests.card, RequestStatus::SUCCESS, Energy("card-7"));
    EXPECT_EQ(View("boosterCard").Amount, 1);
    // A value other than 250 shows that the reload asks for the sell value again and does not
    // settle for the kept one.
    AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 300);
    EXPECT_EQ(Label(), "Sell for " + kCash + " 300");

    // The rest goes with the answered card's id.
    Tap(kContent + "sellButton");
    EXPECT_EQ(Sales().back(), (std::pair<std::string, std::int32_t>{"card-7", 1}));
    AnswerLast(requests.sell, RequestStatus::SUCCESS, "");
    EXPECT_EQ(sold, 2);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME"}));
}

TEST_F(ItemViewerTest, TheLabelFollowsTheSliderOnlyOnceTheSellValueHasAnswered) {
    Open(Single("card-1", Kind::ENERGY, 5));
    // No sell value has been answered in this test yet, so the label is worked out from the
    // starting value of 0.
    EXPECT_EQ(Label(), "Sell for " + kCash + " 0");
    Slider().SetValue(2.0F);
    EXPECT_EQ(Label(), "Sell for " + kCash + " 0") << "no change listener before the value";
    AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 150);
    // The slider kept the 2 set earlier, so the answer writes 2 * 150 = 300 without another move.
    EXPECT_EQ(Label(), "Sell 2 for " + kCash + " 300") << "rewritten for the slider's value";
    Slider().SetValue(5.0F);
    EXPECT_EQ(Label(), "Sell 5 for " + kCash + " 750");
    Slider().SetValue(1.0F);
    // Going back to one card also brings back the singular wording.
    EXPECT_EQ(Label(), "Sell for " + kCash + " 150");

    // The value is kept for the next opening, before its own answer.
    AnswerLast(requests.card, RequestStatus::SUCCESS, Energy("card-1"));
    CloseAll();
    // Another card of another type: the kept value is tied to neither, and nothing has been
    // answered for this opening when the label is checked.
    Open(Single("card-2", Kind::MATCH, 2));
    EXPECT_EQ(Label(), "Sell for " + kCash + " 150");
    EXPECT_EQ(controller->SingleCardSellValue(), 150);
}

TEST_F(ItemViewerTest, AnAnswerForAnEarlierSetUpFillsNothing) {
    Open(Single("card-1", Kind::ENERGY, 4));
    AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 10);
    // Starts a second set-up within the same opening, while the first card read is still open.
    controller->RefreshContent("card-2");
    ASSERT_EQ(requests.card.CallCount(), 2U);
    // The first set-up's card answers after the reload asked for the next.
    requests.card.Answer(0, RequestStatus::SUCCESS, Energy("card-1"));
    Deliver();
    // If the late answer had been accepted, the view would now hold the stack's 4.
    EXPECT_EQ(View("boosterCard").Amount, 0);
    AnswerLast(requests.card, RequestStatus::SUCCESS, Energy("card-2"));
    // The amount is still 4 because a refresh by guid changes the card and not the stack size.
    EXPECT_EQ(View("boosterCard").Amount, 4);
}

TEST_F(ItemViewerTest, APressWhileASaleRunsSellsNothingMore) {
    OpenStack(3);
    Tap(kContent + "sellButton");
    // The first sale has no answer yet, so this press must be dropped and not queued for later.
    Tap(kContent + "sellButton");
    EXPECT_EQ(requests.sell.CallCount(), 1U);
    AnswerLast(requests.sell, RequestStatus::SUCCESS, "card-2");
    // The answer frees the button at once: two cards remain, and the press counts although the
    // reloaded card's reads are still open.
    Tap(kContent + "sellButton");
    EXPECT_EQ(requests.sell.CallCount(), 2U);
}

// ---- failed requests ----

TEST_F(ItemViewerTest, AFailedSaleShowsTheErrorPopupAndKeepsTheState) {
    OpenStack(3);
    // Set to 2 of 3, so a count lowered by mistake would read 1 below.
    Slider().SetValue(2.0F);
    Tap(kContent + "sellButton");
    AnswerLast(requests.sell, RequestStatus(RequestStatusCode::HttpInternalServerError), "");
    EXPECT_EQ(sold, 0);
    EXPECT_EQ(controller->CurrentSingleCardAmount(), 3);
    EXPECT_EQ(requests.card.CallCount(), 1U) << "no reload";
    // Every popup closes before the error popup opens.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "GENERIC_POPUP"}));
    const auto settings = screens.TopSettings();
    // The settings carry the terms, not the translated texts, so the checks compare term names.
    EXPECT_EQ(settings.Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings),
              (std::vector<std::string>{"error/content/please_try_again"}));
    // The sale may be tried again.
    Open(Single("card-1", Kind::ENERGY, 3));
    AnswerLast(requests.sellValue, RequestStatus::SUCCESS, 250);
    AnswerLast(requests.card, RequestStatus::SUCCESS, Energy("card-1"));
    Tap(kContent + "sellButton");
    EXPECT_EQ(requests.sell.CallCount(), 2U);
}

TEST_F(ItemViewerTest, FailedReadsLeaveTheirViewsWithoutData) {
    Open(Single("card-1", Kind::ENERGY, 2));
    const RequestStatus failed(RequestStatusCode::HttpInternalServerError);
    // The failed answer carries a card on purpose. Had the controller used it, the amount below
    // would be 2 instead of 0.
    AnswerLast(requests.card, failed, Energy("card-1"));
    ASSERT_FALSE(policy.Calls().empty());
    EXPECT_EQ(policy.Calls().back().status.Code(), failed.Code());
    // The view was already chosen by the card type, so a failed read leaves it shown and merely
    // unfilled.
    EXPECT_EQ(ShownViews(), (std::vector<std::string>{"boosterCard"}));
    EXPECT_EQ(View("boosterCard").Amount, 0);
    // A failed sell value still brings its value.
    AnswerLast(requests.sellValue, failed, 40);
    EXPECT_EQ(Label(), "Sell for " + kCash + " 40");
    // Still only the card read: the failed sell value did not reach the policy.
    EXPECT_EQ(policy.Calls().size(), 1U);

    CloseAll();
    Open(std::make_shared<DataContext>("pack-1"));
    // As with the card, the failed answer carries a full pack, so the empty name checked below
    // proves that its data was left unused.
    AnswerLast(requests.pack, failed, test_kit::inventory::DisplayPack("pack-1"));
    EXPECT_EQ(policy.Calls().size(), 2U);
    const auto* front =
        test_kit::engine::FindComponent<views::packs::CardPackFront>(engine.Engine(), kContent + "cardPackFront");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->nameText.Get(), nullptr);
    EXPECT_EQ(front->nameText.Get()->Text(), "");
}

// ---- multi-card ----

TEST_F(ItemViewerTest, MultiCardShowsThePackAndRunsTheOpenersActionUnderItsText) {
    int pressed = 0;
    auto context = std::make_shared<DataContext>("pack-1");
    // Wrapped as std::function<void()>, the type the controller keeps its action in; a bare lambda
    // would have a type of its own. The text below is made a std::string for the same reason.
    context->Add(Keys::MULTICARD_BUTTON_PRESS_ACTION(), std::function<void()>([&pressed] { ++pressed; }));
    context->Add(Keys::MULTICARD_BUTTON_TEXT(), std::string("Buy"));
    Open(context);
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "pack-1");
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));
    auto* front = test_kit::engine::FindComponent<views::packs::CardPackFront>(engine.Engine(), kContent + "cardPackFront");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->nameText.Get(), nullptr);
    EXPECT_EQ(front->nameText.Get()->Text(), "Gold pack");
    EXPECT_TRUE(ShownViews().empty());
    EXPECT_EQ(Label(), "Buy");
    Tap(kContent + "sellButton");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(requests.sell.CallCount(), 0U);

    // Opened again with only the pack: the button does nothing, its text is empty.
    CloseAll();
    // The same controller ran the action a moment ago, so this shows that each load starts without
    // the action and text of the one before.
    Open(std::make_shared<DataContext>("pack-2"));
    EXPECT_EQ(Label(), "");
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-2"));
    Tap(kContent + "sellButton");
    // Still 1 from the first opening.
    EXPECT_EQ(pressed, 1);
}

TEST_F(ItemViewerTest, AShopPackOpensWithItsPriceAndBuysTheItem) {
    test_kit::game::ScriptedShopPurchaseRequests purchases;
    test_kit::game::ScopedShopPurchaseHooks hooks;
    // The offer has two ids: "offer-1" is what gets bought, "pack-9" is the pack whose front is
    // shown. The checks below tell them apart.
    const client_data::shop::ShopItemDataContainer item(
        *test_kit::shop::Offer("offer-1", test_kit::shop::Cash(500), "pack-9"));
    ItemViewerDataController::OpenShopPack(item);
    Deliver();
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "pack-9");
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-9"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "ITEM_VIEWER"}));
    EXPECT_EQ(Label(), kCash + " 500");
    Tap(kContent + "sellButton");
    // The shop's purchase asks before it spends the cash.
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"confirm CASH 500"}));
    ASSERT_EQ(hooks->confirmations.size(), 1U);
    // Running the stored confirmation plays the player's yes; the purchase request is looked for
    // only after it.
    hooks->confirmations[0]();
    ASSERT_EQ(purchases.purchaseItem.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(purchases.purchaseItem.Calls()[0].arguments), "offer-1");
}

}  // namespace
}  // namespace game::screens::rewards
