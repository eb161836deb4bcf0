#include "network/routing/services/feature/feature_routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diagnostics/stopwatch_hierarchy.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "platform/async/flow_local.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"
#include "testing/routing/routing_fixture.h"

namespace network::routing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::test_kit::http::Reply;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::CommunicationWarnings;
using ::test_kit::routing::Envelope;
using ::test_kit::routing::FakeAccessTokenSource;
using ::test_kit::routing::Ids;
using ::test_kit::routing::RpcErrors;
using common::logging::LogLevel;
using core::status::RequestStatusCodeExtensions;
using core::transport::ServiceCommunication;
using SampleRequest = ::Feature::Routing::SampleRequest;
using SampleResponse = ::Feature::Routing::SampleResponse;
using IdArray = engine::IdArray;

constexpr const char* kAccessToken = "AccessTok-7f3e9a";
constexpr const char* kRefreshToken = "RefreshTok-c41d07";

std::string CodeName(RequestStatusCode code) { return std::string(RequestStatusCodeExtensions::Name(code)); }

// The kit's envelope, answered by a server of another version.
Reply OtherVersion(Reply reply) {
    reply.headers.push_back({"KLD-Version", "0.0.1"});
    return reply;
}

std::shared_ptr<SampleRequest> Sample(std::optional<std::string> name) {
    auto request = std::make_shared<SampleRequest>();
    request->Name = std::move(name);
    return request;
}

class FeatureRoutingTest : public ::test_kit::routing::RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        token->SetAnswer({RequestStatus::SUCCESS, kAccessToken, "t1;ab"});
    }

    std::string Warning(const std::string& result, RequestStatusCode code, std::optional<std::string> envelope,
                        const std::string& message) const {
        if (!envelope) {
            return "Error while communicating with the 'Feature' service (Request result " + result +
                   ", Status code " + CodeName(code) + "):\n" + message;
        }
        return "Error while communicating with the 'Feature' service (Request result " + result + ", Status code " +
               CodeName(code) + ", Response " + *envelope + "):\n" + message;
    }

    const std::shared_ptr<FeatureRouting> routing = std::make_shared<FeatureRouting>(communication);
};

// ---- answers ------------------------------------------------------------

