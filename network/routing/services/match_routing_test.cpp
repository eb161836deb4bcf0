// The match service's routing: every call's row, the season-summary list in
// one envelope, and the match record's own validation reaching the log.

#include "network/routing/services/match_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

namespace M = ::Message::Services::Match;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using test_kit::routing::RpcErrors;
using common::logging::LogLevel;
using Code = RequestStatusCode;
using Summaries = std::vector<std::shared_ptr<M::SeasonMatchesRequest>>;

TEST(MatchRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<MatchRouting>(
        test_kit::routing::MatchRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

class MatchRoutingTest : public test_kit::routing::RoutingTest {
protected:
    // Built on the fixture's communication, so its requests are recorded by the fixture's
    // `service`.
    const MatchRouting routing{communication};
};

std::shared_ptr<M::SeasonMatchesRequest> Season(std::string user, std::uint32_t season) {
    auto request = std::make_shared<M::SeasonMatchesRequest>();
    request->Identifier = std::move(user);
    request->Season = season;
    return request;
}

TEST_F(MatchRoutingTest, SeasonSummariesGoOutAsOneEnvelopeInTheGivenOrder) {
    service.SetDefault(Envelope("[]"));
    // The users are u0, u1, u2 and so on, and the seasons repeat 7, 6, 5. The seasons thus neither
    // rise nor are unique, and the distinct users make any reordering visible in the body.
    const auto list = [](std::size_t count) {
        auto requests = std::make_shared<Summaries>();
        for (std::size_t i = 0; i < count; ++i) requests->push_back(Season("u" + std::to_string(i), 7 - i % 3));
        return requests;
    };
    // Builds the start of the expected body up to the closing bracket of the list. The envelope's
    // closing brace is left off, so that further fields after the list do not matter. For no
    // requests it gives {"c":[].
    const auto content = [](const Summaries& requests) {
        std::string out;
        for (const auto& r : requests) out += (out.empty() ? "" : ",") + common::json::Serializer::Serialize(r);
        return "{\"c\":[" + out + "]";
    };
    // Three is the plain case, an empty list is still sent and succeeds, and 301 elements are
    // neither refused nor split into several requests.
    for (const std::size_t count : {3u, 0u, 301u}) {
        SCOPED_TRACE(count);
        const auto requests = list(count);
        const std::size_t before = service.RequestCount();
        const auto [status, summaries] = routing.GetSeasonSummary(requests)->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), Code::HttpOK);
        EXPECT_NE(summaries, nullptr);
        const auto sent = service.Requests();
        // One more request per pass, whatever the count, is what shows that the list went out as
        // one envelope.
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().method, "POST");
        // Compares the start of the body alone. The failure text is cut to 200 characters, since
        // the body for 301 elements is long.
        EXPECT_EQ(sent.back().body.rfind(content(*requests), 0), 0u) << sent.back().body.substr(0, 200);
    }
    // Covers all three passes, as the log is not cleared between them. It also makes sure that the
    // single error expected at the end of the test comes from the list with the gap.
    EXPECT_THAT(RpcErrors(), IsEmpty());

    // A missing element stops the list before anything is sent.
    auto gap = list(3);
    (*gap)[1] = nullptr;
    const std::size_t before = service.RequestCount();
    EXPECT_EQ(routing.GetSeasonSummary(gap)->SendUnwrapAsync().Get().first.Code(), Code::HttpBadRequest);
    EXPECT_EQ(service.RequestCount(), before);
    EXPECT_THAT(RpcErrors(), ElementsAre("Rpc 'GetSeasonSummary': Request element is null"));
}

// The first match lacks its home team and the second is complete. One error line for two matches
// shows that each element is checked by itself and that an invalid one does not fail the call.
TEST_F(MatchRoutingTest, AMatchWithoutItsHomeTeamIsLoggedAndKept) {
    // The route's target is the ids joined with a comma, so the answer is found just when the call
    // builds that same path.
    service.Route("/api/match/getmatch/m1,m2",
                  Envelope(R"([{"id":"m1","teamaway":{"identifier":"t2"}},)"
                           R"({"id":"m2","teamhome":{"identifier":"t1"},"teamaway":{"identifier":"t2"}}])"));
    const auto [status, matches] = routing.GetMatch(Ids({"m1", "m2"}))->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), Code::HttpOK);
    ASSERT_NE(matches, nullptr);
    ASSERT_EQ(matches->size(), 2u);
    // The invalid match keeps its place in the list with a null TeamHome, so a caller has to check
    // that field even when the status is HttpOK.
    EXPECT_EQ(matches->at(0)->Identifier, "m1");
    EXPECT_EQ(matches->at(0)->TeamHome, nullptr);
    EXPECT_THAT(RpcErrors(),
                ElementsAre("Rpc 'GetMatch': Response element is invalid: MatchResponse: 'this.TeamHome' is null"));
    // The invalid element is logged as an error of the call. A warning here would mean that the
    // response itself had been rejected.
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
}

}  // namespace
}  // namespace network::routing
