#include "network/core/routing/routing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::core::routing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::test_kit::http::Reply;
using ::test_kit::http::ServiceDouble;
using ::test_kit::logging::LogCapture;
using ::test_kit::routing::FakeAccessTokenSource;
using common::logging::LogLevel;
using status::RequestStatus;
using status::RequestStatusCode;
using transport::ServiceCommunication;
using EventListRequest = Routing::EventListRequest;

// A service routing as the routing classes write them.
class TestRouting final : public Routing {
public:
    TestRouting(std::string name, bool events, std::shared_ptr<const ServiceCommunication> communication)
        : Routing(std::move(communication)), name_(std::move(name)), events_(events) {}
    TestRouting(std::shared_ptr<const ServiceCommunication> communication, std::string fixedToken)
        : Routing(std::move(communication), std::move(fixedToken)), name_("Test"), events_(true) {}
    TestRouting(std::shared_ptr<const ServiceCommunication> communication, TokenSource source)
        : Routing(std::move(communication), std::move(source)), name_("Test"), events_(true) {}
    TestRouting() : name_("Test"), events_(true) {}

    std::string_view Name() const override { return name_; }
    std::string_view Route() const override { return "api/test"; }
    bool HasEvents() const override { return events_; }

    using Routing::LogError;
    using Routing::SetCommunication;

private:
    std::string name_;
    bool events_;
};

std::vector<std::string> Warnings() { return LogCapture::Instance().At(LogLevel::WARNING); }
std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

std::shared_ptr<const ServiceCommunication> At(std::string uri) {
    return std::make_shared<const ServiceCommunication>(std::move(uri));
}

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture::Instance();
        token_ = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "secret", "tag1"});
    }
    void TearDown() override { token_->Unbind(); }

    TestRouting Routed(std::string name = "Test", bool events = true) {
        return TestRouting(std::move(name), events, At(service_.Url("/")));
    }
    Reply Envelope(std::string content) {
        return Reply{.status = 200, .body = "{\"c\":" + content + ",\"v\":null}"};
    }

    ServiceDouble service_;
    std::shared_ptr<FakeAccessTokenSource> token_;
};

// ---- equality -------------------------------------------------------------

TEST(RoutingEquality, ByBaseAddress) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"https://cluster.example/", "https://cluster.example/", true},
        {"HTTPS://Cluster.Example/", "https://cluster.example/", true},
        {"https://cluster.example:443/", "https://cluster.example/", true},
        {"http://cluster.example:80", "http://cluster.example/", true},
        {"https://cluster.example/#top", "https://cluster.example/", true},
        {"https://cluster.example/Api/", "https://cluster.example/api/", false},
        {"https://cluster.example:8443/", "https://cluster.example/", false},
        {"http://cluster.example/", "https://cluster.example/", false},
        {"https://cluster.example/?a=1", "https://cluster.example/", false},
        {"http://[::1]:80/", "http://[::1]/", true},
    };
    for (const Case& c : cases) {
        const TestRouting a("A", false, At(c.a));
        const TestRouting b("B", true, At(c.b));
        EXPECT_EQ(a == b, c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(b.Equals(&a), c.equal) << c.a << " / " << c.b;
        if (c.equal) {
            EXPECT_EQ(a.GetHashCode(), b.GetHashCode()) << c.a;
        }
    }
    const TestRouting a("A", false, At("https://cluster.example/"));
    EXPECT_FALSE(a.Equals(nullptr));
    const TestRouting unset;
    EXPECT_FALSE(unset.Equals(&unset));
    EXPECT_FALSE(a.Equals(&unset));
}

// ---- token sources ------------------------------------------------------

TEST_F(RoutingTest, AFailingTokenEndsEveryCallBeforeSending) {
    token_->SetAnswer({RequestStatusCode::HttpUnauthorized, std::nullopt, std::nullopt});
    const TestRouting routing = Routed();
    EXPECT_EQ(routing.ResetService()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpUnauthorized);
    for (const auto& request : {routing.CollectEvents(), routing.TriggerEvents(std::make_shared<EventListRequest>())}) {
        const auto [status, responses] = request->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpUnauthorized);
        EXPECT_EQ(responses, nullptr);
    }
    EXPECT_EQ(service_.RequestCount(), 0u);
    EXPECT_EQ(token_->tokenCalls, 3);
}

