#include "platform/async/executor.h"

#include <algorithm>
#include <atomic>

#include "platform/async/flow_local.h"

namespace platform::async {

namespace {

// Every job starts without flow-local values, and whatever it leaves behind is
// dropped, so jobs never see each other's values (nor the values of a test
// thread that drains a manual executor).
void RunContained(Job& job) noexcept {
    detail::FlowValues* const outer = detail::ExchangeFlowValues(nullptr);
    try {
        job();
    } catch (...) {
        // A job's failure belongs to the job (Run stores it in its task); it
        // must not end the worker.
    }
    detail::ReleaseFlowValues(detail::ExchangeFlowValues(outer));
}

std::atomic<Executor*> g_pool_override{nullptr};

}  // namespace

ThreadPool::ThreadPool(std::size_t thread_count) {
    threads_.reserve(std::max<std::size_t>(thread_count, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(thread_count, 1); ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void ThreadPool::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to run
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        RunContained(job);
    }
}

void ManualExecutor::Post(Job job) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
}

bool ManualExecutor::RunOne() {
    Job job;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    RunContained(job);
    return true;
}

std::size_t ManualExecutor::RunAll() {
    std::size_t count = 0;
    while (RunOne()) ++count;
    return count;
}

std::size_t ManualExecutor::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

Executor& DefaultThreadPool() {
    if (Executor* installed = g_pool_override.load(std::memory_order_acquire)) return *installed;
    // Never destroyed: work may still be queued while the process exits.
    static ThreadPool* const pool = new ThreadPool(std::max(4u, std::thread::hardware_concurrency()));
    return *pool;
}

ScopedDefaultThreadPool::ScopedDefaultThreadPool(Executor& executor)
    : previous_(g_pool_override.exchange(&executor, std::memory_order_acq_rel)) {}

ScopedDefaultThreadPool::~ScopedDefaultThreadPool() { g_pool_override.store(previous_, std::memory_order_release); }

}  // namespace platform::async
