/*
 * Passes jobs between threads through one locked list, which Drain and Shutdown swap out whole so
 * that no job runs or is destroyed under the lock.
 */
#include "engine/loop/main_thread_queue.h"

#include <exception>
#include <utility>

#include "common/logging/logger.h"

namespace engine {

MainThreadQueue::~MainThreadQueue() { Shutdown(); }

bool MainThreadQueue::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!shutDown_) {
            jobs_.push_back(std::move(job));
            return true;
        }
    }
    // Dropped here, outside the lock: its captures may do anything on release.
    return false;
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Job> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(jobs_);
    }
    for (Job& job : batch) {
        // Calling an empty std::function would throw and log an error.
        if (!job) continue;
        try {
            job();
        } catch (...) {
            common::logging::Logger::LogException(std::current_exception(), "main-thread job",
                                                  common::logging::LogLevel::ERROR, "MainThreadQueue");
        }
    }
    return batch.size();
}

void MainThreadQueue::Shutdown() {
    // Locals are destroyed in reverse order, so the lock goes first; a capture whose destructor
    // posts again would otherwise block on the mutex this thread holds.
    std::vector<Job> dropped;  // released after the lock, declared before it
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    dropped.swap(jobs_);
}

}  // namespace engine
