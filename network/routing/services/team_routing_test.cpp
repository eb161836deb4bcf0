// The team service's routing: every call's row, the option texts, the search
// text, the developer sign-in and the vacant-name check's logs.

#include "network/routing/services/team_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace T = ::Message::Services::Team;
using ::testing::ElementsAre;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::CommunicationWarningsEndingWith;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using common::logging::LogLevel;
using Code = RequestStatusCode;

TEST(TeamRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<TeamRouting>(
        test_kit::routing::TeamRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class TeamRoutingTest : public test_kit::routing::RoutingTest {
protected:
    const TeamRouting routing{communication};
};

TEST_F(TeamRoutingTest, OptionTexts) {
    service.SetDefault(Envelope("[]"));
    std::vector<TargetCase> cases = {
        {[&] { routing.GetTeam(Ids({"a", "b"}), false)->SendUnwrapAsync().Get(); }, "GET /api/team/getteam/a,b"},
        {[&] { routing.GetTeam(Ids({"a", "b"}), true)->SendUnwrapAsync().Get(); },
         "GET /api/team/getteam/a,b?nomodifications=true"},
        // The flag defaults to off.
        {[&] { routing.GetTeam(std::optional<std::string>("a"))->SendUnwrapAsync().Get(); }, "GET /api/team/getteam/a"},
    };
    const struct {
        std::int32_t value;
        const char* text;
    } values[] = {{0, ""}, {11, "=11"}, {-4, "=-4"}};
    for (const auto& v : values) {
        const std::string maxCount = *v.text ? std::string("?maxcount") + v.text : "";
        const std::string skill = *v.text ? std::string("?averageskill") + v.text : "";
        cases.push_back({[&] { routing.SearchTeamByName("n", v.value)->SendUnwrapAsync().Get(); },
                         "GET /api/team/searchteambyname/n" + maxCount});
        cases.push_back({[&] { routing.ClaimAverageSkillUp("t", v.value)->SendUnwrapAsync().Get(); },
                         "POST /api/team/claimaverageskillup/t" + skill});
    }
    CheckTargets(cases);
}

TEST_F(TeamRoutingTest, TheSearchTextIsOneEncodedSegment) {
    service.SetDefault(Envelope("[]"));
    const auto [status, teams] = routing.SearchTeamByName("FC Nord/Ost?x=1", 11)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(teams, nullptr);
    EXPECT_THAT(Targets(), ElementsAre("GET /api/team/searchteambyname/FC%20Nord%2FOst%3Fx%3D1?maxcount=11"));
}

TEST_F(TeamRoutingTest, TheDeveloperSignInSendsNoCredentialAndLogsNoToken) {
    const std::string planted = "PLANTED-developer-token";
    const std::string one = R"([{"token":")" + planted + R"("}])";
    const std::string two = R"([{"token":")" + planted + R"("},{"token":")" + planted + R"("}])";
    const struct {
        std::optional<std::string> tags;
        std::string content;
        Code code;
    } cases[] = {
        {"c1;c2", one, Code::HttpOK},
        {std::nullopt, one, Code::HttpOK},
        // An unusable answer is logged with its envelope's summary, not its content.
        {"c1", two, Code::BadResponse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content + (c.tags ? " with constant tags" : " without constant tags"));
        token->SetConstantTags(c.tags);
        service.SetDefault(Envelope(c.content));
        const std::size_t before = service.RequestCount();
        const auto [status, answer] = routing.DebugLoginWithTeamName("dev team")->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), c.code);
        if (c.code == Code::HttpOK) {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->Token, planted);
        }
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().target, "/api/team/debugloginwithteamname/dev%20team");
        // A signed-in user's token is at hand, and still not sent.
        EXPECT_FALSE(requests.back().Has("Authorization"));
        if (c.tags) {
            EXPECT_THAT(requests.back().Values("KLD-AB-Tags"), ElementsAre(*c.tags));
        } else {
            EXPECT_FALSE(requests.back().Has("KLD-AB-Tags"));
        }
    }
    EXPECT_EQ(token->tokenCalls, 0);
    const auto lines = LogCapture::Instance().All();
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find(planted), std::string::npos) << line;
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::DEBUG),
                ::testing::Contains("Returning response with content [Log content is disabled]"));
}

TEST_F(TeamRoutingTest, UniqueNameVacantLogsOnlyWhatItsAnswerCallsFor) {
    const struct {
        const char* what;
        Reply reply;
        Code code;
        std::size_t transportErrors;
        bool badResult;
    } cases[] = {
        {"200", Reply{.status = 200}, Code::HttpOK, 0, false},
        {"704, expected", Reply{.status = 200, .headers = {{"KLD-Status", "704"}}}, Code::NotFound, 0, true},
        {"403", Reply{.status = 403}, Code::HttpForbidden, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        service.SetDefault(c.reply);
        EXPECT_EQ(routing.UniqueNameVacant("fc-nord")->SendUnwrapCodeAsync().Get().Code(), c.code);
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        ASSERT_EQ(errors.size(), c.transportErrors);
        if (c.transportErrors) {
            EXPECT_TRUE(errors[0].starts_with("Unsuccessful status code ")) << errors[0];
        }
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING).size(), c.badResult ? 1u : 0u);
        EXPECT_EQ(CommunicationWarningsEndingWith("Bad result"), c.badResult ? 1u : 0u);
    }
}

}  // namespace
}  // namespace network::routing
