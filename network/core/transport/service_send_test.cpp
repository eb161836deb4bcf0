/*
 * Drives the send operations against a ServiceDouble that answers over HTTP and records what it
 * received, then checks results, statuses, values and log lines. A typical test routes a reply,
 * performs a send and blocks on its task with Get(), then inspects the outcome and the recorded
 * requests. Log lines gather in a shared LogCapture, so tests that count them clear it or compare
 * against an earlier count. Timing sections serve as a further probe, showing how often a body was
 * serialized or read.
 */
#include "network/core/transport/service_send.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/core/message/test_messages.h"
#include "network/core/messages/shared.h"
#include "platform/async/flow_local.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"

namespace network::core::transport {
namespace {

using common::logging::LogLevel;
using message::NetworkMessage;
using message::NetworkMessageBase;
using Services::Sample::Player;
using status::RequestStatusCode;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::logging::ConsoleCapture;
using ::test_kit::logging::LogCapture;
using SendResult = ServiceCommunication::SendResult;

// The sections named `name` anywhere in the finished part of a tree.
long Count(const common::diagnostics::StopwatchHierarchyDataNode& node, std::string_view name) {
    long count = 0;
    // The node passed in is not counted itself, just its descendants. A root holding one
    // "Serialize" with another nested inside gives 1 + 1 = 2.
    for (const auto& child : *node.Children())
        count += (child.Name() == name ? 1 : 0) + Count(child, name);
    return count;
}

std::shared_ptr<Player> MakePlayer(std::string name, float energy = 0) {
    auto player = std::make_shared<Player>();
    player->Name = std::move(name);
    player->Energy = energy;
    return player;
}

// Written by the codec under test, so a reply has the same envelope format as a request. Calling
// it inside a timed flow adds a "Serialize" section, which matters to tests that count those.
std::string EnvelopeJson(std::string name) {
    return SERIALIZER
        .Serialize(std::make_shared<NetworkMessage<Player>>(MakePlayer(std::move(name))))
        .text;
}

// Gives each test its own service and a transport aimed at it, with helpers for the common GET
// requests and envelope reads.
class ServiceSendTest : public ::testing::Test {
protected:
    // Obtains the shared capture before the test body runs; the request logging test first queries
    // it after the lines of interest were written.
    ServiceSendTest() { LogCapture::Instance(); }

    // Makes a new request per call, since a send takes over the one it is given.
    std::shared_ptr<HttpRequestMessage> Get(const std::string& path) const {
        return transport.CreateRequestWithoutBody("GET", path, "tok", "Bearer", std::nullopt);
    }
    // Leaves response content logging on and blocks until the task is done. The test on secrets
    // relies on that logging for its unmarked class.
    SendOutcome<ServiceSend::Envelope<Player>> ReadEnvelope(const std::string& path,
                                                            bool validateVersion = true,
                                                            bool expectSuccess = true) const {
        return ServiceSend::SendWithResponseAsync<Player>(transport, Get(path), expectSuccess,
                                                          std::nullopt, true, validateVersion,
                                                          std::nullopt)
            .Get();
    }

