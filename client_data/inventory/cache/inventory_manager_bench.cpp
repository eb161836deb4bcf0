// GetEnergyBoosters over 500 owned cards whose records are all cached (a
// third of them energy boosters), against a loop that filters the same 500
// cached card records by type and booster type directly, in the same run.
// The ratio is what the getter's per-card cache reads add to the filter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/cache/inventory_manager.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/inventory/card_records.h"

namespace {

using client_data::inventory::BoosterCardType;
using client_data::inventory::CardResponse;
using client_data::inventory::CardType;
using client_data::inventory::InventoryManager;
namespace kit = test_kit::inventory;

constexpr int kCards = 500;
const std::string kOwner = "bench-owner";

struct Owned {
    test_kit::cache::FakeDataExpirationSource expirations;  // bound while it lives: for good
    std::vector<std::shared_ptr<CardResponse>> records;
    std::shared_ptr<InventoryManager> manager;
};

// Made once: the records in the card map and the manager's list cached,
// nothing configured to expire and no service to fetch from.
const Owned& Inventory() {
    static const Owned* const owned = [] {
        auto* made = new Owned();
        for (int i = 0; i < kCards; ++i) {
            const auto type = i % 3 == 0 ? BoosterCardType::ENERGY : BoosterCardType::MORALE;
            auto card = kit::BoosterCard("card-" + std::to_string(i), client_data::inventory::CardRarity::RARE, type,
                                         client_data::inventory::BoosterCardTargetType::PLAYER, 0.5);
            card->Owner = kOwner;
            made->records.push_back(std::move(card));
        }
        const auto entries = InventoryManager::Cards()->AddOrRefreshData(made->records);
        made->manager = std::make_shared<InventoryManager>(kOwner);
        made->manager->OwnedCards()->TrySetCache(InventoryManager::OwnedCardData::OwnerResponse::CreateFromList(
            std::make_shared<const InventoryManager::CardList>(entries), kOwner));
        // The first read waits for the validity of what was stored.
        (void)made->manager->GetEnergyBoosters().Get();
        return made;
    }();
    return *owned;
}

void BM_FilterCachedRecords(benchmark::State& state) {
    const Owned& owned = Inventory();
    for (auto _ : state) {
        std::vector<std::shared_ptr<CardResponse>> selected;
        for (const auto& card : owned.records) {
            if (card->CardType == CardType::BOOSTER && card->Booster &&
                card->Booster->BoosterType == BoosterCardType::ENERGY) {
                selected.push_back(card);
            }
        }
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(BM_FilterCachedRecords);

void BM_GetEnergyBoosters(benchmark::State& state) {
    const Owned& owned = Inventory();
    for (auto _ : state) {
        const auto [status, boosters] = owned.manager->GetEnergyBoosters().Get();
        if (status.IsFail() || boosters.size() != (kCards + 2) / 3) {
            state.SkipWithError("the getter did not answer from the cache");
            break;
        }
        benchmark::DoNotOptimize(boosters);
    }
}
BENCHMARK(BM_GetEnergyBoosters);

}  // namespace

BENCHMARK_MAIN();
