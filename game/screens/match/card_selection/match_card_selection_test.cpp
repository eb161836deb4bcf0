// The match-card selection popup built by its scene builder on a headless
// engine, reading a signed-in account's world on the local service through
// the data layer; each case gives the account its match cards first. The
// central status policy is a recording one.

#include "game/screens/match/card_selection/match_card_selection_data_controller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/card_selection/match_card_selection_scene.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/engine/find.h"
#include "game/views/cards/player_match_cards.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/team/team_records.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/local_service/local_world.h"

namespace game::screens::match::card_selection {
namespace {

using client_data::inventory::MatchCardDataContainer;
using client_data::team::records::TeamDataContainer;
using engine::SceneObject;
using network::core::status::RequestStatus;
using platform::time::DateTime;
namespace Items = ::Message::Services::InventoryItem;
namespace Team = ::Message::Services::Team;
namespace ItemEnums = ::Enum::Services::InventoryItem;
using Type = ItemEnums::MatchCardType;
using Rarity = ItemEnums::CardRarity;
using Key = MatchCardSelectionDataController::MatchCard;

// A 500 answer without headers or body, put in place of a route to make its requests fail.
tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// The account's world, the engine and the helpers that both kinds of popup test share. The order
// of the fields matters: the engine runs on the world's loop, the scene comes from the engine and
// the managers from the scene, and C++ initializes them in that order and destroys them in
// reverse. The derived fixtures fill in screen and cards, which are null until then.
class MatchCardSelectionWorld : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    MatchCardSelectionDataController* screen = nullptr;
    SceneObject* cards = nullptr;
    // Raised in the service's handler and read by the test; atomic, so this holds even if the two
    // run on different threads.
    std::atomic<int> saves{0};

    // Settles first, so that no answer still under way meets a half-destroyed fixture. The caches
    // are cleared through a static call and would otherwise carry this account's data into the
    // next test.
    ~MatchCardSelectionWorld() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Replaces the account's match cards with `cards` (ids "match-<i>"),
    // gives its team `slots` empty unlocked slots and has the client read
    // everything anew.
    void Own(const std::vector<Key>& cards, std::size_t slots = 3) {
        // The id is needed to find the team's record in the store below.
        const std::string teamId = MyTeam().TeamGUID();
        auto changes = world.Service().Store().Begin(world.Account());
        ASSERT_TRUE(changes);
        const auto teamRecord = changes->Find(Team::TeamResponse::Desc(), teamId);
        ASSERT_TRUE(teamRecord);
        auto& team = dynamic_cast<Team::TeamResponse&>(*teamRecord);
        // A new list replaces the old one, so any earlier selection is gone after this call.
        team.DesiredMatchCards = std::make_shared<std::vector<std::shared_ptr<Team::MatchCardDescription>>>();
        for (std::size_t i = 0; i < slots; ++i) {
            auto empty = std::make_shared<Team::MatchCardDescription>();
            // The form of a free slot that SelectCard looks for: a card whose type is DEFAULT.
            empty->CardType = Type::DEFAULT;
            empty->CardRarity = Rarity::DEFAULT;
            team.DesiredMatchCards->push_back(std::move(empty));
        }
        changes->Put(team);
        // The old cards go before the new ones are put. A second call in the same test would
        // otherwise mix both sets, or remove the cards it had just added.
        for (const auto& record : changes->OwnedBy(Items::CardResponse::Desc(), world.Account())) {
            const auto& card = dynamic_cast<const Items::CardResponse&>(*record);
            // Other kinds of cards stay with the account.
            if (card.CardType == ItemEnums::CardType::MATCH) changes->Remove(Items::CardResponse::Desc(), *card.Identifier);
        }
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Items::CardResponse card;
            card.Identifier = "match-" + std::to_string(i);
            card.Owner = world.Account();
            card.CardType = ItemEnums::CardType::MATCH;
            card.Rarity = cards[i].second;
            card.Match = std::make_shared<Items::MatchCard>();
            card.Match->MatchCardType = cards[i].first;
            changes->Put(card);
        }
        // Commit comes first, then the transaction is released, and only then does the client
        // read, so that it sees the new cards and slots.
        changes->Commit(DateTime::UtcNow());
        changes.reset();
        world.ReadAnew();
    }

