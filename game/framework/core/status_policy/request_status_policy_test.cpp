/*
 * Exercises the status check in both states of the binding. With nothing bound, the fallback's
 * answers and its error log are compared case by case. With the fake bound for the length of a
 * scope, the answers must come from it, and its recorded calls show what was passed on.
 */
#include "game/framework/core/status_policy/request_status_policy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/game/fake_status_policy.h"
#include "testing/logging/log_capture.h"

namespace game::framework::core::status_policy {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

TEST(RequestStatusPolicy, WithoutABoundPolicyAcceptsSuccessAndToleratedCodes) {
    struct Case {
        RequestStatusCode code;
        std::vector<RequestStatusCode> exceptions;
        bool accepted;
    };
    // Code 650 is accepted with an empty list, so success is not tied to HttpOK alone. In the last
    // row a list is given but holds another code, which must not help.
    for (const Case& c : {
             Case{RequestStatusCode::HttpOK, {}, true},
             Case{static_cast<RequestStatusCode>(650), {}, true},
             Case{RequestStatusCode::NotFound, {RequestStatusCode::IsOnboarding, RequestStatusCode::NotFound}, true},
             Case{RequestStatusCode::NotFound, {}, false},
             Case{RequestStatusCode::CriticalConnectionError, {RequestStatusCode::NotFound}, false},
         }) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // The log is shared by the cases, so the previous case's errors have to go first.
        LogCapture::Instance().Clear();
        const RequestStatus status(c.code);
        EXPECT_EQ(HandleRequestStatus(status, c.exceptions), c.accepted);
        EXPECT_EQ(HandleRequestStatus(status, [] {}, c.exceptions), c.accepted);
        // Both overloads run on the same status, so a refusal is logged twice.
        const std::vector<std::string> refused(2, "Request failed: " + status.ToString());
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR), c.accepted ? std::vector<std::string>{} : refused);
    }
}

TEST(RequestStatusPolicy, ABoundPolicyDecides) {
    test_kit::game::FakeStatusPolicy policy;
    // Refusing even SUCCESS, which the fallback would accept, proves that the bound policy
    // decides.
    policy.ScriptAnswer(false);
    int exchanges = 0;
    EXPECT_FALSE(HandleRequestStatus(RequestStatus::SUCCESS, {RequestStatusCode::NotFound}));
    EXPECT_FALSE(HandleRequestStatus(RequestStatus::SUCCESS, [&] { ++exchanges; }, {}));

    ASSERT_EQ(policy.Calls().size(), 2u);
    EXPECT_EQ(policy.Calls()[0].exceptions, std::vector<RequestStatusCode>{RequestStatusCode::NotFound});
    // The overload without a callback reaches the policy as such, with nothing made up in its
    // place.
    EXPECT_FALSE(policy.Calls()[0].instantCashExchangeCallback);
    ASSERT_TRUE(policy.Calls()[1].instantCashExchangeCallback);
    // Running the recorded callback shows that the caller's own step arrived intact.
    policy.Calls()[1].instantCashExchangeCallback();
    EXPECT_EQ(exchanges, 1);

    // Without a scripted answer the fake goes back to the plain rule: a listed NotFound passes, an
    // unlisted FAIL does not.
    policy.ScriptAnswer(std::nullopt);
    EXPECT_TRUE(HandleRequestStatus(RequestStatus(RequestStatusCode::NotFound), {RequestStatusCode::NotFound}));
    EXPECT_FALSE(HandleRequestStatus(RequestStatus::FAIL, {}));
}

TEST(RequestStatusPolicy, TheFakeRestoresTheBindingItReplaced) {
    // Also shows that the tests run before this one left no policy bound.
    EXPECT_EQ(RequestStatusPolicyBinding::Get(), nullptr);
    {
        test_kit::game::FakeStatusPolicy outer;
        const auto outerPolicy = RequestStatusPolicyBinding::Get();
        {
            // Nested on purpose: when the inner fake ends, the outer binding must return, not an
            // empty one.
            test_kit::game::FakeStatusPolicy inner;
            EXPECT_NE(RequestStatusPolicyBinding::Get(), outerPolicy);
        }
        EXPECT_EQ(RequestStatusPolicyBinding::Get(), outerPolicy);
    }
    EXPECT_EQ(RequestStatusPolicyBinding::Get(), nullptr);
}

}  // namespace
}  // namespace game::framework::core::status_policy
