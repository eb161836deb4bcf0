#pragma once
// Waits until every job queued on the default pool so far has run: cached
// records compute their validity in the background, and a test must not end
// (nor its program exit) while such work still runs.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/async/executor.h"
#include "testing/cache/bounded_wait.h"

namespace test_kit::cache {

// One job per worker of the default pool, each holding its worker until all
// are running: then every job posted before them has finished. A pool that
// is not a ThreadPool (a test's manual executor) is left alone; after the
// bounded wait the jobs let their workers go anyway.
inline void DrainDefaultPool() {
    auto* pool = dynamic_cast<platform::async::ThreadPool*>(&platform::async::DefaultThreadPool());
    if (pool == nullptr) return;
    struct Barrier {
        std::mutex mutex;
        std::condition_variable all;
        std::size_t arrived = 0;
        std::size_t left = 0;
    };
    const std::size_t workers = pool->ThreadCount();
    auto barrier = std::make_shared<Barrier>();
    for (std::size_t i = 0; i < workers; ++i) {
        pool->Post([barrier, workers] {
            std::unique_lock lock(barrier->mutex);
            ++barrier->arrived;
            barrier->all.notify_all();
            barrier->all.wait_for(lock, kWaitLimit, [&] { return barrier->arrived == workers; });
            ++barrier->left;
            barrier->all.notify_all();
        });
    }
    std::unique_lock lock(barrier->mutex);
    barrier->all.wait_for(lock, kWaitLimit, [&] { return barrier->left == workers; });
}

}  // namespace test_kit::cache