    // Runs frames until the world has settled, waits for the loop to report idle, and gives the
    // engine one more frame to act on what the last answers changed.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
        engine.Frame();
    }
    // Counts the saves and refuses them.
    void RefuseSaves() {
        // Only the save route is replaced. Reads of the team still work, so Stored() can show that
        // a refused save left the server's selection alone.
        world.Service().Replace("POST", "/api/team/setmatchcardselection", [this](const tools::local_service::Request&) {
            ++saves;
            return Refusal();
        });
    }

    // The shown card views, in the list's order.
    std::vector<views::cards::MatchInventoryCard*> Views() {
        std::vector<views::cards::MatchInventoryCard*> shown;
        for (SceneObject* child : cards->Children()) {
            // Inactive children are passed over, so the count covers only what the user sees.
            if (!child->IsActiveSelf()) continue;
            if (auto* view = child->GetComponent<views::cards::MatchInventoryCard>()) shown.push_back(view);
        }
        return shown;
    }
    // The mark is visible as the scale of the view, so it is read from there and compared with the
    // view's own selectedScale.
    static bool Marked(const views::cards::MatchInventoryCard& view) {
        return view.rootTransform->LocalScale() == view.selectedScale;
    }
    // Goes through the button and not through SelectCard, so the callbacks set up in RefreshCards
    // are tested too. Settling afterwards carries the lookup, the save and the final read to their
    // end.
    void Click(views::cards::MatchInventoryCard& view) {
        ASSERT_TRUE(view.button->Click());
        Settle();
    }
    // Saves past the controller, so a test can fix the server's selection before Open. An empty
    // list leaves no card selected.
    void Store(std::vector<Key> cards) {
        const auto [status] = world.Answer<RequestStatus>([&](auto callback) {
            client_data::match::requests::MatchSelectionRequests::RequestSetMatchCardSelections(cards, callback);
        });
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    }
    // Checks the status with EXPECT, so a failed read is reported while the test goes on with
    // whatever team came back.
    TeamDataContainer MyTeam() {
        auto [status, team] = world.Answer<RequestStatus, TeamDataContainer>(
            [](auto callback) { client_data::team::requests::TeamRequests::RequestGetMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return std::move(team);
    }
    // The server's selection: the (type, rarity) of each filled slot.
    std::vector<Key> Stored() {
        const TeamDataContainer team = MyTeam();
        std::vector<Key> keys;
        for (const MatchCardDataContainer& card : team.SelectedMatchCards()) {
            // The same filter as in RefreshCards, which lets the result be compared directly with
            // SelectedCards().
            if (card.GetMatchCardType() != Type::DEFAULT) keys.emplace_back(card.GetMatchCardType(), card.Rarity());
        }
        return keys;
    }
    // Counts filled and empty slots alike, unlike Stored().
    std::size_t Slots() { return MyTeam().SelectedMatchCards().size(); }
    // Each recorded call adds 1 if its status is a failure and 0 otherwise: two successes and one
    // failure give 1.
    std::size_t Refusals() const {
        std::size_t refused = 0;
        for (const auto& call : policy.Calls()) refused += call.status.IsSuccess() ? 0 : 1;
        return refused;
    }
};

// The popup's scene alone, its hooks called as the shell calls them.
class MatchCardSelectionTest : public MatchCardSelectionWorld {
public:
    // The root is inactive after the build, so it is switched on and marked initialized by hand;
    // here no shell does it.
    MatchCardSelectionTest() {
        BuildMatchCardSelectionScene(scene);
        SceneObject& root = *scene.Find("Root");
        screen = root.GetComponent<MatchCardSelectionDataController>();
        cards = root.FindChild("Panel")->FindChild("Cards");
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Frame();
    }
    // The order of the hooks matters: the load, which runs RefreshCards, follows the context and
    // the state change and precedes the end of the transition. Calling Open again reloads the same
    // controller, which several tests use to see what the server kept.
    void Open() {
        screen->SetDataContext(nullptr);
        screen->TriggerSceneStateChanged(true);
        screen->TriggerLoadContent(nullptr);
        screen->TriggerTransitionedTo();
        Settle();
    }
};

// The popup opened over HOME through the shell's transitions, with the
// generic popup for the errors.
class MatchCardSelectionPopupTest : public MatchCardSelectionWorld {
public:
    using SceneType = framework::core::scene_type::SceneType;
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::MATCH_CARD_SELECTION}};

    MatchCardSelectionPopupTest() {
        const std::string name(framework::core::scene_type::SceneName(SceneType::MATCH_CARD_SELECTION));
        // The builder must be registered under the scene's name before the load asks for it.
        engine.Engine().RegisterScene(name, &BuildMatchCardSelectionScene);
        const auto load = engine.Engine().LoadSceneAdditive(name);
        // The additive load finishes over several frames, and the objects below can be found only
        // once it is done.
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        screen = test_kit::engine::FindComponent<MatchCardSelectionDataController>(engine.Engine(), name + ":Root");
        cards = test_kit::engine::Find(engine.Engine(), name + ":Root/Panel/Cards");
    }
    void Open() {
        screens.transitions.OpenPopup(SceneType::MATCH_CARD_SELECTION);
        SettleAll();
    }
    // The first pass ends the requests already sent, the second the screen transitions, and the
    // third the requests which those transitions started, such as the popup's own load.
    void SettleAll() {
        Settle();
        screens.Settle();
        Settle();
    }
    // Searches the whole stack, so the popup counts as open even with an error popup above it.
    bool IsOpen() const {
        const auto stack = screens.Stack();
        return std::find(stack.begin(), stack.end(), "MATCH_CARD_SELECTION") != stack.end();
    }
};

