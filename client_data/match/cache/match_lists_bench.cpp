// A page of 50 match records stored into MatchManager::Matches() while the
// cached lists of 200 owners of all four kinds listen to it, against its
// floor in the same run: the same store into a map of its own that no list
// listens to. Half the records are running league matches (taken by the
// unfinished, league and running lists of their two teams), half planned
// challenges (by the unfinished lists alone); the histories refuse them all.
// The records are already listed, as from the second page of a poll on, so
// the ratio is what the lists' filters and listener passes add to a store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "network/core/time/server_time.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/pool_drain.h"
#include "testing/cache/store_bench.h"
#include "testing/match_data/match_makers.h"

namespace {

using client_data::match::cache::MatchManager;
using client_data::match::cache::MatchResponse;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using MatchState = ::Enum::Services::Match::MatchState;
using MatchType = ::Enum::Services::Match::MatchType;
using Page = std::vector<std::shared_ptr<MatchResponse>>;

constexpr int kOwners = 200;
constexpr int kPage = 50;

std::string Owner(int i) { return "owner-" + std::to_string(i % kOwners); }

Page MakePage() {
    Page page;
    for (int k = 0; k < kPage; ++k) {
        const bool running = k % 2 == 0;
        auto match = test_kit::match_data::MatchRecord(
            "match-" + std::to_string(k), running ? MatchState::STARTED : MatchState::PLANNED,
            ServerTime::UtcNow() + (running ? -TimeSpan::FromMinutes(10) : TimeSpan::FromDays(1)), 90,
            running ? MatchType::LEAGUE : MatchType::CHALLENGE);
        test_kit::match_data::SetSides(*match, Owner(4 * k), Owner(4 * k + 1));
        match->Timestamp = ServerTime::UtcNow();
        page.push_back(std::move(match));
    }
    return page;
}

// Every list of `map`'s owners holds a cached, empty list.
template <class Map>
void CacheLists(const std::shared_ptr<Map>& map) {
    for (int i = 0; i < kOwners; ++i) {
        const auto list = map->GetOrCreate(Owner(i));
        using Response = typename std::remove_reference_t<decltype(*list)>::OwnerResponse;
        list->SetCache(Response::CreateFromList(std::make_shared<const std::vector<typename Response::EntryPtr>>(), Owner(i)));
    }
}

struct Setting {
    test_kit::cache::FakeDataExpirationSource expirations;
    Page page = MakePage();
    std::shared_ptr<MatchManager::MatchMap> quiet = std::make_shared<MatchManager::MatchMap>();

    Setting() {
        CacheLists(MatchManager::UnfinishedMatches());
        CacheLists(MatchManager::UnfinishedLeagueMatches());
        CacheLists(MatchManager::OngoingMatches());
        CacheLists(MatchManager::MatchHistories());
        // The first page makes the entries and lists them.
        (void)MatchManager::Matches()->AddOrRefreshData(page);
        (void)quiet->AddOrRefreshData(page);
        test_kit::cache::DrainDefaultPool();
    }
};

Setting& Set() {
    static Setting* const setting = new Setting();  // kept: entries refer to the maps for the whole process
    return *setting;
}

template <class Map>
void StorePage(benchmark::State& state, const std::shared_ptr<Map>& map) {
    test_kit::cache::StorePageLoop(state, map, Set().page);
}

void BM_ReferenceStoreIntoUnwatchedMap(benchmark::State& state) { StorePage(state, Set().quiet); }
BENCHMARK(BM_ReferenceStoreIntoUnwatchedMap)->Unit(benchmark::kMicrosecond);

void BM_StoreWhileListsListen(benchmark::State& state) {
    const auto list = MatchManager::UnfinishedMatches()->GetOrCreate(Owner(0));
    std::shared_ptr<client_data::match::cache::UnfinishedMatchesData::OwnerResponse> held;
    if (!list->TryGetCachedResponse(held) || !held || !held->owned || held->owned->empty()) {
        state.SkipWithError("the lists did not take the page");
        return;
    }
    StorePage(state, MatchManager::Matches());
}
BENCHMARK(BM_StoreWhileListsListen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