    // Must stay declared before the transport: members are initialized in declaration order, and
    // the transport's base address comes from the running service.
    ServiceDouble service;
    ServiceCommunication transport{service.Url("/")};
};

TEST_F(ServiceSendTest, EnvelopeRequestAndAnswerRoundTrip) {
    // The reply carries another name than the request, so finding "Bob" later proves that the
    // answer was read and not the sent body handed back.
    service.Route("/svc/Call", Reply{.body = EnvelopeJson("Bob")});
    const auto body = std::make_shared<NetworkMessage<Player>>(MakePlayer("Ann", 0.5f));

    const auto [result, status, envelope] =
        ServiceSend::SendRequestWithResponseAsync<Player, Player>(transport, "POST", "svc/Call",
                                                                  body, "tok", true, std::nullopt,
                                                                  true, true, true, "Bearer", "ab1")
            .Get();

    EXPECT_EQ(result, SendResult::RESPONSE_WITH_CONTENT);
    EXPECT_EQ(status.Code(), RequestStatusCode::OK);
    std::shared_ptr<Player> player;
    // TryGetContent fills the pointer, which is dereferenced next, so a failure has to end the
    // test here.
    ASSERT_TRUE(envelope && envelope->TryGetContent(player));
    EXPECT_EQ(player->Name, "Bob");
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The relative "svc/Call" was resolved against the base address ending in "/", which yields
    // the leading slash.
    EXPECT_EQ(requests[0].target, "/svc/Call");
    // Compares against a fresh serialization of the same envelope, so the whole body is covered,
    // the energy of 0.5 included; the next check guards against both texts lacking the content.
    EXPECT_EQ(requests[0].body, SERIALIZER.Serialize(body).text);
    EXPECT_THAT(requests[0].body, HasSubstr(R"("name":"Ann")"));
    EXPECT_THAT(requests[0].Values("Content-Type"), ElementsAre("application/json; charset=utf-8"));
    // The scheme and the token were passed separately and arrive joined by one space.
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer tok"));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("ab1"));
}

TEST_F(ServiceSendTest, AnAnswerOfAnotherVersionIsRejectedOnlyWhenValidating) {
    const std::string local = NetworkMessageBase::LocalVersion().ToString();
    // Guards the premise of the table: were the local version 1.1.0, the first row would describe
    // a matching answer and its rejection could not be expected.
    ASSERT_NE(local, "1.1.0");
    struct Case {
        std::vector<::test_kit::http::Header> headers;
        bool validate;
        SendResult result;
        RequestStatusCode code;
    };
    // Rows one and two differ just in the flag, which shows that validation causes the rejection.
    // The last row sends no version header at all and is accepted even when validating.
    const Case cases[] = {
        {{{"KLD-Version", "1.1.0"}},
         true,
         SendResult::INVALID_VERSION,
         RequestStatusCode::WrongVersion},
        {{{"KLD-Version", "1.1.0"}},
         false,
         SendResult::RESPONSE_WITH_CONTENT,
         RequestStatusCode::OK},
        {{{"KLD-Version", local}}, true, SendResult::RESPONSE_WITH_CONTENT, RequestStatusCode::OK},
        {{}, true, SendResult::RESPONSE_WITH_CONTENT, RequestStatusCode::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.validate) + " " + std::to_string(c.headers.size()));
        service.Route("/v", Reply{.headers = c.headers, .body = EnvelopeJson("Bob")});
        // Earlier rows may have left warnings in the shared capture, so the count before the send
        // is kept and only the growth is judged.
        const std::size_t warnings = LogCapture::Instance().At(LogLevel::WARNING).size();

        const auto [result, status, envelope] = ReadEnvelope("v", c.validate);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(status.Code(), c.code);
        // A rejected answer gives no envelope although its body was perfectly readable.
        EXPECT_EQ(envelope != nullptr, c.result == SendResult::RESPONSE_WITH_CONTENT);
        const auto logged = LogCapture::Instance().At(LogLevel::WARNING);
        // For the first row the growth is one line, for the other three it is zero.
        EXPECT_EQ(logged.size() - warnings, c.result == SendResult::INVALID_VERSION ? 1u : 0u);
        if (c.result == SendResult::INVALID_VERSION) {
            EXPECT_EQ(logged.back(), "Rejecting outdated version response");
        }
    }
}

// "null" and an empty body read as none, and a body the reader refuses (a
// page that is no JSON, a number where the envelope belongs) is
// just as unusable: the result says so, the status stays a success, the
// task never faults.
TEST_F(ServiceSendTest, ABodyThatReadsAsNoneOrNotAtAllIsAnInvalidBodyWithTheSuccessStatus) {
    for (const char* body : {"null", "", "<html><body>Bad gateway</body></html>", "42"}) {
        SCOPED_TRACE(body);
        // Empties the capture for each body, so that the count of two below belongs to this round
        // alone.
        LogCapture::Instance().Clear();
        service.Route("/n", Reply{.body = body});

        const auto envelope = ReadEnvelope("n");
        // The same body goes through the read without an envelope. Both paths end in CheckEnvelope
        // and therefore must agree on the result, the status and the logged line.
        const auto custom = ServiceSend::SendCustomWithResponseAsync<Player>(
                                transport, Get("n"), true, std::nullopt, true, std::nullopt)
                                .Get();

        // The two values have different pointer types. Reducing each to a presence flag gives both
        // tuples one type, so a single loop can check them.
        for (const auto& [result, status, present] :
             {std::tuple(envelope.result, envelope.status, envelope.value != nullptr),
              std::tuple(custom.result, custom.status, custom.value != nullptr)}) {
            EXPECT_EQ(result, SendResult::INVALID_RESPONSE_BODY);
            EXPECT_TRUE(status.IsSuccess());
            EXPECT_FALSE(present);
        }
        // One line for each of the two reads.
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        // Counts exact matches instead of all errors, so other lines at this level do not disturb
        // the check. The text also pins down that the target in the message is the full address.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "Could not deserialize response from " + service.Url("/n")),
                  2);
    }
}

