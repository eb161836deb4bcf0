#pragma once
// A central status policy for tests, bound while it lives (the binding it
// replaced comes back when it goes). It records every call and accepts a
// success or a tolerated code, or gives the scripted answer.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/framework/core/status_policy/request_status_policy.h"

namespace test_kit::game {

using ::game::framework::core::status_policy::RequestStatus;
using ::game::framework::core::status_policy::RequestStatusCode;

class FakeStatusPolicy {
public:
    struct Call {
        RequestStatus status;
        std::vector<RequestStatusCode> exceptions;
        // Empty for the form without one.
        std::function<void()> instantCashExchangeCallback;
    };

    FakeStatusPolicy();
    ~FakeStatusPolicy();
    FakeStatusPolicy(const FakeStatusPolicy&) = delete;
    FakeStatusPolicy& operator=(const FakeStatusPolicy&) = delete;

    // Later calls answer `answer` instead of the rule; none restores the rule.
    void ScriptAnswer(std::optional<bool> answer);
    // Later calls run `action` before they answer, as a policy whose popup
    // closes the screen does; none runs nothing.
    void RunOnCall(std::function<void()> action);

    const std::vector<Call>& Calls() const noexcept;

private:
    class Policy;
    std::shared_ptr<Policy> policy_;
    std::shared_ptr<::game::framework::core::status_policy::RequestStatusPolicy> previous_;
};

}  // namespace test_kit::game
