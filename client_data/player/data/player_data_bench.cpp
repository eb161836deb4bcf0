// AddOrRefreshData of one team's 25 player records into PlayerManager::Players()
// while 1,000 owner groups (one per team record) listen to the map, against
// the same store with no group listening, in the same run. The groups hold
// their (empty) lists, as fetched groups do; one of them owns the players.
// The ratio is what the groups' filters add to every store of the map.
//
// Groups never leave the map, so the reference runs first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/player/data/owned_player_data.h"
#include "client_data/player/data/player_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "testing/player_data/record_makers.h"

namespace {

using client_data::player::data::OwnedPlayerData;
using client_data::player::data::PlayerManager;
using client_data::player::data::PlayerResponse;

constexpr int kPlayers = 25;
constexpr int kGroups = 1000;

std::string Team(int i) { return "team-" + std::to_string(i); }

std::vector<std::shared_ptr<PlayerResponse>> TeamPlayers() {
    std::vector<std::shared_ptr<PlayerResponse>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(test_kit::player_data::Player("player-" + std::to_string(i), Team(0), "John", "Smith"));
    }
    return players;
}

void Store(benchmark::State& state) {
    const auto players = TeamPlayers();
    PlayerManager::Players()->AddOrRefreshData(players);  // later stores refresh, as fetches do
    for (auto _ : state) {
        auto entries = PlayerManager::Players()->AddOrRefreshData(players);
        benchmark::DoNotOptimize(entries);
    }
}

void BM_StoreWithoutGroups(benchmark::State& state) { Store(state); }
BENCHMARK(BM_StoreWithoutGroups);

void BM_StoreWithThousandGroups(benchmark::State& state) {
    static const auto* const groups = [] {
        auto* made = new std::vector<std::shared_ptr<OwnedPlayerData>>();
        for (int i = 0; i < kGroups; ++i) {
            auto group = network::cache::entry::MakeEntry<OwnedPlayerData>(Team(i));
            group->TrySetCache(OwnedPlayerData::OwnerResponse::CreateFromList(
                std::make_shared<const OwnedPlayerData::EntryList>(), Team(i)));
            made->push_back(std::move(group));
        }
        return made;
    }();
    Store(state);
    if (groups->front()->Response()->owned->size() != kPlayers) state.SkipWithError("the owning group missed players");
}
BENCHMARK(BM_StoreWithThousandGroups);

}  // namespace

BENCHMARK_MAIN();
