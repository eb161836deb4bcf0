/*
 * Records what the push handlers announce as lines in theEvents, and gives the tests helpers to
 * build pushes, wait for background work and inspect requests and logs. SetUp empties that list
 * and subscribes the listeners; TearDown removes them and resets the static state the tests fill,
 * so one test's events do not reach the next. Push hands a message to the handlers and then calls
 * Deliver, since a listener runs only once the event queue is triggered. For work that ends later
 * on a worker, a test calls HandleMessage itself and polls with DeliverUntil, while refreshes are
 * recognised by the requests that reach the service.
 */
#pragma once
// The fixture of the push handler tests: the handlers called with decoded
// pushes over caches holding stored records, every event they raise kept as
// one line. The cases are split over two files so that neither unit takes
// too much memory to compile under the sanitizers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/club/transfer_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "network/config/platform/inbox_document.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/push/client/game_currency_change_data_container.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "client_data/rewards/cache/reward_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/manager/social_manager.h"
#include "client_data/transfer/loans/player_loan_data.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "testing/cache/bounded_wait.h"
#include "testing/cache/pool_drain.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/push/push_of.h"
#include "testing/player_data/service_texts.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/reward_data/reward_service.h"
#include "testing/social/social_makers.h"

namespace client_data::push::test {

using ::live_match::push_handlers::PushCallbacks;

namespace GA = ::Message::Services::GameAccount;
namespace Enums = ::Enum::Services;
using network::core::push::PushRequest;
using network::core::push::PushType;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::TimeSpan;
using test_kit::logging::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every event the handlers raise, as one line each, in delivery order.
inline std::vector<std::string> theEvents;
// The line holds the change type as a number, the amount, the final coins and the final cash: a
// coin change of 500 that leaves 1200 coins and 30 cash reads "currency 0 500 1200 30".
inline void OnCurrency(const events::GameCurrencyChange& c) {
    theEvents.push_back("currency " + std::to_string(static_cast<int>(c->ChangeType)) + " " +
                        std::to_string(c->ChangeAmount) + " " + std::to_string(c->FinalCoins) + " " +
                        std::to_string(c->FinalCash));
}
inline void OnMatchFound(const std::string& id) { theEvents.push_back("match found " + id); }
inline void OnMatchStarting(const std::string& id) { theEvents.push_back("match starting " + id); }
inline void OnCup() { theEvents.push_back("cup"); }
inline void OnShop() { theEvents.push_back("shop"); }
inline void OnSocial() { theEvents.push_back("social"); }
inline void OnChat() { theEvents.push_back("chat"); }
// Joins the ids in the order of the list, so a test that compares the line checks the order too.
inline void OnAuctions(const events::AuctionIdList& ids) {
    std::string joined = "auctions";
    for (const auto& id : *ids) joined += " " + id;
    theEvents.push_back(joined);
}
inline void OnMissionCompleted(const std::string& id) { theEvents.push_back("completed " + id); }
inline void OnMissionProgress(const std::string& id) { theEvents.push_back("progress " + id); }
// A message without a GUID appears as "-", so it still takes up its place in the line.
inline void OnInbox(const events::InboxMessageList& messages) {
    std::string joined = "inbox";
    for (const auto& message : *messages) joined += " " + message.GUID().value_or("-");
    theEvents.push_back(joined);
}

// Clears every cache, as a logout does, when the armed text is logged: a
// handler whose log line it is then runs across the logout.
inline std::mutex theLogoutMutex;
// Empty means that no logout is armed; guarded by theLogoutMutex, as log lines may come from
// several threads.
inline std::string theLogoutLine;
// Runs for each line the logger puts out. The lock covers only the check and the disarming: a line
// logged while the caches are cleared comes back into this function, and locking the same
// std::mutex again on one thread would hang.
inline void LogoutOnLine(std::string_view text) {
    {
        std::lock_guard lock(theLogoutMutex);
        // The test for empty is needed because find on an empty text succeeds at position 0, so
        // each line would otherwise match.
        if (theLogoutLine.empty() || text.find(theLogoutLine) == std::string_view::npos) return;
        // Disarmed before the caches are cleared, so one arming gives one logout even if the same
        // text is logged again meanwhile.
        theLogoutLine.clear();
    }
    network::cache::registry::CacheManager::ClearAllCaches();
}
// The static initialiser adds the logger output on the first call only. Nothing here removes it,
// so adding it on each call would pile up outputs; later calls just replace the armed text.
inline void ArmLogout(std::string line) {
    static const bool added = [] {
        common::logging::Logger::AddOutput([](std::string_view text, common::logging::LogLevel) { LogoutOnLine(text); });
        return true;
    }();
    (void)added;
    std::lock_guard lock(theLogoutMutex);
    theLogoutLine = std::move(line);
}

using test_kit::push::PushOf;

// The handlers and the user id are new for each test, but the event list, the subscriptions, the
// identifier, the shop and the inbox belong to the process. Whatever SetUp or a test puts there
// has to be undone in TearDown.
class PushCallbacksTest : public test_kit::player_data::CachedDataTest {
protected:
    using EM = events::SubscribableEventManager;