// A failed answer gives no object; only the custom read writes a line of its own.
TEST_F(ServiceSendTest, AFailedAnswerGivesNoObject) {
    service.Route("/f", Reply{.status = 503, .body = "maintenance"});
    // Leaves out the "Unsuccessful status code" lines, which may come from the exchange, so that
    // what remains is what the send operations add.
    const auto ownLines = [] {
        std::vector<std::string> own;
        for (const std::string& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            if (line.find("Unsuccessful status code") == std::string::npos)
                own.push_back(line);
        }
        return own;
    };

    // With expectSuccess on, the 503 is an unsuccessful status; with it off, the same answer is
    // tolerated but still yields no content. The status code survives in both cases.
    for (const bool expectSuccess : {true, false}) {
        const auto [result, status, envelope] = ReadEnvelope("f", true, expectSuccess);
        EXPECT_EQ(result, expectSuccess ? SendResult::UNSUCCESSFUL_RESPONSE_STATUS
                                        : SendResult::RESPONSE_WITHOUT_CONTENT);
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpServiceUnavailable);
        EXPECT_EQ(envelope, nullptr);
    }
    // The envelope read returns as soon as the exchange reports another result than content,
    // before CheckEnvelope could log anything.
    EXPECT_THAT(ownLines(), IsEmpty());

    const auto custom = ServiceSend::SendCustomWithResponseAsync<Player>(
                            transport, Get("f"), true, std::nullopt, true, std::nullopt)
                            .Get();
    EXPECT_EQ(custom.result, SendResult::UNSUCCESSFUL_RESPONSE_STATUS);
    EXPECT_EQ(custom.value, nullptr);
    // The outcome is ignored here; the call is made for its log line. Turning off both flags
    // changes the result name to RESPONSE_WITHOUT_CONTENT and the body to the placeholder.
    ServiceSend::SendCustomWithResponseAsync<Player>(transport, Get("f"), false, std::nullopt,
                                                     false, std::nullopt)
        .Get();
    // Requires exactly these two lines in call order: the first shows the body because logging was
    // on, the second hides it.
    EXPECT_THAT(
        ownLines(),
        ElementsAre("Invalid result UNSUCCESSFUL_RESPONSE_STATUS. Raw response body: maintenance",
                    "Invalid result RESPONSE_WITHOUT_CONTENT. Raw response body: "
                    "[Log content is disabled]"));
}

TEST_F(ServiceSendTest, ACustomReadGivesTheTypeItself) {
    // These replies are bare JSON without an envelope, as the custom read expects. 0.25 has an
    // exact float representation, so comparing it with equality is sound.
    service.Route("/one", Reply{.body = R"({"name":"Zed","energy":0.25})"});
    service.Route("/list", Reply{.body = R"([{"name":"a"},{"name":"b"}])"});

    const auto one = ServiceSend::SendCustomWithResponseAsync<Player>(
                         transport, Get("one"), true, std::nullopt, true, std::nullopt)
                         .Get();
    // For an array type the reader gives a pointer to the container, hence the null check and the
    // dereference before indexing.
    const auto list = ServiceSend::SendCustomWithResponseAsync<
                          common::reflection::Array<std::shared_ptr<Player>>>(
                          transport, Get("list"), true, std::nullopt, true, std::nullopt)
                          .Get();

    EXPECT_EQ(one.result, SendResult::RESPONSE_WITH_CONTENT);
    ASSERT_NE(one.value, nullptr);
    EXPECT_EQ(one.value->Name, "Zed");
    EXPECT_EQ(one.value->Energy, 0.25f);
    ASSERT_NE(list.value, nullptr);
    ASSERT_EQ(list.value->size(), 2u);
    EXPECT_EQ((*list.value)[1]->Name, "b");
}

TEST_F(ServiceSendTest, TheTextReadGivesTheBodyOnlyWithContent) {
    service.Route("/t", Reply{.body = "plain text"});
    service.Route("/gone", Reply{.status = 404, .body = "nothing"});

    const auto text = ServiceSend::SendCustomWithTextResponseAsync(transport, Get("t"), true,
                                                                   std::nullopt, true, std::nullopt)
                          .Get();
    // A tolerated 404 has a body on the wire, "nothing", yet the text read must give nullopt and
    // not that text.
    const auto gone = ServiceSend::SendCustomWithTextResponseAsync(transport, Get("gone"), false,
                                                                   std::nullopt, true, std::nullopt)
                          .Get();

    EXPECT_EQ(text.result, SendResult::RESPONSE_WITH_CONTENT);
    EXPECT_EQ(text.value, "plain text");
    EXPECT_EQ(gone.result, SendResult::RESPONSE_WITHOUT_CONTENT);
    EXPECT_EQ(gone.value, std::nullopt);
}

