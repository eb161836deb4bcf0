#pragma once
// A data-layer request function for tests: ScriptedRequest<R, Args...> is
// called as a request function of (Args..., answer callback), where the
// answer callback takes a RequestStatus and an R (only the status for
// R = void). It records every call and answers when told: through the
// callback queue, which runs the answer at the next pump tick on the main
// thread, as a data-layer request does, one call at a time or every call
// with the same answer; or inside the call itself.
// Copies share the record. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "network/core/status/request_status.h"

namespace test_kit::game {

template <class R, class... Args>
class ScriptedRequest {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Result = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
    using Callback = std::conditional_t<std::is_void_v<R>, std::function<void(RequestStatus)>,
                                        std::function<void(RequestStatus, Result)>>;

    struct Call {
        std::tuple<Args...> arguments;
        Callback callback;
    };

    // `name` is the calling function's name the queue stamps on the status.
    explicit ScriptedRequest(std::string name = "ScriptedRequest") : state_(std::make_shared<State>()) {
        state_->name = std::move(name);
    }

    void operator()(Args... arguments, Callback callback) const {
        state_->calls.push_back({std::tuple<Args...>(std::move(arguments)...), callback});
        if (state_->insideCall) Invoke(callback, state_->insideCall->first, state_->insideCall->second);
        if (state_->queued) Enqueue(callback, state_->queued->first, state_->queued->second);
    }

    // Later calls answer inside the call, before they return.
    void AnswerInsideCall(RequestStatus status, Result result = {}) {
        state_->insideCall.emplace(std::move(status), std::move(result));
    }
    // Later calls queue this answer on the callback queue, as the data
    // layer answers; the next pump tick runs it.
    void AnswerEachCall(RequestStatus status, Result result = {}) {
        state_->queued.emplace(std::move(status), std::move(result));
    }
    // Queues the answer of call `index` on the callback queue.
    void Answer(std::size_t index, RequestStatus status, Result result = {}) const {
        Enqueue(state_->calls.at(index).callback, std::move(status), std::move(result));
    }

    std::size_t CallCount() const noexcept { return state_->calls.size(); }
    const std::vector<Call>& Calls() const noexcept { return state_->calls; }

private:
    void Enqueue(const Callback& callback, RequestStatus status, Result result) const {
        if constexpr (std::is_void_v<R>) {
            ::client_data::callbacks::CallbackQueue::Enqueue(callback, state_->name, std::move(status));
        } else {
            ::client_data::callbacks::CallbackQueue::Enqueue(callback, state_->name, std::move(status),
                                                           std::move(result));
        }
    }
    static void Invoke(const Callback& callback, const RequestStatus& status, const Result& result) {
        if constexpr (std::is_void_v<R>) {
            callback(status);
        } else {
            callback(status, result);
        }
    }

    struct State {
        std::string name;
        std::vector<Call> calls;
        std::optional<std::pair<RequestStatus, Result>> insideCall;
        std::optional<std::pair<RequestStatus, Result>> queued;
    };
    std::shared_ptr<State> state_;
};

}  // namespace test_kit::game
