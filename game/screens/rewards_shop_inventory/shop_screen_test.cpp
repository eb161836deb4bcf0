// The shop's own scene over the shell's scene handling, transition and popup
// managers (the offer popup and the item viewer recording screens), with the
// shop's requests scripted, the purchase recorded and a recording central
// status policy. Answers run when the test runs the callback queue; frames
// are the headless engine's.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "engine/layout/canvas.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/shop_data_controller.h"
#include "game/screens/rewards_shop_inventory/shop_scene.h"
#include "game/screens/rewards_shop_inventory/shop_screen_requests.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/shop/shop_list_items.h"
#include "game/views/shop/shop_list_offer.h"
#include "testing/game/shop_views_fixture.h"
#include "network/core/messages/shared.h"
#include "network/messages/vkd_account/account.h"
#include "platform/time/clock.h"
#include "testing/engine/find.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/game/scripted_shop_purchase.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/shop/shop_records.h"

namespace game::screens::rewards {
namespace {

namespace shop_kit = test_kit::shop;
namespace pack_kit = test_kit::inventory;
using client_data::inventory::CardPackDataContainer;
using client_data::shop::ShopItemDataContainer;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::ScriptedRequest;
using toolkit::color::VKDGradient;
using views::shop::ShopListOffer;
using Group = ShopDataController::Group;
using State = client_data::shop::ShopState;
using Items = std::vector<ShopItemDataContainer>;
using ExternalItems = ShopScreenRequests::Accounts::Items;
using ExternalItem = ::Message::Services::VKDAccount::ExternalItemResponse;

// The tests keep these two apart. A Fail leaves what is on the screen as it was, while a NotFound
// for the account or the store products counts as having none and hides the partner row.
const RequestStatus kFailed{RequestStatusCode::Fail};
const RequestStatus kNotFound{RequestStatusCode::NotFound};

// An offer of `packId` for coins (free at 0), coloured by the two colours
// when given.
ShopItemDataContainer Offer(const std::string& id, std::uint32_t coins, std::optional<std::string> start = "102030",
                            std::optional<std::string> end = "405060", const std::string& packId = "pack-1") {
    auto offer = shop_kit::Offer(id, shop_kit::Coins(coins), packId);
    // The gradient is attached if at least one colour is given, and a colour left out stays unset
    // inside it. That is how a test gets an offer with an end colour but no start colour.
    if (start || end) {
        auto gradient = std::make_shared<::Message::Shared::ColorGradientRotated>();
        gradient->ColorStart = std::move(start);
        gradient->ColorEnd = std::move(end);
        gradient->Rotation = 30.0F;
        offer->BackgroundGradient = gradient;
    }
    return ShopItemDataContainer(*offer);
}
// Ids count from zero in list order, so the row at index 1 shows "offer-1". The other list
// builders number their items the same way.
Items Offers(int count) {
    Items items;
    for (int i = 0; i < count; ++i) items.push_back(Offer("offer-" + std::to_string(i), 100));
    return items;
}
Items Deals(int count) {
    Items items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(*shop_kit::Deal("deal-" + std::to_string(i), shop_kit::Coins(50), "pack-1"));
    }
    return items;
}
// Packs are priced at 5 cash. Two calls give equal items, which lets a test rebuild one to work
// out the price text it expects.
Items Packs(int count) {
    Items items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(*shop_kit::Pack("box-" + std::to_string(i), shop_kit::Cash(5), "pack-1"), nullptr);
    }
    return items;
}
// The item costs 10 cash and gives 1000 of the currency passed in. The prefix "coin-" with a count
// of 3 yields "coin-0" to "coin-2".
Items Exchanges(const std::string& prefix, int count, shop_kit::GameCurrencyType gives) {
    Items items;
    for (int i = 0; i < count; ++i) {
        items.emplace_back(*shop_kit::Exchange(prefix + std::to_string(i), shop_kit::Cash(10), gives, 1000));
    }
    return items;
}

// Its colours and its 45 degree rotation differ from the default offer's 102030 to 405060 at 30
// degrees, so a test can tell whether a gradient came from the offer or from its pack.
CardPackDataContainer GradientPack(const std::string& guid = "pack-1") {
    pack_kit::PackDesign design;
    design.guid = guid;
    design.backgroundGradient = client_data::values::RotatedGradient("aa0000", "00aa00", 45.0F);
    return pack_kit::DesignedPack(design);
}

// Makes one product per entry, and an entry of nullopt leaves the product without JSON data. An
// empty argument gives an empty list, which is not the null list that goes with a NotFound answer.
ExternalItems Products(const std::vector<std::optional<std::string>>& data) {
    auto items = std::make_shared<std::vector<std::shared_ptr<ExternalItem>>>();
    int n = 0;
    for (const auto& text : data) {
        auto item = std::make_shared<ExternalItem>();
        item->Id = "product-" + std::to_string(n++);
        item->ItemType = std::make_shared<::Message::Services::VKDAccount::ExternalItemType>();
        item->ItemType->Title = *item->Id;
        item->JsonData = text;
        items->push_back(item);
    }
    return items;
}

