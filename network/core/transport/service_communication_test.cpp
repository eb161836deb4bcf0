/*
 * Exercises the HTTP client side of ServiceCommunication against in-process service doubles and
 * reads the outcome from three places: the returned exchange result, the requests the double
 * recorded, and the captured log lines. A typical test sets up routes, builds a request, sends it
 * through the peer and blocks on the task before it compares anything. The HTTP client, its
 * settings, the log capture and the local sender identity are reached through static calls, so
 * they outlive a single test; the fixture clears the log and scoped helpers put settings back.
 * Tests about concurrency hold replies on the server and release them step by step, which makes
 * the order of events certain without sleeping.
 */
#include "network/core/transport/service_communication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/core/message/network_message.h"
#include "testing/http/service_double.h"
#include "platform/async/flow_local.h"
#include "platform/time/clock.h"
#include "testing/http/test_certificates.h"
#include "testing/logging/log_capture.h"

namespace network::core::transport {

// Sits outside the unnamed namespace below, so it has a linkable name that a friend declaration
// can refer to. The tests reach SendAsync and ValidVersion through it, which keeps the default
// arguments in one place.
class ServiceCommunicationTestPeer {
public:
    using Codes = std::optional<std::vector<status::RequestStatusCode>>;

    // By default no failure codes are expected, response content may be logged and nothing can
    // cancel the exchange. The transport is passed by reference, so callers keep it alive until
    // they have called Get on the task.
    static platform::async::Task<ServiceCommunication::ExchangeResult> Send(
        const ServiceCommunication& transport, std::shared_ptr<HttpRequestMessage> request, bool readResponse,
        bool expectSuccess, Codes expected = std::nullopt, bool logResponseContent = true,
        std::optional<platform::async::CancellationTokenSource> source = std::nullopt) {
        return transport.SendAsync(std::move(request), readResponse, expectSuccess, std::move(expected),
                                   logResponseContent, std::move(source));
    }
    static bool ValidVersion(const std::optional<platform::http::HttpResponse>& response) {
        return ServiceCommunication::ValidVersion(response);
    }
};

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::http::TestCertificates;
using ::test_kit::logging::LogCapture;
using common::diagnostics::StopwatchHierarchy;
using common::logging::LogLevel;
using message::NetworkMessageBase;
using Peer = ServiceCommunicationTestPeer;
using SendResult = ServiceCommunication::SendResult;
using status::RequestStatusCode;

// An enabled timing tree as the calling flow's current one, on a clock that
// stands still (every section takes 0 ms); the flow's values end with it.
class TimingTree {
    // Declaration order matters here: the clock has to exist before the override that refers to
    // it, and members are destroyed in reverse, so the override ends before its clock does.
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    platform::async::FlowContextScope flow_{platform::async::FlowContext()};

public:
    // Declared after the flow scope so that Setup stores the tree in the new flow. Placed earlier,
    // it would run in the caller's flow and the tree would remain there after this object is gone.
    const std::shared_ptr<StopwatchHierarchy> tree = StopwatchHierarchy::Setup(true);
};

// Builds the shared client with changed settings for a scope, then as before.
class ScopedHttpSettings {
public:
    // The change is applied to a copy, so saved_ keeps the earlier values. Settings are stored
    // before the reset because a client built between the two calls in the opposite order would
    // still use the old ones.
    template <class F>
    explicit ScopedHttpSettings(F change) : saved_(ServiceCommunication::HttpSettings()) {
        platform::http::HttpClientSettings settings = saved_;
        change(settings);
        ServiceCommunication::SetHttpSettings(std::move(settings));
        ServiceCommunication::ResetHttpClient();
    }
    // Uses the same order as the constructor: restore first, then drop the client, so the next one
    // is built from the restored settings.
    ~ScopedHttpSettings() {
        ServiceCommunication::SetHttpSettings(saved_);
        ServiceCommunication::ResetHttpClient();
    }

private:
    const platform::http::HttpClientSettings saved_;
};

class ServiceCommunicationTest : public ::testing::Test {
protected:
    // Without a token the request goes out with no Authorization header, although the scheme is
    // passed regardless. An absent uri is allowed and stands for the base address itself.
    std::shared_ptr<HttpRequestMessage> Get(std::optional<std::string> uri, std::optional<std::string> token = {},
                                            std::optional<std::string> abTags = {}) const {
        return transport.CreateRequestWithoutBody("GET", std::move(uri), std::move(token), "Bearer",
                                                  std::move(abTags));
    }
    // Blocks until the exchange has finished, so a test that needs several exchanges at once calls
    // Peer::Send and keeps the tasks instead.
    ServiceCommunication::ExchangeResult Send(const std::string& path, bool readResponse = true,
                                              bool expectSuccess = true, Peer::Codes expected = std::nullopt) {
        return Peer::Send(transport, Get(path), readResponse, expectSuccess, std::move(expected)).Get();
    }

