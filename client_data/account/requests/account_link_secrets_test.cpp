// Planted secrets through the linking and password requests, answered,
// refused, failing inside for want of a maker account and with an error in
// the maker-account read: none of them reaches a log line, the logger's
// context, a context report or the request diagnostics, while the double's
// recorded bodies hold what was sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_data/account/requests/account_requests_test_fixture.h"
#include "client_data/account/cache/account_manager.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/session/manager/session_manager.h"
#include "common/containers/encoding.h"
#include "platform/time/time_span.h"
#include "testing/session/written_texts.h"

namespace client_data::account::test {
namespace {

using diagnostics::DiagnosticsManager;


class LinkSecretsTest : public AccountRequestsTest {
protected:
    LinkSecretsTest() { DiagnosticsManager::SetCapturing(true); }
    ~LinkSecretsTest() override { DiagnosticsManager::SetCapturing(false); }

    test_kit::logging::ReportCapture reports;
};

TEST_F(LinkSecretsTest, PlantedPasswordsTokensAndCodesReachOnlyTheService) {
    const std::string current = "PLANTED-current-pw";
    const std::string changed = "PLANTED-new-pw";
    const std::string jwt = "PLANTED-jwt";
    const std::string code = "PLANTED-authcode";
    const std::string signature = "PLANTED-signature";
    const struct {
        const char* name;
        std::string path;
        std::function<void(AccountRequests::StatusCallback)> request;
        std::vector<std::string> sent;  // what the recorded body holds
        bool answersTheAccount;
    } requests[] = {
        {"password change", "/api/vkdaccount/passwordchange",
         [&](auto callback) { AccountRequests::RequestChangePassword(current, changed, callback); },
         {common::containers::Encoding::EncodeBase64(current), common::containers::Encoding::EncodeBase64(changed)},
         false},
        {"OAuth link", "/api/vkdaccount/linkoauth",
         [&](auto callback) { AccountRequests::RequestLinkOAuthIdentifier(jwt, callback); }, {jwt}, false},
        {"Play Games", "/api/vkdaccount/addplayservices",
         [&](auto callback) { AccountRequests::RequestAddPlayServices(code, callback); }, {code}, true},
        {"Game Center", "/api/vkdaccount/addgamecenter",
         [&](auto callback) {
             AccountRequests::RequestAddGameCenter("gc", "bundle", "https://keys.example/k", "PLANTED-salt",
                                                   signature, 7u, callback);
         },
         {signature, "PLANTED-salt"},
         true},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        // Signed out (refused, or failing inside for want of a maker account), then answered and refused.
        EXPECT_TRUE(std::get<0>(Answer<RequestStatus>(r.request)).IsFail());
        SignIn("A");
        const Reply maker = SignInServices::Envelope(test_kit::session::MakerAccount("m-A", "A"));
        services.Cluster().Route(kByGameAccount + "A", maker);
        services.Cluster().Route(r.path, std::vector<Reply>{r.answersTheAccount ? maker : Reply{}, Reply{.status = 403}});
        EXPECT_EQ(std::get<0>(Answer<RequestStatus>(r.request)), RequestStatus::SUCCESS);
        EXPECT_EQ(std::get<0>(Answer<RequestStatus>(r.request)).Code(), RequestStatusCode::HttpForbidden);
        const auto bodies = services.RequestsAt(r.path);
        ASSERT_EQ(bodies.size(), 2u);
        for (const auto& body : bodies) {
            for (const std::string& text : r.sent) EXPECT_NE(body.body.find(text), std::string::npos) << text;
        }
        // A maker account without this game's link cannot be stored: an error inside the read.
        LogCapture::Instance().Clear();
        services.Cluster().Route(kByGameAccount + "A",
                                 SignInServices::Envelope(test_kit::session::MakerAccount("m-A", "A", "OTHER")));
        AccountManager::MyAccount()->ClearCache();
        EXPECT_TRUE(std::get<0>(Answer<RequestStatus>(r.request)).IsFail());
        EXPECT_FALSE(LogCapture::Instance().At(LogLevel::ERROR).empty());
        session::SessionManager::Logout();
    }

    loop.Frame(platform::time::TimeSpan::FromSeconds(6));  // the context report after the errors
    EXPECT_GT(reports.Reports(), 0);
    const std::vector<std::string> seen = test_kit::session::WrittenTexts(reports);
    EXPECT_FALSE(seen.empty());
    for (const std::string& text : seen) {
        EXPECT_EQ(text.find("PLANTED"), std::string::npos) << text;
        for (const auto& r : requests) {
            for (const std::string& secret : r.sent) EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace client_data::account::test
