// The pack opening popup's own scene over the shell's scene handling,
// transition and popup managers (HOME beneath it a recording screen), with
// its requests scripted, a recording central status policy, the shipped
// terms and card templates whose big views turn as pack-opening cards.
// Taps go through the pointer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/rewards_shop_inventory/pack_opening_data_controller.h"
#include "game/screens/rewards_shop_inventory/pack_opening_requests.h"
#include "game/screens/rewards_shop_inventory/pack_opening_scene.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/packs/card_pack_front.h"
#include "game/views/packs/pack_opening_cards.h"
#include "game/views/flying_cards/flying_cards_manager.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/inventory/pack_display_records.h"

namespace game::screens::rewards {
namespace {

using client_data::inventory::BoosterCardTargetType;
using client_data::inventory::CardPackDataContainer;
using client_data::inventory::CardRarity;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::ScriptedRequest;
using views::cards::InventoryCardType;
using views::cards::TemplateType;
using Card = client_data::inventory::InventoryRequests::Card;
using CardList = client_data::inventory::InventoryRequests::CardList;
using Keys = DataContextIdentifiers::PackOpening;
using Opened = std::pair<CardList, CardPackDataContainer>;

// Paths are written as the scene's name, a colon, then the object path from the scene's root
// object. "PACK_OPENING" must match the name handed to LoadScene in the fixture, or the lookups
// and taps below find nothing.
const std::string kPackRoot = "PACK_OPENING:Root/";
const std::string kTapArea = kPackRoot + "Pages/CardStackPage/TapArea";

// The popup's requests as scripted ones, bound while this lives.
struct ScriptedPackOpeningRequests {
    // Both requests record their arguments and stay unanswered until a test replies through
    // AnswerLast, so a test can look at the popup while it still waits.
    ScriptedRequest<CardPackDataContainer, std::string> pack{"RequestGetCardPackInformation"};
    ScriptedRequest<Opened, std::string> open{"RequestOpenCardPack"};

    // Bind returns the binding it replaces. That one is kept in previous and put back on
    // destruction, otherwise later tests would still run against these scripted requests.
    ScriptedPackOpeningRequests() {
        auto requests = std::make_shared<PackOpeningRequests>();
        requests->RequestGetCardPackInformation = pack;
        // A scripted request answers with a single value, while the opening callback takes the
        // cards and the pack separately. The pair Opened carries both, and the inner lambda splits
        // it again. The lambda holds a copy of open while the tests read the member, so this
        // relies on copies sharing one call record.
        requests->RequestOpenCardPack =
            [open = open](std::string guid, PackOpeningRequests::Inventory::OpenCallback callback) {
                open(std::move(guid), [callback](RequestStatus status, Opened opened) {
                    callback(std::move(status), std::move(opened.first), std::move(opened.second));
                });
            };
        previous = PackOpeningRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedPackOpeningRequests() { PackOpeningRequestsBinding::Bind(std::move(previous)); }
    // A copy would hold the same previous binding and bind it a second time when destroyed, so
    // copying is ruled out.
    ScriptedPackOpeningRequests(const ScriptedPackOpeningRequests&) = delete;
    ScriptedPackOpeningRequests& operator=(const ScriptedPackOpeningRequests&) = delete;

    std::shared_ptr<const PackOpeningRequests> previous;
};

// Target and strength are fixed, so two energy cards of one rarity differ in their guid alone and
// end up in one stack. Another rarity makes a stack of its own.
Card Energy(const std::string& guid, CardRarity rarity = CardRarity::RARE) {
    return std::make_shared<client_data::inventory::EnergyBoosterDataContainer>(guid, rarity,
                                                                                BoosterCardTargetType::PLAYER, 0.25F);
}
// Same rarity, target and strength as a default Energy card, so it is the kind that keeps it in a
// separate stack. Healing below works the same way.
Card Morale(const std::string& guid) {
    return std::make_shared<client_data::inventory::MoraleBoosterDataContainer>(guid, CardRarity::RARE,
                                                                                BoosterCardTargetType::PLAYER, 0.25F);
}
Card Healing(const std::string& guid) {
    return std::make_shared<client_data::inventory::HealingBoosterDataContainer>(guid, CardRarity::RARE,
                                                                                 BoosterCardTargetType::PLAYER, 0.25F);
}
// Default player data and an empty skill map are enough, because the test that uses this card
// looks at how its view turns and not at the values on it.
Card Player() {
    return std::make_shared<client_data::inventory::PlayerCardDataContainer>(
        client_data::player::containers::PlayerDataContainer(),
        client_data::inventory::PlayerCardDataContainer::SkillMap());
}
// Five records, the first two equal: four stacks.
CardList FiveCards() { return {Energy("e-1"), Energy("e-2"), Energy("e-3", CardRarity::EPIC), Morale("m-1"), Healing("h-1")}; }

// Fixture that loads the popup's scene once per test. A test opens the popup with a context,
// answers the request this triggers, taps the stack, and then reads the popup stack, the current
// page and the shown views. The helpers read views from the scene's objects, while controller
// gives access to the cards still waiting.
class PackOpeningTest : public test_kit::game::ShellScreenTest {
protected:
    // The order matters: the member requests is bound before this body runs, and the localization
    // and template managers are added before LoadScene creates the controller, so everything is in
    // place by the time the popup is opened.
    PackOpeningTest() : ShellScreenTest({SceneType::PACK_OPENING}) {
        managers.AddComponent<shell::localization::LocalizationManager>();
        AddTemplates();
        controller = LoadScene<PackOpeningDataController>("PACK_OPENING", BuildPackOpeningScene);
    }