// Fixture that loads the real shop scene with scripted requests behind it. A test sets answers
// with Serve or AnswerEachCall, which by itself changes nothing on the screen, then calls Open or
// Refresh to have the controller ask again and fill its groups. Purchases end up in `bought` as
// item ids, and opened popups are read from the screen stack.
class ShopScreenTest : public test_kit::shop_views::ShopViewsTest {
protected:
    // The members declared further down have their initialisers run before this body, so the
    // scripts, screens and policy exist by now. The requests are bound before the scene is loaded,
    // so the controller does not meet the data layer's own set.
    ShopScreenTest() {
        ShopScreenRequests bound;
        // The set keeps a function made from each script, yet answers set on the members later
        // still reach the controller. The tests depend on that link, since most of them change
        // answers after this constructor has run.
        bound.RequestOAuthIdentifier = oauth;
        bound.RequestGetStoreProducts = storeProducts;
        bound.RequestGetOffers = offers;
        bound.RequestGetDeals = deals;
        bound.RequestGetPacks = packs;
        bound.RequestGetCoinExchanges = coins;
        bound.RequestGetCashExchanges = cash;
        bound.RequestGetOfferState = offerState;
        bound.RequestGetDailyState = dailyState;
        bound.RequestGetPackState = packState;
        bound.RequestGetCoinState = coinState;
        bound.RequestGetCashState = cashState;
        bound.RequestGetNextDealsChange = nextDealsChange;
        bound.RequestGetCardPackInformation = packInformation;
        // Captures the fixture, so this set must not stay bound after the fixture is destroyed.
        // The destructor puts the previous binding back.
        bound.BuyShopItem = [this](const ShopItemDataContainer& item) { bought.push_back(item.ShopItemID()); };
        previous_ = ShopScreenRequestsBinding::Bind(std::make_shared<const ShopScreenRequests>(std::move(bound)));

        // The defaults describe an enabled but empty shop. The empty identifier stands for no
        // linked account, which keeps the partner row hidden unless a test sets one.
        oauth.AnswerEachCall(RequestStatus::SUCCESS, "");
        storeProducts.AnswerEachCall(RequestStatus::SUCCESS, Products({}));
        for (auto* list : {&offers, &deals, &packs, &coins, &cash}) list->AnswerEachCall(RequestStatus::SUCCESS, {});
        for (auto* state : {&offerState, &dailyState, &packState, &coinState, &cashState}) {
            state->AnswerEachCall(RequestStatus::SUCCESS, State::ENABLED);
        }
        // Three hours ahead, so the deals countdown has time left to show.
        nextDealsChange.AnswerEachCall(RequestStatus::SUCCESS,
                                       platform::time::CurrentClock().UtcNow() + platform::time::TimeSpan::FromHours(3));
        // The same pack is returned whatever id is asked for, so tests that care about the id
        // check the recorded arguments instead.
        packInformation.AnswerEachCall(RequestStatus::SUCCESS, GradientPack());

        Engine().Engine().RegisterScene("SHOP", BuildShopScene);
        const auto load = Engine().Engine().LoadSceneAdditive("SHOP");
        // Fatal assertions return from the enclosing function and cannot be used in a constructor.
        // A failed load is therefore only noted here, and the tests check the controller for null
        // before they use it.
        EXPECT_TRUE(Engine().RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<ShopDataController>(Engine().Engine(), "SHOP:Root");
    }
    ~ShopScreenTest() override { ShopScreenRequestsBinding::Bind(previous_); }

    // The five groups' lists served with these items.
    void Serve(const Items& offerItems, const Items& dealItems, const Items& packItems, const Items& coinItems,
               const Items& cashItems) {
        // Replaces the earlier answers for requests made from now on. Rows already on the screen
        // stay until the controller asks again.
        offers.AnswerEachCall(RequestStatus::SUCCESS, offerItems);
        deals.AnswerEachCall(RequestStatus::SUCCESS, dealItems);
        packs.AnswerEachCall(RequestStatus::SUCCESS, packItems);
        coins.AnswerEachCall(RequestStatus::SUCCESS, coinItems);
        cash.AnswerEachCall(RequestStatus::SUCCESS, cashItems);
    }
    void Answers() { client_data::callbacks::CallbackQueue::RunQueuedCallbacks(); }
    // The queue runs before each frame and once more after the last, so answers to requests made
    // during the final frame are delivered too. A count of 2 means two frames and three runs of
    // the queue.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Answers();
            Frame();
        }
        Answers();
    }
    // The condition also runs the queue, because a transition may be waiting for an answer. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void Settle() {
        ASSERT_TRUE(Engine().RunUntil([&] {
            Answers();
            return !screens.transitions.IsInTransition();
        }));
    }
    // Opens the shop and lets every fill finish.
    void Open() {
        // Order matters: the transition has to finish before the fill frames are counted. A first
        // fill makes one row per frame, and twelve frames leave ample room for the five rows at
        // most that the tests fill this way.
        screens.transitions.TransitionToScene(SceneType::SHOP);
        Settle();
        Frames(12);
    }
    void Refresh() {
        // Asks for everything again without leaving the shop, so groups that were filled before
        // keep their state and can show what a second answer changes.
        controller->RefreshShop();
        Frames(12);
    }

    views::shop::ShopGroup& GroupOf(Group group) const { return *controller->GroupOf(group); }
    int Rows(Group group) const { return GroupOf(group).Count(); }
    bool Shown(Group group) const { return GroupOf(group).Object().IsActiveSelf(); }
    bool Locked(Group group) const { return GroupOf(group).lockObject->IsActiveSelf(); }
    // Valid only while the offers group has a row at this index, because the result of the cast is
    // dereferenced unchecked. Tests fill the offers first.
    ShopListOffer& OfferRow(int index) const { return *dynamic_cast<ShopListOffer*>(GroupOf(Group::OFFERS).Item(index)); }
    bool TalvikShown() const { return controller->talvikContainer->IsActiveSelf(); }
    std::size_t TalvikRows() const { return controller->TalvikProducts().UsedPooledObjects().size(); }
    // Reads the gradient from the effect that draws the group's background, so the tests compare
    // what is displayed and not a value kept by the controller.
    VKDGradient OffersBackground() const {
        return dynamic_cast<toolkit::gradient::GradientEffect*>(GroupOf(Group::OFFERS).backgroundGradient.Get())->Gradient();
    }
    // The rows under a group's list that are in use (the lock overlay aside).
    int ActiveListChildren(Group group) const {
        // Counts scene objects instead of asking the group for its row count. A leftover row that
        // is still active but no longer listed would make the two numbers differ.
        int active = 0;
        for (const engine::SceneObject* child : GroupOf(group).shopListRoot->Children()) {
            if (child->IsActiveSelf() && child != GroupOf(group).lockObject.Get()) ++active;
        }
        return active;
    }
    // Raises the button's callback directly, without the touch handling or the press animation.
    // The null check comes first because a row may lack the button asked for.
    static void Press(toolkit::buttons::PressReleasableAnimatedButton* button) {
        ASSERT_NE(button, nullptr);
        button->buttonCallback.Raise();
    }

    // Declared before `screens`, which receives it in its initialiser. Members are initialised in
    // the order of declaration, so moving this line below would pass an object that does not exist
    // yet.
    engine::SceneObject& managers = Engine().BaseScene().CreateObject("ShellManagers");
    shell::popups::PopupScreens screens{Engine(), managers, {SceneType::SPECIAL_SHOP_OFFER, SceneType::ITEM_VIEWER},
                                        {}, {SceneType::SHOP}};
    test_kit::game::FakeStatusPolicy policy;

    ScriptedRequest<std::string> oauth{"RequestOAuthIdentifier"};
    ScriptedRequest<ExternalItems> storeProducts{"RequestGetStoreProducts"};
    ScriptedRequest<Items> offers{"RequestGetOffers"};
    ScriptedRequest<Items> deals{"RequestGetDeals"};
    ScriptedRequest<Items> packs{"RequestGetPacks"};
    ScriptedRequest<Items> coins{"RequestGetCoinExchanges"};
    ScriptedRequest<Items> cash{"RequestGetCashExchanges"};
    ScriptedRequest<State> offerState{"RequestGetOfferState"};
    ScriptedRequest<State> dailyState{"RequestGetDailyState"};
    ScriptedRequest<State> packState{"RequestGetPackState"};
    ScriptedRequest<State> coinState{"RequestGetCoinState"};
    ScriptedRequest<State> cashState{"RequestGetCashState"};
    ScriptedRequest<platform::time::DateTime> nextDealsChange{"RequestGetNextDealsChange"};
    ScriptedRequest<CardPackDataContainer, std::string> packInformation{"RequestGetCardPackInformation"};
    // Holds item ids in the order they were bought, so a test can compare the whole sequence or
    // just the last entry.
    std::vector<std::string> bought;
    ShopDataController* controller = nullptr;

