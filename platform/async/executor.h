#pragma once
// Jobs and the executors that run them: the fixed thread pool, the manual
// executor of tests, and the process-wide default pool.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <coroutine>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::async {

// A move-only piece of work, run at most once. A job that owns a suspended
// coroutine and is dropped without running destroys that coroutine, so work
// that can no longer run is freed instead of leaked.
class Job {
public:
    Job() noexcept = default;
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Job> && std::is_invocable_v<std::decay_t<F>&>)
    Job(F&& f) : callable_(new Callable<std::decay_t<F>>(std::forward<F>(f))) {}  // NOLINT: implicit by design

    // Resumes `handle` when run; destroys it when dropped unrun.
    static Job Resume(std::coroutine_handle<> handle) noexcept {
        Job job;
        job.resume_ = handle;
        return job;
    }

    Job(Job&& other) noexcept
        : callable_(std::exchange(other.callable_, nullptr)), resume_(std::exchange(other.resume_, nullptr)) {}
    Job& operator=(Job&& other) noexcept {
        if (this != &other) {
            Drop();
            callable_ = std::exchange(other.callable_, nullptr);
            resume_ = std::exchange(other.resume_, nullptr);
        }
        return *this;
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() { Drop(); }

    explicit operator bool() const noexcept { return callable_ != nullptr || resume_; }

    // Runs the work and empties the job; an empty job does nothing.
    void operator()() {
        if (auto handle = std::exchange(resume_, nullptr)) {
            handle.resume();
            return;
        }
        if (callable_ != nullptr) {
            struct Release {
                CallableBase* c;
                ~Release() { delete c; }
            } release{std::exchange(callable_, nullptr)};
            release.c->Call();
        }
    }

private:
    struct CallableBase {
        virtual ~CallableBase() = default;
        virtual void Call() = 0;
    };
    template <class F>
    struct Callable final : CallableBase {
        template <class G>
        explicit Callable(G&& g) : f(std::forward<G>(g)) {}
        void Call() override { f(); }
        F f;
    };

    void Drop() noexcept {
        delete std::exchange(callable_, nullptr);
        if (auto handle = std::exchange(resume_, nullptr)) handle.destroy();
    }

    CallableBase* callable_ = nullptr;
    std::coroutine_handle<> resume_;
};

// Something that runs jobs. Post is the raw primitive: the job runs with no
// flow-local values of the poster (Run carries them). Post is thread-safe.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Post(Job job) = 0;
};

// A fixed set of worker threads sharing one queue, first in first out. A job
// that throws is contained: no exception leaves a worker. Destruction runs the
// jobs still queued, then joins the workers.
//
// A posted job wakes one sleeping worker, and only when the workers already
// woken are fewer than the jobs waiting. The worker that went to sleep last
// is woken first: its processor is the likeliest to be awake and its caches
// warm, so a hand-off costs least.
class ThreadPool final : public Executor {
public:
    explicit ThreadPool(std::size_t thread_count);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Post(Job job) override;
    std::size_t ThreadCount() const noexcept { return threads_.size(); }

private:
    // A sleeping worker waits on its own word rather than on a condition
    // variable: that one takes the pool's lock again as contended on waking,
    // and the next unlock then pays a futex wake that nobody waits for.
    struct Worker {
        std::atomic<std::uint32_t> wake{0};  // kAwake, kSleeping or kWoken (executor.cpp)
    };
    void Work(std::shared_ptr<Worker>& self);
    // Under mutex_: takes the latest sleeping worker off idle_, for Rouse after the lock.
    std::shared_ptr<Worker> TakeIdle();
    static void Rouse(Worker& worker) noexcept;

    std::mutex mutex_;
    std::deque<Job> queue_;
    std::vector<std::shared_ptr<Worker>*> idle_;  // sleeping workers, the latest last
    std::size_t waking_ = 0;      // workers woken and not yet back at the queue
    bool stopping_ = false;
    // Shared with a Post that woke one: it rouses the worker after releasing
    // the lock (so the worker does not block on it at once), and by then the
    // pool may be gone.
    std::vector<std::shared_ptr<Worker>> workers_;
    std::vector<std::thread> threads_;
};

// A queue that the test drains by hand, on its own thread; nothing runs until
// then. Dropping it drops the jobs still queued (and the coroutines they own).
class ManualExecutor final : public Executor {
public:
    ManualExecutor() = default;
    ManualExecutor(const ManualExecutor&) = delete;
    ManualExecutor& operator=(const ManualExecutor&) = delete;

    void Post(Job job) override;
    // Runs the oldest job; false when there was none.
    bool RunOne();
    // Runs jobs until the queue is empty, jobs posted meanwhile included;
    // returns how many ran.
    std::size_t RunAll();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<Job> queue_;
};

// The process-wide pool (one thread per hardware thread, at least 4; made on
// first use and never destroyed), or the executor a test installed.
Executor& DefaultThreadPool();

// Makes `executor` the default pool for the guard's lifetime (tests only).
class ScopedDefaultThreadPool {
public:
    explicit ScopedDefaultThreadPool(Executor& executor);
    ~ScopedDefaultThreadPool();
    ScopedDefaultThreadPool(const ScopedDefaultThreadPool&) = delete;
    ScopedDefaultThreadPool& operator=(const ScopedDefaultThreadPool&) = delete;

private:
    Executor* previous_;
};

}  // namespace platform::async
