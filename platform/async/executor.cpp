#include "platform/async/executor.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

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

// A worker's wake word.
constexpr std::uint32_t kAwake = 0;     // on the idle list, not asleep yet
constexpr std::uint32_t kSleeping = 1;  // waits on the word
constexpr std::uint32_t kWoken = 2;     // taken off the idle list

void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected) noexcept {
    // Returns at once when the word changed meanwhile, and may return early:
    // the caller looks again.
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWakeOne(std::atomic<std::uint32_t>& word) noexcept {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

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
    std::vector<std::shared_ptr<Worker>> sleeping;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        while (!idle_.empty()) sleeping.push_back(TakeIdle());
    }
    for (const std::shared_ptr<Worker>& worker : sleeping) Rouse(*worker);
    for (std::thread& t : threads_) t.join();
}

std::shared_ptr<ThreadPool::Worker> ThreadPool::TakeIdle() {
    std::shared_ptr<Worker> worker = *idle_.back();
    idle_.pop_back();
    ++waking_;
    return worker;
}

void ThreadPool::Rouse(Worker& worker) noexcept {
    if (worker.wake.exchange(kWoken, std::memory_order_release) == kSleeping) FutexWakeOne(worker.wake);
}

void ThreadPool::Post(Job job) {
    std::shared_ptr<Worker> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!idle_.empty() && queue_.size() > waking_) wake = TakeIdle();
    }
    // After the lock is released: a worker woken under it would wait for it
    // at once. Once released the job may run and the pool be destroyed; the
    // shared worker outlives it until it is roused.
    if (wake) Rouse(*wake);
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
        // Only Post and the destructor take a worker off idle_, each rousing
        // it once; the word is reset while the lock still holds them off.
        idle_.push_back(&slot);
        self.wake.store(kAwake, std::memory_order_relaxed);
        lock.unlock();
        std::uint32_t state = kAwake;
        if (self.wake.compare_exchange_strong(state, kSleeping, std::memory_order_acquire)) {
            do {
                FutexWait(self.wake, kSleeping);
            } while (self.wake.load(std::memory_order_acquire) == kSleeping);
        }
        lock.lock();
        --waking_;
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
