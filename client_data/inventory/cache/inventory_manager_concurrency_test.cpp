// Match finishes raised under the cache lock, as the match record's store
// hook raises them, while another thread reads the typed getters and stores
// card records through the card map. Run under ThreadSanitizer, which
// reports any lock-order inversion; a deadlock ends the process through the
// bounded join.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "network/cache/registry/cache_lock.h"
#include "network/messages/match/report_classes.h"
#include "testing/cache/bounded_wait.h"
#include "testing/client_data/match_finish.h"
#include "testing/inventory/inventory_fixture.h"

namespace client_data::inventory {
namespace {

using network::cache::registry::CacheLock;
using network::cache::registry::CacheLockGuard;
namespace kit = test_kit::inventory;
namespace M = ::Message::Services::Match;

class InventoryManagerConcurrencyTest : public kit::InventoryTest {};

TEST_F(InventoryManagerConcurrencyTest, FinishesUnderTheCacheLockWhileGettersReadAndCardsAreStored) {
    constexpr int kFinishes = 100;
    constexpr int kReads = 100;
    const auto manager = SignIn();
    kit::CardList owned;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(Owned(kit::BoosterCard(Id("e" + std::to_string(i)), CardRarity::RARE,
                                               i % 2 == 0 ? BoosterCardType::ENERGY : BoosterCardType::MORALE,
                                               BoosterCardTargetType::PLAYER, 0.5)));
    }
    ServeOwnedCards(owned);
    ASSERT_TRUE(manager->GetCards().Get().first.IsSuccess());

    const auto match = test_kit::client_data::FinishedMatch(Id("match"));
    match->MatchResult = M::MatchResult::Create();
    match->MatchResult->TeamAway->Identifier = Me();
    match->MatchResult->TeamAway->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{Id("e0")});

    std::atomic<int> stillListed{0};
    std::atomic<int> failedReads{0};
    {
        test_kit::cache::BoundedThreads threads;
        threads.Start([&] {
            CacheLock cacheLock;
            for (int i = 0; i < kFinishes; ++i) {
                // As the match entry's store: the list is raised, and looked at, under the cache lock.
                CacheLockGuard guard(cacheLock);
                match::finish::MatchFinishManager::Instance().CallEventForAllListeners(match);
                InventoryManager::OwnedCardData::OwnerResponsePtr held;
                if (manager->OwnedCards()->TryGetCachedResponse(held)) ++stillListed;
            }
        });
        threads.Start([&] {
            for (int i = 0; i < kReads; ++i) {
                const auto read = i % 2 == 0 ? manager->GetEnergyBoosters() : manager->GetMoraleBoosters();
                if (!test_kit::cache::WaitFor(read) || read.Get().first.IsFail()) ++failedReads;
                InventoryManager::Cards()->AddOrRefreshData(owned[static_cast<std::size_t>(i) % owned.size()]);
            }
        });
    }
    EXPECT_EQ(stillListed, 0) << "every finish with the user's cards cleared the list";
    EXPECT_EQ(failedReads, 0);
    EXPECT_GE(OwnedCardReads(), 1u);
}

}  // namespace
}  // namespace client_data::inventory
