// The inventory screen's own scene over the shell's scene handling,
// transition and popup managers (the pack opening and the item viewer as
// recording placeholders), with its requests scripted, a recording central
// status policy and card templates for the pools. Time is the headless
// loop's manual clock; taps go through the pointer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/inventory_data_controller.h"
#include "game/screens/rewards_shop_inventory/inventory_scene.h"
#include "game/screens/rewards_shop_inventory/inventory_screen_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_card_base.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/player_data/player_config.h"

namespace game::screens::rewards {
namespace {

namespace inventory = client_data::inventory;
using engine::SceneObject;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::game::ScriptedRequest;
using Kind = views::cards::InventoryCardType;
using Pack = inventory::CardPackDataContainer;
using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;

// A path names the scene, then a colon, then the objects from the root downwards. Both constants
// end in a slash so that a child's path can be appended directly.
const std::string kInventoryRoot = "INVENTORY:Root/";
const std::string kPages = kInventoryRoot + "Pages/";

// The screen's requests as scripted ones, bound while this lives. Every
// request answers an empty success, the account "not found".
struct ScriptedInventoryRequests {
    template <class T>
    using List = ScriptedRequest<std::vector<T>>;

    ScriptedRequest<bool> overflow{"RequestGetInventoryOverflowEnabled"};
    ScriptedRequest<std::int32_t> limit{"RequestGetInventoryLimit"};
    ScriptedRequest<std::int32_t> cardAmount{"RequestGetCardAmount"};
    List<Pack> packs{"RequestGetCardPacks"};
    ScriptedRequest<std::string> oauth{"RequestOAuthIdentifier"};
    List<inventory::EnergyBoosterDataContainer> energy{"RequestGetEnergyBoosters"};
    List<inventory::MoraleBoosterDataContainer> morale{"RequestGetMoraleBoosters"};
    List<inventory::HealingBoosterDataContainer> healing{"RequestGetHealingBoosters"};
    List<inventory::TrainingCardDataContainer> training{"RequestGetTrainingCards"};
    List<inventory::MatchCardDataContainer> match{"RequestGetMatchCards"};
    List<inventory::SpecialAbilityUpgradeCardDataContainer> upgrade{"RequestGetAbilityUpgradeCards"};
    List<inventory::SpecialAbilityAssignCardDataContainer> assign{"RequestGetAbilityAssignCards"};
    ScriptedRequest<void> invalidate{"RequestInvalidateMyInventoryCashe"};

