// Pushes sent by the push server double reach the installed handlers over the
// push client's connection; their caches change and their events reach the
// subscribers on the main thread at the pump.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/push/client/push_test_support.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "client_data/shop/cache/shop_data.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/inbox_document.h"
#include "network/core/time/server_time.h"
#include "testing/cache/fake_data_expiration_source.h"

namespace client_data::push {
namespace {

using ::live_match::push_handlers::InstallPushCallbacks;

using namespace testing_support;
using events::SubscribableEventManager;
using network::core::push::PushType;
using network::core::time::ServerTime;
using ::testing::UnorderedElementsAre;

// The events seen, with the thread each came on.
struct Seen {
    // One lock covers both vectors, so the two grow in step: the entry at an index in threads is
    // the thread that added the event at the same index in events.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    // Takes the same lock as Add, because the test polls this count while events may still be
    // arriving.
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return events.size();
    }
};
// The subscribers below are plain functions and carry no state of their own, so they find the
// running test's record through this pointer. It is null outside SetUp and TearDown, and a
// subscriber called then would dereference null.
Seen* theSeen = nullptr;

void OnCurrency(const events::GameCurrencyChange& change) {
    // The text holds the change first and the final balance second, so a push of 500 coins that
    // ends at 600 reads "currency 500 600".
    theSeen->Add("currency " + std::to_string(change->ChangeAmount) + " " + std::to_string(change->FinalCoins));
}
void OnShop() { theSeen->Add("shop"); }
void OnInbox(const events::InboxMessageList& messages) {
    std::string joined = "inbox";
    // One delivery becomes one string with the identifiers in list order. A message without an
    // identifier appears as "-", so it still shows in the comparison.
    for (const auto& message : *messages) joined += " " + message.GUID().value_or("-");
    theSeen->Add(joined);
}

class PushEndToEndTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // Must be set before the subscriptions, since an event could otherwise reach a subscriber
        // while the pointer is null.
        theSeen = &seen;
        SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&OnCurrency);
        SubscribableEventManager::OnShopChanged().Subscribe(&OnShop);
        SubscribableEventManager::OnNewInboxMessage().Subscribe(&OnInbox);
        callbacks::MyIdentifier::Set(kUser);
        Config::InboxConfig::Clear();
    }
    void TearDown() override {
        PushTest::TearDown();
        // The subscriptions are made on static events that outlive the fixture, so they must be
        // taken back with the same function pointers, and before theSeen becomes null.
        SubscribableEventManager::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
        SubscribableEventManager::OnShopChanged().Desubscribe(&OnShop);
        SubscribableEventManager::OnNewInboxMessage().Desubscribe(&OnInbox);
        // The workers run before the shop entry, the caches and the identifier are cleared, so
        // what they still do happens against the state of this test and not the next one.
        loop.RunWorkers();
        shop::ShopData::MyShop(nullptr);
        network::cache::registry::CacheManager::ClearAllCaches();
        callbacks::MyIdentifier::Clear();
        Config::InboxConfig::Clear();
        theSeen = nullptr;
    }

    static inline const std::string kUser = "ga-e2e";
    test_kit::cache::FakeDataExpirationSource expirations;
    Seen seen;
};

TEST_F(PushEndToEndTest, CurrencyShopAndInboxPushesReachTheirCachesAndTheirEventsTheMainThread) {
    // The handlers are in place before the client starts, so the first push cannot arrive without
    // one.
    InstallPushCallbacks();
    AnswerSettings(10, 60);
    config.Answer<Config::InboxConfig>(std::make_shared<Config::InboxConfigResponse>());

    const auto user = user::UserManager::MyUser();
    auto account = std::make_shared<Message::Services::GameAccount::GameAccountResponse>();
    account->Identifier = kUser;
    account->Coins = 100;
    // The cached account is a minute older than the pushed one, which has to replace it: 100 coins
    // held, 500 added, 600 expected at the end.
    account->Timestamp = ServerTime::UtcNow() - TimeSpan::FromMinutes(1);
    ASSERT_TRUE(user->TrySetCache(account));
    // The entry starts without a response, so whatever it holds later came from the push. Its
    // identifier has to match the pushed shop's.
    const auto shop = network::cache::entry::MakeEntry<shop::ShopData>(std::optional<std::string>("shop-e2e"));
    shop::ShopData::MyShop(shop);

    PushService::StartClient(kUser);
    // Pushes are addressed by user name, so the client must have identified itself before the
    // first one is sent.
    ASSERT_TRUE(UntilIdentified(1));

    auto change = std::make_shared<Message::Services::Push::GameCurrencyChangeRequest>();
    change->ChangeAmount = 500;
    change->UpdatedAccount = std::make_shared<Message::Services::GameAccount::GameAccountResponse>();
    change->UpdatedAccount->Identifier = kUser;
    change->UpdatedAccount->Coins = 600;
    change->UpdatedAccount->Timestamp = ServerTime::UtcNow();
    auto shops = std::make_shared<std::vector<std::shared_ptr<Message::Services::Shop::ShopResponse>>>();
    shops->push_back(std::make_shared<Message::Services::Shop::ShopResponse>());
    shops->front()->Identifier = "shop-e2e";
    shops->front()->Timestamp = ServerTime::UtcNow();
    auto messages = std::make_shared<std::vector<std::shared_ptr<Message::Services::Inbox::InboxMessageResponse>>>();
    messages->push_back(std::make_shared<Message::Services::Inbox::InboxMessageResponse>());
    messages->front()->Identifier = "message-e2e";
    messages->front()->TargetId = kUser;
    messages->front()->Timestamp = ServerTime::UtcNow();

    using SendResult = network::link::packet::Enums::SendResult;
    ASSERT_EQ(push->SendPush(kUser, PushOf(PushType::PushGameCurrencyChange, change)), SendResult::SUCCESS);
    ASSERT_EQ(push->SendPush(kUser, PushOf(PushType::ShopChange, shops)), SendResult::SUCCESS);
    ASSERT_EQ(push->SendPush(kUser, PushOf(PushType::PushNewInboxMessage, messages)), SendResult::SUCCESS);
    ASSERT_TRUE(loop.WaitUntil([&] { return seen.Count() >= 3; }));
    // One more frame after the third event gives a surplus event the chance to arrive. The matcher
    // below needs exactly these three, in whatever order, and would then fail.
    loop.Frame();

    EXPECT_THAT(seen.events, UnorderedElementsAre("currency 500 600", "shop", "inbox message-e2e"));
    for (const auto& thread : seen.threads) EXPECT_EQ(thread, std::this_thread::get_id());
    std::shared_ptr<Message::Services::GameAccount::GameAccountResponse> held;
    ASSERT_TRUE(user->TryGetCachedResponse(held));
    EXPECT_EQ(held->Coins, 600);
    std::shared_ptr<Message::Services::Shop::ShopResponse> heldShop;
    ASSERT_TRUE(shop->TryGetCachedResponse(heldShop));
    EXPECT_EQ(heldShop->Timestamp, shops->front()->Timestamp);
    EXPECT_TRUE(inbox::InboxManager::InboxMessages()->Contains("message-e2e"));
}

}  // namespace
}  // namespace client_data::push