TEST_F(FeatureRoutingTest, AnswerMatrix) {
    enum class Kind { Many, One, Status };
    struct Case {
        const char* what;
        Kind kind;
        Reply reply;
        RequestStatusCode code;
        int count;            // -1: no result; for one: 1 with an element
        std::string warning;  // the routing's warning, empty: none
        std::string error;    // prefix of the only "Rpc" error, empty: none
    };
    const std::string many = "NetworkMessage<SampleResponse> (version: , content: ";
    const std::vector<Case> cases = {
        {"list", Kind::Many, Envelope(R"([{"name":"a"},{"name":"b"}])"), RequestStatusCode::HttpOK, 2, "", ""},
        {"list with a missing element", Kind::Many, Envelope(R"([{"name":"a"},null])"),
         RequestStatusCode::BadResponse, -1, "", "Rpc 'ListById': Response element is null"},
        {"list with an invalid element", Kind::Many, Envelope(R"([{"name":"a"},{}])"), RequestStatusCode::HttpOK, 2, "",
         "Rpc 'ListById': Response element is invalid: "},
        {"empty list", Kind::Many, Envelope("[]"), RequestStatusCode::HttpOK, 0, "", ""},
        {"list without content", Kind::Many, Reply{.body = R"({"v":null})"}, RequestStatusCode::BadResponse, -1,
         Warning("RESPONSE_WITH_CONTENT", RequestStatusCode::HttpOK, "NetworkMessage<SampleResponse> (no content)",
                 "Bad content"),
         ""},
        {"body null", Kind::Many, Reply{.body = "null"}, RequestStatusCode::BadResponse, -1,
         Warning("INVALID_RESPONSE_BODY", RequestStatusCode::HttpOK, "", "Bad result"), ""},
        {"another version", Kind::Many, OtherVersion(Envelope("[]")), RequestStatusCode::WrongVersion, -1,
         Warning("INVALID_VERSION", RequestStatusCode::WrongVersion, "", "Bad result"), ""},
        {"no answer", Kind::Many, Reply{.closeWithoutAnswer = true}, RequestStatusCode::CriticalConnectionError, -1,
         Warning("UNSUCCESSFUL_RESPONSE_STATUS", RequestStatusCode::CriticalConnectionError, "", "Bad result"), ""},
        {"200 with KLD-Status 704", Kind::Many, Reply{.headers = {{"KLD-Status", "704"}}, .body = "{\"c\":[]}"},
         static_cast<RequestStatusCode>(704), -1,
         Warning("UNSUCCESSFUL_RESPONSE_STATUS", static_cast<RequestStatusCode>(704), "", "Bad result"), ""},
        {"one", Kind::One, Envelope(R"([{"name":"a"}])"), RequestStatusCode::HttpOK, 1, "", ""},
        {"one invalid", Kind::One, Envelope(R"([{}])"), RequestStatusCode::HttpOK, 1, "",
         "Rpc 'GetById': Response is invalid: "},
        {"one with two elements", Kind::One, Envelope(R"([{"name":"a"},{"name":"b"}])"), RequestStatusCode::BadResponse,
         -1, Warning("RESPONSE_WITH_CONTENT", RequestStatusCode::HttpOK, many + "2)", "Bad content"), ""},
        {"one with none", Kind::One, Envelope("[]"), RequestStatusCode::BadResponse, -1,
         Warning("RESPONSE_WITH_CONTENT", RequestStatusCode::HttpOK, many + "0)", "Bad content"), ""},
        {"one failing", Kind::One, Reply{.status = 404}, RequestStatusCode::HttpNotFound, -1,
         Warning("UNSUCCESSFUL_RESPONSE_STATUS", RequestStatusCode::HttpNotFound, "", "Bad result"), ""},
        {"status 604", Kind::Status, Reply{.status = 200, .headers = {{"KLD-Status", "604"}}, .body = "x"},
         static_cast<RequestStatusCode>(604), -1, "", ""},
        {"status 500 with KLD-Status 604", Kind::Status, Reply{.status = 500, .headers = {{"KLD-Status", "604"}}},
         static_cast<RequestStatusCode>(604), -1, "", ""},
        {"status 503", Kind::Status, Reply{.status = 503}, RequestStatusCode::HttpServiceUnavailable, -1,
         Warning("UNSUCCESSFUL_RESPONSE_STATUS", RequestStatusCode::HttpServiceUnavailable, std::nullopt, "Bad result"),
         ""},
        {"status, no answer", Kind::Status, Reply{.closeWithoutAnswer = true}, RequestStatusCode::CriticalConnectionError,
         -1, Warning("UNSUCCESSFUL_RESPONSE_STATUS", RequestStatusCode::CriticalConnectionError, std::nullopt, "Bad result"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        service.Route("/api/feature/listbyid/x", c.reply);
        service.Route("/api/feature/getbyid/x", c.reply);
        service.Route("/api/feature/touch", c.reply);
        RequestStatus status;
        int count = -1;
        if (c.kind == Kind::Many) {
            const auto [s, list] = routing->ListById("x")->SendUnwrapAsync().Get();
            status = s;
            if (list) count = static_cast<int>(list->size());
        } else if (c.kind == Kind::One) {
            const auto [s, one] = routing->GetById("x", std::nullopt)->SendUnwrapAsync().Get();
            status = s;
            if (one) count = 1;
        } else {
            status = routing->Touch()->SendUnwrapCodeAsync().Get();
        }
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(count, c.count);
        if (c.warning.empty()) {
            EXPECT_THAT(CommunicationWarnings(), IsEmpty());
        } else {
            EXPECT_THAT(CommunicationWarnings(), ElementsAre(c.warning));
        }
        const auto errors = RpcErrors();
        if (c.error.empty()) {
            EXPECT_THAT(errors, IsEmpty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_THAT(errors[0], ::testing::StartsWith(c.error));
        }
    }
}

TEST_F(FeatureRoutingTest, AnAnswerThatIsNoJsonIsUnusable) {
    service.Route("/api/feature/listbyid/x", Reply{.body = "<html><body>maintenance</body></html>"});
    const auto [status, list] = routing->ListById("x")->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::BadResponse);
    EXPECT_EQ(list, nullptr);
    EXPECT_THAT(CommunicationWarnings(), ElementsAre(Warning("INVALID_RESPONSE_BODY", RequestStatusCode::HttpOK, "", "Bad result")));
}

TEST_F(FeatureRoutingTest, ExpectedCodesOnlySilenceTheTransport) {
    const auto transportErrors = [] {
        std::vector<std::string> out;
        for (auto& line : LogCapture::Instance().At(LogLevel::ERROR)) {
            if (line.starts_with("Unsuccessful status code")) out.push_back(line);
        }
        return out;
    };
    struct Case {
        int status;
        bool transportError;
    };
    // DeleteIds expects NotFound, HttpConflict and OK.
    for (const Case c : {Case{404, false}, Case{409, false}, Case{500, true}}) {
        LogCapture::Instance().Clear();
        service.Route("/api/feature/deleteids/a", Reply{.status = c.status});
        EXPECT_EQ(static_cast<int>(routing->DeleteIds("a")->SendUnwrapCodeAsync().Get().Code()), c.status);
        EXPECT_THAT(transportErrors(), ::testing::SizeIs(c.transportError ? 1u : 0u)) << c.status;
        EXPECT_EQ(CommunicationWarnings().size(), 1u) << c.status;
    }
    LogCapture::Instance().Clear();
    service.Route("/api/feature/deleteids/a", Reply{.status = 200});
    EXPECT_EQ(routing->DeleteIds("a")->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(CommunicationWarnings(), IsEmpty());
}

// ---- order of steps ------------------------------------------------------

TEST_F(FeatureRoutingTest, ArgumentChecksComeBeforeTheToken) {
    struct Case {
        const char* what;
        std::function<RequestStatus()> send;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"missing list", [&] { return routing->GetMany(IdArray())->SendUnwrapAsync().Get().first; },
         {"Rpc 'GetMany': Request list is null"}},
        {"missing collection",
         [&] { return routing->GetMany(std::shared_ptr<std::list<std::string>>())->SendUnwrapAsync().Get().first; },
         {"Rpc 'GetMany': Request list is null"}},
        {"missing id element", [&] { return routing->GetMany(Ids({"a", std::nullopt}))->SendUnwrapAsync().Get().first; },
         {"Rpc 'GetMany': Request element is null"}},
        {"single missing id", [&] { return routing->GetMany(std::optional<std::string>())->SendUnwrapAsync().Get().first; },
         {"Rpc 'GetMany': Request element is null"}},
        {"missing id", [&] { return routing->GetById(std::nullopt, std::nullopt)->SendUnwrapAsync().Get().first; },
         {"Rpc 'GetById': Request is null"}},
        {"missing request", [&] { return routing->PostOne(nullptr)->SendUnwrapAsync().Get().first; },
         {"Rpc 'PostOne': Request is null"}},
        {"missing request list",
         [&] { return routing->SetMany(engine::Array<std::shared_ptr<SampleRequest>>())->SendUnwrapAsync().Get().first; },
         {"Rpc 'SetMany': Request list is null"}},
        {"invalid elements before a missing one",
         [&] {
             auto list = std::make_shared<std::vector<std::shared_ptr<SampleRequest>>>();
             list->push_back(Sample(std::nullopt));
             list->push_back(nullptr);
             list->push_back(Sample(std::nullopt));
             return routing->SetMany(list)->SendUnwrapAsync().Get().first;
         },
         {"Rpc 'SetMany': Request element is invalid: SampleRequest: 'this.Name' is null",
          "Rpc 'SetMany': Request element is null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture::Instance().Clear();
        token->tokenCalls = 0;
        EXPECT_EQ(c.send().Code(), RequestStatusCode::HttpBadRequest);
        EXPECT_EQ(token->tokenCalls, 0);
        EXPECT_EQ(RpcErrors(), c.errors);
    }
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(FeatureRoutingTest, TheIdLimitComesAfterTheToken) {
    service.SetDefault(Envelope("[]"));
    auto ids = std::make_shared<std::vector<std::optional<std::string>>>();
    for (int i = 0; i < 300; ++i) ids->push_back("i" + std::to_string(i));
    EXPECT_EQ(routing->GetMany(ids)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(service.RequestCount(), 1u);

    ids->push_back("one-too-many");
    token->tokenCalls = 0;
    EXPECT_EQ(routing->GetMany(ids)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::RequestTooLarge);
    EXPECT_EQ(token->tokenCalls, 1);
    EXPECT_THAT(RpcErrors(), ElementsAre("Rpc 'GetMany': Request too large: a maximum of 300 ids are allowed"));
    EXPECT_EQ(service.RequestCount(), 1u);

    // A failing token wins over the long list and logs nothing.
    LogCapture::Instance().Clear();
    token->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    EXPECT_EQ(routing->GetMany(ids)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_THAT(RpcErrors(), IsEmpty());
    EXPECT_THAT(CommunicationWarnings(), IsEmpty());
    EXPECT_EQ(service.RequestCount(), 1u);
}

TEST_F(FeatureRoutingTest, AnInvalidRequestIsLoggedAndSent) {
    service.Route("/api/feature/querymany", Envelope(R"([{"name":"a"}])"));
    const auto [status, list] = routing->QueryMany(Sample(std::nullopt), 0)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_THAT(RpcErrors(), ElementsAre("Rpc 'QueryMany': Request is invalid: SampleRequest: 'this.Name' is null"));
    ASSERT_EQ(service.RequestCount(), 1u);
    EXPECT_EQ(service.Requests()[0].body.find("\"c\":[{"), 1u);
}

TEST_F(FeatureRoutingTest, AnExceptionOfTheTokenSourceFailsTheSendWithTheNodeClosed) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride(clock);
    platform::async::FlowContextScope flow{platform::async::FlowContext()};
    const auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
    // Without a bound source the token read throws.
    token->Unbind();
    EXPECT_THROW(routing->Touch()->SendUnwrapCodeAsync().Get(), platform::errors::InvalidOperationError);
    token = FakeAccessTokenSource::Bind();
    EXPECT_EQ(service.RequestCount(), 0u);
    // A transport that throws (none set) fails after the node was opened, and closes it.
    const FeatureRouting unset;
    EXPECT_THROW(unset.Touch()->SendUnwrapCodeAsync().Get(), std::exception);
    EXPECT_EQ(tree->Serialize(), "SendTouch!0");
}

// ---- path and query ------------------------------------------------------

TEST_F(FeatureRoutingTest, EveryIdArrivesAsOneEncodedElement) {
    service.SetDefault(Envelope("[]"));
    const struct {
        std::string id, sent;
    } cases[] = {
        {"a/b", "a%2Fb"},   {"a?b", "a%3Fb"}, {"a,b", "a%2Cb"}, {"a&b", "a%26b"},       {"50%", "50%25"},
        {"a b", "a%20b"},   {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"}, {"", ""},      {".", "%2E"},
        {"..", "%2E%2E"},   {"1.2.0", "1.2.0"},
    };
    for (const auto& c : cases) {
        routing->GetMany(Ids({c.id, "z"}))->SendUnwrapAsync().Get();
        routing->ListById(c.id)->SendUnwrapAsync().Get();
    }
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(requests[2 * i].target, "/api/feature/getmany/" + cases[i].sent + ",z") << cases[i].id;
        EXPECT_EQ(requests[2 * i + 1].target, "/api/feature/listbyid/" + cases[i].sent) << cases[i].id;
    }
}

TEST_F(FeatureRoutingTest, OptionsFollowThePath) {
    service.SetDefault(Envelope("[]"));
    routing->GetMany(Ids({}))->SendUnwrapAsync().Get();
    routing->GetMany(Ids({"a"}), false, false, 0, std::nullopt)->SendUnwrapAsync().Get();
    routing->GetMany(Ids({"a"}), false, true)->SendUnwrapAsync().Get();
    routing->GetMany(Ids({"a", "b"}), true, true, -3, "x y&z")->SendUnwrapAsync().Get();
    routing->GetMany(Ids({"a"}), false, false, 7, "")->SendUnwrapAsync().Get();
    routing->GetById("i", "1.0")->SendUnwrapAsync().Get();
    routing->QueryMany(Sample("n"), 2)->SendUnwrapAsync().Get();
    routing->PostMany(Sample("n"))->SendUnwrapCodeAsync().Get();
    std::vector<std::string> targets;
    for (const auto& r : service.Requests()) targets.push_back(r.method + " " + r.target);
    EXPECT_THAT(targets, ElementsAre("GET /api/feature/getmany/", "GET /api/feature/getmany/a",
                                     "GET /api/feature/getmany/a?withhistory=true",
                                     "GET /api/feature/getmany/a,b?includedetails=true&withhistory=true&limit=-3&search=x%20y%26z",
                                     "GET /api/feature/getmany/a?limit=7&search=", "GET /api/feature/getbyid/i?version=1.0",
                                     "POST /api/feature/querymany?page=2", "POST /api/feature/postmany?notify=true"));
}

// ---- overloads -----------------------------------------------------------

TEST_F(FeatureRoutingTest, TheThreeListFormsGiveTheSameRequest) {
    service.SetDefault(Envelope("[]"));
    routing->GetMany(Ids({"a"}))->SendUnwrapAsync().Get();
    routing->GetMany(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a"}))->SendUnwrapAsync().Get();
    routing->GetMany(std::optional<std::string>("a"))->SendUnwrapAsync().Get();
    const auto sample = Sample("n");
    routing->SetMany(std::make_shared<std::vector<std::shared_ptr<SampleRequest>>>(1, sample))->SendUnwrapAsync().Get();
    routing->SetMany(std::make_shared<std::list<std::shared_ptr<SampleRequest>>>(1, sample))->SendUnwrapAsync().Get();
    routing->SetMany(sample)->SendUnwrapAsync().Get();
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 6u);
    for (int i : {1, 2}) EXPECT_EQ(requests[i].target, requests[0].target);
    for (int i : {4, 5}) {
        EXPECT_EQ(requests[i].target, requests[3].target);
        EXPECT_EQ(requests[i].body, requests[3].body);
        EXPECT_EQ(requests[i].method, "PATCH");
    }
}

TEST_F(FeatureRoutingTest, EveryListOverloadSends) {
    service.SetDefault(Envelope(R"([{"name":"a"}])"));
    const auto texts = std::make_shared<std::list<std::string>>(std::list<std::string>{"a"});
    const auto samples = std::make_shared<std::list<std::shared_ptr<SampleRequest>>>(1, Sample("n"));
    const auto array = std::make_shared<std::vector<std::shared_ptr<SampleRequest>>>(1, Sample("n"));
    EXPECT_EQ(routing->GetOneByIds(Ids({"a"}))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->GetOneByIds(texts)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->GetOneByIds(std::optional<std::string>("a"))->SendUnwrapAsync().Get().first.Code(),
              RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->DeleteIds(Ids({"a"}))->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->DeleteIds(texts)->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->DeleteIds(std::optional<std::string>("a"))->SendUnwrapCodeAsync().Get().Code(),
              RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->PostMany(array)->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->PostMany(samples, false)->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(routing->PostMany(Sample("n"))->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    std::vector<std::string> targets;
    for (const auto& r : service.Requests()) targets.push_back(r.target);
    EXPECT_THAT(targets, ElementsAre("/api/feature/getonebyids/a", "/api/feature/getonebyids/a",
                                     "/api/feature/getonebyids/a", "/api/feature/deleteids/a",
                                     "/api/feature/deleteids/a", "/api/feature/deleteids/a",
                                     "/api/feature/postmany?notify=true", "/api/feature/postmany",
                                     "/api/feature/postmany?notify=true"));
}

TEST_F(FeatureRoutingTest, ACollectionGoesOutAsItIsAtTheSend) {
    service.SetDefault(Envelope("[]"));
    auto ids = std::make_shared<std::list<std::string>>(std::list<std::string>{"a"});
    const auto request = routing->GetMany(ids);
    ids->push_back("b");
    request->SendUnwrapAsync().Get();
    auto array = Ids({"c"});
    const auto second = routing->GetMany(array);
    array->push_back("d");
    second->SendUnwrapAsync().Get();
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/feature/getmany/a,b");
    EXPECT_EQ(requests[1].target, "/api/feature/getmany/c,d");
}

TEST_F(FeatureRoutingTest, ARequestKeepsTheRoutingThatMadeIt) {
    service.SetDefault(Reply{});
    auto made = std::make_shared<FeatureRouting>(std::make_shared<const ServiceCommunication>(service.Url("/")));
    const auto request = made->Touch();
    made.reset();
    EXPECT_EQ(request->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(service.RequestCount(), 1u);
}

// ---- token kinds -------------------------------------------------------

TEST_F(FeatureRoutingTest, TokenKinds) {
    service.SetDefault(Envelope(R"([{"name":"a"}])"));
    // Bearer: the token source's token and tags.
    routing->Touch()->SendUnwrapCodeAsync().Get();
    // None: no token even while one is available, the constant tags when there are some.
    routing->Ping()->SendUnwrapCodeAsync().Get();
    token->SetConstantTags("c1;c2");
    routing->PostOne(Sample("n"))->SendUnwrapAsync().Get();
    // Refresh: 401 without a refresh token, nothing sent or logged.
    LogCapture::Instance().Clear();
    EXPECT_EQ(routing->RefreshOne(Sample("n"))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::Unauthorized);
    EXPECT_THAT(LogCapture::Instance().AtLeast(LogLevel::WARNING), IsEmpty());
    EXPECT_EQ(service.RequestCount(), 3u);
    // ... and 400 before the refresh token is read.
    token->refreshTokenCalls = 0;
    EXPECT_EQ(routing->RefreshOne(nullptr)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(token->refreshTokenCalls, 0);
    token->SetRefreshToken(kRefreshToken);
    const auto [status, one] = routing->RefreshOne(Sample("n"))->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_NE(one, nullptr);
    EXPECT_EQ(token->tokenCalls, 1);  // only the bearer call asked the token source

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre(std::string("Bearer ") + kAccessToken));
    EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre("t1;ab"));
    EXPECT_FALSE(requests[1].Has("Authorization"));
    EXPECT_FALSE(requests[1].Has("KLD-AB-Tags"));
    EXPECT_FALSE(requests[2].Has("Authorization"));
    EXPECT_THAT(requests[2].Values("KLD-AB-Tags"), ElementsAre("c1;c2"));
    EXPECT_THAT(requests[3].Values("Authorization"), ElementsAre(std::string("Bearer ") + kRefreshToken));
    EXPECT_THAT(requests[3].Values("KLD-AB-Tags"), ElementsAre("c1;c2"));
}

// ---- flags ---------------------------------------------------------------

TEST_F(FeatureRoutingTest, EachFlagChangesOnlyItsOwnBehaviour) {
    const auto debug = [] { return LogCapture::Instance().At(LogLevel::DEBUG); };
    const std::string hidden = "[Log content is disabled]";
    service.SetDefault(OtherVersion(Envelope(R"([{"name":"a"}])")));
    // SetMany: every flag on; the other version is refused.
    EXPECT_EQ(routing->SetMany(Sample("n"))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::WrongVersion);
    EXPECT_THAT(debug(), Not(Contains("Creating request body: " + hidden)));
    // QueryMany: no version check, contents logged.
    LogCapture::Instance().Clear();
    EXPECT_EQ(routing->QueryMany(Sample("n"), 0)->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(debug(), Not(Contains(HasSubstr(hidden))));
    // PostOne: neither content logged, the version still checked.
    LogCapture::Instance().Clear();
    EXPECT_EQ(routing->PostOne(Sample("n"))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::WrongVersion);
    EXPECT_THAT(debug(), Contains("Creating request body: " + hidden));
    // RefreshOne: only the answer hidden.
    LogCapture::Instance().Clear();
    token->SetRefreshToken(kRefreshToken);
    service.SetDefault(Envelope(R"([{"name":"a"}])"));
    EXPECT_EQ(routing->RefreshOne(Sample("n"))->SendUnwrapAsync().Get().first.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(debug(), Not(Contains("Creating request body: " + hidden)));
    EXPECT_THAT(debug(), Contains("Returning response with content " + hidden));
    LogCapture::Instance().Clear();
    routing->PostOne(Sample("n"))->SendUnwrapAsync().Get();
    EXPECT_THAT(debug(), Contains("Returning response with content " + hidden));
}

// ---- timing ----------------------------------------------------------------

TEST_F(FeatureRoutingTest, TheCallsNodeHoldsTheExchange) {
    service.SetDefault(Reply{.headers = {{"KLD-Stopwatch", "Db!5"}}});
    {
        platform::time::ManualClock clock;
        platform::time::ScopedClockOverride clockOverride(clock);
        platform::async::FlowContextScope flow{platform::async::FlowContext()};
        const auto tree = common::diagnostics::StopwatchHierarchy::Setup(true);
        EXPECT_EQ(routing->Touch()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
        EXPECT_EQ(tree->Serialize(), "SendTouch!0:SendAsync!0:Db!5;;");
    }
    EXPECT_EQ(routing->Touch()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].Values("KLD-Diagnose"), ElementsAre("True"));
    EXPECT_FALSE(requests[1].Has("KLD-Diagnose"));
}

// ---- secrets ---------------------------------------------------------------

TEST_F(FeatureRoutingTest, PlantedTokensReachNoLogLine) {
    token->SetRefreshToken(kRefreshToken);
    token->SetConstantTags("c1");
    service.SetDefault(Envelope(R"([{"name":"a"}])"));
    const auto sample = Sample("n");
    routing->GetMany(Ids({"a"}))->SendUnwrapAsync().Get();
    routing->GetOneByIds(Ids({"a"}))->SendUnwrapAsync().Get();
    routing->DeleteIds(Ids({"a"}))->SendUnwrapCodeAsync().Get();
    routing->GetById("a", std::nullopt)->SendUnwrapAsync().Get();
    routing->ListById("a")->SendUnwrapAsync().Get();
    routing->SetMany(sample)->SendUnwrapAsync().Get();
    routing->PostMany(sample)->SendUnwrapCodeAsync().Get();
    routing->PostOne(sample)->SendUnwrapAsync().Get();
    routing->QueryMany(sample, 1)->SendUnwrapAsync().Get();
    routing->DeleteWithBody(sample)->SendUnwrapCodeAsync().Get();
    routing->RefreshOne(sample)->SendUnwrapAsync().Get();
    routing->Touch()->SendUnwrapCodeAsync().Get();
    routing->Ping()->SendUnwrapCodeAsync().Get();
    routing->GetAll()->SendUnwrapAsync().Get();
    routing->GetBase()->SendUnwrapAsync().Get();
    routing->GetSecret("s")->SendUnwrapAsync().Get();
    EXPECT_EQ(service.RequestCount(), FeatureRouting::CALL_NAMES.size());
    const auto lines = LogCapture::Instance().All();
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr(kAccessToken)));
        EXPECT_THAT(line, Not(HasSubstr(kRefreshToken)));
    }
}

// ---- conformance ---------------------------------------------------------

TEST(FeatureRoutingConformance, EveryRow) {
    using test_kit::routing::ClassOf;
    using test_kit::routing::ConformanceRow;
    using test_kit::routing::Invoke;
    using test_kit::routing::ResultKind;
    using Row = ConformanceRow<FeatureRouting>;
    const auto call = [](auto make) { return Invoke<FeatureRouting>(make); };
    const auto request = ClassOf<SampleRequest>();
    const auto response = ClassOf<SampleResponse>();
    const std::vector<Row> rows = {
        {"GetMany", call([](const FeatureRouting& r) { return r.GetMany(Ids({"a", "b c"}), true, false, 3, "q"); }),
         "GET", "/api/feature/getmany/a,b%20c?includedetails=true&limit=3&search=q", std::nullopt, TokenKind::Bearer,
         ResultKind::Many, {}, true, true, true, nullptr, response},
        {"GetOneByIds", call([](const FeatureRouting& r) { return r.GetOneByIds(std::optional<std::string>("x")); }),
         "GET", "/api/feature/getonebyids/x", std::nullopt, TokenKind::Bearer, ResultKind::One, {}, true, true, true,
         nullptr, response},
        {"DeleteIds", call([](const FeatureRouting& r) { return r.DeleteIds(Ids({"a", "b"})); }), "DELETE",
         "/api/feature/deleteids/a,b", std::nullopt, TokenKind::Bearer, ResultKind::Status,
         {RequestStatusCode::HttpNotFound, RequestStatusCode::HttpConflict, RequestStatusCode::OK}},
        {"GetById", call([](const FeatureRouting& r) { return r.GetById("7", "2"); }), "GET",
         "/api/feature/getbyid/7?version=2", std::nullopt, TokenKind::Bearer, ResultKind::One, {}, true, true, true,
         nullptr, response},
        {"ListById", call([](const FeatureRouting& r) { return r.ListById("7"); }), "GET", "/api/feature/listbyid/7",
         std::nullopt, TokenKind::Bearer, ResultKind::Many, {}, true, true, true, nullptr, response},
        {"SetMany",
         call([](const FeatureRouting& r) {
             return r.SetMany(std::make_shared<std::list<std::shared_ptr<SampleRequest>>>(2, Sample("n")));
         }),
         "PATCH", "/api/feature/setmany", 2, TokenKind::Bearer, ResultKind::Many, {}, true, true, true, request, response},
        {"PostMany", call([](const FeatureRouting& r) { return r.PostMany(Sample("n"), false); }), "POST",
         "/api/feature/postmany", 1, TokenKind::Bearer, ResultKind::Status, {}, true, true, true, request},
        {"PostOne", call([](const FeatureRouting& r) { return r.PostOne(Sample("n")); }), "POST", "/api/feature/postone",
         1, TokenKind::None, ResultKind::One, {}, false, false, true, request, response},
        {"QueryMany", call([](const FeatureRouting& r) { return r.QueryMany(Sample("n"), -1); }), "POST",
         "/api/feature/querymany?page=-1", 1, TokenKind::Bearer, ResultKind::Many, {}, true, true, false, request,
         response},
        {"DeleteWithBody", call([](const FeatureRouting& r) { return r.DeleteWithBody(Sample("n")); }), "DELETE",
         "/api/feature/deletewithbody", 1, TokenKind::Bearer, ResultKind::Status, {RequestStatusCode::Forbidden}, true,
         true, true, request},
        {"RefreshOne", call([](const FeatureRouting& r) { return r.RefreshOne(Sample("n")); }), "POST",
         "/api/feature/refreshone", 1, TokenKind::Refresh, ResultKind::One, {}, true, false, true, request, response},
        {"Touch", call([](const FeatureRouting& r) { return r.Touch(); }), "POST", "/api/feature/touch", std::nullopt},
        {"Ping", call([](const FeatureRouting& r) { return r.Ping(); }), "GET", "/api/feature/ping", std::nullopt,
         TokenKind::None},
        {"GetAll", call([](const FeatureRouting& r) { return r.GetAll(); }), "GET", "/api/feature/getall", std::nullopt,
         TokenKind::Bearer, ResultKind::Many, {}, true, true, false, nullptr, response},
        {"GetBase", call([](const FeatureRouting& r) { return r.GetBase(); }), "GET", "/api/feature/getbase",
         std::nullopt, TokenKind::Bearer, ResultKind::One, {}, true, true, true, nullptr,
         ClassOf<core::message::NetworkResponse>()},
        // The answer class holds a secret: its content is never logged, whatever the flag.
        {"GetSecret", call([](const FeatureRouting& r) { return r.GetSecret("s"); }), "GET", "/api/feature/getsecret/s",
         std::nullopt, TokenKind::None, ResultKind::One, {}, true, true, true, nullptr,
         ClassOf<::Feature::Routing::SecretResponse>()},
    };
    test_kit::routing::CheckRoutingConformance<FeatureRouting>(rows);
}

TEST(FeatureRoutingFrame, ConstantsAndHolders) {
    EXPECT_EQ(FeatureRouting::Sample::OWNED_TYPE, "Fe4t");
    EXPECT_EQ(FeatureRouting::Sample::OTHER_TYPE, "x-Y_");
    EXPECT_TRUE(std::is_empty_v<FeatureRouting::Plain>);
    const FeatureRouting routing;
    EXPECT_EQ(routing.Name(), "Feature");
    EXPECT_EQ(routing.Route(), "api/feature");
    EXPECT_TRUE(routing.HasEvents());
}

}  // namespace
}  // namespace network::routing
