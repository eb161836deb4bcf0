/*
 * Drives real HttpClient objects against a ServiceDouble, which answers by path as scripted and
 * records what reached it. Most tests script the replies, send through SendAsync, then check both
 * ends: the HttpResult the caller gets and the requests, connections and in-flight peak the
 * service saw. Where order matters, a test waits on the service's counters before it cancels,
 * releases or aborts, so that the exchange is known to be on the wire by then. Get() on a task
 * blocks until its completion has run, which makes consecutive sends strictly sequential.
 */
#include "platform/http/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/http/exchanges_under_way.h"
#include "testing/http/service_double.h"
#include "testing/http/test_certificates.h"

namespace platform::http {
namespace {

using ::testing::ElementsAre;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::http::TestCertificates;

// Sets the url alone, so method, headers and body keep HttpRequest's defaults; tests that need
// another method overwrite it afterwards.
HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

// Limits the whole exchange; the connect time-out stays at its default.
HttpClientSettings WithTimeout(time::TimeSpan total) {
    HttpClientSettings settings;
    settings.totalTimeout = total;
    return settings;
}

TEST(HttpClientTest, SendsTheRequestAsGivenAndKeepsEveryAnswerHeaderLine) {
    ServiceDouble service;
    // The same header name comes twice, and the first value holds a comma and quotes, so a client
    // that merged repeated lines or split values at commas would fail the check below.
    service.Route("/call", Reply{.status = 201,
                                 .headers = {{"KLD-Status", "704 a:st:\"x,y\""}, {"KLD-Status", "200"}, {"X-One", "1"}},
                                 .body = "answer"});
    HttpClientSettings settings;
    settings.defaultHeaders = {{"Accept", "application/json"}, {"Connection", "keep-Alive"}};
    HttpClient client(settings);

    HttpRequest request;
    request.method = "PUT";
    request.url = service.Url("/call?id=1");
    // KLD-Sender is deliberately empty. libcurl reads a header line with nothing after the colon
    // as an order to leave that header out, so an empty value needs a form of its own to arrive.
    request.headers = {{"KLD-Version", "1.2.0"}, {"KLD-Sender", ""}, {"Accept", "text/plain"}};
    request.body = "{\"c\":[]}";
    const HttpResult result = client.SendAsync(request).Get();

    ASSERT_EQ(result.outcome, HttpOutcome::Completed) << result.error;
    EXPECT_EQ(result.response->status, 201);
    EXPECT_EQ(result.response->body, "answer");
    // Looked up in lower case because header names ignore case; both values must come back
    // separately and in the order of arrival.
    EXPECT_THAT(HeaderValues(result.response->headers, "kld-status"), ElementsAre("704 a:st:\"x,y\"", "200"));
    EXPECT_EQ(FirstHeaderValue(result.response->headers, "X-ONE"), "1");

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.target, "/call?id=1");
    EXPECT_EQ(seen.body, "{\"c\":[]}");
    EXPECT_THAT(seen.Values("KLD-Sender"), ElementsAre(""));
    EXPECT_THAT(seen.Values("Accept"), ElementsAre("text/plain"));  // the request's own replaces the default
    EXPECT_THAT(seen.Values("Connection"), ElementsAre("keep-Alive"));
    // libcurl can add "Expect: 100-continue" to a request with a body on its own, which would make
    // the exchange wait for an interim answer.
    EXPECT_FALSE(seen.Has("Expect"));
    std::vector<std::string> order;
    // Headers such as Host are mixed in with the request's own, so only the relative order of the
    // KLD- ones is compared.
    for (const auto& header : seen.headers) {
        if (header.name.starts_with("KLD-")) order.push_back(header.name);
    }
    EXPECT_THAT(order, ElementsAre("KLD-Version", "KLD-Sender"));
}

TEST(HttpClientTest, MethodsWithoutBodySendNone) {
    ServiceDouble service;
    service.SetDefault(Reply{});
    HttpClient client;
    // POST is the delicate one: libcurl's POST mode expects body data, so a missing body has to go
    // out as an explicitly empty one.
    for (const char* method : {"GET", "DELETE", "POST"}) {
        HttpRequest request = Get(service.Url("/m"));
        request.method = method;
        ASSERT_EQ(client.SendAsync(request).Get().outcome, HttpOutcome::Completed) << method;
    }
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Comparing by index works because each request was awaited before the next was sent.
        EXPECT_EQ(requests[i].method, std::vector<std::string>({"GET", "DELETE", "POST"})[i]);
        EXPECT_EQ(requests[i].body, "");
    }
}