    // The log capture is one shared instance. Lines left by an earlier test would break the
    // matchers that expect an exact or empty list of ERROR lines.
    void SetUp() override { log.Clear(); }

    LogCapture& log = LogCapture::Instance();
    // Must be declared before transport, whose initializer asks it for its URL. Reverse
    // destruction also makes the transport go away before the server.
    ServiceDouble service;
    ServiceCommunication transport{service.Url("/api/")};
};

TEST_F(ServiceCommunicationTest, RequestHeadersFollowTheRulesInOrder) {
    service.SetDefault(Reply{});
    struct Case {
        std::optional<std::string> token;
        std::optional<std::string> abTags;
        // Switches the local sender on and nothing in the loop switches it off, so a case with
        // true has to come after those with false; otherwise they would send KLD-Sender=svc as
        // well.
        bool service;
        bool diagnose;
        std::vector<std::string> expected;  // "name=value" of the protocol headers, in order
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, false, false, {"KLD-Version=1.2.0", "KLD-Sender=", "KLD-Game=ZBM"}},
        {"s3cr3t-token", "a;b", false, false,
         {"KLD-Version=1.2.0", "KLD-Sender=", "KLD-Game=ZBM", "KLD-AB-Tags=a;b", "Authorization=Bearer s3cr3t-token"}},
        {"s3cr3t-token", std::nullopt, true, true,
         {"KLD-Version=1.2.0", "KLD-Sender=svc", "KLD-Game=ZBM", "KLD-Is-Service=True", "KLD-Diagnose=True",
          "Authorization=Bearer s3cr3t-token"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        if (c.service) {
            NetworkMessageBase::SetLocalSender("svc");
            NetworkMessageBase::SetLocalIsService(true);
        }
        // A flow of its own per case, its tree enabled only where the case says so.
        const platform::async::FlowContextScope flow{platform::async::FlowContext()};
        if (c.diagnose) StopwatchHierarchy::Setup(true);
        const auto result = Peer::Send(transport, Get("call", c.token, c.abTags), false, true).Get();
        ASSERT_EQ(result.status.Code(), RequestStatusCode::OK);

        // Each case sends exactly one request, so the request recorded at index i belongs to case
        // i.
        const auto seen = service.Requests().at(i);
        std::vector<std::string> protocol;
        for (const auto& header : seen.headers) {
            // Headers outside the protocol, such as Accept, are left out of the list, so the
            // ordered comparison concerns the protocol headers alone.
            if (header.name.starts_with("KLD-") || header.name == "Authorization") {
                protocol.push_back(header.name + "=" + header.value);
            }
        }
        EXPECT_THAT(protocol, ElementsAreArray(c.expected)) << "case " << i;
        EXPECT_THAT(seen.Values("Accept"), ElementsAre("application/json"));
        EXPECT_THAT(seen.Values("Connection"), ElementsAre("keep-Alive"));
    }
    // The sender identity is static state; it is reset here so that later tests do not send it.
    NetworkMessageBase::SetLocalSender(std::nullopt);
    NetworkMessageBase::SetLocalIsService(false);
    // The token was sent in two of the cases, yet no captured log line may contain even its first
    // part.
    EXPECT_FALSE(log.AnyContains("s3cr3t"));
}

TEST_F(ServiceCommunicationTest, StatusComesFromTheStatusHeaderBeforeTheHttpStatus) {
    // The header holds a code, a space and then key:type:value entries separated by commas. The
    // quotes protect the comma inside the first value, so parsing gives why = "no, really" and n =
    // 3 rather than three entries.
    service.Route("/api/fail704", Reply{.headers = {{"KLD-Status", "704 why:st:\"no, really\",n:i:3"}}, .body = "x"});
    // The reverse conflict: HTTP reports 500, but 604 in the header counts as a success, so the
    // body is read and no ERROR line appears.
    service.Route("/api/ok604", Reply{.status = 500, .headers = {{"KLD-Status", "604"}}, .body = "kept"});
    // The first value does not parse and is passed over; the second one, 706, decides the status.
    service.Route("/api/second", Reply{.headers = {{"KLD-Status", "oops"}, {"KLD-Status", "706 k:i:1"}}});
    service.Route("/api/plain503", Reply{.status = 503});

    const auto fail = Send("fail704");
    EXPECT_EQ(fail.result, SendResult::UNSUCCESSFUL_RESPONSE_STATUS);
    EXPECT_EQ(fail.status.Code(), RequestStatusCode::NotFound);
    std::string why;
    std::int32_t n = 0;
    EXPECT_TRUE(fail.status.TryGetValue("why", why));
    EXPECT_EQ(why, "no, really");
    EXPECT_TRUE(fail.status.TryGetValue("n", n));
    EXPECT_EQ(n, 3);
    // Reading was requested and the reply had a body, but an unsuccessful status ends the exchange
    // before the content is returned. The response itself stays available with its HTTP status of
    // 200.
    EXPECT_FALSE(fail.body.has_value());
    ASSERT_TRUE(fail.response.has_value());
    EXPECT_EQ(fail.response->status, 200);

    const auto success = Send("ok604");
    EXPECT_EQ(success.result, SendResult::RESPONSE_WITH_CONTENT);
    EXPECT_EQ(success.status.Code(), RequestStatusCode::NoChange);
    EXPECT_EQ(success.body, "kept");

    EXPECT_EQ(Send("second").status.Code(), RequestStatusCode::AlreadyExists);
    EXPECT_EQ(Send("plain503").status.Code(), RequestStatusCode::HttpServiceUnavailable);

    const std::string base = service.Url("/api/");
    // ElementsAre demands exactly these lines in this order: four sends, three errors. The name
    // before the parenthesis is the resolved status and the one inside it is the HTTP status,
    // hence NotFound next to OK.
    EXPECT_THAT(log.At(LogLevel::ERROR),
                ElementsAre("Unsuccessful status code NotFound (OK from " + base + "fail704)",
                            "Unsuccessful status code AlreadyExists (OK from " + base + "second)",
                            "Unsuccessful status code HttpServiceUnavailable (ServiceUnavailable from " + base +
                                "plain503)"));
}

TEST_F(ServiceCommunicationTest, ResultDependsOnExpectationsAndReading) {
    service.Route("/api/fail", Reply{.headers = {{"KLD-Status", "704"}}, .body = "unread"});
    service.Route("/api/ok", Reply{.body = "{\"c\":[]}"});
    struct Case {
        const char* path;
        bool readResponse;
        bool expectSuccess;
        Peer::Codes expected;
        SendResult result;
        std::optional<std::string> body;
    };
    // Row one: listing NotFound does not turn the failure into a success. Row two: with
    // expectSuccess off the same reply is accepted, but its body "unread" is still not returned.
    // Row four: a successful reply has no body when reading is off.
    const std::vector<Case> cases = {
        {"fail", true, true, std::vector{RequestStatusCode::NotFound}, SendResult::UNSUCCESSFUL_RESPONSE_STATUS, {}},
        {"fail", true, false, std::nullopt, SendResult::RESPONSE_WITHOUT_CONTENT, {}},
        {"ok", true, false, std::nullopt, SendResult::RESPONSE_WITH_CONTENT, "{\"c\":[]}"},
        {"ok", false, true, std::nullopt, SendResult::RESPONSE_WITHOUT_CONTENT, {}},
    };
    for (const Case& c : cases) {
        const auto result = Send(c.path, c.readResponse, c.expectSuccess, c.expected);
        EXPECT_EQ(result.result, c.result) << c.path << c.readResponse << c.expectSuccess;
        EXPECT_EQ(result.body, c.body) << c.path << c.readResponse << c.expectSuccess;
    }
    // A listed code silences only the ERROR line.
    EXPECT_THAT(log.At(LogLevel::ERROR), IsEmpty());
    const auto info = log.At(LogLevel::INFORMATION);
    EXPECT_THAT(info, ::testing::Contains("Received response from " + service.Url("/api/fail") +
                                          ", disregarding default success state handling"));
    // Contains compares whole lines, so the trailing space is part of the expected message.
    EXPECT_THAT(info, ::testing::Contains("Received successful response from " + service.Url("/api/ok") + " "));
    EXPECT_THAT(log.At(LogLevel::DEBUG), ::testing::Contains("Returning response with content {\"c\":[]}"));

    // The last argument turns content logging off. The caller still receives the full body; only
    // the DEBUG line has a placeholder instead of it.
    const auto hidden = Peer::Send(transport, Get("ok"), true, true, std::nullopt, false).Get();
    EXPECT_EQ(hidden.body, "{\"c\":[]}");
    EXPECT_THAT(log.At(LogLevel::DEBUG), ::testing::Contains("Returning response with content [Log content is disabled]"));
}

TEST_F(ServiceCommunicationTest, ServiceTimingIsAttachedUnderTheExchangeSection) {
    // Only the first value is read.
    service.Route("/api/timed",
                  Reply{.headers = {{"KLD-Stopwatch", "Remote!5:Db!3;"}, {"KLD-Stopwatch", "Second!9"}}});
    service.Route("/api/untimed", Reply{});
    // Has to exist before the sends: they look up the current tree of the flow, and an enabled one
    // is also what makes them add KLD-Diagnose to the request.
    const TimingTree timing;
    Send("timed");
    Send("untimed");
    // A section is written as name!milliseconds, a colon opens its children, a semicolon closes
    // them and a comma separates siblings. Remote!5 with its child Db!3 therefore hangs under the
    // first SendAsync, and the untimed reply adds a second SendAsync without children. Both show 0
    // because the clock stands still.
    EXPECT_EQ(timing.tree->Serialize(), "SendAsync!0:Remote!5:Db!3;;,SendAsync!0");
    for (const auto& request : service.Requests()) EXPECT_THAT(request.Values("KLD-Diagnose"), ElementsAre("True"));
}

TEST_F(ServiceCommunicationTest, AddressesResolveAgainstTheCurrentHost) {
    service.SetDefault(Reply{});
    EXPECT_EQ(Send("player/GetPlayer/42?x=1").target, service.Url("/api/player/GetPlayer/42?x=1"));
    // Ordinary relative resolution: the base path is /api/, so one step up leaves the root and
    // gives /root.
    EXPECT_EQ(Send("../root").target, service.Url("/root"));
    EXPECT_EQ(Peer::Send(transport, Get(std::nullopt), false, true).Get().target, service.Url("/api/"));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/api/player/GetPlayer/42?x=1");
    EXPECT_EQ(requests[1].target, "/root");
    EXPECT_EQ(requests[2].target, "/api/");
    EXPECT_THAT(log.At(LogLevel::INFORMATION), ::testing::Contains("Sending GET request to " + service.Url("/root")));

    // The base needs a scheme and a host of its own. A bare path is rejected in the constructor,
    // before any request is built.
    EXPECT_THROW(ServiceCommunication("/relative"), platform::errors::ArgumentError);
}

TEST_F(ServiceCommunicationTest, AtMostTwoExchangesAreInFlight) {
    service.Route("/api/held", Reply{.hold = true});
    std::vector<platform::async::Task<ServiceCommunication::ExchangeResult>> sends;
    for (int i = 0; i < 10; ++i) sends.push_back(Peer::Send(transport, Get("held"), false, true));
    // Each round waits until request number seen has arrived and two are in flight, then finishes
    // one so that exactly one more can start. At seen = 2 the release lets the third in, at seen =
    // 9 the tenth.
    for (std::size_t seen = 2; seen <= 10; ++seen) {
        ASSERT_TRUE(service.WaitForRequests(seen));
        ASSERT_TRUE(service.WaitForInFlight(2));
        EXPECT_EQ(service.RequestCount(), seen);  // the third waits for its turn
        service.Release(1);
    }
    // The loop makes nine releases for ten held replies; this one finishes the last exchange,
    // without which the Get calls below would wait.
    service.Release(1);
    for (const auto& send : sends) EXPECT_EQ(send.Get().status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(service.MaxInFlight(), 2);
}

TEST_F(ServiceCommunicationTest, ACancelledExchangeFreesItsPermit) {
    service.Route("/api/held", Reply{.hold = true});
    platform::async::CancellationTokenSource source;
    // The source is passed as a copy, and the later Cancel on the local object has to reach it, so
    // the test depends on copies sharing one cancellation state.
    const auto cancelled = Peer::Send(transport, Get("held"), false, true, std::nullopt, true, source);
    const auto second = Peer::Send(transport, Get("held"), false, true);
    const auto third = Peer::Send(transport, Get("held"), false, true);
    // Both permits are now taken by the first two exchanges, and the third is still waiting.
    // Cancelling earlier could hit an exchange that had not reached the server.
    ASSERT_TRUE(service.WaitForRequests(2));
    source.Cancel();
    EXPECT_EQ(cancelled.Get().status.Code(), RequestStatusCode::HttpRequestTimeout);
    // No reply has been released yet, so the third request can only arrive because the cancelled
    // exchange gave its permit back.
    ASSERT_TRUE(service.WaitForRequests(3));
    // Two releases are enough, for the second and third exchange; the cancelled one has already
    // ended with the same code as a timeout.
    service.Release(2);
    EXPECT_EQ(second.Get().status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(third.Get().status.Code(), RequestStatusCode::OK);
}

TEST_F(ServiceCommunicationTest, SequentialSendsReuseConnections) {
    service.SetDefault(Reply{.body = "b"});
    // Starts from a new client, so connections kept by an earlier one play no part and the line
    // about the connection limit is logged after SetUp cleared the capture.
    ServiceCommunication::ResetHttpClient();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Send("x").result, SendResult::RESPONSE_WITH_CONTENT);
    // Twenty exchanges over no more connections than the limit means that connections were reused.
    EXPECT_LE(service.ConnectionsAccepted(), ServiceCommunication::HOST_CONNECTION_LIMIT);
    EXPECT_THAT(log.At(LogLevel::INFORMATION), ::testing::Contains("Connection limit is 4"));
}

TEST_F(ServiceCommunicationTest, AResetEndsWaitingExchangesAndLaterSendsSucceed) {
    service.Route("/api/held", Reply{.hold = true});
    service.Route("/api/ok", Reply{});
    const auto first = Peer::Send(transport, Get("held"), false, true);
    const auto second = Peer::Send(transport, Get("held"), false, true);
    const auto third = Peer::Send(transport, Get("ok"), false, true);  // waits for its turn
    // The two held exchanges must have reached the server before the reset. One that had not been
    // sent yet would go out on the new client, as the third does, and would not end with a
    // timeout.
    ASSERT_TRUE(service.WaitForRequests(2));
    ServiceCommunication::ResetHttpClient();
    EXPECT_EQ(first.Get().status.Code(), RequestStatusCode::HttpRequestTimeout);
    EXPECT_EQ(second.Get().status.Code(), RequestStatusCode::HttpRequestTimeout);
    // Not yet sent: it goes out on the new client.
    EXPECT_EQ(third.Get().status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(Send("ok").status.Code(), RequestStatusCode::OK);
    EXPECT_THAT(log.At(LogLevel::ERROR),
                ::testing::Contains(HasSubstr("Unsuccessful status code HttpRequestTimeout (RequestTimeout from")));
}

TEST_F(ServiceCommunicationTest, NoAnswerGivesZeroAndAHangGivesTimeout) {
    const ::test_kit::http::RefusingPort port;
    const ServiceCommunication refused(port.Url());
    // Nothing listens on this port, so there is no HTTP response at all: the result has a status
    // but no response, and the log line shows ERROR where the HTTP status name would stand.
    const auto result = Peer::Send(refused, refused.CreateRequestWithoutBody("GET", "x", {}, "Bearer", {}), true,
                                   true).Get();
    EXPECT_EQ(result.status.Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_FALSE(result.response.has_value());
    EXPECT_THAT(log.At(LogLevel::ERROR), ::testing::Contains(HasSubstr("(ERROR from http://127.0.0.1:")));

    service.Route("/api/hang", Reply{.hang = true});
    // The defaults are compared before the override below, which replaces totalTimeout for the
    // rest of the test.
    EXPECT_EQ(ServiceCommunication::HttpSettings().totalTimeout, ServiceCommunication::TOTAL_TIMEOUT);
    EXPECT_EQ(ServiceCommunication::HttpSettings().connectTimeout, ServiceCommunication::CONNECT_TIMEOUT);
    // Shortens the wait for the hanging reply to 200 ms. The destructor restores the settings at
    // the end of the test, after the send has returned.
    const ScopedHttpSettings shortTimeout([](auto& settings) {
        settings.totalTimeout = platform::time::TimeSpan::FromMilliseconds(200);
    });
    EXPECT_EQ(Send("hang").status.Code(), RequestStatusCode::HttpRequestTimeout);
}

TEST_F(ServiceCommunicationTest, AnAnswerCutInItsHeaderBlockIsNoAnswer) {
    // The failure status in "KLD-Status" never arrived: nothing may read as a success.
    service.Route("/api/status-line", Reply{.raw = "HTTP/1.1 200 OK\r\n"});
    // The cut falls inside the status value, after "70". Neither that fragment nor the 200 in the
    // status line may be used, because the header block has no end.
    service.Route("/api/mid-headers", Reply{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nKLD-Status: 70"});
    for (const char* path : {"status-line", "mid-headers"}) {
        // Both modes matter: with reading off the body plays no part, so the broken header block
        // has to be noticed independently of it.
        for (const bool readResponse : {true, false}) {
            const auto result = Send(path, readResponse);
            EXPECT_EQ(result.status.Code(), RequestStatusCode::CriticalConnectionError) << path << readResponse;
            EXPECT_EQ(result.result, SendResult::UNSUCCESSFUL_RESPONSE_STATUS) << path << readResponse;
            EXPECT_FALSE(result.response.has_value()) << path << readResponse;
        }
    }
}

TEST_F(ServiceCommunicationTest, ARequestSentBeforeIsNotTouchedAgain) {
    service.SetDefault(Reply{});
    const auto request = Get("first");
    ASSERT_EQ(Peer::Send(transport, request, false, true).Get().status.Code(), RequestStatusCode::OK);
    // Sending writes the resolved absolute address back into the shared request object, which is
    // how the second attempt can be compared with the first.
    ASSERT_EQ(request->requestUri, service.Url("/api/first"));

    const ServiceCommunication other(service.Url("/elsewhere/"));
    const auto again = Peer::Send(other, request, false, true).Get();
    // The second send ends with a conflict status instead of an exception. The unchanged address
    // and the request count of 1 show that it stopped before resolving against the other base and
    // before contacting the server.
    EXPECT_EQ(again.status.Code(), RequestStatusCode::HttpConflict);
    EXPECT_EQ(request->requestUri, service.Url("/api/first"));
    EXPECT_EQ(service.RequestCount(), 1u);
}

// Service addresses carry no credentials: user information in one is neither
// sent nor shown in any log line, the log context (what reports carry) or a result.
TEST_F(ServiceCommunicationTest, UserInformationInTheAddressIsNeitherSentNorLogged) {
    constexpr std::string_view kPassword = "Planted-Pa55word";
    const auto withUser = [&](std::string url) {
        return url.insert(url.find("://") + 3, "kld-user:" + std::string(kPassword) + "@");
    };
    service.Route("/api/ok", Reply{.body = "{}"});
    service.Route("/api/fail", Reply{.status = 503});
    const ::test_kit::http::RefusingPort port;
    const ::test_kit::logging::ConsoleCapture console;

    std::vector<std::string> results;
    // The second base points to a refusing port, so the failure path, with its own log lines, is
    // covered as well as the answered one.
    for (const std::string& base : {withUser(service.Url("/api/")), withUser(port.Url("/api/"))}) {
        const ServiceCommunication secret(base);
        for (const char* path : {"ok", "fail"}) {
            const auto result =
                Peer::Send(secret, secret.CreateRequestWithoutBody("GET", path, {}, "Bearer", {}), true, true).Get();
            results.push_back(result.target);
            results.push_back(result.status.ToString());
        }
        // An absolute request address with user information of its own.
        const auto result = Peer::Send(secret, secret.CreateRequestWithoutBody("GET", withUser(service.Url("/api/ok")),
                                                                               {}, "Bearer", {}),
                                       true, true)
                                .Get();
        results.push_back(result.target);
    }
    // The first result comes from "ok" on the first base. It equals the plain URL, so the user
    // information was removed and the rest of the address kept.
    EXPECT_EQ(results.front(), service.Url("/api/ok"));
    for (const std::string& text : results) EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
    EXPECT_FALSE(log.AnyContains(kPassword));
    EXPECT_FALSE(log.AnyContains("kld-user"));
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
    }
    for (const std::string& line : console.Lines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    const auto requests = service.Requests();
    // The first base gives three requests. The second gives one, since its two relative paths go
    // to the refusing port while the absolute address replaces the base and reaches this server.
    ASSERT_EQ(requests.size(), 4u);  // ok, fail and the absolute address twice
    // HTTP clients commonly turn user information in a URL into a Basic Authorization header, so
    // its absence is verified on the server side.
    for (const auto& request : requests) EXPECT_FALSE(request.Has("Authorization"));
}

TEST(ServiceCommunicationTlsTest, OnlyTrustedCertificatesForTheRightHostAreAccepted) {
    const TestCertificates certificates;
    ServiceDouble loopback(certificates.Loopback());
    ServiceDouble otherHost(certificates.OtherHost());
    loopback.SetDefault(Reply{});
    otherHost.SetDefault(Reply{});
    // The transport is local to the lambda, which is fine because Get blocks until the exchange is
    // over. The shared client is not local, so settings changed between calls affect the next
    // call.
    const auto send = [](const ServiceDouble& double_) {
        const ServiceCommunication transport(double_.Url("/"));
        return Peer::Send(transport, transport.CreateRequestWithoutBody("GET", "x", {}, "Bearer", {}), false, true)
            .Get()
            .status.Code();
    };
    // Must come before the test CA is added: the same server and certificate are refused here and
    // accepted below, so the CA file alone makes the difference.
    EXPECT_EQ(send(loopback), RequestStatusCode::CriticalConnectionError);

    // Also resets the client, so the next send makes a new connection with the added CA instead of
    // relying on the earlier client.
    const ScopedHttpSettings trustTestCa([&](auto& settings) { settings.extraCaFile = certificates.CaFile(); });
    EXPECT_EQ(send(loopback), RequestStatusCode::OK);
    // Runs while the CA is still in effect, just after it was shown to work, so adding a CA does
    // not make the certificate for another host acceptable.
    EXPECT_EQ(send(otherHost), RequestStatusCode::CriticalConnectionError);
}

TEST(ServiceCommunicationVersionTest, AnswerVersionsMustAllEqualTheLocalOne) {
    using platform::http::HttpResponse;
    // Adds one KLD-Version header per entry, so an empty list gives a response without the header
    // and two entries give a repeated header.
    const auto with = [](std::vector<std::string> versions) {
        HttpResponse response{.status = 200};
        for (auto& v : versions) response.headers.push_back({"KLD-Version", std::move(v)});
        return std::optional<HttpResponse>(std::move(response));
    };
    // No response and a response without the header both pass; only a version that is present can
    // disagree.
    EXPECT_TRUE(Peer::ValidVersion(std::nullopt));
    EXPECT_TRUE(Peer::ValidVersion(with({})));
    EXPECT_TRUE(Peer::ValidVersion(with({"1.2.0"})));
    // Surrounding spaces are ignored, and repeated headers are fine as long as each value matches.
    EXPECT_TRUE(Peer::ValidVersion(with({"1.2.0", " 1.2.0 "})));
    // A shorter version is not filled up with zeros, so 1.2 differs from 1.2.0.
    EXPECT_FALSE(Peer::ValidVersion(with({"1.2"})));
    EXPECT_FALSE(Peer::ValidVersion(with({"1.1.0"})));
    // One value that does not match is enough to fail, even after a matching one.
    EXPECT_FALSE(Peer::ValidVersion(with({"1.2.0", "bad"})));
}

}  // namespace
}  // namespace network::core::transport