private:
    std::shared_ptr<const ShopScreenRequests> previous_;
};

// ---- no data ----

TEST_F(ShopScreenTest, WithoutOffersTheOffersGroupIsHiddenEvenWhenEnabled) {
    ASSERT_NE(controller, nullptr);
    // The offer state is still the default ENABLED, so the group can only be hidden because its
    // list is empty. Packs, coins and cash are empty as well yet remain shown, which makes this a
    // rule for offers alone.
    Serve({}, Deals(1), {}, {}, {});
    Open();
    EXPECT_EQ(screens.Stack().back(), "SHOP");
    EXPECT_FALSE(Shown(Group::OFFERS));
    for (const Group group : {Group::DAILY, Group::PACKS, Group::COINS, Group::CASH}) EXPECT_TRUE(Shown(group));
    EXPECT_EQ(Rows(Group::DAILY), 1);
    EXPECT_EQ(Rows(Group::PACKS), 0);

    // Offers coming back lift the force.
    Serve(Offers(2), Deals(1), {}, {}, {});
    Refresh();
    EXPECT_TRUE(Shown(Group::OFFERS));
    EXPECT_EQ(Rows(Group::OFFERS), 2);
}

TEST_F(ShopScreenTest, WithoutALinkedAccountOrStoreProductsThePartnerRowIsHidden) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        RequestStatus identifierStatus;
        std::string identifier;
        RequestStatus productsStatus;
        ExternalItems products;
        bool shown;
    };
    // The first four cases each lack one of the two things the row needs, a linked account or at
    // least one product, once as an empty answer and once as NotFound. The last case has both.
    const std::vector<Case> cases{
        {"no linked account", RequestStatus::SUCCESS, "", RequestStatus::SUCCESS, Products({"{}"}), false},
        {"no linked account (NotFound)", kNotFound, "", RequestStatus::SUCCESS, Products({"{}"}), false},
        {"no products", RequestStatus::SUCCESS, "talvik-1", RequestStatus::SUCCESS, Products({}), false},
        {"no products (NotFound)", RequestStatus::SUCCESS, "talvik-1", kNotFound, nullptr, false},
        {"products", RequestStatus::SUCCESS, "talvik-1", RequestStatus::SUCCESS, Products({"{}"}), true},
    };
    // The shop is opened once and the cases run as refreshes on it. The final case thereby also
    // shows that a row hidden by the earlier ones comes back.
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        oauth.AnswerEachCall(row.identifierStatus, row.identifier);
        storeProducts.AnswerEachCall(row.productsStatus, row.products);
        Refresh();
        EXPECT_EQ(TalvikShown(), row.shown);
        // The last status given to the policy may be a success or a NotFound. An ordinary missing
        // account or product list must not end as some other error.
        EXPECT_TRUE(policy.Calls().empty() || policy.Calls().back().status.IsSuccess() ||
                    policy.Calls().back().status.Code() == RequestStatusCode::NotFound);
    }
    EXPECT_EQ(screens.Stack().back(), "SHOP");
}

