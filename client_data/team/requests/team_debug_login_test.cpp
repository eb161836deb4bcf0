// The developer sign-in by team name, in builds that have it: the team
// service's token call, then the session start, against the sign-in services.

#ifdef KLD_DEVELOPER_REQUESTS

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/team/requests/team_requests.h"
#include "network/core/status/request_status_code.h"
#include "testing/session/request_test.h"
#include "testing/session/written_texts.h"

namespace client_data::team::requests::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using test_kit::session::SignInServices;
using ::testing::HasSubstr;
using ::testing::Not;
using R = TeamRequests;

// The last segment is the team name that SignIn passes. The route and the search in Positions both
// use this text, so a different name in SignIn would leave the route unused.
const std::string LOGIN_PATH = "/api/team/debugloginwithteamname/DevTeam";

// Each test routes its answers first, then calls SignIn, then reads the cluster's record and the
// session. Capturing is static state switched on for the fixture's lifetime and off in the
// destructor, so that it does not stay on for whatever runs next.
class DebugLoginTest : public test_kit::session::RequestTest {
protected:
    DebugLoginTest() { diagnostics::DiagnosticsManager::SetCapturing(true); }
    ~DebugLoginTest() override { diagnostics::DiagnosticsManager::SetCapturing(false); }

    std::tuple<RequestStatus, std::optional<std::string>> SignIn() {
        return Answer<RequestStatus, std::optional<std::string>>([](R::TokenCallback callback) {
            R::DebugLoginWithTeamName("DevTeam", session::BuildEnvironment::ANDROID, std::move(callback));
        });
    }
    // Where the requests to `path` stand among all the cluster received.
    std::vector<std::size_t> Positions(const std::string& path) {
        std::vector<std::size_t> positions;
        const auto requests = services.Cluster().Requests();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // A prefix match, so a target with further text after the path counts too. The
            // positions come out in ascending order, and the first element is therefore the
            // earliest such request.
            if (requests[i].target.starts_with(path)) positions.push_back(i);
        }
        return positions;
    }

    test_kit::logging::ReportCapture reports;
};

TEST_F(DebugLoginTest, TheTokenCallThenTheSessionStart) {
    // The token names account B, the same one the account answer gives, and carries a marker text.
    // The marker is what the loop at the end searches for in everything written during the
    // sign-in.
    const std::string token = test_kit::session::RefreshTokenText("B", "PLANTED-debug");
    services.AnswerAccount(test_kit::session::GameAccountAnswer("B"));
    services.Cluster().Route(LOGIN_PATH, SignInServices::Envelope(test_kit::session::TokenOf(token)));

    const auto [status, answered] = SignIn();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(answered, token);
    EXPECT_EQ(Signedin(), "B");
    EXPECT_EQ(session::SessionManager::CurrentBuildEnvironment(), session::BuildEnvironment::ANDROID);
    const auto login = Positions(LOGIN_PATH);
    const auto account = Positions(test_kit::session::kGetGameAccount);
    // Both lists are indexed below, so an empty one has to stop the test here.
    ASSERT_EQ(login.size(), 1u);
    ASSERT_FALSE(account.empty());
    EXPECT_LT(login[0], account[0]) << "the session starts after the token call";
    for (const std::string& text : test_kit::session::WrittenTexts(reports)) {
        EXPECT_THAT(text, Not(HasSubstr("PLANTED-debug"))) << text;
    }
}

TEST_F(DebugLoginTest, EachFailedStepIsReportedWithItsCode) {
    // Refused by the team service: no session starts.
    services.Cluster().Route(LOGIN_PATH, Reply{.status = 403});
    const auto [refused, none] = SignIn();
    EXPECT_EQ(refused.Code(), RequestStatusCode::HttpForbidden);
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(Signedin(), std::nullopt);
    // Positions looks through the whole record, so this check must come before the second sign-in
    // to speak of the refused one alone.
    EXPECT_TRUE(Positions(test_kit::session::kGetGameAccount).empty());

    // A token that names no account: the session start refuses it.
    services.Cluster().Route(
        LOGIN_PATH, SignInServices::Envelope(test_kit::session::TokenOf(test_kit::session::RefreshTokenText(std::nullopt))));
    // The refused attempt left nobody signed in, so this one also starts without a session.
    const auto [unusable, noToken] = SignIn();
    EXPECT_EQ(unusable.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(noToken, std::nullopt);
    EXPECT_EQ(Signedin(), std::nullopt);
}

}  // namespace
}  // namespace client_data::team::requests::test

#endif  // KLD_DEVELOPER_REQUESTS
