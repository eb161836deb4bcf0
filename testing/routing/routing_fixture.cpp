#include "testing/routing/routing_fixture.h"

#include "common/logging/logger.h"
#include "testing/logging/log_capture.h"

namespace test_kit::routing {

using common::logging::LogLevel;
using logging::LogCapture;

namespace {

std::vector<std::string> Starting(LogLevel level, std::string_view prefix) {
    std::vector<std::string> out;
    for (auto& line : LogCapture::Instance().At(level)) {
        if (line.starts_with(prefix)) out.push_back(std::move(line));
    }
    return out;
}

}  // namespace

std::vector<std::string> RpcErrors() { return Starting(LogLevel::ERROR, "Rpc '"); }

std::vector<std::string> CommunicationWarnings() { return Starting(LogLevel::WARNING, "Error while communicating"); }

std::size_t CommunicationWarningsEndingWith(const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : CommunicationWarnings()) count += line.ends_with("\n" + text) ? 1 : 0;
    return count;
}

void RoutingTest::SetUp() {
    LogCapture::Instance().Clear();
    token = FakeAccessTokenSource::Bind({network::core::status::RequestStatus::SUCCESS, "token", "t1"});
}

void RoutingTest::TearDown() { token->Unbind(); }

std::vector<std::string> RoutingTest::Targets() const {
    std::vector<std::string> out;
    for (const auto& r : service.Requests()) out.push_back(r.method + " " + r.target);
    return out;
}

void RoutingTest::CheckTargets(const std::vector<TargetCase>& cases) {
    std::vector<std::string> expected = Targets();
    for (const auto& c : cases) {
        c.send();
        expected.push_back(c.target);
    }
    EXPECT_EQ(Targets(), expected);
}

}  // namespace test_kit::routing
