/*
 * Runs one chain of sends against a local service double and checks what each outcome turns into:
 * a real answer, a bare 409, 400 or 408, no answer, or a faulted task. The steps share one client,
 * one service and one growing error log, so their order matters: the request count and the error
 * count are compared at points that depend on the sends before them.
 */
#include "network/core/transport/http_client_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"

namespace network::core::transport {
namespace {

using ::testing::Contains;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using platform::http::HttpClient;

// The ERROR lines logged so far (outputs cannot be removed: one per process).
std::vector<std::string> Errors() {
    return test_kit::logging::LogCapture::Instance().At(common::logging::LogLevel::ERROR);
}

TEST(HttpClientUtilsTest, EveryOutcomeBecomesAnAnswerOrNone) {
    // The result is dropped: the call is here so that the capture is first used before a send in
    // this test logs anything.
    Errors();
    ServiceDouble service;
    service.Route("/ok", Reply{.status = 202, .headers = {{"X", "1"}}, .body = "b"});
    service.Route("/held", Reply{.hold = true});
    const auto client = std::make_shared<HttpClient>();
    const auto send = [&](std::shared_ptr<HttpRequestMessage> request,
                          std::optional<platform::async::CancellationTokenSource> source = std::nullopt) {
        // Get waits for the outcome, so each step has ended before the next begins.
        return HttpClientUtils::SendWithExceptionHandlingAsync(client, std::move(request), std::move(source)).Get();
    };
    const auto message = [&](const std::string& path) {
        return std::make_shared<HttpRequestMessage>("GET", service.Url(path));
    };

    const auto request = message("/ok");
    const auto answer = send(request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, 202);
    EXPECT_EQ(answer->body, "b");

    // The same message object goes in again; its sent mark is still set from the first send.
    const auto again = send(request);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->status, 409);
    EXPECT_TRUE(again->headers.empty());
    EXPECT_THAT(Errors(), Contains("HttpClient SendAsync failed: Request message was already sent by the HttpClient "
                                   "instance"));

    const auto missing = send(nullptr);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->status, 400);
    EXPECT_THAT(Errors(), Contains("HttpClient SendAsync failed: Request is null"));
    // Still 1 after three sends: the repeat and the null request ended before the wire. Counted
    // before the sends to other addresses follow.
    EXPECT_EQ(service.RequestCount(), 1u);

    // Cancelled before the send, so the check needs no timing.
    platform::async::CancellationTokenSource source;
    source.Cancel();
    const auto cancelled = send(message("/held"), source);
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_EQ(cancelled->status, 408);

    // Earlier steps have already logged errors, so the count is compared instead of expecting an
    // empty log.
    const auto errorsBefore = Errors().size();
    const ::test_kit::http::RefusingPort port;
    EXPECT_FALSE(send(std::make_shared<HttpRequestMessage>("GET", port.Url())).has_value());
    EXPECT_EQ(Errors().size(), errorsBefore);

    // No resolved address is passed, so the relative one stays as it is; the error comes out of
    // Get, not out of the call.
    const auto relative = HttpClientUtils::SendWithExceptionHandlingAsync(
        client, std::make_shared<HttpRequestMessage>("GET", "relative"), std::nullopt);
    EXPECT_THROW(relative.Get(), platform::errors::ArgumentError);
}

}  // namespace
}  // namespace network::core::transport
