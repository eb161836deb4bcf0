/*
 * Runs the top bar's controller inside a simulated engine with routed service answers and compares
 * the texts of its four labels with what a player should see. The fixture signs a user in and
 * builds the scene, but leaves the event that starts the bar's reads to the tests, which mostly
 * raise it through SignedIn(). A test then changes a value in one of two ways: it writes the
 * user's cache and raises the currency event, or it changes the routes and drops the cached
 * records so that the next read goes out. Reads and counting take frames, so the helpers run the
 * engine until requests have finished or the labels have settled.
 */
#include "game/shell/top_bar/top_bar_data_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "client_data/user/data/user_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/network/status_policy_hooks.h"
#include "game/services/preferences/preference_utilities.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/cache/token/token_data.h"
#include "network/core/messages/shared.h"
#include "network/core/time/server_time.h"
#include "platform/async/run.h"
#include "engine/layout/layout_rect.h"
#include "testing/cache/pool_drain.h"
#include "testing/engine/pointer.h"
#include "testing/game/screen_scene.h"
#include "testing/inventory/card_records.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/sign_in_makers.h"

namespace game::shell::top_bar {
namespace {

using client_data::events::SubscribableEventManager;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::time::ServerTime;
using engine::LayoutRect;
using framework::core::scene_type::SceneType;
using services::network::RequestStatus;
using services::network::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using Shown = std::array<std::string, 4>;
namespace inv = ::Enum::Services::InventoryItem;

// Defined ahead of the two paths because they are built from it: constants of one source file are
// initialized in the order of their definition.
const std::string kMe = "top-bar-user";
const std::string kOwnedCardsPath = "/api/inventoryitem/getcardbyowner/" + kMe;
const std::string kInboxPath = "/api/inbox/getinboxmessagebyuser/" + kMe;

// An unread or seen message differs only by `id`, which is what the seen set holds. Title and
// content each get their own object with an empty list of texts, so neither is null.
std::shared_ptr<::Message::Services::Inbox::InboxMessageResponse> InboxMessage(std::string id) {
    auto message = std::make_shared<::Message::Services::Inbox::InboxMessageResponse>();
    message->Identifier = std::move(id);
    message->TargetId = kMe;
    for (auto* text : {&message->Title, &message->Content}) {
        *text = std::make_shared<::Message::Shared::TranslationContent>();
        (*text)->Text = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>>();
    }
    return message;
}

// The base scene's managers with the scene handling and transition managers,
// the TOP_BAR scene as the client builds it, HOME and INVENTORY; the user
// signed in with 500 cash, 40 coins, two cards of a limit of 75 and two inbox
// messages, one of them seen.
class TopBarTest : public services::network::NetworkManagerFixture {
public:
    // The body prepares everything up to the sign-in but does not raise
    // OnLoginAndLoadingCompleted, so the bar is still hidden and has shown no value when a test
    // begins.
    TopBarTest() {
        Start();
        SettleStartUp();
        engine.Engine().RegisterScene("TOP_BAR", BuildTopBarScene);
        const auto load = engine.Engine().LoadSceneAdditive("TOP_BAR");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        for (const SceneType sceneType : {SceneType::HOME, SceneType::INVENTORY}) {
            const std::string name(framework::core::scene_type::SceneName(sceneType));
            test_kit::game::LoadScreenScene(engine, recorder, name, {name}, false);
        }
        // HOME becomes the current screen first, so that reaching INVENTORY later is a real change
        // of scene.
        transitions.TransitionToScene(SceneType::HOME);
        SettleTransitions();

        client_data::callbacks::MyIdentifier::Set(kMe);
        client_data::inventory::InventoryManager::MyInventory(
            std::make_shared<client_data::inventory::InventoryManager>(kMe));
        client_data::inbox::InboxManager::SetMyInbox(
            network::cache::entry::MakeEntry<client_data::inbox::InboxMessageUserData>(kMe));
        ServeCurrencies(500, 40);
        // Signed in, so the reads carry a token.
        auto start = platform::async::Run([] {
            return client_data::session::SessionManager::StartSession(
                kMe, test_kit::session::RefreshToken(kMe), client_data::session::BuildEnvironment::OTHER, true);
        });
        EXPECT_TRUE(loop.WaitUntil([&] { return start.IsCompleted(); }));
        EXPECT_EQ(start.Get(), RequestStatus::SUCCESS);
        // Two cards and a level 2 boardroom make the item label "2/75".
        ServeItems(2, 2);
        // "m1" is in the seen set and "m2" is not, so of the two messages routed below one counts
        // as unread and the inbox label shows "1".
        services::preferences::PreferenceUtilities::SetPreference(PreferenceIdentifiers::SEEN_INBOX_MESSAGES(),
                                                                  PreferenceIdentifiers::TextSet{"m1"});
        services.Cluster().Route(kInboxPath,
                                 test_kit::player_data::Answer(std::vector{InboxMessage("m1"), InboxMessage("m2")}));
    }
    // The user's managers and identifier are held statically and would outlive the fixture, so
    // each is reset here for the next test. The pool is drained before the caches are cleared, and
    // the identifier goes last, after the logout has had a turn of the loop.
    ~TopBarTest() override {
        test_kit::cache::DrainDefaultPool();
        network::cache::registry::CacheManager::ClearAllCaches();
        client_data::inbox::InboxManager::SetMyInbox(nullptr);
        client_data::inventory::InventoryManager::MyInventory(nullptr);
        client_data::session::SessionManager::Logout();
        loop.Pump().Tick();
        client_data::callbacks::MyIdentifier::Clear();
    }

