// CONCURRENT: a user-data reload replacing the holders while another thread
// stores finished match records that raise the match-finish list and a
// third reads the holders.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/inbox/inbox_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "client_data/shop/cache/shop_data.h"
#include "testing/client_data/match_finish.h"

namespace client_data::session::test {
namespace {

// Two background threads run while the test's own thread reloads 300 times. One raises match
// finishes with record ids m0, m1 and so on, the other reads five static holders. A reader may
// find a holder empty, which is allowed; an object it does get must be keyed by "A".
TEST(ReloadConcurrencyTest, CONCURRENT_HoldersReplacedWhileMatchesFinishAndReadersRead) {
    callbacks::MyIdentifier::Set(std::string("A"));
    constexpr int kReloads = 300;
    std::atomic<bool> done{false};

    std::thread finishes([&] {
        for (int i = 0; !done.load(); ++i) test_kit::client_data::RaiseMatchFinish(test_kit::client_data::FinishedMatch("m" + std::to_string(i)));
    });
    std::thread readers([&] {
        while (!done.load()) {
            // The condition takes its own shared_ptr, so the object checked stays alive even when
            // a reload replaces the holder a moment later.
            if (const auto inventory = inventory::InventoryManager::MyInventory()) {
                EXPECT_EQ(inventory->OwnedCards()->Key(), "A");
            }
            if (const auto shop = shop::ShopData::MyShop()) {
                EXPECT_EQ(shop->Key(), "A");
            }
            if (const auto inbox = inbox::InboxManager::MyInbox()) {
                EXPECT_EQ(inbox->Key(), "A");
            }
            if (const auto league = league::LeagueTrackerCurrentData::CurrentLeague()) {
                EXPECT_EQ(league->Key(), "A");
            }
            (void)challenge::trackers::ChallengeManager::MyChallenges();
        }
    });
    for (int i = 0; i < kReloads; ++i) {
        // The group is built but not sent, so the loop stresses the swapping of holders and not
        // the requests. Its size is thirteen members plus four for a set-up account.
        const auto group = SessionReloadSteps::ReloadUserData("A", true);
        ASSERT_EQ(group->Count(), 17);
    }
    // Both threads loop until they see this flag, so it must be set before the joins or they would
    // wait forever.
    done = true;
    finishes.join();
    readers.join();

    // The holder and the identifier are static and would otherwise outlast this test.
    inventory::InventoryManager::MyInventory(nullptr);
    callbacks::MyIdentifier::Clear();
}

}  // namespace
}  // namespace client_data::session::test