    void SetUp() override {
        CachedDataTest::SetUp();
        theEvents.clear();
        EM::OnGameCurrencyChanged().Subscribe(&OnCurrency);
        EM::OnChallengeMatchFound().Subscribe(&OnMatchFound);
        EM::OnMatchStarting().Subscribe(&OnMatchStarting);
        EM::OnCupLobbyUpdated().Subscribe(&OnCup);
        EM::OnShopChanged().Subscribe(&OnShop);
        EM::OnSocialLeagueGroupChanged().Subscribe(&OnSocial);
        EM::OnChatChanged().Subscribe(&OnChat);
        EM::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
        EM::OnNewInboxMessage().Subscribe(&OnInbox);
        EM::OnMissionCompleted().Subscribe(&OnMissionCompleted);
        EM::OnMissionProgress().Subscribe(&OnMissionProgress);
        // Tests start signed in as `me`; those about a signed-out user clear the identifier
        // themselves.
        callbacks::MyIdentifier::Set(me);
        // Comes last, so that nothing logged during the set-up can satisfy a later Logged check.
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        // Each Subscribe in SetUp needs its Desubscribe here. The listeners are free functions
        // writing to one global list, so one left behind would add its lines to later tests.
        EM::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
        EM::OnChallengeMatchFound().Desubscribe(&OnMatchFound);
        EM::OnMatchStarting().Desubscribe(&OnMatchStarting);
        EM::OnCupLobbyUpdated().Desubscribe(&OnCup);
        EM::OnShopChanged().Desubscribe(&OnShop);
        EM::OnSocialLeagueGroupChanged().Desubscribe(&OnSocial);
        EM::OnChatChanged().Desubscribe(&OnChat);
        EM::OnPlayerTransferAuctionChange().Desubscribe(&OnAuctions);
        EM::OnNewInboxMessage().Desubscribe(&OnInbox);
        EM::OnMissionCompleted().Desubscribe(&OnMissionCompleted);
        EM::OnMissionProgress().Desubscribe(&OnMissionProgress);
        ::Config::RewardTrackConfig::Clear();
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::OwnedRewardTracks());
        test_kit::player_data::EmptyMap(rewards::cache::RewardManager::RewardTracks());
        shop::ShopData::MyShop(nullptr);
        inbox::InboxManager::SetMyInbox(nullptr);
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }

    // Handles the push and delivers the events it queued.
    template <class M>
    void Push(PushType type, const M& message) {
        // A failed ASSERT returns from Push only, not from the calling test: delivery is skipped,
        // the failure is recorded and the test carries on.
        ASSERT_TRUE(callbacks.HandleMessage(PushOf(type, message)));
        Deliver();
    }
    // The pool is drained first, so that events queued by finished workers are in the queue when
    // it is triggered.
    static void Deliver() {
        test_kit::cache::DrainDefaultPool();
        EM::TriggerQueuedEvents();
    }
    // Delivers the events queued until `count` came (the background steps'
    // events come from a worker); false when they never come.
    static bool DeliverUntil(std::size_t count) {
        // Counts all lines in theEvents, including those from before the call, so a test with
        // several steps clears the list between them.
        return DeliverUntil([count] { return theEvents.size() >= count; });
    }
    // Tries up to 2000 times with 10 ms between tries, so it gives up after 20 seconds at the
    // earliest. The condition is tested right after each delivery, so events that are already
    // there cost no sleep.
    static bool DeliverUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            Deliver();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Compares whole lines, so the event must be given with its id and values.
    static bool Seen(const std::string& event) {
        return std::find(theEvents.begin(), theEvents.end(), event) != theEvents.end();
    }
    // Builds one auction per name, in the order given, for a player called John Smith, so that a
    // test can tell an aliased name from the original. The end time is an hour ahead, so the
    // auctions are still running.
    std::shared_ptr<std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse>>> Auctions(
        const std::vector<std::string>& names) {
        auto auctions = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Club::PlayerTransferAuctionResponse>>>();
        for (const auto& name : names) {
            auto snapshot = test_kit::player_data::Snapshot(Id("p-" + name), "t1");
            snapshot->FirstName = "John";
            snapshot->LastName = "Smith";
            auto auction = test_kit::player_data::Auction(Id(name), std::move(snapshot), 100);
            auction->Timestamp = ServerTime::UtcNow();
            auction->EndTime = ServerTime::UtcNow() + TimeSpan::FromHours(1);
            auctions->push_back(auction);
        }
        return auctions;
    }
    // The ids the inbox holds.
    static std::vector<std::string> Members(const std::shared_ptr<inbox::InboxMessageUserData>& inbox) {
        Task<inbox::InboxMessageUserData::ItemsResult> reading = inbox->GetItemsAsync(false, false);
        std::vector<std::string> ids;
        // The marker keeps a read that timed out or failed apart from an empty inbox, which gives
        // an empty list. The result is looked at only once the wait has succeeded.
        if (!test_kit::cache::WaitFor(reading) || !reading.Get().first.IsSuccess()) return {"(no read)"};
        if (reading.Get().second)
            for (const auto& entry : *reading.Get().second) ids.push_back(entry->Key());
        return ids;
    }
    // Searches everything captured since the last Clear, so a test that handles the same push
    // twice has to clear the capture in between to tell the lines apart.
    static bool Logged(const std::string& handler) {
        return LogCapture::Instance().AnyContains("Received push " + handler + ": ");
    }
    // Whether some request went to a path containing `part`, waiting for
    // the refreshes' detached fetches to come.
    bool Fetched(const std::string& part) const {
        // Each turn waits for one request more than were counted, so with three seen it waits for
        // a fourth and then looks again. It stops when a wait brings nothing or after 20 turns,
        // and looks a last time for a request that came at the end.
        for (int i = 0; i < 20; ++i) {
            // Counted before looking, so a request that comes in between ends the wait at once.
            const std::size_t seen = service.RequestCount();
            if (AlreadyFetched(part)) return true;
            if (!service.WaitForRequests(seen + 1)) break;
        }
        return AlreadyFetched(part);
    }

    // Whether a request to a path containing `part` came already.
    bool AlreadyFetched(const std::string& part) const {
        // Looks once without waiting, which suits checks that something was not fetched: Fetched
        // would first sit out its wait before returning false.
        for (const auto& request : service.Requests())
            if (request.target.find(part) != std::string::npos) return true;
        return false;
    }
    // Joins the requested paths for the failure messages, so that a missing fetch shows what was
    // requested instead.
    std::string Targets() const {
        std::string all;
        for (const auto& request : service.Requests()) all += request.target + " ";
        return all;
    }
    // A bare record for pushes where the test does not care which id is named.
    static std::shared_ptr<network::core::message::NetworkDatabaseResponse> record() {
        auto made = std::make_shared<network::core::message::NetworkDatabaseResponse>();
        made->Identifier = "x";
        return made;
    }

    // The age is taken off the server time, so a larger age means an older account: one made with
    // two minutes is older than one made with one minute. The identifier is the value of `me` at
    // the time of the call, so a test that changes `me` does so first.
    std::shared_ptr<GA::GameAccountResponse> Account(std::int64_t coins, std::int64_t cash, TimeSpan age) {
        auto account = std::make_shared<GA::GameAccountResponse>();
        account->Identifier = me;
        account->Coins = coins;
        account->Cash = cash;
        account->Timestamp = ServerTime::UtcNow() - age;
        return account;
    }

    PushCallbacks callbacks;
    // Not constant, because some tests take a new user per row; they then set MyIdentifier to the
    // new value too, or the two would disagree.
    std::string me = Id("me");
};

}  // namespace client_data::push::test