TEST_F(RoutingTest, DefaultSourceIsAskedAtEachCallAndTagsAreNeverSent) {
    const TestRouting routing = Routed();  // made before the fake below is bound
    auto later = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "later", "tag2"});
    service_.Route("/api/test/resetservice", Reply{.status = 200});
    EXPECT_EQ(routing.ResetService()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    later->Unbind();
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer later"));
    EXPECT_FALSE(requests[0].Has("KLD-AB-Tags"));
    EXPECT_EQ(token_->tokenCalls, 0);
}

TEST_F(RoutingTest, FixedTokenCarriesTheStatusOfTheTagRead) {
    const TestRouting routing(At(service_.Url("/")), std::string("fixed"));
    service_.Route("/api/test/resetservice", Reply{.status = 200});
    EXPECT_EQ(routing.ResetService()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpOK);
    ASSERT_EQ(service_.RequestCount(), 1u);
    EXPECT_THAT(service_.Requests()[0].Values("Authorization"), ElementsAre("Bearer fixed"));

    token_->SetAnswer({RequestStatusCode::HttpRequestTimeout, "ignored", std::nullopt});
    EXPECT_EQ(routing.ResetService()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::HttpRequestTimeout);
    EXPECT_EQ(service_.RequestCount(), 1u);
    EXPECT_EQ(token_->tagCalls, 2);
    EXPECT_EQ(token_->tokenCalls, 0);
}

TEST_F(RoutingTest, GivenSourceIsUsedAndUnboundDefaultFailsTheSend) {
    const TestRouting given(At(service_.Url("/")), Routing::TokenSource([] {
                                return platform::async::Task<TokenAndTags>::FromResult(
                                    TokenAndTags{RequestStatusCode::Fail, std::nullopt, std::nullopt});
                            }));
    EXPECT_EQ(given.ResetService()->SendUnwrapCodeAsync().Get().Code(), RequestStatusCode::Fail);

    token_->Unbind();
    const TestRouting routing = Routed();
    EXPECT_THROW(routing.ResetService()->SendUnwrapCodeAsync().Get(), platform::errors::InvalidOperationError);
    token_ = FakeAccessTokenSource::Bind();
}

TEST(FakeAccessTokenSource, TheSeamsReadsReturnTheirScriptedValuesAndCount) {
    const auto fake = FakeAccessTokenSource::Bind({RequestStatus::SUCCESS, "access", "tags"});
    const std::shared_ptr<IAccessTokenSource> bound = AccessTokenSource::Bound();
    EXPECT_EQ(bound->GetConstantTags(), std::nullopt);
    EXPECT_EQ(bound->GetCachedRefreshToken(), std::nullopt);
    const auto [status, token] = bound->GetAccessTokenAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(token, "access");
    fake->SetConstantTags("a;b");
    fake->SetRefreshToken("refresh");
    fake->SetAnswer({RequestStatusCode::HttpUnauthorized, "ignored", std::nullopt});
    EXPECT_EQ(bound->GetConstantTags(), "a;b");
    EXPECT_EQ(bound->GetCachedRefreshToken(), "refresh");
    const auto [failed, none] = bound->GetAccessTokenAsync().Get();
    EXPECT_EQ(failed.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(fake->constantTagCalls, 2);
    EXPECT_EQ(fake->refreshTokenCalls, 2);
    EXPECT_EQ(fake->accessTokenCalls, 2);
    EXPECT_EQ(fake->tokenCalls, 0);
    fake->Unbind();
}

// ---- ResetService -------------------------------------------------------

TEST_F(RoutingTest, ResetServiceGivesTheAnswersStatus) {
    const TestRouting routing = Routed();
    for (const int status : {200, 503, 404}) {
        service_.Route("/api/test/resetservice", Reply{.status = status, .body = "ignored"});
        EXPECT_EQ(static_cast<int>(routing.ResetService()->SendUnwrapCodeAsync().Get().Code()), status);
    }
    EXPECT_THAT(Warnings(), IsEmpty());
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/test/resetservice");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer secret"));
}

TEST_F(RoutingTest, OneRoutingServesCallsFromManyThreads) {
    const TestRouting routing = Routed();
    service_.Route("/api/test/resetservice", Reply{.status = 200});
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int k = 0; k < 3; ++k) {
                if (routing.ResetService()->SendUnwrapCodeAsync().Get().IsSuccess()) ++succeeded;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(succeeded, 12);
    EXPECT_EQ(service_.RequestCount(), 12u);
}

// ---- CollectEvents ------------------------------------------------------

