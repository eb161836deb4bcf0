/*
 * Checks the wiring of the global events: argument types, which events the automatic trigger
 * delivers, and in what order. Probes write their names into one vector, so the order of calls
 * across different events can be compared directly. The events themselves are shared by all tests
 * in the process, while the probes die with each fixture. Each test therefore delivers what it
 * raised, so that no queued call is left for the next one.
 */
#include "client_data/events/subscribable_event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "testing/client_data/frame_environment.h"

namespace client_data::events {
namespace {

using M = SubscribableEventManager;
using network::core::status::RequestStatus;

// Compile-time checks of the argument lists. Subscribers depend on these types, so a changed
// payload fails the build here before any test runs.
static_assert(std::is_same_v<decltype(M::OnRequestTriggered()), SubscribableEvent<std::string, bool>&>);
static_assert(std::is_same_v<decltype(M::OnRequestFinished()), SubscribableEvent<bool>&>);
static_assert(std::is_same_v<decltype(M::OnRequestTimeout()), SubscribableEvent<>&>);
static_assert(std::is_same_v<decltype(M::OnLogout()), SubscribableEvent<RequestStatus, bool>&>);
static_assert(std::is_same_v<decltype(M::OnMissionCompleted()), SubscribableEvent<std::string>&>);
static_assert(std::is_same_v<decltype(M::OnMissionProgress()), SubscribableEvent<std::string>&>);
static_assert(std::is_same_v<decltype(M::OnChallengeMatchFound()), SubscribableEvent<std::string>&>);
static_assert(std::is_same_v<decltype(M::OnMatchStarting()), SubscribableEvent<std::string>&>);
static_assert(std::is_same_v<decltype(M::OnPlayerTransferAuctionChange()),
                             SubscribableEvent<std::shared_ptr<const std::vector<std::string>>>&>);
static_assert(std::is_same_v<decltype(M::OnNewInboxMessage()),
                             SubscribableEvent<std::shared_ptr<const std::vector<inbox::InboxMessageDataContainer>>>&>);
static_assert(std::is_same_v<decltype(M::OnGameCurrencyChanged()),
                             SubscribableEvent<std::shared_ptr<const push::GameCurrencyChangeDataContainer>>&>);
static_assert(std::is_same_v<decltype(M::AutomaticEventTrigger()), SubscribableEvent<>&>);

// Appends its name to `out` on every call.
template <class... Ts>
struct Probe {
    // Ignores the arguments, so a null payload can be raised without being read.
    void On(const Ts&...) { out->push_back(name); }
    std::string name;
    std::vector<std::string>* out;
};

class SubscribableEventManagerTest : public ::testing::Test {
protected:
    // Ts is deduced from the event, which gives the probe a matching On for any argument list.
    template <class... Ts>
    void Hook(SubscribableEvent<Ts...>& event, std::string name) {
        auto probe = std::make_shared<Probe<Ts...>>(Probe<Ts...>{std::move(name), &seen});
        event.Subscribe(probe, &Probe<Ts...>::On);
        // The event does not own its subscribers. Without this reference the probe would die when
        // Hook returns, and its deliveries would be skipped.
        probes.push_back(probe);
    }

    test_kit::client_data::FrameEnvironment frame;
    // Declared before the probes, which hold a pointer to it, so it is destroyed after them.
    std::vector<std::string> seen;
    std::vector<std::shared_ptr<void>> probes;
};

TEST_F(SubscribableEventManagerTest, FrameEventsQueueButAreNotAutoTriggered) {
    Hook(M::OnRequestTriggered(), "triggered");
    Hook(M::OnRequestFinished(), "finished");
    Hook(M::OnRequestTimeout(), "timeout");
    M::OnRequestTriggered().TriggerEvent("Request", false);
    M::OnRequestFinished().TriggerEvent(true);
    M::OnRequestTimeout().TriggerEvent();
    EXPECT_TRUE(seen.empty());
    // The automatic trigger is raised with all three queues filled and must leave them alone.
    M::TriggerQueuedEvents();
    EXPECT_TRUE(seen.empty());
    // Delivered in the reverse of the raising order: for these events the caller's sequence of
    // TriggerQueuedEvents calls decides, not the trigger.
    M::OnRequestTimeout().TriggerQueuedEvents();
    M::OnRequestFinished().TriggerQueuedEvents();
    M::OnRequestTriggered().TriggerQueuedEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"timeout", "finished", "triggered"}));
}

