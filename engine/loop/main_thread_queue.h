#pragma once
// Work handed to the engine's thread from any thread. The frame loop drains
// the queue once per frame, early in the frame, in posting order.
//
// One lock, held only to append a job or to swap the list out; jobs run
// outside it, so a job may post again (it runs in the next drain).

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Job = std::function<void()>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;
    ~MainThreadQueue();

    // Any thread. Answers false, and drops the job, once the queue is shut down.
    bool Post(Job job);
    // Engine thread. Runs the jobs posted before the call, oldest first; a
    // job that throws is logged and the others still run. Returns how many ran.
    std::size_t Drain();
    // Drops the pending jobs; later posts are dropped too.
    void Shutdown();

private:
    std::mutex mutex_;
    std::vector<Job> jobs_;
    bool shutDown_ = false;
};

}  // namespace engine
