#pragma once
// The timed loop of benchmarks that store one page of records into a map:
// each pass stores the page, then, untimed, waits for the validity jobs the
// stores queued on the default pool, so one pass's work never leaks into the
// next. For benchmark programs only.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "testing/cache/pool_drain.h"

namespace test_kit::cache {

template <class Map, class Page>
void StorePageLoop(benchmark::State& state, const std::shared_ptr<Map>& map, const Page& page) {
    for (auto _ : state) {
        auto entries = map->AddOrRefreshData(page);
        benchmark::DoNotOptimize(entries);
        state.PauseTiming();
        DrainDefaultPool();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

}  // namespace test_kit::cache
