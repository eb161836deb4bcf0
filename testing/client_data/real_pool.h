#pragma once
// A real thread pool for the concurrency tests of request bodies, and the
// wait until each of its workers has finished the job it was running.

#include <cstddef>
#include <latch>
#include <memory>

#include "platform/async/executor.h"

namespace test_kit::client_data {

// Kept for the process: the HTTP engine's thread may still be inside a post
// to the pool when the job it posted has already answered.
inline platform::async::ThreadPool& RealPool() {
    static auto* pool = new platform::async::ThreadPool(4);
    return *pool;
}

// Returns once every worker has finished what it was doing: each takes one
// of these only when its job before is done. A body answers before its run
// ends (timing, tracker), so a test waits for this before it checks the run.
inline void DrainRealPool() {
    platform::async::ThreadPool& pool = RealPool();
    auto workersDone = std::make_shared<std::latch>(static_cast<std::ptrdiff_t>(pool.ThreadCount()));
    for (std::size_t i = 0; i < pool.ThreadCount(); ++i) pool.Post([workersDone] { workersDone->arrive_and_wait(); });
    workersDone->wait();
}

}  // namespace test_kit::client_data