TEST_F(ServiceSendTest, SendsWithoutResponseReadNoBody) {
    // The reply does carry an envelope, so RESPONSE_WITHOUT_CONTENT below comes from the operation
    // not asking for the body, not from an empty answer.
    service.Route("/d", Reply{.body = EnvelopeJson("ignored")});
    const auto body = std::make_shared<NetworkMessage<Player>>(MakePlayer("Ann"));

    // No token is passed, although a scheme is; the request must then go out without an
    // Authorization header.
    const auto simple =
        ServiceSend::SendSimpleWithoutResponseAsync(transport, "DELETE", "d", std::nullopt, true,
                                                    std::nullopt, true, "Bearer", std::nullopt)
            .Get();
    const auto withBody = ServiceSend::SendRequestWithoutResponseAsync<Player>(
                              transport, "PUT", "d", body, "tok", true, std::nullopt, true, true,
                              "Bearer", std::nullopt)
                              .Get();

    EXPECT_EQ(simple.result, SendResult::RESPONSE_WITHOUT_CONTENT);
    EXPECT_EQ(simple.status.Code(), RequestStatusCode::OK);
    EXPECT_EQ(withBody.result, SendResult::RESPONSE_WITHOUT_CONTENT);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "DELETE");
    EXPECT_FALSE(requests[0].Has("Authorization"));
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].body, SERIALIZER.Serialize(body).text);

    // Reads the same route with the operation that does want a body. Getting content now confirms
    // that the earlier results did not depend on the reply.
    const auto simpleRead =
        ServiceSend::SendSimpleWithResponseAsync<Player>(
            transport, "GET", "d", "tok", true, std::nullopt, true, true, "Bearer", std::nullopt)
            .Get();
    EXPECT_EQ(simpleRead.result, SendResult::RESPONSE_WITH_CONTENT);
    EXPECT_EQ(service.Requests().back().Values("Authorization"),
              std::vector<std::string>{"Bearer tok"});
}

// With content logging off the body is written once, for the request, and
// the DEBUG line carries the placeholder; reading opens a "Deserialize" section.
TEST_F(ServiceSendTest, RequestContentLoggingDecidesWhatTheDebugLineShows) {
    // Timing sections attach to the hierarchy of the current flow. A flow context of its own keeps
    // sections from elsewhere out of the counts and ends with the test.
    const platform::async::FlowContextScope flow{platform::async::FlowContext()};
    const auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
    // Summarizes the tree anew at each call, so successive counts show what the steps in between
    // have added.
    const auto sections = [&tree](std::string_view name) {
        return Count(tree->Summarize(std::nullopt), name);
    };
    const auto body = std::make_shared<NetworkMessage<Player>>(MakePlayer("Secret"));
    // This call opens a section too, so the count starts at 1 before any request is made.
    const std::string json = SERIALIZER.Serialize(body).text;
    ASSERT_EQ(sections("Serialize"), 1);

    const auto off = ServiceSend::CreateRequestWithBody<Player>(
        transport, "POST", "x", body, std::nullopt, "Bearer", std::nullopt, false);
    // One more than before: the body was written for the request and not for the log.
    EXPECT_EQ(sections("Serialize"), 2);
    const auto on = ServiceSend::CreateRequestWithBody<Player>(
        transport, "POST", "x", body, std::nullopt, "Bearer", std::nullopt, true);
    // Two more, 2 + 2 = 4: one writing for the DEBUG line and one for the request.
    EXPECT_EQ(sections("Serialize"), 4);

    // Logging has no influence on what is sent; both requests carry the same text.
    EXPECT_EQ(off->body, json);
    EXPECT_EQ(on->body, json);
    const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
    EXPECT_THAT(debug, Contains("Creating request body: [Log content is disabled]"));
    EXPECT_THAT(debug, Contains("Creating request body: " + json));
    // "Secret" is just a marker in a player's name, and Player is logged normally. One line with
    // it means that the request with logging off leaked nothing into another DEBUG line.
    EXPECT_EQ(std::count_if(
                  debug.begin(), debug.end(),
                  [](const std::string& line) { return line.find("Secret") != std::string::npos; }),
              1);

    service.Route("/r", Reply{.body = EnvelopeJson("Bob")});
    ReadEnvelope("r");
    // The read of the answer opened its section in the tree of this flow, even though it happened
    // inside the awaited task.
    EXPECT_EQ(sections("Deserialize"), 1);
}