// ---- failed requests ----

TEST_F(ShopScreenTest, AFailedItemsRequestKeepsItsGroupAndAFailedStateRequestItsState) {
    ASSERT_NE(controller, nullptr);
    Serve(Offers(2), Deals(3), Packs(2), Exchanges("coin-", 2, shop_kit::GameCurrencyType::COIN),
          Exchanges("cash-", 2, shop_kit::GameCurrencyType::CASH));
    // Locks the packs before the first fill, so there is a state to preserve when the later
    // request for it fails.
    packState.AnswerEachCall(RequestStatus::SUCCESS, State::DISABLED);
    Open();
    ASSERT_EQ(Rows(Group::DAILY), 3);
    ASSERT_TRUE(Locked(Group::PACKS));

    deals.AnswerEachCall(kFailed, {});
    // The failed answers carry values that differ from what is shown: ENABLED for the locked packs
    // and HIDDEN for the visible coins. Using the value without checking the status would change
    // the screen and fail the test.
    packState.AnswerEachCall(kFailed, State::ENABLED);
    coinState.AnswerEachCall(kFailed, State::HIDDEN);
    // This request succeeds with one pack where there were two, to show that the failures around
    // it do not stop it.
    packs.AnswerEachCall(RequestStatus::SUCCESS, Packs(1));
    // Opening the shop may already have reported to the policy, so failures are counted from this
    // point on.
    const std::size_t before = policy.Calls().size();
    Refresh();

    EXPECT_EQ(Rows(Group::DAILY), 3) << "the failed deals keep their rows";
    EXPECT_EQ(ActiveListChildren(Group::DAILY), 3);
    EXPECT_TRUE(Locked(Group::PACKS)) << "the failed state keeps the lock";
    EXPECT_TRUE(Shown(Group::COINS));
    EXPECT_EQ(Rows(Group::PACKS), 1) << "the other requests still fill";
    int failures = 0;
    // Adds one for each unsuccessful status since `before`. The three expected ones are the deals
    // list, the pack state and the coin state.
    for (std::size_t i = before; i < policy.Calls().size(); ++i) failures += policy.Calls()[i].status.IsSuccess() ? 0 : 1;
    EXPECT_EQ(failures, 3) << "each failure went to the central policy";
}

TEST_F(ShopScreenTest, ARowWhosePackFailsHasNoDesignAndItsBuyButtonBuysDirectly) {
    ASSERT_NE(controller, nullptr);
    Serve({Offer("offer-a", 100)}, {}, Packs(1), {}, {});
    // Set before the shop opens, so the rows never receive a pack and cannot be showing one from
    // an earlier fill.
    packInformation.AnswerEachCall(kFailed, {});
    Open();
    ASSERT_EQ(Rows(Group::OFFERS), 1);
    ShopListOffer& offer = OfferRow(0);
    EXPECT_TRUE(offer.CardBox()->guObject->GUID.empty()) << "no pack design";
    EXPECT_EQ(OffersBackground(), VKDGradient()) << "no gradient arrived";
    // With no pack to show there is nothing for a popup to open on, so the press goes straight to
    // the purchase.
    Press(offer.BuyButton());
    EXPECT_EQ(bought, std::vector<std::string>{"offer-a"});
    EXPECT_EQ(screens.Stack().back(), "SHOP") << "no offer popup without the pack";

    auto* box = dynamic_cast<views::shop::ShopListCardBox*>(GroupOf(Group::PACKS).Item(0));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->CardBox()->guObject->GUID.empty());
    box->CardBox()->BoxClicked();
    // A transition started by the click would be carried through here, so finding the shop still
    // on top means that none was started.
    Settle();
    EXPECT_EQ(screens.Stack().back(), "SHOP") << "no item viewer without a pack";
}

// ---- happy path ----