    // Gives every request an answer before the set is bound, so a test only scripts what it cares
    // about. With these defaults the player owns nothing, overflow is off and the limit is 100;
    // the room checks further down do their sums against that 100.
    ScriptedInventoryRequests() {
        overflow.AnswerEachCall(RequestStatus::SUCCESS, false);
        limit.AnswerEachCall(RequestStatus::SUCCESS, 100);
        cardAmount.AnswerEachCall(RequestStatus::SUCCESS, 0);
        packs.AnswerEachCall(RequestStatus::SUCCESS, {});
        oauth.AnswerEachCall(RequestStatus(RequestStatusCode::NotFound), "");
        energy.AnswerEachCall(RequestStatus::SUCCESS, {});
        morale.AnswerEachCall(RequestStatus::SUCCESS, {});
        healing.AnswerEachCall(RequestStatus::SUCCESS, {});
        training.AnswerEachCall(RequestStatus::SUCCESS, {});
        match.AnswerEachCall(RequestStatus::SUCCESS, {});
        upgrade.AnswerEachCall(RequestStatus::SUCCESS, {});
        assign.AnswerEachCall(RequestStatus::SUCCESS, {});
        invalidate.AnswerEachCall(RequestStatus::SUCCESS);
        // The tests re-script these members and read their call counts after the set is bound, so
        // whatever is assigned here has to stay tied to its member.
        auto requests = std::make_shared<InventoryScreenRequests>();
        requests->RequestGetInventoryOverflowEnabled = overflow;
        requests->RequestGetInventoryLimit = limit;
        requests->RequestGetCardAmount = cardAmount;
        requests->RequestGetCardPacks = packs;
        requests->RequestOAuthIdentifier = oauth;
        requests->RequestGetEnergyBoosters = energy;
        requests->RequestGetMoraleBoosters = morale;
        requests->RequestGetHealingBoosters = healing;
        requests->RequestGetTrainingCards = training;
        requests->RequestGetMatchCards = match;
        requests->RequestGetAbilityUpgradeCards = upgrade;
        requests->RequestGetAbilityAssignCards = assign;
        requests->RequestInvalidateMyInventoryCashe = invalidate;
        // Bind hands back the set that was bound until now. It is kept for the destructor, so one
        // test's scripts do not reach the next test.
        previous = InventoryScreenRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedInventoryRequests() { InventoryScreenRequestsBinding::Bind(std::move(previous)); }
    // Not copyable: a copy's destructor would put the earlier binding back while the original
    // still counts on its own.
    ScriptedInventoryRequests(const ScriptedInventoryRequests&) = delete;
    ScriptedInventoryRequests& operator=(const ScriptedInventoryRequests&) = delete;

    // May be null. Binding null again lets InventoryScreenRequests::Current fall back to the data
    // layer's set.
    std::shared_ptr<const InventoryScreenRequests> previous;
};

// Only the GUID varies, so two of these are identical boosters and stack into one view. The tests
// that check Amount rely on this.
inventory::EnergyBoosterDataContainer Energy(const std::string& guid) {
    return inventory::EnergyBoosterDataContainer(guid, inventory::CardRarity::RARE,
                                                 inventory::BoosterCardTargetType::PLAYER, 0.25F);
}
inventory::MatchCardDataContainer Match(const std::string& guid) {
    return inventory::MatchCardDataContainer(guid, inventory::CardRarity::RARE, inventory::MatchCardType::GOLAZO);
}
// Kind and rarity are fixed here, so two of these also stack into one view. The card needs a
// player configuration for its training settings and gets the test one.
inventory::TrainingCardDataContainer Training(const std::string& guid) {
    return inventory::TrainingCardDataContainer(
        client_data::facilities::TrainingPlayerConfigs(
            std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig())),
        guid, inventory::CardRarity::RARE, ::Enum::Services::InventoryItem::TrainingCardType::SHOOTING);
}
// A pack of `guid` giving `cards` energy boosters.
Pack PackOf(const std::string& guid, std::uint32_t cards) {
    // The room test compares the pack's CardAmount with `cards`, so a change to how the group is
    // built must still give exactly that number.
    auto group = test_kit::inventory::Group(cards, cards);
    test_kit::inventory::AddBooster(*group, BoosterCardType::ENERGY, cards);
    return test_kit::inventory::DisplayPack(
        guid, std::make_shared<std::vector<std::shared_ptr<test_kit::inventory::PackCards>>>(
                  std::vector<std::shared_ptr<test_kit::inventory::PackCards>>{group}));
}

// Fixture with the inventory scene loaded but not yet opened. A test scripts its answers, calls
// Open and then reads the screen through the helpers below. A test that triggers an event or calls
// the controller itself has to call Deliver before it checks the effect of the answers.
class InventoryScreenTest : public test_kit::game::ShellScreenTest {
protected:
    InventoryScreenTest()
        : ShellScreenTest({SceneType::INVENTORY}, {SceneType::PACK_OPENING, SceneType::ITEM_VIEWER}) {
        // The templates go in before LoadScene, because the scene's card views are copies of them.
        // Kind::PACK is not in the list: pack views are copied from the scene's own PackTemplate.
        cards.AddTemplates({Kind::ENERGY, Kind::MORALE, Kind::HEALING, Kind::TRAINING, Kind::MATCH,
                            Kind::SPECIALABILITYUPGRADE, Kind::SPECIALABILITYASSIGN});
        controller = LoadScene<InventoryDataController>("INVENTORY", BuildInventoryScene);
    }