TEST_F(RoutingTest, CollectEventsReadsTheEventLists) {
    const TestRouting routing = Routed();
    service_.Route("/api/test/event/collect",
                   Envelope(R"([{"list":{"type":3,"events":[{"i":"a"}]}},{"list":{"state":2}}])"));
    const auto [status, responses] = routing.CollectEvents()->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(responses, nullptr);
    ASSERT_EQ(responses->size(), 2u);
    EXPECT_EQ((*responses)[0]->List->Type, 3);
    EXPECT_EQ(*(*responses)[0]->List->Events->at(0)->Identifier, "a");
    EXPECT_EQ((*responses)[1]->List->State, 2);
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_THAT(Warnings(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RoutingTest, CollectEventsReportsUnusableAnswers) {
    const TestRouting routing = Routed();
    struct Case {
        Reply reply;
        RequestStatusCode code;
        std::string warning;  // empty: none
        std::string error;    // empty: none
    };
    const std::string prefix = "Error while communicating with the 'Test' service (Request result ";
    const std::vector<Case> cases = {
        {Envelope("[]"), RequestStatusCode::HttpOK, "", ""},
        {Envelope("null"), RequestStatusCode::BadResponse,
         prefix + "RESPONSE_WITH_CONTENT, Status code HttpOK, Response NetworkMessage<EventListResponse> (no "
                  "content)):\nBad content",
         ""},
        {Envelope("[{},null,{}]"), RequestStatusCode::BadResponse, "",
         "Rpc 'CollectEvents': Response element is null"},
        {Reply{.status = 200, .body = "null"}, RequestStatusCode::BadResponse,
         prefix + "INVALID_RESPONSE_BODY, Status code HttpOK, Response ):\nBad result", ""},
        // A page the reader cannot read is as unusable as one that reads as none.
        {Reply{.status = 200, .body = "<html><body>Bad gateway</body></html>"}, RequestStatusCode::BadResponse,
         prefix + "INVALID_RESPONSE_BODY, Status code HttpOK, Response ):\nBad result", ""},
        // A failed exchange keeps its own status.
        {Reply{.status = 503}, RequestStatusCode::HttpServiceUnavailable,
         prefix + "RESPONSE_WITHOUT_CONTENT, Status code HttpServiceUnavailable, Response ):\nBad result", ""},
        {Reply{.status = 200, .headers = {{"KLD-Version", "0.0.1"}}, .body = "{\"c\":[],\"v\":\"0.0.1\"}"},
         RequestStatusCode::WrongVersion,
         prefix + "INVALID_VERSION, Status code HttpUpgradeRequired, Response ):\nBad result", ""},
    };
    std::size_t warnings = 0, errors = 0;
    for (const Case& c : cases) {
        service_.Route("/api/test/event/collect", c.reply);
        const auto [status, responses] = routing.CollectEvents()->SendUnwrapAsync().Get();
        EXPECT_EQ(status.Code(), c.code) << c.reply.body;
        EXPECT_EQ(responses != nullptr, status.IsSuccess()) << c.reply.body;
        const auto w = Warnings();
        if (!c.warning.empty()) {
            ASSERT_GT(w.size(), warnings) << c.reply.body;
            EXPECT_EQ(w.back(), c.warning);
        }
        warnings = w.size();
        const auto e = Errors();
        if (!c.error.empty()) {
            ASSERT_EQ(e.size(), errors + 1) << c.reply.body;
            EXPECT_EQ(e.back(), c.error);
        }
        errors = e.size();
    }
}

TEST_F(RoutingTest, EventCallsOnAServiceWithoutEventsFailWhenSent) {
    const TestRouting team = Routed("Team", false);
    auto collect = team.CollectEvents();
    auto trigger = team.TriggerEvents(std::make_shared<EventListRequest>());
    for (const auto& request : {collect, trigger}) {
        try {
            request->SendAsync().Get();
            ADD_FAILURE() << "sent";
        } catch (const platform::errors::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "The Team service does not use event handling");
        }
    }
    EXPECT_EQ(service_.RequestCount(), 0u);
    EXPECT_EQ(token_->tokenCalls, 0);
}

// ---- TriggerEvents ------------------------------------------------------

// A request whose rules fail, to see that it is sent all the same.
class InvalidEventListRequest final : public EventListRequest {
public:
    using EventListRequest::Validate;
    bool Validate(const AppendError& appendError) const override {
        if (appendError) appendError("EventListRequest: 'this.List' is wrong");
        return false;
    }
    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<InvalidEventListRequest>("InvalidEventListRequest")
                .DataContract()
                .Base<EventListRequest>()
                .Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

TEST_F(RoutingTest, TriggerEventsSendsTheRequestInAnEnvelope) {
    const TestRouting routing = Routed();
    service_.Route("/api/test/event/trigger", Envelope(R"([{"list":{"type":1}}])"));
    auto list = std::make_shared<Message::Shared::EventList>();
    list->Type = 4;
    auto request = std::make_shared<EventListRequest>(list);
    const auto [status, responses] = routing.TriggerEvents(request)->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    ASSERT_NE(responses, nullptr);
    ASSERT_EQ(responses->size(), 1u);
    EXPECT_EQ(responses->front()->List->Type, 1);
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/test/event/trigger");
    EXPECT_THAT(requests[0].body, HasSubstr("\"c\":[{"));
    EXPECT_THAT(requests[0].body, HasSubstr("\"list\":{\"type\":4,\"events\":[]}"));
    EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre("Bearer secret"));
    EXPECT_FALSE(requests[0].Has("KLD-AB-Tags"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RoutingTest, TriggerEventsRefusesOnlyAnAbsentRequest) {
    const TestRouting routing = Routed();
    const auto [absent, none] = routing.TriggerEvents(nullptr)->SendUnwrapAsync().Get();
    EXPECT_EQ(absent.Code(), RequestStatusCode::HttpBadRequest);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(service_.RequestCount(), 0u);
    EXPECT_THAT(Errors(), ElementsAre("Rpc 'TriggerEvents': Request is null"));

    service_.Route("/api/test/event/trigger", Envelope("[{}]"));
    const auto [status, responses] =
        routing.TriggerEvents(std::make_shared<InvalidEventListRequest>())->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(service_.RequestCount(), 1u);
    EXPECT_THAT(Errors(), ElementsAre("Rpc 'TriggerEvents': Request is null",
                                      "Rpc 'TriggerEvents': Request is invalid: EventListRequest: 'this.List' is wrong"));
}

TEST_F(RoutingTest, TriggerEventsWithAnAbsentElementGivesNoResponses) {
    const TestRouting routing = Routed();
    service_.Route("/api/test/event/trigger", Envelope(R"([{"list":{"type":1}},null,{"list":{"type":2}}])"));
    const auto [status, responses] =
        routing.TriggerEvents(std::make_shared<EventListRequest>())->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::BadResponse);
    EXPECT_EQ(responses, nullptr);
    EXPECT_THAT(Errors(), ElementsAre("Rpc 'TriggerEvents': Response element is null"));
}

TEST_F(RoutingTest, TriggerEventsExpectsSuccess) {
    const TestRouting routing = Routed();
    service_.Route("/api/test/event/trigger", Reply{.status = 500});
    const auto [status, responses] =
        routing.TriggerEvents(std::make_shared<EventListRequest>())->SendUnwrapAsync().Get();
    EXPECT_EQ(status.Code(), RequestStatusCode::HttpInternalServerError);
    EXPECT_EQ(responses, nullptr);
    EXPECT_THAT(Warnings(), ElementsAre("Error while communicating with the 'Test' service (Request result "
                                        "UNSUCCESSFUL_RESPONSE_STATUS, Status code HttpInternalServerError, "
                                        "Response ):\nBad result"));
}

TEST(RoutingLogError, ShortFormLeavesTheResponseOut) {
    LogCapture::Instance();
    const TestRouting routing("Club", true, At("https://cluster.example/"));
    routing.LogError(Routing::SendResult::RESPONSE_WITHOUT_CONTENT, RequestStatusCode::HttpOK, "Bad result");
    routing.LogError(Routing::SendResult::RESPONSE_WITH_CONTENT, RequestStatusCode::NotFound,
                     std::shared_ptr<message::NetworkMessage<Routing::EventListResponse>>(), "Bad content");
    EXPECT_THAT(Warnings(),
                ElementsAre("Error while communicating with the 'Club' service (Request result "
                            "RESPONSE_WITHOUT_CONTENT, Status code HttpOK):\nBad result",
                            "Error while communicating with the 'Club' service (Request result "
                            "RESPONSE_WITH_CONTENT, Status code NotFound, Response ):\nBad content"));
}

}  // namespace
}  // namespace network::core::routing