TEST_F(ShopScreenTest, TheShopShowsAllFiveGroupsAndTheirActions) {
    ASSERT_NE(controller, nullptr);
    Serve(Offers(3), Deals(2), Packs(2), Exchanges("coin-", 3, shop_kit::GameCurrencyType::COIN),
          Exchanges("cash-", 4, shop_kit::GameCurrencyType::CASH));
    // The two states act differently: DISABLED keeps the daily group visible under its lock, while
    // HIDDEN removes the cash group from view. The cash rows are filled all the same, so the count
    // of four below still holds.
    dailyState.AnswerEachCall(RequestStatus::SUCCESS, State::DISABLED);
    cashState.AnswerEachCall(RequestStatus::SUCCESS, State::HIDDEN);
    oauth.AnswerEachCall(RequestStatus::SUCCESS, "talvik-1");
    storeProducts.AnswerEachCall(RequestStatus::SUCCESS, Products({"{}", "{}"}));
    Open();

    EXPECT_EQ(Rows(Group::OFFERS), 3);
    EXPECT_EQ(Rows(Group::DAILY), 2);
    EXPECT_EQ(Rows(Group::PACKS), 2);
    EXPECT_EQ(Rows(Group::COINS), 3);
    EXPECT_EQ(Rows(Group::CASH), 4);
    EXPECT_TRUE(Shown(Group::OFFERS));
    EXPECT_FALSE(Locked(Group::OFFERS));
    EXPECT_TRUE(Locked(Group::DAILY));
    EXPECT_FALSE(Shown(Group::CASH));
    EXPECT_TRUE(TalvikShown());
    EXPECT_EQ(TalvikRows(), 2U);
    EXPECT_FALSE(controller->dailyDealsTimer->TextElement->Text().empty()) << "the deals countdown runs";
    for (const auto& call : packInformation.Calls()) EXPECT_EQ(std::get<0>(call.arguments), "pack-1");
    // Three offers, two deals and two packs make seven requests. The seven coin and cash exchanges
    // add none, and neither do the partner products.
    EXPECT_EQ(packInformation.CallCount(), 3U + 2U + 2U) << "offers, deals and packs ask for their pack";

    // The first offer's gradient colours the offers' background; only the
    // active offer shows.
    EXPECT_EQ(OffersBackground(), VKDGradient("102030", "405060", 30.0F));
    EXPECT_TRUE(OfferRow(0).canvas->IsEnabled());
    EXPECT_FALSE(OfferRow(1).canvas->IsEnabled());

    // A daily deal's and an exchange's buy button buy their item.
    Press(GroupOf(Group::DAILY).Item(1)->BuyButton());
    Press(GroupOf(Group::COINS).Item(2)->BuyButton());
    EXPECT_EQ(bought, (std::vector<std::string>{"deal-1", "coin-2"}));

    // An offer opens the special offer popup with its item and pack.
    Press(OfferRow(1).AnywhereButton());
    Settle();
    ASSERT_EQ(screens.Stack().back(), "SPECIAL_SHOP_OFFER");
    auto context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    // The context is identified by the pack's GUID. The shop item travels inside it as separate
    // data with its own id, "offer-1".
    EXPECT_EQ(context->ID(), "pack-1");
    ShopItemDataContainer item;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::ShopOffer::ITEM_DATA(), item));
    EXPECT_EQ(item.ShopItemID(), "offer-1");
    CardPackDataContainer pack;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::ShopOffer::PACK_DATA(), pack));
    EXPECT_EQ(pack.GUID(), "pack-1");
    // The popup has to be closed before the next step, which again expects to start from the shop
    // on top of the stack.
    screens.transitions.ClosePopup();
    Settle();

    // A pack's box opens the item viewer whose button buys the pack.
    auto* box = dynamic_cast<views::shop::ShopListCardBox*>(GroupOf(Group::PACKS).Item(1));
    ASSERT_NE(box, nullptr);
    box->CardBox()->BoxClicked();
    Settle();
    ASSERT_EQ(screens.Stack().back(), "ITEM_VIEWER");
    context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), "pack-1");
    std::string text;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::ItemViewer::MULTICARD_BUTTON_TEXT(), text));
    // The expected text comes from a freshly built copy of the second pack, which has the same
    // price as the one served.
    EXPECT_EQ(text, shell::text::StringUtilities::GetCurrencyString(Packs(2)[1]));
    std::function<void()> action;
    ASSERT_TRUE(context->TryGet(DataContextIdentifiers::ItemViewer::MULTICARD_BUTTON_PRESS_ACTION(), action));
    // The viewer screen is only a recording one here, so the test calls the action from the
    // context itself, as the button would.
    action();
    EXPECT_EQ(bought.back(), "box-1");
    screens.transitions.ClosePopup();
    Settle();

    // A finished store refresh reloads the shop while it is shown, not after.
    const std::size_t asked = offers.CallCount();
    framework::core::app_events::EventManager::Instance()->OnShopRefreshFinished.Trigger();
    Frames(12);
    // One event causes exactly one further request for offers. The same total is checked again
    // after the shop has been left, when the second event must add nothing.
    EXPECT_EQ(offers.CallCount(), asked + 1);
    EXPECT_EQ(Rows(Group::OFFERS), 3);
    screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    framework::core::app_events::EventManager::Instance()->OnShopRefreshFinished.Trigger();
    Frames(2);
    EXPECT_EQ(offers.CallCount(), asked + 1);
}