    // Enters the screen through the transition manager and returns once the answers are delivered
    // and the screen has settled, so a test can check right away. With an empty `id` the context
    // is built without one; any other value names the pack or card whose tab should be selected.
    void Open(const std::string& id = "") {
        screens.transitions.TransitionToScene(
            SceneType::INVENTORY, id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id));
        Deliver();
        Settle();
    }
    // Settles before the tap as well as after it: the tap then meets a screen at rest, and the
    // checks that follow see the finished result, an opened popup included.
    void Tap(const SceneObject& object) {
        Settle();
        pointer.Tap(object);
        Deliver();
        Settle();
    }

    toolkit::tabs::TabBar& Tabs() {
        return *test_kit::engine::FindComponent<toolkit::tabs::TabBar>(engine.Engine(), kInventoryRoot + "tabBar");
    }
    // Collects the direct children whose own active flag is set. The flags of their parents are
    // not asked, so cards on a page other than the current tab's are found too. A path that does
    // not exist gives an empty list, just as a row without active views does, so an empty result
    // alone does not prove that the row is there.
    std::vector<SceneObject*> Shown(const std::string& path) {
        std::vector<SceneObject*> shown;
        const SceneObject* parent = test_kit::engine::Find(engine.Engine(), path);
        if (parent == nullptr) return shown;
        for (SceneObject* child : parent->Children())
            if (child->IsActiveSelf()) shown.push_back(child);
        return shown;
    }
    std::vector<SceneObject*> PackViews() { return Shown(kPages + "PacksPage/Packs/Packroot"); }
    // `row` is a path below Pages, such as "BoostersPage/Energy". An entry stands for a stack, not
    // for a card: three identical boosters give one view with an Amount of 3. Active children
    // without a card component are left out.
    std::vector<views::cards::InventoryCardBase*> CardViews(const std::string& row) {
        std::vector<views::cards::InventoryCardBase*> views;
        for (SceneObject* child : Shown(kPages + row)) {
            if (auto* view = child->GetComponent<views::cards::InventoryCardBase>()) views.push_back(view);
        }
        return views;
    }
    // A failed ASSERT in here ends only this helper, and the calling test runs on. The tests
    // therefore check the stack afterwards, which shows whether the tap had an effect.
    void OpenFirstPack() {
        const std::vector<SceneObject*> packs = PackViews();
        ASSERT_FALSE(packs.empty());
        const SceneObject* button = packs.front()->Find("CardPackFront/openButton");
        ASSERT_NE(button, nullptr);
        Tap(*button);
    }
    // A missing button counts as hidden, so a test that expects it hidden is stronger when it also
    // sees it shown, as the cooldown test does.
    bool RefreshShown() {
        const SceneObject* button = test_kit::engine::Find(engine.Engine(), kInventoryRoot + "refreshButton");
        return button != nullptr && button->IsActiveSelf();
    }
    // Refers to the context in the last stack entry, so the stack must not be empty and the result
    // should be read before the next transition.
    const std::shared_ptr<DataContext>& TopContext() const { return screens.transitions.Stack().back().dataContext; }

    views::cards::test::CardViews cards{engine};
    // As a member it is bound before the constructor's body loads the scene, and it is unbound
    // before the base fixture is torn down.
    ScriptedInventoryRequests requests;
    InventoryDataController* controller = nullptr;
};

// ---- no data ----

TEST_F(InventoryScreenTest, WithoutPacksTheScreenLeavesTheDisabledPackTabForTheBoosters) {
    ASSERT_NE(controller, nullptr);
    Open();
    // No tab was asked for: Open passes a context without an ID, and the empty pack answer alone
    // moves the screen to the boosters.
    EXPECT_EQ(Tabs().CurrentTab(), InventoryDataController::BOOSTER_TAB);
    EXPECT_FALSE(Tabs().tabs[InventoryDataController::PACK_TAB].enabled);
    EXPECT_TRUE(PackViews().empty());
    EXPECT_TRUE(CardViews("BoostersPage/Energy").empty());
    // The default account answer is NotFound, and without an account the refresh button is not
    // offered.
    EXPECT_FALSE(RefreshShown());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"INVENTORY"}));
}

