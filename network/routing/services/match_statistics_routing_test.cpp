// The match-statistics service's routing: its one call's row, and the
// statistics record's own validation reaching the log.

#include "network/routing/services/match_statistics_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test_kit::logging::LogCapture;
using test_kit::routing::Envelope;
using test_kit::routing::Ids;
using common::logging::LogLevel;

TEST(MatchStatisticsRoutingConformance, EveryRow) {
    test_kit::routing::CheckRoutingConformance<MatchStatisticsRouting>(
        test_kit::routing::MatchStatisticsRoutingRows(test_kit::routing::SampleIds::AsGiven()));
}

using MatchStatisticsRoutingTest = test_kit::routing::RoutingTest;

TEST_F(MatchStatisticsRoutingTest, ARecordWithoutTwoTeamsIsLoggedAndKept) {
    const MatchStatisticsRouting routing(communication);
    // A missing list and an empty one break the same rule, which asks for exactly two teams, and
    // both give the same message. Hence one expected text serves both passes.
    for (const char* content : {R"([{"id":"s1"}])", R"([{"id":"s1","teams":[]}])"}) {
        SCOPED_TRACE(content);
        // Each pass expects a single error line, so the one from the first pass has to be removed.
        LogCapture::Instance().Clear();
        service.SetDefault(Envelope(content));
        const auto [status, records] = routing.GetStatMatch(Ids({"s1"}))->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        ASSERT_NE(records, nullptr);
        // Guards the index below, and shows that the invalid record was neither dropped nor turned
        // into a failed call.
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ(records->at(0)->Identifier, "s1");
        EXPECT_THAT(test_kit::routing::RpcErrors(),
                    ElementsAre("Rpc 'GetStatMatch': Response element is invalid: StatMatchResponse: 'this.Teams' is "
                                "outside range of 2 to 2, or is null"));
        // The response as a whole was accepted; the record's fault is reported through the call's
        // error line alone.
        EXPECT_THAT(LogCapture::Instance().At(LogLevel::WARNING), IsEmpty());
    }
}

}  // namespace
}  // namespace network::routing