// Unbound, a row's buy button goes to the client services' purchase.
TEST_F(ShopScreenTest, TheBuyButtonsUseTheClientServicesPurchase) {
    ASSERT_NE(controller, nullptr);
    // Starts from a copy of the scripted set and swaps in the real purchase alone, so the lists
    // still come from the scripts.
    auto requests = std::make_shared<ShopScreenRequests>(*ShopScreenRequests::Current());
    requests->BuyShopItem = ShopScreenRequests::DataLayer().BuyShopItem;
    // Keeps the fixture's set to bind it again at the end. Should an assertion end the test early,
    // the fixture's destructor still restores the binding that was there before both.
    const auto scripted = ShopScreenRequestsBinding::Bind(requests);
    test_kit::game::ScriptedShopPurchaseRequests purchase;
    test_kit::game::ScopedShopPurchaseHooks hooks;
    Serve({}, {}, {}, Exchanges("coin-", 1, shop_kit::GameCurrencyType::COIN), {});
    // Two exchanges that differ in id and price: 0 coins is bought without a question, and 100
    // coins goes to the confirmation first.
    coins.AnswerEachCall(RequestStatus::SUCCESS,
                         {ShopItemDataContainer(*shop_kit::Exchange("free", shop_kit::Coins(0), shop_kit::GameCurrencyType::CASH, 5)),
                          ShopItemDataContainer(*shop_kit::Exchange("dear", shop_kit::Coins(100), shop_kit::GameCurrencyType::CASH, 5))});
    Open();
    ASSERT_EQ(Rows(Group::COINS), 2);
    Press(GroupOf(Group::COINS).Item(0)->BuyButton());
    ASSERT_EQ(purchase.purchaseItem.CallCount(), 1U) << "free: bought at once";
    EXPECT_EQ(std::get<0>(purchase.purchaseItem.Calls()[0].arguments), "free");
    Press(GroupOf(Group::COINS).Item(1)->BuyButton());
    // The count is still the one from the free item, so the priced item has sent no purchase while
    // the confirmation is open.
    EXPECT_EQ(purchase.purchaseItem.CallCount(), 1U);
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"confirm COIN 100"}) << "a price asks first";
    // The fixture's recorder stays empty, which shows that the presses went through the replaced
    // purchase function.
    EXPECT_TRUE(bought.empty());
    ShopScreenRequestsBinding::Bind(scripted);
}

// ---- offers ----

TEST_F(ShopScreenTest, AnOfferShowsThePlayerOnlyForAPlayerPackWithoutCards) {
    ASSERT_NE(controller, nullptr);
    auto energy = pack_kit::Group(1, 1);
    pack_kit::AddBooster(*energy, ::Enum::Services::InventoryItem::BoosterCardType::ENERGY, 1);
    pack_kit::PackDesign withCards;
    // This pack has one player and also cards, the combination that must fall back to the pack
    // graphic. A player alone is not enough for the player view.
    withCards.players = 1;
    withCards.cards = std::make_shared<std::vector<std::shared_ptr<pack_kit::PackCards>>>(
        std::vector<std::shared_ptr<pack_kit::PackCards>>{energy});
    struct Case {
        const char* name;
        CardPackDataContainer pack;
        bool player;
    };
    const std::vector<Case> cases{
        {"one player, no cards", test_kit::shop_views::PlayersPack({pack_kit::Player()}), true},
        {"one player and cards", pack_kit::DesignedPack(withCards), false},
        {"cards only", GradientPack(), false},
    };
    Serve(Offers(1), {}, {}, {}, {});
    Open();
    // The cases reuse the same offer row. Going from the player case to the next one, the refresh
    // has to switch the pack graphic back on and the player background off.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        packInformation.AnswerEachCall(RequestStatus::SUCCESS, row.pack);
        Refresh();
        ShopListOffer& offer = OfferRow(0);
        // The two displays exclude each other, so the expectations are opposites of the same flag.
        EXPECT_EQ(offer.packOfferGraphic->IsActiveSelf(), !row.player);
        EXPECT_EQ(offer.uniqueBackground->Object().IsActiveSelf(), row.player);
    }
}

TEST_F(ShopScreenTest, AWhiteOrMissingStartColourTakesThePacksGradient) {
    ASSERT_NE(controller, nullptr);
    // Both replaced offers have an end colour of 000000, yet the expected result is the pack's
    // whole gradient, end colour and rotation included. The colours of the two sources are not
    // mixed.
    Serve({Offer("own", 10), Offer("white", 10, "FFFFFF", "000000"), Offer("missing", 10, std::nullopt, "000000")}, {},
          {}, {}, {});
    Open();
    const VKDGradient pack("aa0000", "00aa00", 45.0F);
    EXPECT_EQ(OfferRow(0).Gradient, VKDGradient("102030", "405060", 30.0F));
    EXPECT_EQ(OfferRow(1).Gradient, pack);
    EXPECT_EQ(OfferRow(2).Gradient, pack);
}