// ---- happy path ----

TEST_F(InventoryScreenTest, ShowsThePacksAndTheCardsOfEveryKindOnTheirTabs) {
    // These replace the empty defaults from the fixture. Morale, healing and the ability cards
    // keep theirs, so their rows must stay empty.
    requests.packs.AnswerEachCall(RequestStatus::SUCCESS, {PackOf("pack-1", 3), PackOf("pack-2", 5)});
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-1")});
    requests.training.AnswerEachCall(RequestStatus::SUCCESS, {Training("t-1"), Training("t-2")});
    requests.match.AnswerEachCall(RequestStatus::SUCCESS, {Match("m-1")});
    Open();
    EXPECT_EQ(Tabs().CurrentTab(), InventoryDataController::PACK_TAB);
    EXPECT_TRUE(Tabs().tabs[InventoryDataController::PACK_TAB].enabled);
    // Packs do not stack: two packs give two views, each with its own open button.
    ASSERT_EQ(PackViews().size(), 2U);
    for (SceneObject* pack : PackViews()) {
        const SceneObject* button = pack->Find("CardPackFront/openButton");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsActiveSelf());
    }
    EXPECT_EQ(CardViews("BoostersPage/Energy").size(), 1U);
    EXPECT_TRUE(CardViews("BoostersPage/Morale").empty());
    // Two training cards of one kind and rarity stack into one view.
    const auto training = CardViews("TrainingPage/Training");
    ASSERT_EQ(training.size(), 1U);
    EXPECT_EQ(training.front()->Amount, 2);
    EXPECT_EQ(CardViews("MatchPage/Match").size(), 1U);
    // The account request still answers NotFound in this test. Expecting nothing but successes
    // here also means that this answer must not be reported to the central policy.
    for (const auto& call : policy.Calls()) EXPECT_TRUE(call.status.IsSuccess());
}

TEST_F(InventoryScreenTest, ASoldCardReloadsTheScreenWhileItIsShown) {
    // Two identical boosters start as one view. After the sale the script answers with one of
    // them, so the view stays and its Amount must drop from 2 to 1.
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-1"), Energy("e-2")});
    Open();
    ASSERT_EQ(CardViews("BoostersPage/Energy").size(), 1U);
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-2")});
    events.OnCardSold.Trigger();
    Deliver();
    // One call came from Open and one from the reload. A count of 1 would mean that the event was
    // ignored, 3 that it loaded twice.
    EXPECT_EQ(requests.packs.CallCount(), 2U);
    const auto energy = CardViews("BoostersPage/Energy");
    ASSERT_EQ(energy.size(), 1U);
    EXPECT_EQ(energy.front()->Amount, 1);
}

// ---- failed request ----

