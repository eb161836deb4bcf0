// Signing out: the order of the logout's steps as the client sees them (the
// queue dropped, the event with its status and force), the HTTP client
// replaced, the session cleared without the event, and the refresh token
// handed out while there is one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "client_data/account/requests/account_requests_test_fixture.h"
#include "client_data/callbacks/callback_queue.h"
#include "network/cache/token/token_data.h"
#include "platform/time/time_span.h"
#include "testing/session/logout_recorder.h"

namespace client_data::account::test {
namespace {

using test_kit::session::LogoutRecorder;

TEST_F(AccountRequestsTest, ACallbackQueuedBeforeTheLogoutNeverRuns) {
    SignIn("A");
    CallbackRecorder<RequestStatus> queued;
    callbacks::CallbackQueue::Enqueue(queued.Callback(), "EndingSession", RequestStatus::SUCCESS);
    AccountRequests::RequestLogout(false, false);
    for (int frame = 0; frame < 5; ++frame) loop.Frame();
    EXPECT_EQ(queued.Count(), 0u);
    EXPECT_EQ(Signedin(), std::nullopt);
}

TEST_F(AccountRequestsTest, TheLogoutRaisesItsStatusAndForceOnTheMainThread) {
    const struct {
        bool signedIn;
        bool force;
        RequestStatusCode code;
    } cases[] = {
        {true, false, RequestStatusCode::HttpOK},
        {true, true, RequestStatusCode::HttpOK},
        {false, false, RequestStatusCode::Fail},
        {false, true, RequestStatusCode::Fail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.signedIn ? "signed in" : "signed out") + (c.force ? ", forced" : ""));
        if (c.signedIn) SignIn("A");
        LogoutRecorder logouts;
        CallbackRecorder<RequestStatus> queued;
        callbacks::CallbackQueue::Enqueue(queued.Callback(), "EndingSession", RequestStatus::SUCCESS);

        AccountRequests::RequestLogout(false, c.force);
        EXPECT_EQ(Signedin(), std::nullopt);
        ASSERT_TRUE(loop.WaitUntil([&] { return !logouts.Calls().empty(); }));
        loop.Frame();
        const auto calls = logouts.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().status.Code(), c.code);
        EXPECT_EQ(calls.front().forced, c.force);
        EXPECT_EQ(calls.front().thread, std::this_thread::get_id());
        EXPECT_EQ(queued.Count(), 0u);
    }
}

TEST_F(AccountRequestsTest, ALogoutThatResetsTheClientEndsHeldCallsAndLaterOnesUseANewClient) {
    SignIn("A");
    const SignInForm email = SignInForms().front();
    Reply held = SignedIn("B", RefreshTokenText("B"));
    held.hold = true;
    services.Cluster().Route(std::string(email.path), held);
    CallbackRecorder<RequestStatus, std::optional<std::string>> answers;
    email.start(Secrets(), answers.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    const int connections = services.Cluster().ConnectionsAccepted();

    AccountRequests::RequestLogout(true, false);
    // The held call's body was still running: its answer comes after the logout and is delivered.
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == 1; }));
    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments).Code(), RequestStatusCode::HttpRequestTimeout);
    EXPECT_EQ(std::get<1>(answers.Calls().front().arguments), std::nullopt);
    EXPECT_EQ(Signedin(), std::nullopt);

    services.Cluster().Route(std::string(email.path), SignedIn("B", RefreshTokenText("B")));
    services.AnswerAccount(GameAccountAnswer("B"));
    EXPECT_EQ(std::get<0>(SignInWith(email)), RequestStatus::SUCCESS);
    EXPECT_GT(services.Cluster().ConnectionsAccepted(), connections);
    EXPECT_EQ(Signedin(), "B");
}

TEST_F(AccountRequestsTest, ClearingTheSessionSignsOutWithoutTheEvent) {
    const struct {
        const char* name;
        bool signedIn;
    } cases[] = {{"signed in", true}, {"signed out", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn) SignIn("A");
        LogoutRecorder logouts;
        AccountRequests::RequestClearSession();
        EXPECT_EQ(Signedin(), std::nullopt);
        EXPECT_EQ(network::cache::token::TokenData::MyToken()->RefreshToken->CachedToken(), std::nullopt);
        for (int frame = 0; frame < 5; ++frame) loop.Frame();
        EXPECT_TRUE(logouts.Calls().empty());
    }
}

TEST_F(AccountRequestsTest, TheCurrentRefreshTokenIsHandedOutWhileThereIsOne) {
    const auto current = [this] {
        return Answer<RequestStatus, std::optional<std::string>>(
            [](AccountRequests::TokenCallback callback) {
                AccountRequests::RequestGetCurrentRefreshToken(std::move(callback));
            });
    };
    SignIn("A");
    const std::size_t requests = services.Cluster().RequestCount();
    const auto [status, token] = current();
    EXPECT_EQ(status, RequestStatus::SUCCESS);
    EXPECT_EQ(CallerOf(status), "RequestGetCurrentRefreshToken");
    EXPECT_EQ(token, RefreshTokenText("A"));

    AccountRequests::RequestLogout(false, false);
    const auto [outStatus, outToken] = current();
    EXPECT_EQ(outStatus.Code(), RequestStatusCode::NotFound);
    EXPECT_EQ(CallerOf(outStatus), "RequestGetCurrentRefreshToken");
    EXPECT_EQ(outToken, std::nullopt);
    EXPECT_EQ(services.Cluster().RequestCount(), requests);
}

}  // namespace
}  // namespace client_data::account::test
