#pragma once
// A scripted fetch source for cache tests. It builds unsent RequestMany
// requests, records every call with the request data it was given and
// answers each send with the next scripted answer (status and response
// list), or the default answer once the script is used up. While holding,
// sends wait until the test releases them, for shared fetches, clears during
// a fetch and concurrency. Any thread may use it; released answers complete
// on the releasing thread, outside the source's lock.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "testing/cache/bounded_wait.h"

namespace test_kit::cache {

template <class TResponse, class TData = std::monostate>
class ScriptedFetchSource {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using ResponsePtr = std::shared_ptr<TResponse>;
    using Responses = std::shared_ptr<std::vector<ResponsePtr>>;
    using RequestType = network::core::requests::RequestMany<ResponsePtr>;
    using SendResult = typename RequestType::Result;

    struct Answer {
        RequestStatus status = RequestStatus::FAIL;
        Responses responses;  // null: no list

        static Answer With(RequestStatus status, std::vector<ResponsePtr> responses) {
            return Answer{std::move(status), std::make_shared<std::vector<ResponsePtr>>(std::move(responses))};
        }
        static Answer One(ResponsePtr response) { return With(RequestStatus::SUCCESS, {std::move(response)}); }
        static Answer NoList(RequestStatus status) { return Answer{std::move(status), nullptr}; }
    };

    ScriptedFetchSource() : state_(std::make_shared<State>()) {}

    // The answers of the next sends, in order.
    void Push(Answer answer) {
        std::lock_guard lock(state_->mutex);
        state_->script.push_back(std::move(answer));
    }
    // The answer once the script is used up ((FAIL, no list) at first).
    void SetDefault(Answer answer) {
        std::lock_guard lock(state_->mutex);
        state_->fallback = std::move(answer);
    }
    // The next build raises `error` instead of building; the next send fails with it.
    void FailNextBuild(std::exception_ptr error) {
        std::lock_guard lock(state_->mutex);
        state_->buildError = std::move(error);
    }
    void FailNextSend(std::exception_ptr error) {
        std::lock_guard lock(state_->mutex);
        state_->sendError = std::move(error);
    }

    // While holding, sends wait for ReleaseOne / ReleaseAll.
    void Hold() {
        std::lock_guard lock(state_->mutex);
        state_->holding = true;
    }
    // Stops holding and releases every waiting send.
    void StopHolding() {
        {
            std::lock_guard lock(state_->mutex);
            state_->holding = false;
        }
        ReleaseAll();
    }
    // Answers the oldest waiting send with the next answer; false when none waits.
    bool ReleaseOne() {
        platform::async::TaskCompletionSource<SendResult> held;
        SendResult result;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->held.empty()) return false;
            held = std::move(state_->held.front());
            state_->held.pop_front();
            result = state_->NextLocked();
        }
        held.SetResult(std::move(result));
        return true;
    }
    void ReleaseAll() {
        while (ReleaseOne()) {
        }
    }
    // Waits (bounded) until `count` sends are waiting.
    bool WaitForHeld(std::size_t count) const {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, kWaitLimit, [&] { return state_->held.size() >= count; });
    }

    // Builds one unsent request for `data`, recording the call.
    std::shared_ptr<RequestType> Build(TData data = TData{}) {
        {
            std::lock_guard lock(state_->mutex);
            state_->calls.push_back(data);
            if (std::exception_ptr error = std::exchange(state_->buildError, nullptr)) std::rethrow_exception(error);
        }
        return std::make_shared<RequestType>([state = state_] { return state->Send(); });
    }
    // A request function for the entry's read.
    std::function<std::shared_ptr<RequestType>()> Function() {
        return [this] { return Build(); };
    }

    std::vector<TData> Calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    std::size_t BuildCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls.size();
    }
    std::size_t SendCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->sends;
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::deque<Answer> script;
        Answer fallback;
        std::vector<TData> calls;
        std::size_t sends = 0;
        bool holding = false;
        std::deque<platform::async::TaskCompletionSource<SendResult>> held;
        std::exception_ptr buildError;
        std::exception_ptr sendError;

        SendResult NextLocked() {
            Answer answer = fallback;
            if (!script.empty()) {
                answer = std::move(script.front());
                script.pop_front();
            }
            return SendResult(std::move(answer.status), std::move(answer.responses));
        }

        platform::async::Task<SendResult> Send() {
            std::lock_guard lock(mutex);
            ++sends;
            if (std::exception_ptr error = std::exchange(sendError, nullptr)) {
                return platform::async::Task<SendResult>::FromException(error);
            }
            if (!holding) return platform::async::Task<SendResult>::FromResult(NextLocked());
            held.emplace_back();
            changed.notify_all();
            return held.back().GetTask();
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace test_kit::cache