TEST_F(InventoryScreenTest, AFailedGroupKeepsPacksCountsAndTabsButUpdatesTheAccountFlag) {
    // The first load leaves 95 cards, a pack of 5 and the default limit of 100, so the pack just
    // fits: 95 + 5 = 100.
    requests.packs.AnswerEachCall(RequestStatus::SUCCESS, {PackOf("pack-1", 5)});
    requests.cardAmount.AnswerEachCall(RequestStatus::SUCCESS, 95);
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-1"), Energy("e-2")});
    Open();
    ASSERT_EQ(PackViews().size(), 1U);
    ASSERT_FALSE(RefreshShown());

    // The reload fails: its packs and counts arrive with the failure.
    requests.packs.AnswerEachCall(RequestStatus::FAIL, {});
    // This count succeeds while other requests of the same reload fail. If the screen took it
    // over, the pack would no longer fit (100 + 5 = 105) and the last check of this test would
    // find a popup instead of the pack opening.
    requests.cardAmount.AnswerEachCall(RequestStatus::SUCCESS, 100);
    // The account is the exception among the reload's answers: it is taken over despite the
    // failures, so the refresh button, hidden until now, must appear.
    requests.oauth.AnswerEachCall(RequestStatus::SUCCESS, "talvik-7");
    requests.energy.AnswerEachCall(RequestStatus::FAIL, {});
    // Remembers how many calls the policy had seen, so that the loop below looks only at those of
    // the reload.
    const std::size_t before = policy.Calls().size();
    events.OnCardSold.Trigger();
    Deliver();

    // The failed pack answer carries an empty list. Had it been applied, the view would be gone,
    // the tab disabled and the boosters selected, as in the test without packs.
    EXPECT_EQ(PackViews().size(), 1U);
    EXPECT_TRUE(Tabs().tabs[InventoryDataController::PACK_TAB].enabled);
    EXPECT_EQ(Tabs().CurrentTab(), InventoryDataController::PACK_TAB);
    EXPECT_TRUE(RefreshShown());
    // The failed kind keeps its views, and the central policy heard of it.
    const auto energy = CardViews("BoostersPage/Energy");
    ASSERT_EQ(energy.size(), 1U);
    EXPECT_EQ(energy.front()->Amount, 2);
    bool reported = false;
    for (std::size_t i = before; i < policy.Calls().size(); ++i)
        reported = reported || policy.Calls()[i].status.Code() == RequestStatus::FAIL.Code();
    EXPECT_TRUE(reported);
    // The open button still counts with the 95 cards of the refresh that built it.
    OpenFirstPack();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"INVENTORY", "PACK_OPENING"}));
}

// ---- the room rule ----

TEST_F(InventoryScreenTest, APackOpensOnlyWhenTheInventoryHasRoom) {
    // The limit is 100 in every case. Without overflow the cards in the pack count: 95 + 5 = 100
    // still opens, 95 + 6 = 101 does not. With overflow only the present amount counts and has to
    // be below the limit: 99 opens a pack of 10 although that makes 109, while 100 does not.
    struct Case {
        const char* name;
        bool overflow;
        std::int32_t cardAmount;
        std::uint32_t packCards;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"no overflow, at the limit after opening", false, 95, 5, true},
        {"no overflow, one card past the limit", false, 95, 6, false},
        {"overflow, one below the limit", true, 99, 10, true},
        {"overflow, at the limit", true, 100, 10, false},
    };
    const std::string title = shell::localization::LocalizationManager::Term("error/header/not_enough_space");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The GUID is made from the card count, so the check of the popup's context below compares
        // against the pack of this very case.
        const Pack pack = PackOf("pack-" + std::to_string(c.packCards), c.packCards);
        // Guards the table: if the pack did not hold the number of cards stated, the sums of the
        // case would mean nothing.
        ASSERT_EQ(pack.CardAmount(), static_cast<std::int32_t>(c.packCards));
        requests.overflow.AnswerEachCall(RequestStatus::SUCCESS, c.overflow);
        requests.cardAmount.AnswerEachCall(RequestStatus::SUCCESS, c.cardAmount);
        requests.packs.AnswerEachCall(RequestStatus::SUCCESS, {pack});
        Open();
        OpenFirstPack();
        const std::vector<std::string> stack = Stack();
        // In both outcomes something lies on top of the inventory, which stays beneath it. The
        // ASSERT also catches a tap that did nothing.
        ASSERT_EQ(stack.size(), 2U);
        if (c.opens) {
            EXPECT_EQ(stack.back(), "PACK_OPENING");
            ASSERT_NE(TopContext(), nullptr);
            EXPECT_EQ(TopContext()->ID(), pack.GUID());
        } else {
            // The refusal is a generic popup whose title and single text come from localization
            // terms, so the expected strings are looked up rather than written out.
            EXPECT_EQ(stack.back(), "GENERIC_POPUP");
            EXPECT_EQ(screens.TopSettings().Top.Title, title);
            EXPECT_EQ(shell::popups::PopupScreens::TextsOf(screens.TopSettings()),
                      (std::vector<std::string>{
                          shell::localization::LocalizationManager::Term("error/content/sell_cards")}));
        }
        // Both outcomes leave an entry on top of the inventory, which has to go before the screen
        // can be left for the next case.
        screens.transitions.CloseAllPopups();
        Settle();
        // Away and back, so the next case loads afresh.
        screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
}