    // Big templates turn as pack-opening cards (a player card fades its
    // front in first); small ones are plain.
    void AddTemplates() {
        SceneObject& holder = engine.BaseScene().CreateObject("Templates");
        // The inactive holder keeps the templates themselves out of the active hierarchy.
        holder.SetActive(false);
        shell::references::TemplateTables tables;
        // Each kind gets one big and one small template. A test that puts a further kind of card
        // into its list needs that kind added here as well.
        for (const InventoryCardType kind :
             {InventoryCardType::ENERGY, InventoryCardType::MORALE, InventoryCardType::HEALING,
              InventoryCardType::PLAYER, InventoryCardType::CURRENCY}) {
            // The enumerator's number keeps the object names apart: a kind with the value 3 gives
            // "Big3" and "Small3".
            const std::string name = std::to_string(static_cast<int>(kind));
            views::cards::InventoryCardBase* big =
                views::cards::BuildCardTemplate(holder, "Big" + name, kind, TemplateType::LARGE);
            // The turning component sits on the template's object, so the views on the stack carry
            // it too. The player card test reads it back from the controller's first card.
            if (kind == InventoryCardType::PLAYER) {
                big->Object().AddComponent<views::packs::PackOpeningPlayerCard>();
            } else {
                big->Object().AddComponent<views::packs::PackOpeningCard>();
            }
            tables.large.emplace(kind, shell::references::TemplateHandle(big->Object()));
            views::cards::InventoryCardBase* small =
                views::cards::BuildCardTemplate(holder, "Small" + name, kind, TemplateType::SMALL);
            tables.small.emplace(kind, shell::references::TemplateHandle(small->Object()));
        }
        managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
    }

