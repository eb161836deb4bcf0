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
    const std::size_t count = std::max<std::size_t>(thread_count, 1);
    workers_.reserve(count);
    threads_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Worker>& worker = workers_.emplace_back(std::make_shared<Worker>());
        threads_.emplace_back([this, &worker] { Work(worker); });
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (const std::shared_ptr<Worker>& worker : workers_) worker->wake.notify_one();
    for (std::thread& t : threads_) t.join();
}

void ThreadPool::Post(Job job) {
    std::shared_ptr<Worker> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!idle_.empty() && queue_.size() > waking_) {
            wake = *idle_.back();  // kept alive for the notify below
            idle_.pop_back();
            wake->woken = true;
            ++waking_;
        }
    }
    // After the lock is released: a worker woken under it would wait for it
    // at once. Once released the job may run and the pool be destroyed; the
    // shared worker outlives it until this notify is done.
    if (wake) wake->wake.notify_one();
}

void ThreadPool::Work(std::shared_ptr<Worker>& slot) {
    Worker& self = *slot;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!queue_.empty()) {
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            RunContained(job);
            job = Job();  // whatever the job owned goes before the lock is taken again
            lock.lock();
            continue;
        }
        if (stopping_) return;  // and nothing left to run
        idle_.push_back(&slot);
        self.wake.wait(lock, [&] { return self.woken || stopping_; });
        if (self.woken) {
            self.woken = false;
            --waking_;
        } else {
            idle_.erase(std::find(idle_.begin(), idle_.end(), &slot));
        }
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
