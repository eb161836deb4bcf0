#include "platform/async/async_pump.h"

#include "platform/errors/errors.h"

namespace platform::async {

namespace detail {

void PumpContext::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            queue_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    DefaultThreadPool().Post(std::move(job));
}

void PumpContext::Complete() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    wake_.notify_one();
}

void PumpContext::RunOnCurrentThread() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closed_ || !queue_.empty(); });
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            job();
        } catch (...) {
            // Jobs here resume coroutines, which keep their errors in their
            // tasks; nothing may escape past the pump.
        }
    }
}

}  // namespace detail

void AsyncPump::ThrowNullFunction() { throw errors::MakeArgumentNullError("func"); }

void AsyncPump::ThrowEmptyResult() { throw errors::InvalidOperationError("The function returned an empty task."); }

}  // namespace platform::async