// Five cards of different types, more than the three slots that Own gives by default, so a full
// selection leaves some over.
const Key kWall{Type::BRICK_WALL, Rarity::COMMON};
const Key kBoost{Type::ENERGY_BOOST, Rarity::RARE};
const Key kCaptain{Type::OH_CAPTAIN_MY_CAPTAIN, Rarity::EPIC};
const Key kDane{Type::THE_GREAT_DANE, Rarity::COMMON};
const Key kTiki{Type::TIKI_TAKA, Rarity::COMMON};

// Covers the close with neither a choice nor a cached card. The save route is replaced so that a
// save, if one were sent, would be counted.
TEST_F(MatchCardSelectionTest, NoCardsOwnedShowsAnEmptyListAndClosingSendsNothing) {
    Own({});
    Store({});
    RefuseSaves();
    Open();
    EXPECT_TRUE(Views().empty());
    EXPECT_TRUE(screen->SelectedCards().empty());
    EXPECT_FALSE(screen->HasCachedMatchCard());
    screen->ClosePopup();
    Settle();
    EXPECT_EQ(saves.load(), 0);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchCardSelectionTest, AFailedCardLoadGoesThroughThePolicyAndLeavesTheListEmpty) {
    Own({kWall, kBoost});
    world.Service().Replace("GET", "/api/inventoryitem/getcardbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) { return Refusal(); });
    // The session's start has read the cards already.
    client_data::inventory::InventoryManager::MyInventory()->ClearCache();
    Open();
    // A lower bound, since the test does not fix how many requests the failure touches.
    EXPECT_GE(Refusals(), 1U);
    EXPECT_TRUE(Views().empty());
    EXPECT_TRUE(screen->SelectedCards().empty());
}

TEST_F(MatchCardSelectionTest, AChosenCardIsStoredAndShowsSelectedAtTheNextLoad) {
    Own({kWall, kBoost});
    Store({});
    Open();
    auto views = Views();
    ASSERT_EQ(views.size(), 2U);
    EXPECT_FALSE(Marked(*views[0]));
    EXPECT_FALSE(Marked(*views[1]));
    // The lookup finds no equal card and a DEFAULT slot, so the boost is added, marked and saved.
    Click(*views[1]);
    EXPECT_TRUE(Marked(*views[1]));
    EXPECT_EQ(screen->SelectedCards(), std::vector<Key>{kBoost});
    EXPECT_EQ(Stored(), std::vector<Key>{kBoost});

    // The reload clears selectedCards_ and fills it from the team, so the mark checked next comes
    // from the stored selection and no longer from the click.
    Open();
    // Fetched again, because a new load may use other view objects or another order of them.
    views = Views();
    ASSERT_EQ(views.size(), 2U);
    EXPECT_FALSE(Marked(*views[0]));
    EXPECT_TRUE(Marked(*views[1]));
    EXPECT_EQ(screen->SelectedCards(), std::vector<Key>{kBoost});
    // A second click takes it out again.
    Click(*views[1]);
    EXPECT_FALSE(Marked(*views[1]));
    EXPECT_TRUE(screen->SelectedCards().empty());
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(MatchCardSelectionTest, WithEverySlotFilledAnUnselectedCardDoesNothingAndASelectedOneIsRemoved) {
    const std::vector<Key> all{kWall, kBoost, kCaptain, kDane, kTiki};
    Own(all);
    // With three slots, full is {wall, boost, captain} and views[3] is the spare card, the first
    // one without a slot.
    const std::size_t slots = Slots();
    ASSERT_GE(slots, 1U);
    // At least one card must be left over, or there would be no spare view to click.
    ASSERT_LT(slots, all.size());
    const std::vector<Key> full(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(slots));
    Store(full);
    Open();
    auto views = Views();
    ASSERT_EQ(views.size(), all.size());
    EXPECT_EQ(screen->SelectedCards(), full);
    views::cards::MatchInventoryCard& spare = *views[slots];
    EXPECT_FALSE(Marked(spare));
    Click(spare);
    EXPECT_FALSE(Marked(spare));
    EXPECT_EQ(screen->SelectedCards(), full);
    EXPECT_EQ(Stored(), full);

    EXPECT_TRUE(Marked(*views[0]));
    // The held test comes before the free-slot test in SelectCard, so this click works although no
    // slot is free.
    Click(*views[0]);
    EXPECT_FALSE(Marked(*views[0]));
    // Without the first card, {wall, boost, captain} leaves {boost, captain}.
    const std::vector<Key> rest(full.begin() + 1, full.end());
    EXPECT_EQ(screen->SelectedCards(), rest);
    EXPECT_EQ(Stored(), rest);
}

TEST_F(MatchCardSelectionTest, OfTwoIdenticalCardsTheHeldOneShowsSelectedAndAClickRemovesOnePair) {
    // Three cards of two kinds: the list shows two views, and the selection holds one key for
    // each.
    Own({kWall, kWall, kBoost});
    // The team's selection holds one card of a kind.
    Store({kWall, kBoost});
    ASSERT_EQ(Stored(), (std::vector<Key>{kWall, kBoost}));
    Open();
    auto views = Views();
    // Identical cards stack into one view.
    ASSERT_EQ(views.size(), 2U);
    EXPECT_EQ(screen->SelectedCards(), (std::vector<Key>{kWall, kBoost}));
    EXPECT_TRUE(Marked(*views[0]));
    EXPECT_TRUE(Marked(*views[1]));
    Click(*views[0]);
    EXPECT_FALSE(Marked(*views[0]));
    // One wall was selected, so erasing one key leaves the boost alone, although the user owns a
    // second wall.
    EXPECT_EQ(screen->SelectedCards(), std::vector<Key>{kBoost});
    EXPECT_EQ(Stored(), std::vector<Key>{kBoost});
}

// The expected card is taken from the inventory's answer, so the test does not depend on the order
// in which Own wrote the cards.
TEST_F(MatchCardSelectionTest, ClosingWithNoneSelectedStoresTheFirstOwnedCardAlone) {
    Own({kBoost, kWall});
    Store({});
    Open();
    ASSERT_TRUE(screen->HasCachedMatchCard());
    ASSERT_EQ(Views().size(), 2U);
    // The first card of the list as the user's inventory gives it.
    const auto [status, cards] = world.Answer<RequestStatus, std::vector<MatchCardDataContainer>>(
        [](auto callback) { client_data::inventory::InventoryRequests::RequestGetMatchCards(callback); });
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_EQ(cards.size(), 2U);
    const std::vector<Key> first{{cards[0].GetMatchCardType(), cards[0].Rarity()}};
    screen->ClosePopup();
    Settle();
    // The controller keeps the same one-card list that it sent, so local and stored selection
    // agree after the close.
    EXPECT_EQ(screen->SelectedCards(), first);
    EXPECT_EQ(Stored(), first);
}

TEST_F(MatchCardSelectionTest, AFailedSaveKeepsTheLocalChoiceUntilTheNextLoad) {
    Own({kWall, kBoost});
    Store({});
    Open();
    // Refused only after the first load, so that the click's save is the one request that fails.
    RefuseSaves();
    auto views = Views();
    ASSERT_EQ(views.size(), 2U);
    Click(*views[0]);
    EXPECT_EQ(saves.load(), 1);
    // The two differ here: the wall was added locally before the save went out, and the server
    // never took it.
    EXPECT_EQ(screen->SelectedCards(), std::vector<Key>{kWall});
    EXPECT_TRUE(Stored().empty());
    // This load reads the unchanged team and so drops the local wall.
    Open();
    EXPECT_TRUE(screen->SelectedCards().empty());
}

// The save is refused in both cases. With no card owned none is sent; with two owned one is sent
// and fails, and the popup must close regardless.
TEST_F(MatchCardSelectionPopupTest, ClosingClosesAtOnceWithNoCardOwnedAndAfterTheAutoSelectionWhateverItsAnswer) {
    struct Case {
        const char* name;
        std::vector<Key> owned;
        // Saves sent, each refused.
        int saves;
    };
    const Case cases[] = {{"none owned", {}, 0}, {"some owned", {kWall, kBoost}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Own leaves every slot empty.
        Own(c.owned);
        // The counter belongs to the fixture and would carry over from the case before.
        saves = 0;
        RefuseSaves();
        Open();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(IsOpen());
        screen->ClosePopup();
        SettleAll();
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(saves.load(), c.saves);
        // HOME on top also shows that the refused automatic save opened no error popup.
        EXPECT_EQ(screens.Stack().back(), "HOME");
    }
}

// The parameter picks the step of the click that fails: true refuses the save, false the lookup of
// the team before it.
class MatchCardSelectionErrorTest : public MatchCardSelectionPopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MatchCardSelectionErrorTest, AFailedClickLookupOrSaveShowsTheErrorPopup) {
    const bool failSave = GetParam();
    Own({kWall, kBoost});
    Store({});
    Open();
    auto views = Views();
    ASSERT_EQ(views.size(), 2U);
    if (failSave) {
        RefuseSaves();
    } else {
        // The click reads the team anew from the server.
        world.Service().Replace("GET", "/api/team/getteam/" + MyTeam().TeamGUID(),
                                [](const tools::local_service::Request&) { return Refusal(); });
        // Cleared after MyTeam() has read the team, so the click cannot be served from that read.
        network::cache::registry::CacheManager::ClearAllCaches();
    }
    // Click() would settle only the requests; the error popup also needs the screen transitions,
    // which SettleAll runs.
    ASSERT_TRUE(views[0]->button->Click());
    SettleAll();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TopSettings().Top.Title, MatchCardSelectionDataController::ERROR_TITLE);
    // A failed save keeps the local choice; a failed lookup changes nothing.
    EXPECT_EQ(screen->SelectedCards(), failSave ? std::vector<Key>{kWall} : std::vector<Key>{});
}

// Names the two runs by the step that fails, so a report shows Lookup or Save instead of a number.
INSTANTIATE_TEST_SUITE_P(LookupAndSave, MatchCardSelectionErrorTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Save" : "Lookup"; });

}  // namespace
}  // namespace game::screens::match::card_selection
