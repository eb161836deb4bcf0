/*
 * Binds a recording status policy in place of the current one and puts the old one back on
 * destruction. Both forms of the request call are folded into one Call and go through Record,
 * which decides the answer and logs the call. The policy object is shared with the binding, so
 * what a test scripts on it applies from the next call.
 */
#include "testing/game/fake_status_policy.h"

#include <utility>

namespace test_kit::game {

namespace status_policy = ::game::framework::core::status_policy;

class FakeStatusPolicy::Policy final : public status_policy::RequestStatusPolicy {
public:
    bool HandleRequestStatus(const RequestStatus& requestStatus,
                             const std::vector<RequestStatusCode>& exceptions) override {
        return Record({requestStatus, exceptions, {}});
    }
    bool HandleRequestStatus(const RequestStatus& requestStatus,
                             std::function<void()> instantCashExchangeCallback,
                             const std::vector<RequestStatusCode>& exceptions) override {
        return Record({requestStatus, exceptions, std::move(instantCashExchangeCallback)});
    }

    std::optional<bool> answer;
    std::function<void()> onCall;
    std::vector<Call> calls;

private:
    bool Record(Call call) {
        // Runs first, so an action that calls ScriptAnswer already changes the answer to this
        // call, and Calls does not list the call yet.
        if (onCall) onCall();
        const bool accepted = answer.value_or(status_policy::IsAccepted(call.status, call.exceptions));
        // Moved only after the answer is worked out, since that reads the call's status and
        // exceptions.
        calls.push_back(std::move(call));
        return accepted;
    }
};

FakeStatusPolicy::FakeStatusPolicy()
    : policy_(std::make_shared<Policy>()),
      previous_(status_policy::RequestStatusPolicyBinding::Bind(policy_)) {}

FakeStatusPolicy::~FakeStatusPolicy() { status_policy::RequestStatusPolicyBinding::Bind(std::move(previous_)); }

void FakeStatusPolicy::ScriptAnswer(std::optional<bool> answer) { policy_->answer = answer; }

void FakeStatusPolicy::RunOnCall(std::function<void()> action) { policy_->onCall = std::move(action); }

const std::vector<FakeStatusPolicy::Call>& FakeStatusPolicy::Calls() const noexcept { return policy_->calls; }

}  // namespace test_kit::game
