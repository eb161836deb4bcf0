// Planted tokens through every path of a session start and of a lost access
// token: none of them, whole or in part (a marker in the signature, pieces of
// the text), reaches a log line, the logger's
// context, a context report or the request diagnostics.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/session/manager/session_test_fixture.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/token/token_data.h"
#include "platform/errors/errors.h"
#include "platform/time/time_span.h"
#include "testing/session/written_texts.h"

namespace client_data::session::test {
namespace {

using diagnostics::DiagnosticsManager;
using network::cache::token::TokenData;
using platform::time::TimeSpan;
using test_kit::session::AccessTokenText;
using test_kit::session::GameAccountAnswer;
using test_kit::session::kStart;
using test_kit::session::RefreshTokenText;
using test_kit::session::TokenOf;

// Pieces of a token: sixteen characters from every eighth, so any piece of 23
// characters or more that leaks contains one.
std::vector<std::string> PiecesOf(const std::string& token) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at + 16 <= token.size(); at += 8) pieces.push_back(token.substr(at, 16));
    return pieces;
}

class SecretsTest : public SessionTest {
protected:
    SecretsTest() { DiagnosticsManager::SetCapturing(true); }
    ~SecretsTest() override { DiagnosticsManager::SetCapturing(false); }

    std::string Plant(std::string token) {
        planted.push_back(token);
        return token;
    }
    RequestStatus RunStart(std::function<Task<RequestStatus>()> start) {
        return std::get<0>(test_kit::client_data::AnswerOf<RequestStatus>(
            loop, [&](std::function<void(RequestStatus)> callback) { StartInRunner(start, std::move(callback)); }));
    }
    void LoseTheTokenTo(Reply reply) {
        services.AnswerTokens(std::move(reply));
        TokenData::MyToken()->AccessToken->ClearCache();
        Task<RequestStatus> read = BeginRefetch();
        ASSERT_TRUE(loop.WaitUntil([&] { return read.IsCompleted(); }));
    }

    test_kit::logging::ReportCapture reports;
    std::vector<std::string> planted;
};

TEST_F(SecretsTest, PlantedTokensReachNoLineContextEntryReportOrDiagnostics) {
    const auto access = [this](std::string_view marker) {
        return Plant(AccessTokenText(kStart + TimeSpan::FromHours(1), marker));
    };
    services.AnswerTokens(access("PLANTED-ACCESS-1"));
    for (const char* id : {"A", "C", "D", "F", "G"}) services.AnswerAccount(GameAccountAnswer(id));

    // A resume, a token without "sub", the two account forms.
    const std::string resume = Plant(RefreshTokenText("A", "PLANTED-REFRESH-RESUME"));
    EXPECT_EQ(RunStart([resume] { return SessionManager::StartSession(TokenOf(resume), BuildEnvironment::OTHER, true); }),
              RequestStatus::SUCCESS);
    const std::string noSub = Plant(RefreshTokenText(std::nullopt, "PLANTED-REFRESH-NOSUB"));
    EXPECT_EQ(RunStart([noSub] { return SessionManager::StartSession(TokenOf(noSub), BuildEnvironment::OTHER, true); })
                  .Code(),
              RequestStatusCode::HttpBadRequest);
    const auto created = test_kit::session::CreatedAccountAnswer(
        "C", Plant(RefreshTokenText("C", "PLANTED-REFRESH-CREATED")), access("PLANTED-ACCESS-CREATED"));
    EXPECT_EQ(RunStart([created] { return SessionManager::StartSession(created, BuildEnvironment::ANDROID, false); }),
              RequestStatus::SUCCESS);
    const auto maker =
        test_kit::session::MakerAccountAnswer("m1", "D", Plant(RefreshTokenText("D", "PLANTED-REFRESH-MAKER")));
    EXPECT_EQ(RunStart([maker] { return SessionManager::StartSession(maker, BuildEnvironment::IOS, true); }),
              RequestStatus::SUCCESS);

    // An account that cannot be found, and a step that raises.
    const std::string check = Plant(RefreshTokenText("E", "PLANTED-REFRESH-CHECK"));
    EXPECT_EQ(RunStart([check] {
                  return SessionManager::StartSession("E", TokenOf(check), BuildEnvironment::OTHER, true);
              }).Code(),
              RequestStatusCode::HttpUnauthorized);
    steps.Returns(Slot::SetupDiagnostics, [] {
        return Task<>::FromException(std::make_exception_ptr(platform::errors::InvalidOperationError("a step failed")));
    });
    const std::string raising = Plant(RefreshTokenText("F", "PLANTED-REFRESH-RAISING"));
    EXPECT_EQ(RunStart([raising] {
                  return SessionManager::StartSession("F", TokenOf(raising), BuildEnvironment::OTHER, true);
              }).Code(),
              RequestStatusCode::Fail);
    steps.Returns(Slot::SetupDiagnostics, FakeSessionSteps::TaskMaker{});

    // The access token lost: refused (a forced logout), then unreachable.
    LoseTheTokenTo(Reply{.status = 401});
    EXPECT_EQ(Signedin(), std::nullopt);
    services.AnswerTokens(access("PLANTED-ACCESS-2"));
    const std::string last = Plant(RefreshTokenText("G", "PLANTED-REFRESH-LAST"));
    EXPECT_EQ(RunStart([last] {
                  return SessionManager::StartSession("G", TokenOf(last), BuildEnvironment::OTHER, true);
              }),
              RequestStatus::SUCCESS);
    LoseTheTokenTo(Reply{.status = 503});
    EXPECT_EQ(Signedin(), "G");

    // The context reports are due 5 seconds after the last error.
    loop.Frame(TimeSpan::FromSeconds(6));
    EXPECT_GT(reports.Reports(), 0);

    EXPECT_FALSE(DiagnosticsManager::GetStopwatches().empty());
    const std::vector<std::string> seen = test_kit::session::WrittenTexts(reports);
    EXPECT_FALSE(seen.empty());
    for (const std::string& text : seen) {
        EXPECT_EQ(text.find("PLANTED"), std::string::npos) << text;
        for (const std::string& token : planted) {
            for (const std::string& piece : PiecesOf(token)) EXPECT_EQ(text.find(piece), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace client_data::session::test