// ---- the context tab ----

TEST_F(InventoryScreenTest, AContextIdSelectsTheTabHoldingThatPackOrCard) {
    // The two training cards share one view. The case asks for "t-2", the second of them, so the
    // lookup has to know each card of a stack and not just the first.
    requests.packs.AnswerEachCall(RequestStatus::SUCCESS, {PackOf("pack-1", 3)});
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-1")});
    requests.training.AnswerEachCall(RequestStatus::SUCCESS, {Training("t-1"), Training("t-2")});
    struct Case {
        const char* id;
        int tab;
    };
    for (const Case& c : {Case{"t-2", InventoryDataController::TRAINING_TAB}, Case{"pack-1", InventoryDataController::PACK_TAB}}) {
        SCOPED_TRACE(c.id);
        // Start from the other tab, so the switch shows.
        Tabs().GoToTab(InventoryDataController::MATCH_TAB, true);
        // The answers do not change between the cases; only the context's ID decides which tab is
        // selected.
        Open(c.id);
        EXPECT_EQ(Tabs().CurrentTab(), c.tab);
        screens.transitions.TransitionToScene(SceneType::HOME);
        Settle();
    }
}

// ---- the item viewer ----

TEST_F(InventoryScreenTest, ThreeIdenticalBoostersShowOneViewThatOpensTheViewerWithTheStack) {
    // The GUIDs differ but the boosters are otherwise identical, so they form one stack. The
    // viewer is opened with the first GUID, "e-1", and the amount 3.
    requests.energy.AnswerEachCall(RequestStatus::SUCCESS, {Energy("e-1"), Energy("e-2"), Energy("e-3")});
    Open();
    const auto energy = CardViews("BoostersPage/Energy");
    ASSERT_EQ(energy.size(), 1U);
    EXPECT_EQ(energy.front()->Amount, 3);
    ASSERT_TRUE(energy.front()->button);
    Tap(energy.front()->button->Object());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"INVENTORY", "ITEM_VIEWER"}));
    const auto& context = TopContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), "e-1");
    // The three variables start with values other than the expected ones, so a key that is found
    // but not written to its variable still fails the test.
    bool single = false;
    Kind kind = Kind::PACK;
    std::int32_t amount = 0;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::ItemViewer::USE_SINGLE_CARD(), single));
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::ItemViewer::SINGLE_CARD_TYPE(), kind));
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::ItemViewer::SINGLE_CARD_AMOUNT(), amount));
    EXPECT_TRUE(single);
    EXPECT_EQ(kind, Kind::ENERGY);
    EXPECT_EQ(amount, 3);
}

// ---- the refresh button ----

TEST_F(InventoryScreenTest, TheRefreshButtonIsHiddenWithoutALinkedAccount) {
    Open();
    EXPECT_FALSE(RefreshShown());
    // Ten seconds is longer than the 5.5 after which the next test expects the button back, so
    // what hides it here is the missing account and not a cooldown.
    engine.Frame(platform::time::TimeSpan::FromSeconds(10.0));
    EXPECT_FALSE(RefreshShown());
}

TEST_F(InventoryScreenTest, AfterARefreshTheButtonStaysHiddenForTheCooldown) {
    // A linked account is needed for the button to show at all; without it the taps and checks
    // below would have nothing to work on.
    requests.oauth.AnswerEachCall(RequestStatus::SUCCESS, "talvik-7");
    Open();
    ASSERT_TRUE(RefreshShown());
    const SceneObject* button = test_kit::engine::Find(engine.Engine(), kInventoryRoot + "refreshButton");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    EXPECT_EQ(requests.invalidate.CallCount(), 1U);
    // The answer reloads the screen.
    EXPECT_EQ(requests.packs.CallCount(), 2U);
    EXPECT_FALSE(RefreshShown());
    // Within the cooldown a refresh does nothing.
    controller->RefreshInventory();
    Deliver();
    EXPECT_EQ(requests.invalidate.CallCount(), 1U);
    // The cooldown is pinned from both sides: after 4.0 more seconds the button is still hidden,
    // and after 4.0 + 1.5 = 5.5 it has to be back.
    engine.Frame(platform::time::TimeSpan::FromSeconds(4.0));
    EXPECT_FALSE(RefreshShown());
    engine.Frame(platform::time::TimeSpan::FromSeconds(1.5));
    engine.Frame();
    EXPECT_TRUE(RefreshShown());
}

