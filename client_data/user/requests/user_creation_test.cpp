// Account creation with its paced retries, tracked and in the background, on
// virtual time; and the resume with a saved refresh token.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client_data/session/manager/user_data_session.h"
#include "network/core/message/network_response.h"
#include "client_data/user/requests/user_requests_test_fixture.h"
#include "platform/time/time_span.h"
#include "testing/client_data/counting_timers.h"
#include "testing/client_data/frame_events.h"

namespace client_data::user::test {
namespace {

using platform::time::TimeSpan;
using session::BuildEnvironment;
using session::UserDataSession;
using test_kit::session::kCreateGameAccount;
using test_kit::session::RefreshTokenText;
using ::testing::Contains;
using ::testing::IsEmpty;

using TokenAnswer = std::tuple<RequestStatus, std::optional<std::string>>;
using CreateRequest = std::function<void(BuildEnvironment, UserRequests::TextCallback)>;

const std::string kNewToken = RefreshTokenText("N");

Reply Created() {
    return SignInServices::Envelope(test_kit::session::CreatedAccountAnswer(
        "N", kNewToken, test_kit::session::AccessTokenText(kStart + TimeSpan::FromHours(1))));
}

class CreationTest : public UserRequestsTest {
protected:
    CreationTest() { services.AnswerAccount(GameAccountAnswer("N")); }

    std::size_t Attempts() const { return services.RequestsAt(kCreateGameAccount).size(); }
    TimeSpan Elapsed() { return loop.Environment().UtcNow() - kStart; }

    // Runs the creation on virtual time: at each pause the attempts so far
    // and the virtual time, then a second on. The answer once it arrives.
    struct Run {
        TokenAnswer answer;
        std::vector<std::pair<std::size_t, TimeSpan>> pauses;
    };
    Run Create(const CreateRequest& request) {
        test_kit::client_data::CountingTimers timers(loop);
        CallbackRecorder<RequestStatus, std::optional<std::string>> answers;
        request(BuildEnvironment::OTHER, answers.Callback());
        EXPECT_EQ(answers.Count(), 0u) << "called inside the request function";
        Run run;
        while (true) {
            const bool moved = loop.WaitUntil([&] {
                return answers.Count() > 0 || timers.WaitsOf(UserDataSession::RETRY_PAUSE) > run.pauses.size();
            });
            if (!moved || answers.Count() > 0) break;
            run.pauses.emplace_back(Attempts(), Elapsed());
            loop.Advance(UserDataSession::RETRY_PAUSE);
        }
        EXPECT_EQ(answers.Count(), 1u);
        if (answers.Count() > 0) {
            EXPECT_EQ(answers.Calls().front().thread, std::this_thread::get_id());
            run.answer = answers.Calls().front().arguments;
        }
        return run;
    }
};

TEST_F(CreationTest, CreationIsRetriedASecondApartForFifteenSeconds) {
    const std::vector<CreateRequest> forms{&UserRequests::RequestCreateGameAccount,
                                           &UserRequests::RequestCreateGameAccountInBackground};
    const struct {
        const char* name;
        std::vector<Reply> replies;
        RequestStatusCode code;
        std::size_t attempts;
    } cases[] = {
        {"at once", {Created()}, RequestStatusCode::HttpOK, 1},
        {"on the third attempt", {Reply{.status = 500}, Reply{.status = 502}, Created()}, RequestStatusCode::HttpOK, 3},
        {"never",
         {Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500},
          Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500},
          Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 500},
          Reply{.status = 500}, Reply{.status = 500}, Reply{.status = 502}},
         static_cast<RequestStatusCode>(502),
         15},
    };
    for (const auto& form : forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::size_t before = Attempts();
            const TimeSpan started = Elapsed();
            services.Cluster().Route(std::string(kCreateGameAccount), c.replies);
            FakeSessionSteps recorded;

            const Run run = Create(form);
            const bool created = c.code == RequestStatusCode::HttpOK;
            EXPECT_EQ(std::get<0>(run.answer).Code(), c.code);
            EXPECT_EQ(std::get<1>(run.answer), created ? std::optional<std::string>(kNewToken) : std::nullopt);
            EXPECT_EQ(Attempts() - before, c.attempts);
            // A pause after each failure: the k-th after k attempts, k - 1 seconds in.
            ASSERT_EQ(run.pauses.size(), created ? c.attempts - 1 : c.attempts);
            for (std::size_t k = 0; k < run.pauses.size(); ++k) {
                EXPECT_EQ(run.pauses[k].first - before, k + 1);
                EXPECT_EQ(run.pauses[k].second - started, TimeSpan::FromSeconds(static_cast<double>(k)));
            }
            if (created) {
                // A new account: the session starts without the set-up account's steps.
                EXPECT_EQ(Signedin(), "N");
                EXPECT_THAT(recorded.Calls(), Contains("ReloadUserData N false"));
                EXPECT_THAT(recorded.Calls(), ::testing::Not(Contains("ResetTutorialObjects")));
            } else {
                EXPECT_EQ(Signedin(), std::nullopt);
                EXPECT_THAT(recorded.Calls(), IsEmpty());
                loop.Advance(TimeSpan::FromSeconds(5));
                EXPECT_EQ(Attempts() - before, c.attempts);
            }
            session::SessionManager::Logout();
        }
    }
}