    // Context for cards that were already opened, which keeps the controller from sending the
    // opening request. With noPack false it asks for the pack's information by the context's id
    // and waits for it; with noPack true it shows the first card at once. CLOSE_ALL_POPUPS is
    // added only when wanted, so the other tests also cover a context without that key.
    static std::shared_ptr<DataContext> Given(const std::string& id, CardList cards, bool noPack,
                                              bool closeAll = false) {
        auto context = std::make_shared<DataContext>(id);
        context->Add(Keys::ALREADY_OPENED_ITEMS(), std::move(cards));
        context->Add(Keys::NO_PACK(), noPack);
        if (closeAll) context->Add(Keys::CLOSE_ALL_POPUPS(), true);
        return context;
    }
    // Delivers before returning, so a test can check the requests made by the opening on its very
    // next line.
    void Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::PACK_OPENING, std::move(context));
        Deliver();
    }
    // In the hierarchy, not by the own flag alone.
    bool Shown(const std::string& path) {
        // A path that finds nothing counts as not shown. An object whose own flag is on but which
        // lies under an inactive parent does too.
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The pack fronts made from the template, shown.
    std::vector<views::packs::CardPackFront*> ShownFronts() {
        // Looks at the container's direct children and at their own flag, so the template under
        // "Templates" is left out, and so are fronts that were switched off. A missing container
        // gives an empty list.
        std::vector<views::packs::CardPackFront*> fronts;
        SceneObject* stack = test_kit::engine::Find(engine.Engine(), kPackRoot + "Pages/CardStackPage/cardStackContainer");
        if (stack == nullptr) return fronts;
        for (SceneObject* child : stack->Children()) {
            auto* front = child->GetComponent<views::packs::CardPackFront>();
            if (front != nullptr && child->IsActiveSelf()) fronts.push_back(front);
        }
        return fronts;
    }
    // The big views shown on the stack, and the amount each shows.
    std::vector<std::int32_t> ShownBigAmounts() {
        // Amounts come in child order, one per active view: a stack of two equal records gives a
        // single 2 and not two entries. A view that was just turned can still be among them after
        // its card has left InventoryCards.
        std::vector<std::int32_t> amounts;
        SceneObject* stack = test_kit::engine::Find(engine.Engine(), kPackRoot + "Pages/CardStackPage/cardStackContainer");
        if (stack == nullptr) return amounts;
        for (SceneObject* child : stack->Children()) {
            auto* view = child->GetComponent<views::cards::InventoryCardBase>();
            if (view != nullptr && child->IsActiveSelf()) amounts.push_back(view->Amount);
        }
        return amounts;
    }
    // Counts the active views alone, since views that went back to their pool must not count. A
    // missing container gives 0.
    int SummaryViews() {
        SceneObject* summary = test_kit::engine::Find(engine.Engine(), kPackRoot + "Pages/SummaryPage/SummaryCards");
        int count = 0;
        if (summary == nullptr) return count;
        for (SceneObject* child : summary->Children()) {
            if (child->IsActiveSelf() && child->GetComponent<views::cards::InventoryCardBase>() != nullptr) ++count;
        }
        return count;
    }
    int Page() { return controller->contentPages.Get()->CurrentPage(); }
    bool CloseShown() { return Shown(kPackRoot + "CloseButton"); }

    // Declared in the fixture so that the scripted binding lasts as long as the test and is undone
    // before the base fixture is torn down.
    ScriptedPackOpeningRequests requests;
    PackOpeningDataController* controller = nullptr;
};

// ---- no data ----

TEST_F(PackOpeningTest, APackThatYieldsNoCardsClosesThePopup) {
    // A context without ALREADY_OPENED_ITEMS makes the controller open the pack on the server,
    // with the context's id as the pack's guid.
    Open(std::make_shared<DataContext>("pack-1"));
    ASSERT_EQ(requests.open.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.open.Calls()[0].arguments), "pack-1");
    // The request itself succeeds; it is the empty list that closes the popup, and no message
    // takes its place.
    AnswerLast(requests.open, RequestStatus::SUCCESS, {CardList(), test_kit::inventory::DisplayPack("pack-1")});
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME"}));
}

TEST_F(PackOpeningTest, AnEmptyCardListPutsTheSomethingWentWrongPopupInItsPlace) {
    // Opens with a valid card first, so the popup is up and running when the empty list arrives.
    Open(Given("pack-1", {Energy("e-1")}, true));
    Settle();
    // Called directly, without a request in between. Unlike an empty answer from the server, an
    // empty list here leads to a message, and that message replaces the popup instead of lying on
    // top of it.
    controller->SetupPackAndCards({}, test_kit::inventory::DisplayPack("pack-1"));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "GENERIC_POPUP"}));
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/something_went_wrong");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (std::vector<std::string>{"error/content/please_try_again"}));
}

// ---- failed requests ----

TEST_F(PackOpeningTest, AFailedPackInformationRequestGoesToThePolicyAndShowsNothing) {
    // With a pack expected, the cards must wait for its information, although they are already in
    // the context.
    Open(Given("pack-1", FiveCards(), false));
    ASSERT_EQ(requests.pack.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.pack.Calls()[0].arguments), "pack-1");
    AnswerLast(requests.pack, RequestStatus::FAIL);
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(policy.Calls()[0].status.Code(), RequestStatusCode::Fail);
    EXPECT_TRUE(ShownFronts().empty());
    EXPECT_TRUE(ShownBigAmounts().empty());
    // The popup stays open after the failure: the policy here only records the call, and the
    // controller does not close anything by itself.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "PACK_OPENING"}));
}

TEST_F(PackOpeningTest, AFailedOpeningGoesToThePolicyWithTheFullInventoryToleratedAndShowsNothing) {
    Open(std::make_shared<DataContext>("pack-1"));
    AnswerLast(requests.open, RequestStatus::FAIL);
    ASSERT_EQ(policy.Calls().size(), 1U);
    // InsufficientSpace is passed as an exception because the controller answers that code with
    // its own popup, as the next test shows. Other codes are left to the policy.
    EXPECT_EQ(policy.Calls()[0].exceptions, (std::vector<RequestStatusCode>{RequestStatusCode::InsufficientSpace}));
    EXPECT_TRUE(ShownFronts().empty());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "PACK_OPENING"}));
}