// ---- the tutorial ----

class InventoryTutorialTest : public InventoryScreenTest {
protected:
    using TutorialLoopType = guided_content::tutorial::TutorialLoopType;
    using Steps = framework::core::identifiers::TutorialStateIdentifiers;

    // Runs before the base fixtures are torn down, so the highlighter lets go of its callbacks
    // while the objects they concern still exist.
    ~InventoryTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // Starts a tutorial loop and jumps straight to `step` without playing the steps before it. The
    // index is set after Activate, so the chosen step is the one that stands when the controller
    // is next asked to refresh.
    void Activate(TutorialLoopType type, const framework::core::identifiers::UniqueIdentifier<>& step) {
        tutorials.SetupState(type, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    std::string Tooltip() {
        const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
        return text != nullptr ? text->GetComponent<engine::TextLabel>()->Text() : "<none>";
    }
    // The highlight frame is made of the four bars "Left", "Right", "Top" and "Bottom". Their
    // rectangles are in world space, like the button's, so the two can be compared. The frame has
    // to exist, so call this only once something is highlighted.
    engine::Rect Edge(const std::string& name) {
        return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
    }

    // Both components are added after the base fixture has loaded the scene, and they belong to
    // their scene objects; the members here are mere references.
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

TEST_F(InventoryTutorialTest, TheOpenPackStepHighlightsTheFirstPacksOpenButton) {
    requests.packs.AnswerEachCall(RequestStatus::SUCCESS, {PackOf("pack-1", 3), PackOf("pack-2", 3)});
    Open();
    // The same call is made twice, first with no tutorial running. That shows the highlight
    // further down comes from the active step and not from the refresh as such.
    controller->TriggerTutorialStateRefresh();
    engine.RunFrames(10);
    EXPECT_FALSE(highlighter.IsHighlighting()) << "no tutorial runs";

    Activate(TutorialLoopType::OPEN_PACK, Steps::OpenStartPack::OPEN_PACK());
    controller->TriggerTutorialStateRefresh();
    engine.RunFrames(10);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), shell::localization::LocalizationManager::Term("tutorial/new/starter_pack/open_pack"));
    // Both packs have an open button; the step has to choose the one on the first view.
    SceneObject* button = PackViews().front()->Find("CardPackFront/openButton");
    ASSERT_NE(button, nullptr);
    const engine::Vector2 centre = engine::LayoutRect::On(*button).WorldRect().Center();
    // The outer sides of the two bars give the middle of the frame: with the left bar starting at
    // 100 and the right one ending at 300 it is (100 + 300) / 2 = 200. This has to match the
    // button's centre within one unit. The size of the frame is not checked.
    EXPECT_NEAR((Edge("Left").x + Edge("Right").XMax()) / 2, centre.x, 1.0F);
    EXPECT_NEAR((Edge("Bottom").y + Edge("Top").YMax()) / 2, centre.y, 1.0F);
}

TEST_F(InventoryTutorialTest, TheGenericStepShowsItsTooltipWithoutATarget) {
    // Opened without packs or cards, so the step has to work on an empty inventory too.
    Open();
    Activate(TutorialLoopType::EXPLAIN_INVENTORY, Steps::ExplainInventory::INVENTORY_GENERIC());
    controller->TriggerTutorialStateRefresh();
    // The highlight is not expected at once; the frames give it time to come up before it is
    // checked.
    engine.RunFrames(10);
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(Tooltip(), shell::localization::LocalizationManager::Term("tutorial/new/starter_pack/inventory_generic"));
}

}  // namespace
}  // namespace game::screens::rewards