TEST_F(CreationTest, TheFifteenSecondsOfRetriesCountFromTheFirstFailureNotFromTheFirstAttempt) {
    // The first attempt's answer takes ten seconds of virtual time.
    std::vector<Reply> replies{Reply{.status = 500, .hold = true}};
    replies.resize(15, Reply{.status = 500});
    services.Cluster().Route(std::string(kCreateGameAccount), replies);
    test_kit::client_data::CountingTimers timers(loop);
    CallbackRecorder<RequestStatus, std::optional<std::string>> answers;
    UserRequests::RequestCreateGameAccount(BuildEnvironment::OTHER, answers.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    loop.Advance(TimeSpan::FromSeconds(10));
    services.Cluster().Release();
    std::size_t pauses = 0;
    while (loop.WaitUntil([&] { return answers.Count() > 0 || timers.WaitsOf(UserDataSession::RETRY_PAUSE) > pauses; }) &&
           answers.Count() == 0) {
        ++pauses;
        loop.Advance(UserDataSession::RETRY_PAUSE);
    }
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments).Code(), static_cast<RequestStatusCode>(500));
    EXPECT_EQ(Attempts(), 15u) << "as many attempts as when the first failure comes at once";
}

TEST_F(CreationTest, TheBackgroundFormIsNotTrackedAndOutlivesTheTrackersTimeOut) {
    services.Cluster().Route(std::string(kCreateGameAccount), Created());
    // The session start waits for its clock's measurement for half a minute.
    auto ping = std::make_shared<network::core::message::NetworkResponse>();
    ping->Timestamp = kStart;
    Reply held = SignInServices::Envelope(ping);
    held.hold = true;
    services.AnswerPings({held});
    test_kit::client_data::FrameEventRecorder tracking;

    CallbackRecorder<RequestStatus, std::optional<std::string>> answers;
    UserRequests::RequestCreateGameAccountInBackground(BuildEnvironment::OTHER, answers.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return services.Cluster().InFlight() == 1; }));
    std::vector<std::string> events;
    for (int second = 0; second < 30; ++second) {
        loop.Frame(TimeSpan::FromSeconds(1));
        for (const std::string& line : tracking.Deliver()) events.push_back(line);
    }
    EXPECT_EQ(answers.Count(), 0u);
    services.Cluster().Release(6);
    ASSERT_TRUE(loop.WaitUntil([&] { return answers.Count() == 1; }));
    for (const std::string& line : tracking.Deliver()) events.push_back(line);

    EXPECT_EQ(std::get<0>(answers.Calls().front().arguments), RequestStatus::SUCCESS);
    EXPECT_EQ(std::get<1>(answers.Calls().front().arguments), kNewToken);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(UserRequestsTest, AResumeAnswersItsSessionStartsStatus) {
    const struct {
        const char* name;
        std::string token;
        bool accountFound;
        RequestStatusCode code;
    } cases[] = {
        {"a readable token", RefreshTokenText("A"), true, RequestStatusCode::HttpOK},
        {"an account that cannot be found", RefreshTokenText("A"), false, RequestStatusCode::HttpUnauthorized},
        {"a token without sub", RefreshTokenText(std::nullopt), true, RequestStatusCode::HttpBadRequest},
    };
    for (const auto& c : cases) {
        if (c.accountFound) {
            services.AnswerAccount(GameAccountAnswer("A"));
        } else {
            services.AnswerAccount("A", Reply{.status = 404});
        }
        FakeSessionSteps recorded;
        const auto [status] = Answer<RequestStatus>([&](UserRequests::StatusCallback callback) {
            UserRequests::RequestResume(c.token, BuildEnvironment::ANDROID, std::move(callback));
        });
        EXPECT_EQ(status.Code(), c.code) << c.name;
        EXPECT_EQ(CallerOf(status), "RequestResume") << c.name;
        if (c.code == RequestStatusCode::HttpOK) {
            EXPECT_EQ(Signedin(), "A") << c.name;
            EXPECT_THAT(recorded.Calls(), Contains("ReloadUserData A true")) << c.name;
        } else {
            EXPECT_EQ(Signedin(), std::nullopt) << c.name;
        }
        session::SessionManager::Logout();
    }
}

}  // namespace
}  // namespace client_data::user::test
