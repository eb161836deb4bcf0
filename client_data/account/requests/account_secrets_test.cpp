// Planted secrets through every sign-in, answered, refused and with a step
// that raises, and through the logout and the token request: none of them
// reaches a log line, the logger's context, a context report or the request
// diagnostics, while the double's recorded bodies hold what was sent.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "client_data/account/requests/account_requests_test_fixture.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "common/containers/encoding.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"
#include "testing/session/written_texts.h"

namespace client_data::account::test {
namespace {

using diagnostics::DiagnosticsManager;
using Slot = FakeSessionSteps::Slot;

class AccountSecretsTest : public AccountRequestsTest {
protected:
    AccountSecretsTest() { DiagnosticsManager::SetCapturing(true); }
    ~AccountSecretsTest() override { DiagnosticsManager::SetCapturing(false); }

    test_kit::logging::ReportCapture reports;
};

TEST_F(AccountSecretsTest, PlantedSecretsReachOnlyTheServiceAndTheCallback) {
    const Secrets planted{.password = "PLANTED-password",
                          .signature = "PLANTED-signature",
                          .salt = "PLANTED-salt",
                          .authCode = "PLANTED-authcode"};
    const std::string encodedPassword = common::containers::Encoding::EncodeBase64(planted.password);
    const std::string token = RefreshTokenText("B", "PLANTED-refresh");
    services.AnswerAccount(GameAccountAnswer("B"));

    for (const SignInForm& form : SignInForms()) {
        SCOPED_TRACE(form.name);
        // Answered, refused, and answered with a session step that raises.
        services.Cluster().Route(std::string(form.path),
                                 std::vector<Reply>{SignedIn("B", token), Reply{.status = 401}, SignedIn("B", token)});
        EXPECT_EQ(SignInWith(form, planted), TokenAnswer(RequestStatus::SUCCESS, token));
        EXPECT_EQ(std::get<0>(SignInWith(form, planted)).Code(), RequestStatusCode::HttpUnauthorized);
        steps.Returns(Slot::SetupDiagnostics, [] {
            return platform::async::Task<>::FromException(
                std::make_exception_ptr(platform::errors::InvalidOperationError("a step failed")));
        });
        EXPECT_EQ(std::get<0>(SignInWith(form, planted)).Code(), RequestStatusCode::Fail);
        steps.Returns(Slot::SetupDiagnostics, FakeSessionSteps::TaskMaker{});

        const auto sent = services.RequestsAt(form.path);
        ASSERT_GE(sent.size(), 3u);
        for (const auto& request : sent) form.checkBody(request.body, planted);
    }
    EXPECT_NE(services.RequestsAt(test_kit::session::kEmailLogin).front().body.find(encodedPassword),
              std::string::npos);

    // The token handed out, then the logout and a token request after it.
    services.Cluster().Route(std::string(test_kit::session::kPlayServicesLogin), SignedIn("B", token));
    EXPECT_EQ(SignInWith(SignInForms().back(), planted), TokenAnswer(RequestStatus::SUCCESS, token));
    const auto current = [this] {
        return Answer<RequestStatus, std::optional<std::string>>([](AccountRequests::TokenCallback callback) {
            AccountRequests::RequestGetCurrentRefreshToken(std::move(callback));
        });
    };
    EXPECT_EQ(current(), TokenAnswer(RequestStatus::SUCCESS, token));
    AccountRequests::RequestLogout(true, true);
    EXPECT_EQ(std::get<0>(current()).Code(), RequestStatusCode::NotFound);

    // The context reports are due 5 seconds after the last error.
    loop.Frame(platform::time::TimeSpan::FromSeconds(6));
    EXPECT_GT(reports.Reports(), 0);
    EXPECT_FALSE(DiagnosticsManager::GetStopwatches().empty());
    const std::vector<std::string> seen = test_kit::session::WrittenTexts(reports);
    EXPECT_FALSE(seen.empty());
    for (const std::string& text : seen) {
        EXPECT_EQ(text.find("PLANTED"), std::string::npos) << text;
        EXPECT_EQ(text.find(encodedPassword), std::string::npos) << text;
        EXPECT_EQ(text.find(token), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace client_data::account::test
