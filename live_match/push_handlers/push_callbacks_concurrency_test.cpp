// The push handlers under concurrent use: pushes handled one at a time on a
// receive thread, finished matches among them (whose store raises the
// match-finish list under the cache lock, where the team records clear
// themselves), while the main thread reads the same caches, stores team
// records and delivers events, and a logout thread clears every cache. Run
// under ThreadSanitizer, which reports races and lock-order inversions.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/cache/match_manager.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"
#include "network/core/time/server_time.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/push/push_of.h"

namespace client_data::push {
namespace {

using ::live_match::push_handlers::PushCallbacks;

using network::core::push::PushRequest;
using network::core::push::PushType;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using MatchState = ::Enum::Services::Match::MatchState;

using test_kit::push::PushOf;

// Atomic because the listener runs on whichever thread delivers; it only counts, so that the
// currency events have a subscriber during the run.
std::atomic<int> theCurrencyEvents{0};
void OnCurrency(const events::GameCurrencyChange&) { ++theCurrencyEvents; }

// The shop and the identifier are static and outlive a test, so they are reset here, before the
// base class tears down what it set up.
class PushCallbacksConcurrencyTest : public test_kit::player_data::CachedDataTest {
protected:
    void TearDown() override {
        shop::ShopData::MyShop(nullptr);
        callbacks::MyIdentifier::Clear();
        CachedDataTest::TearDown();
    }
};

// Three threads share the caches and one flag ends them: the receive thread sets `received` after
// its last push, and the logout loop and the main loop run until they see it.
TEST_F(PushCallbacksConcurrencyTest, PushesOnTheReceiveThreadWhileTheMainThreadReadsAndALogoutClears) {
    // Each round makes four pushes (a currency change, a match started, the match finished, a shop
    // change), so 150 rounds give 600 pushes, and each of the five matches comes round 30 times.
    constexpr int kRounds = 150;
    constexpr int kMatches = 5;
    const std::string me = Id("me");
    callbacks::MyIdentifier::Set(me);
    // Kept in a local as well as in MyShop, so the main thread can go on reading this very entry
    // whatever the logout thread clears.
    const auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>(Id("shop")));
    shop::ShopData::MyShop(shop);
    events::SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&OnCurrency);
    const auto home = [&](int m) { return Id("home-" + std::to_string(m)); };
    const auto away = [&](int m) { return Id("away-" + std::to_string(m)); };
    const platform::time::DateTime start = ServerTime::UtcNow();

    // Built beforehand: the receive thread only hands them over, as the
    // socket does.
    std::vector<PushRequest> pushes;
    for (int i = 0; i < kRounds; ++i) {
        // Each round is stamped one second after the one before, so its records are newer than
        // those of earlier rounds and are not refused as old. Match 0 comes in rounds 0, 5 and 10,
        // stamped start, start + 5 s and start + 10 s.
        const auto stamp = start + TimeSpan::FromSeconds(i);
        auto change = std::make_shared<::Message::Services::Push::GameCurrencyChangeRequest>();
        change->ChangeAmount = 1;
        change->UpdatedAccount = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        change->UpdatedAccount->Identifier = me;
        change->UpdatedAccount->Coins = i;
        change->UpdatedAccount->Timestamp = stamp;
        pushes.push_back(PushOf(PushType::PushGameCurrencyChange, change));
        // The match starts, then finishes.
        for (const MatchState state : {MatchState::STARTED, MatchState::RECEIVED_RESULT}) {
            auto found = std::make_shared<::Message::Services::Push::ChallengeMatchFoundRequest>();
            found->Match = test_kit::match_data::MatchRecord(Id("match-" + std::to_string(i % kMatches)), state, start);
            test_kit::match_data::SetSides(*found->Match, home(i % kMatches), away(i % kMatches));
            // The finished record is half a second newer than the started one of its round and
            // still older than the next round's, so the stamps rise in the order of the pushes.
            found->Match->Timestamp = stamp + TimeSpan::FromMilliseconds(state == MatchState::STARTED ? 0 : 500);
            pushes.push_back(PushOf(PushType::PushChallengeMatchFound, found));
        }
        auto shops = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Shop::ShopResponse>>>();
        shops->push_back(std::make_shared<::Message::Services::Shop::ShopResponse>());
        shops->front()->Identifier = Id("shop");
        shops->front()->Timestamp = stamp;
        pushes.push_back(PushOf(PushType::ShopChange, shops));
    }