    // Changes only what the service will answer. The labels stay as they are until a read goes
    // out, unlike with PushCurrencies().
    void ServeCurrencies(std::int64_t cash, std::int64_t coins) {
        auto account = test_kit::session::GameAccountAnswer(kMe, coins);
        account->Cash = cash;
        services.AnswerAccount(account);
    }
    // `count` owned cards; the boardroom at `boardroom` (level 2: 75 cards, 1: 50).
    void ServeItems(int count, std::uint32_t boardroom) {
        // The count and the limit come from different records: the cards listed for the owner give
        // the number before the slash, the club's boardroom the one after it. ServeItems(3, 1)
        // therefore leads to "3/50".
        test_kit::inventory::CardList cards;
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            auto card = test_kit::inventory::Card("card-" + std::to_string(i), inv::CardType::MATCH,
                                                  inv::CardRarity::COMMON);
            card->Owner = kMe;
            card->Timestamp = ServerTime::UtcNow();
            ids.push_back(*card->Identifier);
            cards.push_back(std::move(card));
        }
        services.Cluster().Route(kOwnedCardsPath, test_kit::player_data::Answer(cards));
        // The path is made of the card ids, so with a count of zero there is none to route.
        if (!ids.empty()) services.Cluster().Route(test_kit::inventory::GetCardPath(ids), test_kit::player_data::Answer(cards));
        test_kit::player_data::AnswerClub(services.Config());
        services.Cluster().Route(
            test_kit::player_data::GetClubPath({kMe}),
            test_kit::player_data::Answer(std::vector{test_kit::player_data::Club(kMe, {.boardroom = boardroom}, ServerTime::UtcNow())}));
    }
    // The pushed balances in the user's cache, and the data layer's event.
    void PushCurrencies(std::int64_t cash, std::int64_t coins) {
        // The timestamp lies one second ahead of the server time, which makes this record later
        // than one stamped now. The assertion on TrySetCache() reports a cache that did not take
        // it, instead of letting the test go on to wait for numbers that cannot come.
        auto account = test_kit::session::GameAccountAnswer(kMe, coins);
        account->Cash = cash;
        account->Timestamp = ServerTime::UtcNow() + platform::time::TimeSpan::FromSeconds(1);
        ASSERT_NE(client_data::user::UserManager::MyUser(), nullptr);
        ASSERT_TRUE(client_data::user::UserManager::MyUser()->TrySetCache(account));
        ReadAfter([] { SubscribableEventManager::OnGameCurrencyChanged().TriggerEvent(nullptr); });
    }
    // Runs `start` and frames until the reads it starts have answered.
    void ReadAfter(const std::function<void()>& start) {
        // The number of finished requests is taken before `start` runs. An empty queue alone would
        // end the wait at once, before the read has been sent; a higher count proves that at least
        // one request has finished. A failed assertion here leaves only this helper, not the
        // calling test.
        const int before = RequestFinishes();
        start();
        ASSERT_TRUE(engine.RunUntil([&] {
            return RequestFinishes() > before && client_data::callbacks::CallbackQueue::GetRequestStatuses().empty();
        }));
    }
    void SignInAndLoad() { events->OnLoginAndLoadingCompleted.Trigger(); }
    // Forgets every cached record but the sign-in, so that the next reads go
    // out: clearing every cache also forgets the tokens, which is a logout.
    static void ForgetCachedRecords() {
        // The sign-in's response is held in `kept` across the clear and put back afterwards, so
        // the reads that follow are still made as a signed-in user.
        const auto& refresh = network::cache::token::TokenData::MyToken()->RefreshToken;
        network::cache::token::RefreshTokenData::ResponsePtr kept;
        refresh->TryGetCachedResponse(kept);
        network::cache::registry::CacheManager::ClearAllCaches();
        refresh->TrySetCache(kept);
    }
    // Signed in, every first value shown.
    void SignedIn() {
        // Waits for all four labels, so a test that calls this starts from settled counters and
        // any later change is its own.
        SignInAndLoad();
        ShowsAtLast({"500", "40", "2/75", "1"});
    }

