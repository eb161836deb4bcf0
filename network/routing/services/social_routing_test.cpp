// The social service's routing: every call's row, and 703 expected by the
// friend-match calls alone.

#include "network/routing/services/social_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/conformance_rows.h"
#include "testing/routing/routing_conformance.h"

namespace network::routing {
namespace {

namespace S = ::Message::Services::Social;
using test_kit::http::Reply;
using test_kit::http::ServiceDouble;
using test_kit::logging::LogCapture;
using test_kit::routing::ClassOf;
using test_kit::routing::ConformanceRow;
using test_kit::routing::Ids;
using test_kit::routing::FakeAccessTokenSource;
using test_kit::routing::Invoke;
using test_kit::routing::ResultKind;
using common::logging::LogLevel;
using Code = RequestStatusCode;
using Row = ConformanceRow<SocialRouting>;

std::vector<Row> Rows() { return test_kit::routing::SocialRoutingRows(test_kit::routing::SampleIds::AsGiven()); }

TEST(SocialRoutingConformance, EveryRow) { test_kit::routing::CheckRoutingConformance<SocialRouting>(Rows()); }

// The conformance rows show 703 expected by the two friend-match calls; to
// every other call it is a failure the transport reports.
TEST(SocialRoutingConformance, InsufficientCoinsIsUnexpectedElsewhere) {
    ServiceDouble service;
    service.SetDefault(Reply{.status = 200, .headers = {{"KLD-Status", "703"}}});
    const auto token = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "social-token", "t1"});
    const SocialRouting routing(std::make_shared<const core::transport::ServiceCommunication>(service.Url("/")));
    std::size_t others = 0;
    for (const Row& row : Rows()) {
        if (!row.expected.empty()) continue;
        SCOPED_TRACE("Rpc " + row.call);
        ++others;
        LogCapture::Instance().Clear();
        const auto sent = row.invoke(routing)();
        EXPECT_EQ(sent.status.Code(), Code::InsufficientCoins);
        EXPECT_EQ(sent.count, -1);
        std::size_t unsuccessful = 0;
        for (const auto& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            if (line.starts_with("Unsuccessful status code")) ++unsuccessful;
        }
        EXPECT_EQ(unsuccessful, 1u);
    }
    EXPECT_EQ(others, 14u);
    token->Unbind();
}

}  // namespace
}  // namespace network::routing