// The engine keeps finished transfers' handles for later ones: nothing of one
// exchange (method, body, headers) reaches the next, and the connection is
// still reused.
TEST(HttpClientTest, ExchangesInTurnCarryNothingOfTheOneBefore) {
    ServiceDouble service;
    service.SetDefault(Reply{.body = "answer"});
    HttpClient client;
    struct Case {
        const char* method;
        std::optional<std::string> body;
        HttpHeaders headers;
    };
    // The order matters: each case could inherit something from the one before. DELETE follows a
    // PUT with body and headers, and the last GET follows HEAD, whose no-body mode would lose the
    // answer if it stayed set.
    const Case cases[] = {
        {"PUT", "{\"a\":1}", {{"X-Only-First", "1"}, {"Content-Type", "application/json"}}},
        {"DELETE", std::nullopt, {}},
        {"GET", std::nullopt, {}},
        {"PATCH", "p", {}},
        {"POST", std::nullopt, {}},
        {"HEAD", std::nullopt, {}},
        {"GET", std::nullopt, {{"X-Last", "2"}}},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(service.Url("/turn"));
        request.method = c.method;
        request.body = c.body;
        request.headers = c.headers;
        const HttpResult result = client.SendAsync(request).Get();
        ASSERT_EQ(result.outcome, HttpOutcome::Completed) << c.method << ": " << result.error;
        // An answer to HEAD carries no body, even though the service is scripted to reply "answer"
        // to everything.
        EXPECT_EQ(result.response->body, std::string_view(c.method) == "HEAD" ? "" : "answer") << c.method;
    }
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].method);
        EXPECT_EQ(requests[i].method, cases[i].method);
        EXPECT_EQ(requests[i].body, cases[i].body.value_or(""));
        EXPECT_EQ(requests[i].Has("X-Only-First"), i == 0);
        // Checked for GET and DELETE only, since libcurl may add a Content-Type by itself to
        // requests sent through its POST mode.
        if (std::string_view(cases[i].method) == "GET" || std::string_view(cases[i].method) == "DELETE") {
            EXPECT_FALSE(requests[i].Has("Content-Type"));
        }
        EXPECT_EQ(requests[i].Has("X-Last"), i + 1 == requests.size());
    }
    // All seven exchanges share one connection, so clearing a handle's state between exchanges
    // must not cost it the kept-alive connection.
    EXPECT_EQ(service.ConnectionsAccepted(), 1);
}