    void SettleTransitions() { ASSERT_TRUE(engine.RunUntil([&] { return !transitions.IsInTransition(); })); }
    TopBarDataController& Bar() { return *TopBarDataController::Instance(); }
    services::network::NetworkManager& Network() { return *network; }
    // The index follows the order of Shown: 0 cash, 1 coins, 2 items, 3 unread messages. Texts()
    // and ShowsAtLast() rely on the same order.
    LiminalText& Display(std::size_t counter) {
        LiminalText* const displays[] = {Bar().cashDisplay.Get(), Bar().coinDisplay.Get(), Bar().itemDisplay.Get(),
                                         Bar().inboxDisplay.Get()};
        return *displays[counter];
    }
    // Cash, coins, items and unread messages as the labels show them.
    Shown Texts() {
        Shown texts;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Display(i).Text()->Text();
        return texts;
    }
    // Frames until the labels show `expected` and no counter counts (values
    // read by several requests come as each answers).
    void ShowsAtLast(const Shown& expected) {
        // A label may already read as expected while another counter is still running, so the wait
        // ends only when none is animating and all four texts match. On a timeout the message
        // prints the texts as they stand then.
        EXPECT_TRUE(engine.RunUntil([&] {
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (Display(i).IsAnimating()) return false;
            }
            return Texts() == expected;
        })) << Texts()[0] << " " << Texts()[1] << " " << Texts()[2] << " " << Texts()[3];
    }
    // Long enough for any count to end: what shows then.
    Shown TextsLater() {
        // Used where nothing should change: there is no event to wait for, so a fixed run of
        // frames gives a wrong update the time to appear.
        engine.RunFrames(300);
        return Texts();
    }
    framework::core::controllers::SceneRoot& Root() { return *handling.GetSceneRoot(SceneType::TOP_BAR); }

    // These initializers run before the constructor's body, so both managers are already added
    // when Start() is called, and the recorder exists when the screens are loaded.
    std::shared_ptr<test_kit::engine::HookRecorder> recorder = std::make_shared<test_kit::engine::HookRecorder>(engine.Loop());
    scenes::SceneHandlingManager& handling = *managers.AddComponent<scenes::SceneHandlingManager>();
    scenes::TransitionManager& transitions = *managers.AddComponent<scenes::TransitionManager>();
};

