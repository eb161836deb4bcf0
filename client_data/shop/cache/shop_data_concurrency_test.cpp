// The shop record read from several workers while a claim and pushes store
// new records: every read sees one whole record, old or new, never a mix, and
// the refresh follows the record kept last, never a stale one.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/events/subscribable_event_manager.h"
#include "client_data/shop/cache/shop_data.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/league/league_document.h"
#include "network/core/time/server_time.h"
#include "platform/async/timer_queue.h"
#include "testing/cache/pool_drain.h"
#include "testing/client_data/event_counter.h"
#include "testing/inventory/inventory_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/service_texts.h"
#include "testing/shop/shop_records.h"

namespace client_data::shop {
namespace {

namespace kit = test_kit::shop;
namespace Shop = ::Message::Services::Shop;
using events::SubscribableEventManager;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using test_kit::client_data::EventCounter;

class ShopDataConcurrencyTest : public test_kit::inventory::InventoryTest {
protected:
    // Version `v`: three offers named after it, stamped `v` ms after the start.
    std::shared_ptr<Shop::ShopResponse> Version(int v) const {
        auto record = kit::ShopOf(Me(), start_ + TimeSpan::FromHours(1) + TimeSpan::FromSeconds(v),
                                  start_ + TimeSpan::FromMilliseconds(v));
        std::vector<std::shared_ptr<Shop::Offer>> offers;
        for (const char* part : {"a", "b", "c"})
            offers.push_back(kit::Offer("v" + std::to_string(v) + "-" + part, kit::Coins(1), ""));
        record->Offers = kit::List(std::move(offers));
        return record;
    }

    void SetUp() override {
        InventoryTest::SetUp();
        start_ = ServerTime::UtcNow();  // with the fixture's server offset
    }

    // Moves virtual time on by `span` and delivers what fell due, as a frame would.
    void Advance(TimeSpan span) {
        timers.Advance(span);
        test_kit::cache::DrainDefaultPool();
        SubscribableEventManager::TriggerQueuedEvents();
    }

    platform::time::DateTime start_;
    // The refresh waits on virtual timers bound to the fixture's device clock;
    // the pool stays real, so the workers' blocking reads still answer.
    platform::async::VirtualTimerQueue timers{clock};
    platform::async::ScopedDefaultTimerQueue timersOverride{timers};
};

TEST_F(ShopDataConcurrencyTest, ReadsSeeWholeRecordsAndTheRefreshFollowsTheKeptOneWhileAClaimAndPushesStore) {
    EventCounter refreshes(SubscribableEventManager::OnShopRefresh());
    auto answer = std::make_shared<Shop::TeamEnergyBoostAdClaimResponse>();
    answer->UpdatedShop = Version(500);
    service.Route("/api/shop/claimadteamenergyboost", test_kit::player_data::Answer(std::vector{answer}));
    const auto shop = network::cache::entry::MakeEntry<ShopData>(Me());
    ASSERT_TRUE(shop->TrySetCache(Version(0)));

    std::atomic<int> torn{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                const auto read = shop->GetOffers().Get();
                if (read.first.IsFail() || !read.second || read.second->size() != 3) {
                    ++failed;
                    continue;
                }
                const std::string version = (*read.second)[0]->PurchaseId->substr(0, (*read.second)[0]->PurchaseId->find('-'));
                for (const auto& offer : *read.second) {
                    if (offer->PurchaseId->rfind(version + "-", 0) != 0) ++torn;
                }
            }
        });
    }
    workers.emplace_back([&] {
        for (int v = 1; v <= 200; ++v) shop->TrySetCache(Version(v));
    });
    workers.emplace_back([&] {
        for (int i = 0; i < 5; ++i) {
            if (shop->ClaimAdTeamEnergyBoostAsync(true).Get().IsFail()) ++failed;
        }
    });
    for (auto& worker : workers) worker.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(failed.load(), 0);
    std::shared_ptr<Shop::ShopResponse> held;
    ASSERT_TRUE(shop->TryGetCachedResponse(held));
    EXPECT_EQ((*held->Offers)[0]->PurchaseId, "v500-a") << "the newest record, the claim's, is kept";

    // Every raise has reached its timer; a stale one left armed would fire
    // at an earlier push's NextChange, before the kept record's.
    test_kit::cache::DrainDefaultPool();
    const TimeSpan untilKept = ServerTime::ToLocalUtc(held->NextChange) - clock.UtcNow();
    Advance(untilKept - TimeSpan::FromSeconds(1));
    EXPECT_EQ(refreshes.Count(), 0) << "nothing before the kept record's NextChange";
    Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(refreshes.Count(), 1) << "once, at the kept record's NextChange";
    Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(refreshes.Count(), 1);
}

}  // namespace
}  // namespace client_data::shop
