#pragma once
// The fixture of routing tests beyond the conformance rows: a loopback
// service, a fake access-token source bound for the test (token "token", tags
// "t1"), a cleared log capture, and readers of what was sent and logged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/core/transport/service_communication.h"
#include "testing/http/service_double.h"
#include "testing/routing/fake_access_token_source.h"

namespace test_kit::routing {

// The ERROR lines a routing writes itself ("Rpc '<name>': ...").
std::vector<std::string> RpcErrors();
// The WARNING lines of Routing::LogError ("Error while communicating ...").
std::vector<std::string> CommunicationWarnings();
// How many of those warnings end with `text` ("Bad result", "Bad content").
std::size_t CommunicationWarningsEndingWith(const std::string& text);

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "<method> <raw target>" of every request received, in order.
    std::vector<std::string> Targets() const;

    // One send and the "<method> <raw target>" it must reach.
    struct TargetCase {
        std::function<void()> send;
        std::string target;
    };
    // Runs the cases in order and checks the targets of all the requests received.
    void CheckTargets(const std::vector<TargetCase>& cases);

    http::ServiceDouble service;
    std::shared_ptr<FakeAccessTokenSource> token;
    const std::shared_ptr<const network::core::transport::ServiceCommunication> communication =
        std::make_shared<const network::core::transport::ServiceCommunication>(service.Url("/"));
};

}  // namespace test_kit::routing