// The controller is awake as soon as its scene is loaded, but its root stays hidden until the
// event. The root is checked right after the trigger with no frame between, while the values need
// ShowsAtLast() because they arrive with the answers.
TEST_F(TopBarTest, AfterSignInAndLoadingTheBarShowsTheValuesAndTheUnreadMessages) {
    ASSERT_TRUE(TopBarDataController::Instance());
    EXPECT_FALSE(Root().IsShown());
    SignInAndLoad();
    EXPECT_TRUE(Root().IsShown());
    ShowsAtLast({"500", "40", "2/75", "1"});
}

TEST_F(TopBarTest, LockedCountersStoreNewValuesUntilTheyAreUnlocked) {
    SignedIn();
    // Each case unlocks in its own way after cash 900 and coins 60 were stored behind the lock.
    // `afterUnlock` is written for a base of 500 cash; the loop replaces a "500" with the base of
    // its pass.
    const struct {
        const char* name;
        std::function<void(TopBarTest&)> unlock;
        Shown afterUnlock;
    } cases[] = {
        {"UnlockCash", [](TopBarTest& t) { t.Bar().UnlockCash(); }, {"900", "40", "2/75", "1"}},
        {"UnlockCoins", [](TopBarTest& t) { t.Bar().UnlockCoins(); }, {"500", "60", "2/75", "1"}},
        {"UnlockAll", [](TopBarTest& t) { t.Bar().UnlockAll(); }, {"900", "60", "2/75", "1"}},
        {"a refused request", [](TopBarTest& t) {
             // A server error goes through the status policy, which returns false and unlocks
             // every counter, so the result equals that of UnlockAll.
             EXPECT_FALSE(t.Network().HandleRequestStatus(RequestStatus(RequestStatusCode::HttpInternalServerError)));
         }, {"900", "60", "2/75", "1"}},
    };
    // The base grows by 100 a pass, giving 500, 600, 700 and 800. It never reaches 900, so the
    // pushed cash is a change in every pass.
    std::int64_t base = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the first values, unlocked and shown.
        Bar().UnlockAll();
        PushCurrencies(base, 40);
        ShowsAtLast({std::to_string(base), "40", "2/75", "1"});
        Shown expected = c.afterUnlock;
        // In the second pass the base is 600 and only coins are unlocked, so the expected texts
        // become "600", "60", "2/75" and "1".
        if (expected[0] == "500") expected[0] = std::to_string(base);

        Bar().LockAll();
        PushCurrencies(900, 60);
        // The end of the triggered-content check sets unlocked counters running again; raising it
        // here shows that it does not break the lock.
        events->OnTriggeredContentCheckFinished.Trigger(false);
        EXPECT_EQ(TextsLater(), (Shown{std::to_string(base), "40", "2/75", "1"})) << "locked, the values stay";

        c.unlock(*this);
        ShowsAtLast(expected);
        // Unlocking one leaves the others locked: they come with UnlockAll.
        Bar().UnlockAll();
        ShowsAtLast({"900", "60", "2/75", "1"});
        base += 100;
    }
}

// Locks through the policy's hook instead of the controller, so this also covers the binding
// between the two. The stored 900 and 60 must survive the freeze and appear on unlocking.
TEST_F(TopBarTest, TheStatusPolicysLockFreezesTheCountersUntilTheyAreUnlocked) {
    SignedIn();
    services::network::CurrentStatusPolicyHooks()->LockTopBar();
    PushCurrencies(900, 60);
    events->OnTriggeredContentCheckFinished.Trigger(false);
    EXPECT_EQ(TextsLater(), (Shown{"500", "40", "2/75", "1"}));
    Bar().UnlockAll();
    ShowsAtLast({"900", "60", "2/75", "1"});
}

TEST_F(TopBarTest, AnUnlockedCounterCountsFromTheValueShownToTheStoredOne) {
    SignedIn();
    Bar().LockAll();
    PushCurrencies(750, 40);
    Bar().UnlockCash();
    // A new value starts to count only after COUNTER_DELAY_SECONDS, so the test waits for the
    // animation before it takes the text in between. A counter that jumped straight to 750 would
    // fail here or at the comparison below.
    ASSERT_TRUE(engine.RunUntil([&] { return Display(0).IsAnimating(); }));
    const std::string between = Texts()[0];
    ShowsAtLast({"750", "40", "2/75", "1"});
    EXPECT_NE(between, "750") << "it counts";
    EXPECT_TRUE(store->HasKey(Display(0).GetPreferenceID()));
}