TEST_F(SubscribableEventManagerTest, AutoTriggeredEventsAreDeliveredInTableOrder) {
    // Must match the declaration order of the auto-triggered members in
    // SubscribableEventManager::Events. An event added there needs its name, a hook and a raise
    // here.
    const std::vector<std::string> order = {
        "OnLogout",         "OnUserUpdated",     "OnCheckTeamSkillUp",    "OnShopRefresh",
        "OnTutorialRefresh", "OnMissionCompleted", "OnMissionProgress",    "OnChallengeMatchFound",
        "OnCupLobbyUpdated", "OnMatchStarting",   "OnPlayerTransferAuctionChange", "OnNewInboxMessage",
        "OnGameCurrencyChanged", "OnShopChanged", "OnSocialLeagueGroupChanged", "OnChatChanged"};
    Hook(M::OnLogout(), order[0]);
    Hook(M::OnUserUpdated(), order[1]);
    Hook(M::OnCheckTeamSkillUp(), order[2]);
    Hook(M::OnShopRefresh(), order[3]);
    Hook(M::OnTutorialRefresh(), order[4]);
    Hook(M::OnMissionCompleted(), order[5]);
    Hook(M::OnMissionProgress(), order[6]);
    Hook(M::OnChallengeMatchFound(), order[7]);
    Hook(M::OnCupLobbyUpdated(), order[8]);
    Hook(M::OnMatchStarting(), order[9]);
    Hook(M::OnPlayerTransferAuctionChange(), order[10]);
    Hook(M::OnNewInboxMessage(), order[11]);
    Hook(M::OnGameCurrencyChanged(), order[12]);
    Hook(M::OnShopChanged(), order[13]);
    Hook(M::OnSocialLeagueGroupChanged(), order[14]);
    Hook(M::OnChatChanged(), order[15]);

    // Raised in reverse order.
    M::OnChatChanged().TriggerEvent();
    M::OnSocialLeagueGroupChanged().TriggerEvent();
    M::OnShopChanged().TriggerEvent();
    // A null payload is queued and delivered like any other. Only the call is recorded, so its
    // content does not matter.
    M::OnGameCurrencyChanged().TriggerEvent(nullptr);
    M::OnNewInboxMessage().TriggerEvent(nullptr);
    M::OnPlayerTransferAuctionChange().TriggerEvent(std::make_shared<const std::vector<std::string>>());
    M::OnMatchStarting().TriggerEvent("m");
    M::OnCupLobbyUpdated().TriggerEvent();
    M::OnChallengeMatchFound().TriggerEvent("c");
    M::OnMissionProgress().TriggerEvent("p");
    M::OnMissionCompleted().TriggerEvent("d");
    M::OnTutorialRefresh().TriggerEvent();
    M::OnShopRefresh().TriggerEvent();
    M::OnCheckTeamSkillUp().TriggerEvent();
    M::OnUserUpdated().TriggerEvent();
    M::OnLogout().TriggerEvent(RequestStatus::FAIL, true);
    // Raising alone calls nobody; the first pump below delivers all sixteen.
    EXPECT_TRUE(seen.empty());

    M::TriggerQueuedEvents();
    EXPECT_EQ(seen, order);
    seen.clear();
    // The first pump emptied the queues, so a second one finds nothing to repeat.
    M::TriggerQueuedEvents();
    EXPECT_TRUE(seen.empty());
}

TEST_F(SubscribableEventManagerTest, EventMadeLaterIsDeliveredAfterTheGlobalOnes) {
    // The first flag attaches the event to the automatic trigger and the second makes it queue.
    auto late = SubscribableEvent<int>::Create(true, true);
    Hook(*late, "late");
    Hook(M::OnLogout(), "OnLogout");
    // Raised before OnLogout and still delivered after it: the order of attachment decides between
    // events, not the order of raising.
    late->TriggerEvent(1);
    M::OnLogout().TriggerEvent(RequestStatus::SUCCESS, false);
    M::TriggerQueuedEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"OnLogout", "late"}));
}

TEST_F(SubscribableEventManagerTest, ReplacedEventDropsOutOfTheTrigger) {
    auto replaced = SubscribableEvent<>::Create(true, true);
    Hook(*replaced, "replaced");
    // Leaves a raise in the old event's queue, which must vanish together with the event.
    replaced->TriggerEvent();
    std::weak_ptr<SubscribableEvent<>> watch = replaced;
    replaced = SubscribableEvent<>::Create(true, true);
    // The trigger still has a subscription for the old event here. Expiry proves that it holds no
    // owning reference.
    EXPECT_TRUE(watch.expired());
    Hook(*replaced, "new");
    replaced->TriggerEvent();
    M::TriggerQueuedEvents();
    // One entry shows both that the old queue is gone and that the replacement was attached on its
    // own.
    EXPECT_EQ(seen, std::vector<std::string>{"new"});
}

TEST_F(SubscribableEventManagerTest, LogoutCarriesItsStatusAndFlag) {
    struct Listener {
        void On(const RequestStatus& status, bool forced) {
            code = static_cast<int>(status.Code());
            wasForced = forced;
        }
        // A value the raised status does not carry, so a listener that was never called fails the
        // check on the code.
        int code = -1;
        bool wasForced = false;
    };
    auto listener = std::make_shared<Listener>();
    M::OnLogout().Subscribe(listener, &Listener::On);
    M::OnLogout().TriggerEvent(RequestStatus::FAIL, true);
    M::TriggerQueuedEvents();
    // FAIL must arrive with the numeric code 800, which shows that the status itself was passed
    // through the queue.
    EXPECT_EQ(listener->code, 800);
    EXPECT_TRUE(listener->wasForced);
}

}  // namespace
}  // namespace client_data::events