TEST(HttpClientTest, CompletionsRunOnTheGivenExecutorOnly) {
    ServiceDouble service;
    service.SetDefault(Reply{});
    // Queues completions until RunAll() is called. Declared before the client so that it is
    // destroyed after it, as the client's destructor may still hand completions over.
    async::ManualExecutor executor;
    HttpClientSettings settings;
    settings.completionExecutor = &executor;
    HttpClient client(settings);

    const async::Task<HttpResult> task = client.SendAsync(Get(service.Url("/")));
    // Polls for at least 30 s in total (30000 waits of 1 ms) but leaves as soon as a completion is
    // queued, so a slow machine does not fail the test.
    for (int i = 0; i < 30000 && executor.PendingCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The exchange is over but its task is not: the completion was queued, not run on the network
    // thread. Calling Get() before RunAll() would block for good.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(executor.RunAll(), 1u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Get().outcome, HttpOutcome::Completed);
}

// An exchange is under way from its send until it ends, before its
// completion has run; a cancelled one ends too.
TEST(HttpClientTest, CountsAnExchangeUnderWayUntilItEnds) {
    ServiceDouble service;
    service.Route("/held", Reply{.hold = true});
    async::ManualExecutor executor;
    HttpClientSettings settings;
    settings.completionExecutor = &executor;
    HttpClient client(settings);
    // The count is asked without naming a client, so this start at zero also relies on no other
    // exchange being under way in the process.
    ASSERT_EQ(ExchangesUnderWay(), 0u);

    const async::Task<HttpResult> answered = client.SendAsync(Get(service.Url("/held")));
    async::CancellationTokenSource cancel;
    const async::Task<HttpResult> cancelled = client.SendAsync(Get(service.Url("/held")), cancel.Token());
    ASSERT_TRUE(service.WaitForInFlight(2));
    EXPECT_EQ(ExchangesUnderWay(), 2u);
    // Returns the last count seen rather than a bool, so a time-out shows the actual number in the
    // failure message.
    const auto waitFor = [](std::size_t count) {
        for (int i = 0; i < 30000 && ExchangesUnderWay() != count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ExchangesUnderWay();
    };
    cancel.Cancel();
    // The count drops to 1 although the cancelled exchange's completion is still queued: the end
    // of the exchange counts, not the delivery of its result.
    EXPECT_EQ(waitFor(1), 1u);
    service.Release(2);
    EXPECT_EQ(waitFor(0), 0u);
    EXPECT_FALSE(answered.IsCompleted()) << "its completion waits for the executor";
    executor.RunAll();
    EXPECT_EQ(answered.Get().outcome, HttpOutcome::Completed);
    EXPECT_EQ(cancelled.Get().outcome, HttpOutcome::Canceled);
}

TEST(HttpClientTest, ReusesConnectionsAndOpensAtMostTheLimitPerHost) {
    ServiceDouble service;
    service.Route("/held", Reply{.hold = true});
    service.Route("/quick", Reply{});
    HttpClientSettings settings;
    settings.maxConnectionsPerHost = 3;
    HttpClient client(settings);

    std::vector<async::Task<HttpResult>> tasks;
    // With a limit of 3, the first three requests take the connections and the other five stay
    // queued inside the client, so the service sees 3 requests and not 8.
    for (int i = 0; i < 8; ++i) tasks.push_back(client.SendAsync(Get(service.Url("/held"))));
    ASSERT_TRUE(service.WaitForInFlight(3));
    EXPECT_EQ(service.RequestCount(), 3u);
    // Releases eight although three are held: the other five reach the service only as connections
    // come free, and must then find their release already granted.
    service.Release(8);
    for (const auto& task : tasks) EXPECT_EQ(task.Get().outcome, HttpOutcome::Completed);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(client.SendAsync(Get(service.Url("/quick"))).Get().outcome, HttpOutcome::Completed);

    EXPECT_EQ(service.MaxInFlight(), 3);
    // Eighteen exchanges (8 held, 10 quick) went over three connections, so the quick ones opened
    // none of their own.
    EXPECT_EQ(service.ConnectionsAccepted(), 3);
}

TEST(HttpClientTest, ExchangesBeyondTheLimitWaitTheirTurnInOrder) {
    ServiceDouble service;
    service.Route("/held", Reply{.hold = true});
    HttpClientSettings settings;
    settings.maxExchangesInFlight = 2;
    HttpClient client(settings);
    // The number in the query tells the requests apart in the service's record while the path
    // still matches the "/held" route.
    const auto url = [&service](int i) { return service.Url("/held?" + std::to_string(i)); };

    async::CancellationTokenSource cancel;
    std::vector<async::Task<HttpResult>> tasks;
    for (int i = 0; i < 5; ++i) {
        tasks.push_back(client.SendAsync(Get(url(i)), i == 2 ? cancel.Token() : async::CancellationToken()));
    }
    // Requests 0 and 1 now hold both places; 2, 3 and 4 wait in the client, and 2 carries the
    // token.
    ASSERT_TRUE(service.WaitForInFlight(2));
    // A waiting exchange ends at once and gives its request back.
    cancel.Cancel();
    // Returns while both places are still taken, so a waiting exchange need not get its turn in
    // order to be cancelled.
    const HttpResult canceled = tasks[2].Get();
    EXPECT_EQ(canceled.outcome, HttpOutcome::Canceled);
    ASSERT_TRUE(canceled.unsent);
    EXPECT_EQ(canceled.unsent->url, url(2));

    service.Release(1);
    // The request total is awaited first: right after the release the in-flight count may still
    // read 2 from the old pair, so that wait alone could pass too early.
    ASSERT_TRUE(service.WaitForRequests(3));
    ASSERT_TRUE(service.WaitForInFlight(2));
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Index 2 is the third request to arrive, and it is number 3: the cancelled number 2 gave up
    // its turn.
    EXPECT_EQ(requests[2].target, "/held?3");

    client.Abort();
    const HttpResult onTheWire = tasks[3].Get();
    EXPECT_EQ(onTheWire.outcome, HttpOutcome::Aborted);
    // The service has already received this request, so it is not handed back as unsent; a caller
    // could otherwise repeat something that took effect.
    EXPECT_FALSE(onTheWire.unsent);
    const HttpResult waiting = tasks[4].Get();
    EXPECT_EQ(waiting.outcome, HttpOutcome::Aborted);
    ASSERT_TRUE(waiting.unsent);
    EXPECT_EQ(waiting.unsent->url, url(4));
    // Still three after the abort: numbers 2 and 4 never reached the service.
    EXPECT_EQ(service.RequestCount(), 3u);
    EXPECT_EQ(service.MaxInFlight(), 2);
}

TEST(HttpClientTest, CancellationAbortAndDestructionEndPendingExchanges) {
    ServiceDouble service;
    service.Route("/held", Reply{.hold = true});
    // Held by pointer so that the test can choose the moment of destruction.
    auto client = std::make_unique<HttpClient>();

    async::CancellationTokenSource early;
    early.Cancel();
    EXPECT_EQ(client->SendAsync(Get(service.Url("/held")), early.Token()).Get().outcome, HttpOutcome::Canceled);

    async::CancellationTokenSource cancel;
    const auto canceled = client->SendAsync(Get(service.Url("/held")), cancel.Token());
    // The request totals run on through the whole test: 1 here, 3 with the next pair, 4 with the
    // last. Sends that end at once, with an already cancelled token or after Abort(), add nothing.
    ASSERT_TRUE(service.WaitForRequests(1));
    cancel.Cancel();
    EXPECT_EQ(canceled.Get().outcome, HttpOutcome::Canceled);

    const auto first = client->SendAsync(Get(service.Url("/held")));
    const auto second = client->SendAsync(Get(service.Url("/held")));
    ASSERT_TRUE(service.WaitForRequests(3));
    client->Abort();
    EXPECT_EQ(first.Get().outcome, HttpOutcome::Aborted);
    EXPECT_EQ(second.Get().outcome, HttpOutcome::Aborted);
    // Abort() is final for the client: a later send ends with Aborted too, which is why a new
    // client is made below.
    EXPECT_EQ(client->SendAsync(Get(service.Url("/held"))).Get().outcome, HttpOutcome::Aborted);

    client = std::make_unique<HttpClient>();
    const auto pending = client->SendAsync(Get(service.Url("/held")));
    ASSERT_TRUE(service.WaitForRequests(4));
    // The task outlives its client: the destructor ends the exchange, and the result can still be
    // fetched afterwards.
    client.reset();
    EXPECT_EQ(pending.Get().outcome, HttpOutcome::Aborted);
}

TEST(HttpClientTest, NoAnswerAndTimeOutAreToldApart) {
    ServiceDouble service;
    service.Route("/close", Reply{.closeWithoutAnswer = true});
    service.Route("/hang", Reply{.hang = true});
    HttpClient client(WithTimeout(time::TimeSpan::FromMilliseconds(200)));
    // The close and the refusal are awaited without the short time-out: on a
    // loaded machine either may take longer than 200 ms.
    HttpClient patient;

    EXPECT_EQ(patient.SendAsync(Get(service.Url("/close"))).Get().outcome, HttpOutcome::ConnectionFailed);
    EXPECT_EQ(client.SendAsync(Get(service.Url("/hang"))).Get().outcome, HttpOutcome::TimedOut);

    const ::test_kit::http::RefusingPort port;
    const HttpResult refused = patient.SendAsync(Get(port.Url())).Get();
    EXPECT_EQ(refused.outcome, HttpOutcome::ConnectionFailed);
    EXPECT_FALSE(refused.response.has_value());
    EXPECT_FALSE(refused.error.empty());
}

TEST(HttpClientTest, AnswersCutInTheirHeaderBlockAreNoAnswers) {
    ServiceDouble service;
    // The status is readable here, but the blank line that ends the header block never comes, so
    // the answer must not count as one with status 200.
    service.Route("/status-line", Reply{.raw = "HTTP/1.1 200 OK\r\n"});
    service.Route("/mid-headers", Reply{.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nKLD-Sta"});
    // The only blank line ends the interim 100 block, so having seen a blank line is not enough:
    // the final answer's own block must be complete.
    service.Route("/interim", Reply{.raw = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nX-A: 1\r\n"});
    // Without a Content-Length the body ends where the connection closes, so here the close is a
    // regular end and not a failure.
    service.Route("/whole", Reply{.raw = "HTTP/1.1 200 OK\r\nX-A: 1\r\n\r\nto the end"});
    HttpClient client;
    for (const char* path : {"/status-line", "/mid-headers", "/interim"}) {
        // HEAD is tried as well because no body is expected after its headers, which makes an
        // early close easier to mistake for a normal end.
        for (const char* method : {"GET", "HEAD"}) {
            HttpRequest request = Get(service.Url(path));
            request.method = method;
            const HttpResult result = client.SendAsync(request).Get();
            EXPECT_EQ(result.outcome, HttpOutcome::ConnectionFailed) << path << " " << method;
            EXPECT_FALSE(result.response.has_value()) << path << " " << method;
        }
    }
    // A whole header block with a body that runs to the close is an answer.
    const HttpResult whole = client.SendAsync(Get(service.Url("/whole"))).Get();
    ASSERT_EQ(whole.outcome, HttpOutcome::Completed) << whole.error;
    EXPECT_EQ(whole.response->body, "to the end");
}

// A service that sends a whole extra answer some time after the real one on a
// kept-alive connection: later requests must still get their own answers.
TEST(HttpClientTest, ALateSurplusAnswerNeverAnswersTheNextRequest) {
    const TestCertificates certificates;
    // Both transports are tried because over TLS the surplus lies on the socket as encrypted
    // records, so unread bytes there look different from those on a plain connection.
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        std::unique_ptr<ServiceDouble> service =
            tls ? std::make_unique<ServiceDouble>(certificates.Loopback()) : std::make_unique<ServiceDouble>();
        // The surplus is a well-formed answer with a matching length (7 bytes), so a client
        // reading it on the reused connection would accept it. The 300 ms delay is meant to let it
        // arrive once the first exchange is over and the connection idle.
        service->Route("/first", Reply{.body = "first",
                                       .surplus = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\nsurplus",
                                       .surplusAfter = std::chrono::milliseconds(300)});
        // The bodies differ so that a shift shows: if the surplus were taken as an answer, the
        // first of these requests would get "surplus" and the next one "two".
        service->Route("/next", std::vector<Reply>{Reply{.body = "two"}, Reply{.body = "three"}, Reply{.body = "four"}});
        HttpClientSettings settings;
        settings.extraCaFile = certificates.CaFile();
        HttpClient client(settings);

        const HttpResult first = client.SendAsync(Get(service->Url("/first"))).Get();
        ASSERT_EQ(first.outcome, HttpOutcome::Completed) << first.error;
        EXPECT_EQ(first.response->body, "first");
        // Without this wait the next requests could finish before the surplus is sent, and the
        // test would prove nothing.
        ASSERT_TRUE(service->WaitForSurplus(1));
        for (const char* expected : {"two", "three", "four"}) {
            const HttpResult next = client.SendAsync(Get(service->Url("/next"))).Get();
            ASSERT_EQ(next.outcome, HttpOutcome::Completed) << next.error;
            EXPECT_EQ(next.response->body, expected);
        }
        // One first request plus three next ones: none was sent twice to get past the surplus.
        EXPECT_EQ(service->RequestCount(), 4u);
    }
}

TEST(HttpClientTest, RequestsThatCannotGoOnTheWireFault) {
    HttpClient client;
    // Five copies of a valid request, each then spoiled in one way. No service is needed at the
    // address, since none of them may reach the wire.
    std::vector<HttpRequest> requests(5, Get("http://127.0.0.1:1/"));
    requests[0].url = "/relative";
    requests[1].url = "file:///etc/hostname";
    // The line break would end this header and start a second one, "Injected: 1", in the request.
    requests[2].headers = {{"X-Bad", "a\r\nInjected: 1"}};
    requests[3].headers = {{"Bad Name", "v"}};
    requests[4].method = "GE T";
    for (const HttpRequest& request : requests) {
        const auto task = client.SendAsync(request);
        // Checked without waiting: the request is validated before SendAsync returns, so the task
        // comes back already faulted.
        ASSERT_TRUE(task.IsFaulted()) << request.url;
        EXPECT_THROW(task.Get(), errors::ArgumentError);
    }
}

TEST(HttpClientTest, VerifiesServerCertificates) {
    const TestCertificates certificates;
    ServiceDouble loopback(certificates.Loopback());
    ServiceDouble otherHost(certificates.OtherHost());
    loopback.SetDefault(Reply{.body = "secure"});
    otherHost.SetDefault(Reply{});

    HttpClient untrusting;
    // This client lacks the test CA file, so the certificate chain leads to no root it trusts.
    EXPECT_EQ(untrusting.SendAsync(Get(loopback.Url("/"))).Get().outcome, HttpOutcome::ConnectionFailed);

    HttpClientSettings settings;
    settings.extraCaFile = certificates.CaFile();
    HttpClient trusting(settings);
    const HttpResult trusted = trusting.SendAsync(Get(loopback.Url("/"))).Get();
    ASSERT_EQ(trusted.outcome, HttpOutcome::Completed) << trusted.error;
    EXPECT_EQ(trusted.response->body, "secure");
    // The same client that just accepted the loopback certificate must refuse this one, which
    // covers the host name check apart from the missing root above.
    EXPECT_EQ(trusting.SendAsync(Get(otherHost.Url("/"))).Get().outcome, HttpOutcome::ConnectionFailed);

    // Only the trusted exchange arrived: a refused certificate ends the connection during the
    // handshake, before any part of the request is sent.
    EXPECT_EQ(loopback.RequestCount(), 1u);
    EXPECT_EQ(otherHost.RequestCount(), 0u);
}

TEST(HttpStatusNameTest, NamesRegisteredCodesOnly) {
    EXPECT_EQ(HttpStatusName(200), "OK");
    // Names are written as one word, unlike the reason phrase "Service Unavailable" of a status
    // line.
    EXPECT_EQ(HttpStatusName(503), "ServiceUnavailable");
    EXPECT_EQ(HttpStatusName(100), "Continue");
    EXPECT_EQ(HttpStatusName(511), "NetworkAuthenticationRequired");
    // Unknown codes give an empty name, whether zero, unassigned within a valid class (299) or
    // beyond the HTTP classes (704).
    EXPECT_EQ(HttpStatusName(0), "");
    EXPECT_EQ(HttpStatusName(299), "");
    EXPECT_EQ(HttpStatusName(704), "");
}

}  // namespace
}  // namespace platform::http