TEST_F(TopBarTest, RefreshInventoryLimitReadsTheCardsAndTheLimitAgain) {
    SignedIn();
    // ServeItems() changes routes only. With the old cards and club still cached, the refresh
    // could be answered without a request and the label would stay at "2/75".
    ForgetCachedRecords();
    ServeItems(3, 1);
    ReadAfter([this] { Bar().RefreshInventoryLimit(); });
    ShowsAtLast({"500", "40", "3/50", "1"});
}

TEST_F(TopBarTest, AFailedReadKeepsTheValueShown) {
    SignedIn();
    // The cached account has to go first, so that the read really reaches the failing route. The
    // log is emptied before the read so that an error found afterwards belongs to it.
    ForgetCachedRecords();
    services.AnswerAccount(kMe, Reply{.status = 500});
    log.Clear();
    ReadAfter([] { SubscribableEventManager::OnGameCurrencyChanged().TriggerEvent(nullptr); });
    EXPECT_EQ(TextsLater(), (Shown{"500", "40", "2/75", "1"}));
    EXPECT_FALSE(log.At(LogLevel::ERROR).empty()) << "the status policy handled it";
}

TEST_F(TopBarTest, TheInventoryButtonOpensTheInventory) {
    SignedIn();
    engine.Frame();
    test_kit::engine::Pointer pointer(engine);
    // The tap goes through the pointer and the object's path in the scene, so the button's place
    // in the hierarchy and its link to the controller are both under test.
    pointer.Tap("TOP_BAR:Root/Bar/InventoryButton");
    SettleTransitions();
    EXPECT_EQ(transitions.CoreSceneType(), SceneType::INVENTORY);
}

TEST_F(TopBarTest, AddPulsesTheCounterOfEachAnimator) {
    SignedIn();
    // The inbox counter has no animator, so three are checked. The clip is current right after the
    // trigger, the object is enlarged 5 frames later, and after 30 more it has its old scale
    // again.
    for (auto animator : {Bar().cashDisplayAnimator, Bar().coinDisplayAnimator, Bar().itemDisplayAnimator}) {
        SCOPED_TRACE(animator->Object().Name());
        const LayoutRect& rect = LayoutRect::On(animator->Object());
        animator->SetTrigger(TopBarDataController::ADD_TRIGGER);
        EXPECT_EQ(animator->CurrentStateInfo(0).clipName, TopBarDataController::ADD_TRIGGER);
        engine.RunFrames(5);
        EXPECT_GT(rect.LocalScale().x, 1.0F);
        engine.RunFrames(30);
        EXPECT_FLOAT_EQ(rect.LocalScale().x, 1.0F) << "back to its size";
        EXPECT_EQ(animator->TriggerCount(TopBarDataController::ADD_TRIGGER), 1);
    }
}

TEST_F(TopBarTest, ALogoutEmptiesTheCountersAndHidesTheBarUntilTheNextSignIn) {
    SignedIn();
    // Locked on purpose: if the logout left the locks in place, the next user's 20 and 3 would be
    // stored without being shown, and the last check would time out.
    Bar().LockAll();
    // Only the event is raised, the session itself stays, so the reads after the next sign-in
    // event still carry a token. Texts, visibility and the remembered value are checked without a
    // frame between, so all three must be done within the trigger.
    events->OnLogOut.Trigger();
    EXPECT_EQ(Texts(), (Shown{"", "", "", ""}));
    EXPECT_FALSE(Root().IsShown());
    EXPECT_FALSE(store->HasKey(Display(0).GetPreferenceID()));

    ServeCurrencies(20, 3);
    ForgetCachedRecords();
    SignInAndLoad();
    ShowsAtLast({"20", "3", "2/75", "1"});
}

}  // namespace
}  // namespace game::shell::top_bar