TEST_F(PackOpeningTest, AFullInventoryReplacesThePopupByTheNotEnoughSpacePopup) {
    Open(std::make_shared<DataContext>("pack-1"));
    AnswerLast(requests.open, RequestStatus(RequestStatusCode::InsufficientSpace));
    // PACK_OPENING is gone from the stack, so closing the message leads back to HOME and not to an
    // empty pack popup.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "GENERIC_POPUP"}));
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/not_enough_space");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings),
              (std::vector<std::string>{"error/content/sell_cards"}));
}

// ---- happy path ----

TEST_F(PackOpeningTest, APackOpenedOnTheServerIsRevealedCardByCardToItsSummaryAndClosed) {
    Open(std::make_shared<DataContext>("pack-1"));
    // Nothing shows before the server opened the pack.
    EXPECT_TRUE(ShownFronts().empty());
    AnswerLast(requests.open, RequestStatus::SUCCESS, {FiveCards(), test_kit::inventory::DisplayPack("pack-1")});

    // The front counts the records before stacking; the stacks wait beneath it.
    ASSERT_EQ(ShownFronts().size(), 1U);
    EXPECT_EQ(ShownFronts()[0]->CardAmountText()->Text(), "5");
    EXPECT_TRUE(controller->ShowingPackFront());
    EXPECT_TRUE(ShownBigAmounts().empty());
    // Five records make four stacks, because "e-1" and "e-2" are equal apart from their guids. The
    // merged stack comes first and has the amount 2.
    ASSERT_EQ(controller->InventoryCards().size(), 4U);
    EXPECT_EQ(controller->InventoryCards()[0]->Amount, 2);
    // The summary's cards are prepared together with the big ones, long before their page is
    // shown.
    EXPECT_EQ(controller->SummaryCards().size(), 4U);
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(Page(), 0);

    int flipped = 0;
    // Counts every flip, including the one of the pack front, for the total checked after the last
    // tap.
    events.OnPackOpeningCardFlipped.Subscribe([&] { ++flipped; });
    // The first tap removes the front and uncovers the first stack. No card is used up yet, so all
    // four are still in InventoryCards.
    Tap(kTapArea);
    EXPECT_FALSE(controller->ShowingPackFront());
    EXPECT_EQ(ShownBigAmounts(), (std::vector<std::int32_t>{2}));
    // Taps two to four take one stack each, leaving 3, 2 and 1. The page must not change while a
    // stack is left.
    for (int card = 1; card <= 3; ++card) {
        Tap(kTapArea);
        EXPECT_EQ(controller->InventoryCards().size(), static_cast<std::size_t>(4 - card));
        EXPECT_EQ(Page(), 0);
    }
    EXPECT_FALSE(CloseShown());
    // The fifth tap takes the last stack and starts the change to the summary.
    Tap(kTapArea);
    // One flip for the front and one for each of the four stacks, not one for each of the five
    // records.
    EXPECT_EQ(flipped, 5);
    EXPECT_TRUE(controller->InventoryCards().empty());
    // The page is read only after settling, since the change to the summary need not be finished
    // right after the tap.
    Settle();
    EXPECT_EQ(Page(), PackOpeningDataController::SUMMARY_PAGE);
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(SummaryViews(), 4);
    // A further tap on the stack changes nothing.
    controller->OnClicked();
    EXPECT_EQ(Page(), PackOpeningDataController::SUMMARY_PAGE);

    // There is no top bar in this test, so nothing has to fly and the popup closes on the press
    // itself.
    Tap(kPackRoot + "Pages/SummaryPage/continueButton");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME"}));
}

