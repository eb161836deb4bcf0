// The local service's pushes reach the client: its push client connects to
// the service's push server at sign-in, and what the service does on its own
// (the clock's work, the bots) reaches the installed push handlers and their
// events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/push/client/push_service.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "live_match/push_handlers/push_callbacks.h"
#include "network/messages/club/transfer.h"
#include "network/messages/shop/shop.h"
#include "platform/time/clock.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace tools::local_service {
namespace {

using client_data::events::SubscribableEventManager;
using network::core::status::RequestStatus;
using platform::time::DateTime;
using test_kit::local_service::LocalWorld;
using test_kit::local_service::Stored;
using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
using BidCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;

// What reached the client: the handlers called and the events raised.
class Seen {
public:
    void Add(const std::string& what) {
        std::lock_guard lock(mutex_);
        seen_.insert(what);
    }
    bool Has(const std::string& what) const {
        std::lock_guard lock(mutex_);
        return seen_.contains(what);
    }
    std::set<std::string> All() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> seen_;
};
Seen theSeen;

// The landed handlers, each noted before it runs.
class NotedCallbacks : public live_match::push_handlers::PushCallbacks {
public:
    void OnPushGameCurrencyChange(GameCurrencyChange message) override {
        theSeen.Add("OnPushGameCurrencyChange");
        PushCallbacks::OnPushGameCurrencyChange(std::move(message));
    }
    void OnPlayerTransferAuctionChange(AuctionResponses auctions) override {
        theSeen.Add("OnPlayerTransferAuctionChange");
        PushCallbacks::OnPlayerTransferAuctionChange(std::move(auctions));
    }
    void OnShopChange(ShopResponses shops) override {
        theSeen.Add("OnShopChange");
        PushCallbacks::OnShopChange(std::move(shops));
    }
};

void OnCurrency(const client_data::events::GameCurrencyChange&) { theSeen.Add("currency event"); }
void OnAuctions(const client_data::events::AuctionIdList&) { theSeen.Add("auction event"); }
void OnShop() { theSeen.Add("shop event"); }

class PushClientTest : public ::testing::Test {
public:
    PushClientTest() {
        theSeen.Clear();
        client_data::push::PushService::SetReceiver(std::make_shared<NotedCallbacks>());
        SubscribableEventManager::OnGameCurrencyChanged().Subscribe(&OnCurrency);
        SubscribableEventManager::OnPlayerTransferAuctionChange().Subscribe(&OnAuctions);
        SubscribableEventManager::OnShopChanged().Subscribe(&OnShop);
        world = std::make_unique<LocalWorld>();
    }
    ~PushClientTest() override {
        world.reset();
        SubscribableEventManager::OnGameCurrencyChanged().Desubscribe(&OnCurrency);
        SubscribableEventManager::OnPlayerTransferAuctionChange().Desubscribe(&OnAuctions);
        SubscribableEventManager::OnShopChanged().Desubscribe(&OnShop);
        client_data::push::PushService::SetReceiver(nullptr);
    }

    bool Connected() {
        return world->Loop().WaitUntil([this] { return world->PushConnected(); });
    }
    // The service clock a second past `time`, and the account's work due by then done.
    void RunTo(DateTime time) {
        test_kit::local_service::AdvancePast(*world, time);
        world->Service().Clock().RunDue(world->Account(), platform::time::CurrentClock().UtcNow());
    }
    BidCode Bid(const std::string& auction, std::uint32_t index, std::int64_t amount) {
        auto [sent, code] = world->Answer<RequestStatus, BidCode>([&](auto callback) {
            client_data::transfer::TransferRequests::RequestPlaceAuctionBid(auction, index, amount, std::move(callback));
        });
        EXPECT_TRUE(sent.IsSuccess()) << sent.ToString();
        return code;
    }

    std::unique_ptr<LocalWorld> world;
};

TEST_F(PushClientTest, AfterSignInThePushClientIdentifiesWithTheAccount) {
    EXPECT_TRUE(Connected());
}

// Each push the service raises on its own, by its trigger.
TEST_F(PushClientTest, EachPushReachesItsHandlerAndItsEvent) {
    struct Row {
        std::string name;
        std::function<void(PushClientTest&)> trigger;
        std::vector<std::string> reached;
    };
    const std::vector<Row> rows = {
        {"the shop rotates",
         [](PushClientTest& test) {
             const auto shop = Stored<::Message::Services::Shop::ShopResponse>(*test.world, test.world->Account());
             ASSERT_TRUE(shop);
             test.RunTo(shop->NextChange);
         },
         {"OnShopChange", "shop event"}},
        {"a bot outbids the user, whose reserve comes back",
         [](PushClientTest& test) {
             const auto auction = Stored<Auction>(*test.world, "auction-03");
             ASSERT_TRUE(auction);
             ASSERT_EQ(test.Bid("auction-03", 0, auction->StartingPrice), BidCode::SUCCESS);
             const auto botTime = test_kit::local_service::PendingAt(*test.world, "auction-bid/auction-03/1");
             ASSERT_TRUE(botTime);
             test.RunTo(*botTime);
         },
         {"OnPlayerTransferAuctionChange", "auction event", "OnPushGameCurrencyChange", "currency event"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A world of its own: one world of a process at a time.
        world.reset();
        world = std::make_unique<LocalWorld>();
        ASSERT_TRUE(Connected());
        theSeen.Clear();
        row.trigger(*this);
        const bool reached = world->Loop().WaitUntil([&] {
            return std::all_of(row.reached.begin(), row.reached.end(), [](const auto& what) { return theSeen.Has(what); });
        });
        EXPECT_TRUE(reached) << ::testing::PrintToString(theSeen.All());
    }
}

// A push for an account without a connection goes nowhere, and the work that raised it is done.
TEST_F(PushClientTest, APushForAUserNotConnectedIsDropped) {
    ASSERT_TRUE(Connected());
    client_data::push::PushService::StopClient();
    ASSERT_TRUE(world->Loop().WaitUntil([this] { return !world->PushConnected(); }));
    const auto shop = Stored<::Message::Services::Shop::ShopResponse>(*world, world->Account());
    ASSERT_TRUE(shop);
    const DateTime change = shop->NextChange;
    RunTo(change);
    EXPECT_GT(Stored<::Message::Services::Shop::ShopResponse>(*world, world->Account())->NextChange, change);
    EXPECT_FALSE(theSeen.Has("OnShopChange"));
    network::core::push::PushRequest request;
    EXPECT_FALSE(world->Service().Push()->Publisher().Publish(world->Account(), request));
}

}  // namespace
}  // namespace tools::local_service