TEST_F(ShopScreenTest, TheThirdOfferShowsAloneAtRestAndWithItsNeighboursWhileDragged) {
    ASSERT_NE(controller, nullptr);
    Serve(Offers(5), {}, {}, {}, {});
    Open();
    toolkit::scroll::ScrollSnap& snap = *controller->offerScrollSnap;
    // Pages count from zero, so 2 is the third of five offers and has a neighbour on either side.
    snap.SetTarget(2, true);
    Frames(2);
    ASSERT_EQ(snap.ActivePageIndex(), 2);
    const auto shown = [&] {
        std::vector<bool> canvases;
        for (int i = 0; i < 5; ++i) canvases.push_back(OfferRow(i).canvas->IsEnabled());
        return canvases;
    };
    // The argument says whether the neighbours are shown along with the active offer: false leaves
    // one canvas enabled, true adds those next to it.
    controller->UpdateOfferListVisibilty(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false}));
    // Raises the carousel's own events in place of a real drag. The start of a drag enables offers
    // 1 and 3 beside the active 2, so they can be seen sliding in, and the snap disables them
    // again.
    snap.OnDragStart.Raise();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false}));
    snap.OnSnappedToIndex.Raise(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false}));

    // At the first offer the neighbours are the second alone.
    snap.SetTarget(0, true);
    Frames(2);
    ASSERT_EQ(snap.ActivePageIndex(), 0);
    controller->UpdateOfferListVisibilty(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(ShopScreenTest, TheBackgroundBlendsBetweenTwoOffersGradients) {
    ASSERT_NE(controller, nullptr);
    Serve({Offer("a", 10, "000000", "ffffff"), Offer("b", 10, "ffffff", "000000")}, {}, {}, {}, {});
    // The second offer has its own white start: it takes the pack's gradient.
    Open();
    toolkit::scroll::ScrollSnap& snap = *controller->offerScrollSnap;
    const VKDGradient first("000000", "ffffff", 30.0F);
    // The second offer's own colours are ffffff to 000000, but a white start is replaced, so the
    // blend has to run towards the pack's gradient.
    const VKDGradient second("aa0000", "00aa00", 45.0F);
    // Halfway between the two, each colour channel and the rotation are averaged. The first red
    // goes from 00 to aa, giving 55 in hex, and the rotation becomes (30 + 45) / 2 = 37.5.
    snap.OnPositionUpdated.Raise(0, 1, 0.5F);
    const VKDGradient half = OffersBackground();
    EXPECT_FLOAT_EQ(half.Color1.r, (first.Color1.r + second.Color1.r) / 2);
    EXPECT_FLOAT_EQ(half.Color2.g, (first.Color2.g + second.Color2.g) / 2);
    EXPECT_FLOAT_EQ(half.Rotation, 37.5F);
    snap.OnPositionUpdated.Raise(0, 1, 2.0F);
    EXPECT_EQ(OffersBackground(), second) << "t is held to 1";
    // Coming to rest on an offer sets its gradient outright, whatever the last blend left behind.
    snap.OnSnappedToIndex.Raise(0);
    EXPECT_EQ(OffersBackground(), first);
    // Beyond the offers there is nothing to blend.
    snap.OnPositionUpdated.Raise(7, 8, 0.5F);
    EXPECT_EQ(OffersBackground(), first);
}

// ---- the partner store ----

TEST_F(ShopScreenTest, SoldOutPartnerProductsAreLeftOutAndUnreadableOnesShown) {
    ASSERT_NE(controller, nullptr);
    oauth.AnswerEachCall(RequestStatus::SUCCESS, "talvik-1");
    struct Case {
        std::optional<std::string> data;
        bool shown;
    };
    // A product is sold out once the sold count reaches or passes the total, so 5 of 5 and 6 of 5
    // are dropped and 4 of 5 stays. Data that is missing, not JSON, not an object or not numeric
    // does not count as sold out.
    const std::vector<Case> cases{
        {R"({"countSold":5,"countTotal":5})", false}, {R"({"countSold":4,"countTotal":5})", true},
        {R"({"countSold":6,"countTotal":5})", false}, {"not json", true},
        {R"([1,2])", true},                            {R"({"countSold":"many","countTotal":5})", true},
        {std::nullopt, true},
    };
    Open();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.data.value_or("<none>"));
        // The second product has an empty object as its data and stays listed. It keeps the
        // partner row visible in every case, so the row count alone tells whether the first
        // product was dropped.
        storeProducts.AnswerEachCall(RequestStatus::SUCCESS, Products({row.data, "{}"}));
        Refresh();
        EXPECT_TRUE(TalvikShown());
        EXPECT_EQ(TalvikRows(), row.shown ? 2U : 1U);
    }
}

// ---- fills over frames ----

TEST_F(ShopScreenTest, TheFirstFillMakesOneRowPerFrameAndALaterOneFillsAtOnce) {
    ASSERT_NE(controller, nullptr);
    // Opens with empty lists. That empty fill does not count as the group's first one, since the
    // deals served next still arrive one row per frame.
    Open();
    Serve({}, Deals(5), {}, {}, {});
    controller->RefreshShop();
    Answers();
    // The first row is made while the answer is handled, before a frame has passed.
    EXPECT_EQ(Rows(Group::DAILY), 1);
    // Each frame adds one row, so the fifth is there after four more frames. The fill still
    // reports itself as running then and ends on the frame that follows.
    for (int frame = 2; frame <= 5; ++frame) {
        Frame();
        EXPECT_EQ(Rows(Group::DAILY), frame);
        EXPECT_TRUE(controller->IsFilling(Group::DAILY));
    }
    Frame();
    EXPECT_FALSE(controller->IsFilling(Group::DAILY));

    // Now initialised: a refresh fills every row within the answer.
    Serve({}, Deals(4), {}, {}, {});
    controller->RefreshShop();
    Answers();
    // No frame runs between the answer and this check. Going from five deals to four also has to
    // put one old row away, which the count of active objects below confirms.
    EXPECT_EQ(Rows(Group::DAILY), 4);
    EXPECT_FALSE(controller->IsFilling(Group::DAILY));
    EXPECT_EQ(ActiveListChildren(Group::DAILY), 4);
}