TEST_F(PackOpeningTest, ContinueFliesTheSummaryCardsToTheTopBarAndClosesOnceTheyArrived) {
    // The top bar and the flying cards manager must exist before the popup opens, as the counters
    // are already locked when the pack's front shows.
    auto& bar = AddTopBar();
    views::flying_cards::BuildFlyingCardsManager(overlay->CreateChild("Flying"));
    Settle();
    // Makes sure that the lock seen later comes from the popup and was not there from the start.
    ASSERT_FALSE(bar.AnyLocked());

    Open(Given("pack-1", FiveCards(), false));
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));
    // The counters wait for the flying cards.
    EXPECT_TRUE(bar.AnyLocked());
    // Five taps: one for the front and four for the stacks.
    for (int tap = 0; tap < 5; ++tap) Tap(kTapArea);
    Settle();
    ASSERT_EQ(SummaryViews(), 4);
    Tap(kPackRoot + "Pages/SummaryPage/continueButton");
    // The button disappears on the press, so the continue action cannot be tapped again during the
    // flight.
    EXPECT_FALSE(Shown(kPackRoot + "Pages/SummaryPage/continueButton"));
    // The summary views go back to their pool; copies fly.
    EXPECT_EQ(SummaryViews(), 0);
    // The flight takes several frames. Each round pumps the loop and ticks it, until the popup has
    // closed by itself and HOME alone is left.
    ASSERT_TRUE(engine.RunUntil([&] {
        loop.Pump().Tick();
        return screens.Stack() == std::vector<std::string>{"HOME"};
    }));
    Settle();
    // The lock must be released at the end, or the bar's counters would stay frozen on the screens
    // beneath.
    EXPECT_FALSE(bar.AnyLocked());
}

TEST_F(PackOpeningTest, GivenCardsWithAPackShowTheReadPackFront) {
    Open(Given("pack-1", FiveCards(), false));
    EXPECT_TRUE(ShownFronts().empty());
    AnswerLast(requests.pack, RequestStatus::SUCCESS, test_kit::inventory::DisplayPack("pack-1"));
    // The cards were given, so opening the pack again on the server would be wrong; its
    // information is all that is asked for.
    EXPECT_EQ(requests.open.CallCount(), 0U);
    ASSERT_EQ(ShownFronts().size(), 1U);
    EXPECT_EQ(ShownFronts()[0]->CardAmountText()->Text(), "5");
    EXPECT_EQ(controller->InventoryCards().size(), 4U);
    EXPECT_EQ(controller->SummaryCards().size(), 4U);
}

TEST_F(PackOpeningTest, APlayerCardNeedsTwoTapsTheFirstOnlyFadingItsFrontIn) {
    // Without a pack there is no front to remove, so the very first tap already goes to the player
    // card.
    Open(Given("", {Player(), Energy("e-1")}, true));
    ASSERT_EQ(controller->InventoryCards().size(), 2U);
    auto* player = controller->InventoryCards()[0]->Object().GetComponent<views::packs::PackOpeningPlayerCard>();
    ASSERT_NE(player, nullptr);
    // This tap only starts the fade: the card stays in the list and has not turned.
    Tap(kTapArea);
    EXPECT_EQ(controller->InventoryCards().size(), 2U);
    EXPECT_FALSE(player->Triggered());
    // Reports the end of the fade by hand, so the test does not depend on the animation's length.
    player->FrontFinishedFading();
    Tap(kTapArea);
    EXPECT_TRUE(player->Triggered());
    ASSERT_EQ(controller->InventoryCards().size(), 1U);
    // The turned player card is still visible on the stack together with the energy card that
    // follows it, although one card is left in the list.
    EXPECT_EQ(ShownBigAmounts().size(), 2U);
}

TEST_F(PackOpeningTest, WithoutPackAndClosingAllEveryPopupClosesAfterTheLastCardWithoutTheSummary) {
    // A second popup beneath shows the difference between closing everything and closing this
    // popup alone.
    screens.Popups({SceneType::SETTINGS});
    Open(Given("", FiveCards(), true, true));
    EXPECT_EQ(requests.pack.CallCount(), 0U);
    EXPECT_TRUE(ShownFronts().empty());
    EXPECT_FALSE(controller->ShowingPackFront());
    // The first card shows at once.
    EXPECT_EQ(ShownBigAmounts(), (std::vector<std::int32_t>{2}));
    // The first of the four stacks is already uncovered, so four taps are needed in all and not
    // five. After three of them one stack is left and the popups must still be there.
    for (int card = 1; card <= 3; ++card) Tap(kTapArea);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "SETTINGS", "PACK_OPENING"}));
    EXPECT_EQ(Page(), 0);
    // The fourth tap takes the last stack and closes SETTINGS along with this popup.
    Tap(kTapArea);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME"}));
}

TEST_F(PackOpeningTest, WithoutPackTheLastCardClosesOnlyThisPopup) {
    screens.Popups({SceneType::SETTINGS});
    // The context has no CLOSE_ALL_POPUPS key here, which must leave the popup beneath alone.
    Open(Given("", {Energy("e-1")}, true));
    Tap(kTapArea);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"HOME", "SETTINGS"}));
}

}  // namespace
}  // namespace game::screens::rewards