    // Hears the finishes the pushes announce, beside the team records.
    auto finishes = std::make_shared<test_kit::client_data::FinishLog>();
    auto hearing = std::make_shared<test_kit::client_data::RecordingFinishListener>("push", finishes);
    // The manager is a single instance for the process, so the listener has to be removed again
    // before the test ends.
    match::finish::MatchFinishManager::Instance().AddListener(hearing);

    PushCallbacks callbacks;
    // Both atomics are declared outside the block that holds the threads, so they outlive the
    // object that runs them.
    std::atomic<bool> received{false};
    std::atomic<int> failures{0};
    {
        test_kit::cache::BoundedThreads threads;
        threads.Start([&] {
            for (const auto& push : pushes) {
                // A throw counts as a failure just as a false return does. It is caught inside the
                // loop because an exception that left it would skip setting `received`, and the
                // two other loops would then never end.
                try {
                    if (!callbacks.HandleMessage(push)) ++failures;
                } catch (...) {
                    ++failures;
                }
            }
            received = true;
        });
        threads.Start([&] {
            // The pause of a millisecond leaves time for pushes and reads to fill the caches
            // between two clears.
            while (!received) {
                network::cache::registry::CacheManager::ClearAllCaches();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // The main thread.
        int round = 0;
        while (!received) {
            const int m = round++ % kMatches;
            // Stores records for both sides of match m, so that a finish of that match has team
            // records to meet.
            for (const auto& id : {home(m), away(m)})
                team::data::TeamManager::Teams()->AddOrRefreshData(test_kit::player_data::Team(id, "Uno"));
            std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> account;
            (void)user::UserManager::MyUser()->TryGetCachedResponse(account);
            std::shared_ptr<match::cache::MatchData> match;
            // A miss is normal here, since the logout thread may have just cleared the map. The
            // results of the reads are dropped for the same reason: the accesses matter, not what
            // they find.
            if (match::cache::MatchManager::Matches()->TryGet(Id("match-" + std::to_string(m)), match)) {
                std::shared_ptr<::Message::Services::Match::MatchResponse> record;
                (void)match->TryGetCachedResponse(record);
            }
            std::shared_ptr<team::data::TeamData> team;
            if (team::data::TeamManager::Teams()->TryGet(home(m), team)) {
                std::shared_ptr<::Message::Services::Team::TeamResponse> record;
                (void)team->TryGetCachedResponse(record);
            }
            std::shared_ptr<::Message::Services::Shop::ShopResponse> held;
            (void)shop->TryGetCachedResponse(held);
            // Delivery takes place on this thread while the receive thread is still queuing
            // events.
            events::SubscribableEventManager::TriggerQueuedEvents();
        }
    }
    // Delivers what was queued after the main loop's last round, while the currency listener is
    // still subscribed.
    events::SubscribableEventManager::TriggerQueuedEvents();
    events::SubscribableEventManager::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
    match::finish::MatchFinishManager::Instance().RemoveListener(hearing);
    EXPECT_EQ(failures.load(), 0);
    // Only that some finish was heard is checked, as the number depends on how the clears fall
    // between the pushes.
    EXPECT_FALSE(finishes->Heard().empty()) << "finished matches were stored";
    test_kit::cache::DrainDefaultPool();
}

}  // namespace
}  // namespace client_data::push