TEST_F(ShopScreenTest, ARefreshDuringAFillGivesOneRowPerItem) {
    ASSERT_NE(controller, nullptr);
    Open();
    // Both lists need five frames, so after the answer and a single frame the two fills are still
    // under way when the next refresh comes.
    Serve(Offers(5), Deals(5), {}, {}, {});
    controller->RefreshShop();
    Answers();
    Frame();
    ASSERT_TRUE(controller->IsFilling(Group::OFFERS));
    ASSERT_TRUE(controller->IsFilling(Group::DAILY));
    Serve(Offers(4), Deals(5), {}, {}, {});
    // The new answers have to replace the running fills. If an old fill carried on beside the new
    // one, rows would appear twice and the counts below would exceed the items served.
    Refresh();
    EXPECT_EQ(Rows(Group::OFFERS), 4);
    EXPECT_EQ(Rows(Group::DAILY), 5);
    // The group's own count could be right while stray rows remain visible, so the active objects
    // are counted as well.
    EXPECT_EQ(ActiveListChildren(Group::OFFERS), 4);
    EXPECT_EQ(ActiveListChildren(Group::DAILY), 5);
    EXPECT_FALSE(controller->IsFilling(Group::OFFERS));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(OfferRow(i).Gradient, VKDGradient("102030", "405060", 30.0F));
}

TEST_F(ShopScreenTest, LeavingTheShopStopsARunningFill) {
    ASSERT_NE(controller, nullptr);
    Open();
    // Eight deals must outlast the transition that follows. With too few, the fill would finish
    // before the shop is left and the check for a half-filled group would fail.
    Serve({}, Deals(8), {}, {}, {});
    controller->RefreshShop();
    Answers();
    Frame();
    ASSERT_TRUE(controller->IsFilling(Group::DAILY));
    screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    EXPECT_FALSE(controller->IsFilling(Group::DAILY));
    // Ten more frames would be enough for the missing rows, so an unchanged count shows that the
    // fill has stopped and not merely paused.
    const int rows = Rows(Group::DAILY);
    EXPECT_LT(rows, 8) << "half filled";
    Frames(10);
    EXPECT_EQ(Rows(Group::DAILY), rows);
}

// ---- tutorial ----

class ShopTutorialTest : public ShopScreenTest {
protected:
    using Identifier = framework::core::identifiers::UniqueIdentifier<>;
    using LoopState = guided_content::tutorial::TutorialLoopState;

    // The base constructor has loaded the shop by now, but the tutorial manager and highlighter
    // were created after it. Setting every loop to inactive before a test opens the shop keeps
    // tutorials the test did not ask for out of the way.
    ShopTutorialTest() {
        for (const auto type : ::Enum::Services::GameAccount::TutorialLoopTypeExtensions::Values) {
            tutorials.SetupState(type, LoopState::INACTIVE, false, 0);
        }
    }
    // Runs before the base fixture is torn down, so the highlighter lets go of its callbacks while
    // the scene objects still exist.
    ~ShopTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // Makes the given step the single active one. The other loops are switched off first, then the
    // loop that contains the step is forced active, and its index is moved to the step last, after
    // the activation.
    void ActivateOnly(const Identifier& step) {
        for (auto* loop : tutorials.GetTutorialStates()) {
            loop->SetAvailability(LoopState::INACTIVE);
            loop->Deactivate();
        }
        guided_content::tutorial::TutorialState* loop = nullptr;
        // A step that belongs to no loop fails here and returns, which keeps the null pointer from
        // being used below.
        ASSERT_TRUE(tutorials.TryGetTutorialState(step, loop));
        loop->SetAvailability(LoopState::FORCED_ACTIVE);
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    // Returns marker texts instead of failing, so a mismatch shows whether nothing was highlighted
    // or the label was not found. The path depends on the object name "Highlighter" given where
    // the component is created.
    std::string Tooltip() {
        if (!highlighter.IsHighlighting()) return "<none>";
        const engine::SceneObject* object = Engine().BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        const auto* text = object != nullptr ? object->GetComponent<engine::TextLabel>() : nullptr;
        return text != nullptr ? text->Text() : "<no text>";
    }

    // Placed on the same managers object the popup screens use. It comes from the base class, so
    // it exists before this initialiser runs.
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *Engine().BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

TEST_F(ShopTutorialTest, TheClaimPackStepHighlightsTheFreeOfferOnceItIsThere) {
    ASSERT_NE(controller, nullptr);
    using T = framework::core::identifiers::TutorialStateIdentifiers;
    Open();
    // The step is activated after the shop has opened with no offers, so its target is certain to
    // be missing at first.
    ActivateOnly(T::ClaimStartPack::CLAIM_PACK());
    // No free offer yet: the step waits for its object.
    controller->TriggerTutorialStateRefresh();
    Frames(5);
    EXPECT_FALSE(highlighter.IsHighlighting());

    // The price of 0 is what makes an offer free. It is placed second, behind a paid one, so it is
    // not simply the first row.
    Serve({Offer("paid", 100), Offer("free", 0)}, {}, {}, {}, {});
    Refresh();
    // The refresh is triggered again now that the row exists, and the frames after it give the
    // highlight time to appear.
    controller->TriggerTutorialStateRefresh();
    Frames(30);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), shell::localization::LocalizationManager::Term(ShopDataController::WELCOME_GIFT_TERM));
}

}  // namespace
}  // namespace game::screens::rewards
