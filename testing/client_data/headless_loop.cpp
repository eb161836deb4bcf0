/*
 * Drives the data layer from the test's thread while pool jobs run on one worker thread. OnWorker
 * passes a job through a single slot guarded by the mutex and blocks until Work reports it done,
 * so the two threads take turns. Frame, RunUntil and WaitUntil build on that handover and run the
 * pump on the calling thread.
 */
#include "testing/client_data/headless_loop.h"

#include <gtest/gtest.h>

namespace test_kit::client_data {

HeadlessLoop::HeadlessLoop(platform::time::DateTime start)
    : environment_(start), worker_([this] { Work(); }) {}

HeadlessLoop::~HeadlessLoop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void HeadlessLoop::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || job_ != nullptr; });
        // Woken without a job means stopping; a job still in the slot would run first.
        if (job_ == nullptr) return;
        // The slot holds a pointer to the caller's function, which stays alive because OnWorker
        // does not return before done_ is set.
        const std::function<void()>* job = std::exchange(job_, nullptr);
        lock.unlock();
        std::exception_ptr error;
        try {
            (*job)();
        } catch (...) {
            // Kept for OnWorker to rethrow; an exception leaving the thread function would end the
            // process.
            error = std::current_exception();
        }
        lock.lock();
        error_ = std::move(error);
        done_ = true;
        wake_.notify_all();
    }
}

// Must not be called from within a job, since the worker would then wait for itself.
void HeadlessLoop::OnWorker(const std::function<void()>& job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    done_ = false;
    // Both directions share one condition variable, so each side waits on its own predicate.
    wake_.notify_all();
    wake_.wait(lock, [this] { return done_; });
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

std::size_t HeadlessLoop::RunWorkers() {
    std::size_t ran = 0;
    OnWorker([&] { ran = environment_.RunWorkers(); });
    return ran;
}

void HeadlessLoop::Frame(platform::time::TimeSpan span) {
    Advance(span);
    pump_.RunFrame();
}

void HeadlessLoop::Advance(platform::time::TimeSpan span) {
    OnWorker([&] {
        // Jobs already posted run before time moves, so they see the clock as it was before the
        // span.
        environment_.RunWorkers();
        environment_.Advance(span);
    });
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (predicate()) return true;
        Frame();
    }
    // Covers the last frame's effect, and with maxFrames 0 is the only check.
    if (predicate()) return true;
    ADD_FAILURE() << "HeadlessLoop: the condition did not hold within " << maxFrames << " frames";
    return false;
}

bool HeadlessLoop::WaitUntil(const std::function<bool()>& predicate) {
    return TickUntil(pump_, predicate, [this] { RunWorkers(); });
}

bool TickUntil(::client_data::pump::DataLayerPump& pump, const std::function<bool()>& predicate,
               const std::function<void()>& step) {
    // Real time, not the loop's virtual clock, which stands still during WaitUntil.
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > limit) {
            ADD_FAILURE() << "TickUntil: the condition did not hold within " << kWaitLimit.count() << " s";
            return false;
        }
        if (step) step();
        pump.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test_kit::client_data
