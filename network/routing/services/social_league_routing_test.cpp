// The social-league service's routing: every call's row, the option texts
// of the club, social and social-league calls, the search text, the DELETE
// with a body and the list answers of the one-id calls.

#include "network/routing/services/social_league_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/social_routing.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace L = ::Message::Services::SocialLeague;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using common::logging::LogLevel;
using Code = RequestStatusCode;

TEST(SocialLeagueRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<SocialLeagueRouting>(
        test_kit::routing::SocialLeagueRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class SocialLeagueRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    const SocialLeagueRouting league{communication};
};

// ---- the option writers ------------------------------------------------------

TEST_F(SocialLeagueRoutingTest, OptionTextsOfTheClubSocialAndLeagueCalls) {
    service.SetDefault(Envelope("[]"));
    const ClubRouting club(communication);
    const SocialRouting social(communication);
    struct Case {
        std::function<void()> send;
        std::string target;
    };
    std::vector<Case> cases = {
        {[&] { club.GetClub(Ids({"a", "b"}), false)->SendUnwrapAsync().Get(); }, "GET /api/club/getclub/a,b"},
        {[&] { club.GetClub(Ids({"a", "b"}), true)->SendUnwrapAsync().Get(); },
         "GET /api/club/getclub/a,b?nomodifications=true"},
        {[&] { club.GetClub(std::optional<std::string>("a"))->SendUnwrapAsync().Get(); }, "GET /api/club/getclub/a"},
        // Both lookups of the friend service default to no flags.
        {[&] { social.GetFriendRequestByUser(Ids({"u"}))->SendUnwrapAsync().Get(); },
         "GET /api/social/getfriendrequestbyuser/u"},
        {[&] { social.GetFriendMatchRequestByUser(Ids({"u"}))->SendUnwrapAsync().Get(); },
         "GET /api/social/getfriendmatchrequestbyuser/u"},
    };
    const struct {
        bool incoming, outgoing;
        const char* text;
    } flags[] = {
        {false, false, ""},
        {true, false, "?incomingrequests=true"},
        {false, true, "?outgoingrequests=true"},
        {true, true, "?incomingrequests=true&outgoingrequests=true"},
    };
    for (const auto& f : flags) {
        cases.push_back({[&] { social.GetFriendRequestByUser(Ids({"u"}), f.incoming, f.outgoing)->SendUnwrapAsync().Get(); },
                         std::string("GET /api/social/getfriendrequestbyuser/u") + f.text});
        cases.push_back(
            {[&] { social.GetFriendMatchRequestByUser(Ids({"u"}), f.incoming, f.outgoing)->SendUnwrapAsync().Get(); },
             std::string("GET /api/social/getfriendmatchrequestbyuser/u") + f.text});
        cases.push_back(
            {[&] { league.GetSocialGroupInviteByUser(Ids({"u"}), f.incoming, f.outgoing)->SendUnwrapAsync().Get(); },
             std::string("GET /api/socialleague/getsocialgroupinvitebyuser/u") + f.text});
    }
    const struct {
        std::int32_t count;
        const char* text;
    } counts[] = {{0, ""}, {25, "?maxcount=25"}, {-3, "?maxcount=-3"}};
    for (const auto& c : counts) {
        cases.push_back({[&] { league.GetSocialGroupRecommendByUser(Ids({"u"}), c.count)->SendUnwrapAsync().Get(); },
                         std::string("GET /api/socialleague/getsocialgrouprecommendbyuser/u") + c.text});
        cases.push_back({[&] { league.SearchSocialGroupByName("n", c.count)->SendUnwrapAsync().Get(); },
                         std::string("GET /api/socialleague/searchsocialgroupbyname/n") + c.text});
    }
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        c.send();
        expected.push_back(c.target);
    }
    EXPECT_EQ(Targets(), expected);
}

TEST_F(SocialLeagueRoutingTest, TheSearchTextIsOneEncodedSegment) {
    service.SetDefault(Envelope("[]"));
    const auto [status, groups] = league.SearchSocialGroupByName("a/b?c&d,e f", 5)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(groups, nullptr);
    EXPECT_THAT(Targets(), ElementsAre("GET /api/socialleague/searchsocialgroupbyname/a%2Fb%3Fc%26d%2Ce%20f?maxcount=5"));
}

// ---- the DELETE with a body ------------------------------------------------------

TEST_F(SocialLeagueRoutingTest, RemovingAUserSendsOneRequestInTheBodyAndReadsOneGroup) {
    auto request = std::make_shared<L::SocialGroupAndUserRequest>();
    request->SocialGroupId = "g1";
    service.Route("/api/socialleague/removeuserfromsocialgroup", Envelope(R"([{"id":"g1"}])"));
    const auto [status, group] = league.RemoveUserFromSocialGroup(request)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(group, nullptr);
    const auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "DELETE");
    EXPECT_EQ(sent[0].body.rfind("{\"c\":[" + common::json::Serializer::Serialize(request) + "]", 0), 0u) << sent[0].body;

    for (const char* content : {"[]", R"([{"id":"g1"},{"id":"g2"}])"}) {
        SCOPED_TRACE(content);
        LogCapture::Instance().Clear();
        service.Route("/api/socialleague/removeuserfromsocialgroup", Envelope(content));
        const auto [failed, none] = league.RemoveUserFromSocialGroup(request)->SendUnwrapAsync().Get();
        EXPECT_EQ(failed.Code(), Code::BadResponse);
        EXPECT_EQ(none, nullptr);
        const auto warnings = test_kit::routing::CommunicationWarnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].ends_with("\nBad content")) << warnings[0];
    }
}

// ---- the list answers of the one-id calls ------------------------------------------

TEST_F(SocialLeagueRoutingTest, TheOneIdCallsAnswerLists) {
    using Send = std::function<std::pair<RequestStatus, int>()>;
    const auto count = [](const auto& list) { return list ? static_cast<int>(list->size()) : -1; };
    const std::vector<std::pair<std::string, Send>> calls = {
        {"SearchSocialGroupByName",
         [&] {
             const auto [status, list] = league.SearchSocialGroupByName("n", 0)->SendUnwrapAsync().Get();
             return std::pair{status, count(list)};
         }},
        {"GetSocialLeagueSummaryByGroup",
         [&] {
             const auto [status, list] = league.GetSocialLeagueSummaryByGroup("g1")->SendUnwrapAsync().Get();
             return std::pair{status, count(list)};
         }},
    };
    const struct {
        const char* content;
        Code code;
        int count;
    } answers[] = {{"[]", Code::HttpOK, 0}, {"[{},{}]", Code::HttpOK, 2}, {"[{},null]", Code::BadResponse, -1}};
    for (const auto& [name, send] : calls) {
        for (const auto& a : answers) {
            SCOPED_TRACE(name + " " + a.content);
            LogCapture::Instance().Clear();
            service.SetDefault(Envelope(a.content));
            const auto [status, n] = send();
            EXPECT_EQ(status.Code(), a.code);
            EXPECT_EQ(n, a.count);
            std::vector<std::string> nulls;
            for (auto& line : LogCapture::Instance().At(LogLevel::ERROR)) {
                if (line.ends_with("Response element is null")) nulls.push_back(line);
            }
            if (a.code == Code::BadResponse) {
                EXPECT_THAT(nulls, ElementsAre("Rpc '" + name + "': Response element is null"));
            } else {
                EXPECT_THAT(nulls, IsEmpty());
            }
        }
    }
}

}  // namespace
}  // namespace network::routing