// A class holding a credential never has its body logged, whatever the
// caller asks for; the peer still receives it byte for byte.
TEST_F(ServiceSendTest, BodiesOfClassesHoldingSecretsStayOutOfEveryLog) {
    using Message::Shared::TokenResponse;
    // A distinctive text that would hardly occur in a log by chance, so searching for it detects a
    // leak in any line.
    const std::string planted = "planted-credential-5b1e";
    auto token = std::make_shared<TokenResponse>();
    token->Token = planted;
    const auto body = std::make_shared<NetworkMessage<TokenResponse>>(token);
    // The token without an envelope, for the custom reads; the first route gets the enveloped
    // form, and the list route wraps this text in brackets to make a JSON array.
    const std::string tokenJson = SERIALIZER.Serialize(token).text;
    service.Route("/token", Reply{.body = SERIALIZER.Serialize(body).text});
    service.Route("/tokens", Reply{.body = "[" + tokenJson + "]"});
    service.Route("/refused", Reply{.status = 500, .body = tokenJson});
    service.Route("/plain", Reply{.body = EnvelopeJson("Bob")});
    // Captures the console from here on, and the log capture is emptied next, so the checks at the
    // end cover the sends below.
    ConsoleCapture console;
    LogCapture::Instance().Clear();

    // Asks for logging of both request and response content. That the placeholder appears anyway
    // is due to the class alone.
    const auto sent = ServiceSend::SendRequestWithResponseAsync<TokenResponse, TokenResponse>(
                          transport, "POST", "token", body, std::nullopt, true, std::nullopt, true,
                          true, true, "Bearer", std::nullopt)
                          .Get();
    // The declared type is a list, not the marked class itself, so this covers the look through to
    // the element class.
    const auto list =
        ServiceSend::SendCustomWithResponseAsync<common::reflection::List<std::shared_ptr<TokenResponse>>>(
            transport, Get("tokens"), true, std::nullopt, true, std::nullopt)
            .Get();
    // Takes the failure path, where the raw body of the answer would otherwise go into the error
    // line.
    const auto refused = ServiceSend::SendCustomWithResponseAsync<TokenResponse>(
                             transport, Get("refused"), true, std::nullopt, true, std::nullopt)
                             .Get();
    ReadEnvelope("plain");

    std::shared_ptr<TokenResponse> answer;
    ASSERT_TRUE(sent.value && sent.value->TryGetContent(answer));
    EXPECT_EQ(answer->Token, planted);
    ASSERT_TRUE(list.value && list.value->size() == 1u);
    EXPECT_EQ(list.value->front()->Token, planted);
    EXPECT_EQ(refused.result, SendResult::UNSUCCESSFUL_RESPONSE_STATUS);
    ASSERT_GE(service.Requests().size(), 1u);
    // Hiding the content concerns logs only: the service received the complete JSON, planted text
    // included.
    EXPECT_EQ(service.Requests()[0].body, SERIALIZER.Serialize(body).text);
    EXPECT_THAT(service.Requests()[0].body, HasSubstr(planted));

    const auto debug = LogCapture::Instance().At(LogLevel::DEBUG);
    EXPECT_THAT(debug, Contains("Creating request body: [Log content is disabled]"));
    // Two answers with content came from the marked class, the envelope and the list. The refused
    // one has no content, and the plain one shows its text.
    EXPECT_EQ(std::count(debug.begin(), debug.end(),
                         "Returning response with content [Log content is disabled]"),
              2);
    EXPECT_THAT(LogCapture::Instance().At(LogLevel::ERROR),
                Contains("Invalid result UNSUCCESSFUL_RESPONSE_STATUS. Raw response body: "
                         "[Log content is disabled]"));
    // A class without marks keeps its content in the log.
    EXPECT_THAT(debug, Contains("Returning response with content " + EnvelopeJson("Bob")));

    // Searches all captured levels, then the logger's context queue and the console, since a line
    // could reach one of these without showing up in another.
    EXPECT_THAT(LogCapture::Instance().All(), Not(Contains(HasSubstr(planted))));
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray())
        EXPECT_THAT(entry.message, Not(HasSubstr(planted)));
    EXPECT_THAT(console.Lines(), Not(Contains(HasSubstr(planted))));
}

}  // namespace
}  // namespace network::core::transport
