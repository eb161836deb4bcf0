#pragma once
// A one-shot result holder: the first SetValue stores the value and wakes
// every waiter, later ones change nothing. A Future waits for it without a
// time-out. Promise and Future are handles to one shared state, so either
// may be copied and outlive the other; any thread may use them.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace network::link::packet {

template <class T>
class Future;

template <class T>
class Promise {
public:
    Promise() : state_(std::make_shared<State>()) {}

    void SetValue(T value) {
        {
            std::lock_guard lock(state_->key);
            if (state_->hasResult)
                return;
            state_->result.emplace(std::move(value));
            state_->hasResult = true;
        }
        state_->changed.notify_all();
    }

    Future<T> GetFuture() const { return Future<T>(*this); }

private:
    friend class Future<T>;

    struct State {
        std::mutex key;
        std::condition_variable changed;
        bool hasResult = false;
        std::optional<T> result;
    };

    std::shared_ptr<State> state_;
};

template <class T>
class Future {
public:
    // Blocks until the promise has its value.
    void Wait() const {
        std::unique_lock lock(promise_.state_->key);
        promise_.state_->changed.wait(lock, [this] { return promise_.state_->hasResult; });
    }

    bool Has() const {
        std::lock_guard lock(promise_.state_->key);
        return promise_.state_->hasResult;
    }

    // A copy of the value, waiting for it first.
    T Get() const {
        std::unique_lock lock(promise_.state_->key);
        promise_.state_->changed.wait(lock, [this] { return promise_.state_->hasResult; });
        return *promise_.state_->result;
    }

private:
    friend class Promise<T>;
    explicit Future(Promise<T> promise) : promise_(std::move(promise)) {}

    Promise<T> promise_;
};

}  // namespace network::link::packet
