// The developer requests against the loopback services through the real
// routings, and the placeholder requests with scripted draws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/debug/debug_requests.h"
#include "network/config/platform/debug_document.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/fake_player_restore_steps.h"
#include "testing/client_data/headless_loop.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/random/scripted_draws.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::debug {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::random::ScriptedDraws;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

#ifdef KLD_DEVELOPER_REQUESTS

const std::string kGive = "/api/gameaccount/debuggivecurrency";
const std::string kRestore = "/api/player/debugrestoreplayerbyowner/ga-7";

std::string CallerOf(const RequestStatus& status) {
    std::string caller;
    status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
    return caller;
}

class DebugRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        token = test_kit::routing::FakeAccessTokenSource::Bind();
        Config::DebugConfig::Clear();
        auto document = std::make_shared<Config::DebugConfigResponse>();
        document->ClientGiveCashAmount = 5000;
        document->ClientGiveCoinsAmount = 70;
        config.Answer<Config::DebugConfig>(document);
        cluster.Route(kGive, test_kit::routing::Envelope("[{}]"));
        cluster.Route(kRestore, test_kit::routing::Envelope("[{},{}]"));
    }
    void TearDown() override {
        callbacks::MyIdentifier::Clear();
        token->Unbind();
    }

    RequestStatus Answer(void (*request)(DebugRequests::Callback)) {
        CallbackRecorder<RequestStatus> recorder;
        request(recorder.Callback());
        EXPECT_TRUE(loop.WaitUntil([&] { return recorder.Count() > 0; }));
        const auto calls = recorder.Calls();
        return calls.empty() ? RequestStatus::FAIL : std::get<0>(calls.front().arguments);
    }
    std::vector<test_kit::http::RecordedRequest> At(const std::string& target) const {
        std::vector<test_kit::http::RecordedRequest> out;
        for (auto& request : cluster.Requests()) {
            if (request.target == target) out.push_back(std::move(request));
        }
        return out;
    }

    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& cluster = test_kit::routing::DefaultRoutingService();
    test_kit::client_data::HeadlessLoop loop;
    test_kit::config::ConfigServiceDouble config;
    std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "tags");
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
};

TEST_F(DebugRequestsTest, SignedOutEveryRequestAnswers401AndSendsNothing) {
    for (auto request : {&DebugRequests::RequestCreateMoreCash, &DebugRequests::RequestCreateMoreCoins,
                         &DebugRequests::RequestRestoreAllPlayers}) {
        EXPECT_EQ(Answer(request).Code(), RequestStatusCode::HttpUnauthorized);
    }
    EXPECT_EQ(config.Service().RequestCount(), 0u);
    EXPECT_EQ(cluster.RequestCount(), 0u);
}

TEST_F(DebugRequestsTest, CashAndCoinsPayTheConfiguredAmountsToTheUser) {
    callbacks::MyIdentifier::Set("ga-7");
    const RequestStatus cash = Answer(&DebugRequests::RequestCreateMoreCash);
    EXPECT_EQ(cash.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(cash), "RequestCreateMoreCash");
    const RequestStatus coins = Answer(&DebugRequests::RequestCreateMoreCoins);
    EXPECT_EQ(coins.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(coins), "RequestCreateMoreCoins");
    const auto sent = At(kGive);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_THAT(sent[0].body, HasSubstr(R"("id":"ga-7")"));
    EXPECT_THAT(sent[0].body, HasSubstr(R"("payment":{"type":1,"amount":5000)"));
    EXPECT_THAT(sent[1].body, HasSubstr(R"("id":"ga-7")"));
    EXPECT_THAT(sent[1].body, HasSubstr(R"("payment":{"amount":70)"));  // COIN_ABSOLUTE is the default
}

TEST_F(DebugRequestsTest, TheCallsStatusIsTheAnswer) {
    callbacks::MyIdentifier::Set("ga-7");
    cluster.Route(kGive, Reply{.status = 503});
    EXPECT_EQ(Answer(&DebugRequests::RequestCreateMoreCash).Code(), static_cast<RequestStatusCode>(503));
}

TEST_F(DebugRequestsTest, AFailedDebugConfigurationFetchSendsNothing) {
    callbacks::MyIdentifier::Set("ga-7");
    config.Reply<Config::DebugConfig>(Reply{.status = 503});
    const RequestStatus status = Answer(&DebugRequests::RequestCreateMoreCoins);
    EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503));
    EXPECT_THAT(At(kGive), IsEmpty());
}

TEST_F(DebugRequestsTest, RestoreRunsTheBoundStepsAroundTheSend) {
    callbacks::MyIdentifier::Set("ga-7");
    const auto steps = test_kit::client_data::FakePlayerRestoreSteps::Bind();
    const RequestStatus restored = Answer(&DebugRequests::RequestRestoreAllPlayers);
    EXPECT_EQ(restored.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(restored), "RequestRestoreAllPlayers");
    EXPECT_THAT(steps->Calls(), ElementsAre("aliases unsent", "store 2"));
    const auto sent = At(kRestore);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_THAT(sent[0].Values("Authorization"), ElementsAre("Bearer token"));

    cluster.Route(kRestore, Reply{.status = 503});
    EXPECT_EQ(Answer(&DebugRequests::RequestRestoreAllPlayers).Code(), static_cast<RequestStatusCode>(503));
    EXPECT_THAT(steps->Calls(), ElementsAre("aliases unsent", "store 2", "aliases unsent")) << "no store on failure";
    steps->Unbind();

    // Unbound, the status still arrives.
    cluster.Route(kRestore, test_kit::routing::Envelope("[{}]"));
    EXPECT_EQ(Answer(&DebugRequests::RequestRestoreAllPlayers).Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(At(kRestore).size(), 3u);
}

#endif  // KLD_DEVELOPER_REQUESTS

// ---- placeholder requests ----

template <class T>
std::vector<T> Values(void (*request)(const std::function<void(RequestStatus, T)>&), int times) {
    std::vector<T> values;
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < times; ++i) {
        bool called = false;
        request([&](RequestStatus status, T value) {
            EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
            EXPECT_EQ(std::this_thread::get_id(), caller);
            values.push_back(value);
            called = true;
        });
        EXPECT_TRUE(called) << "called before the request returns";
    }
    return values;
}

TEST(TempTestRequestsTest, ValuesReachTheEndsOfTheirRules) {
    {
        ScriptedDraws draws({}, {0, 254});
        EXPECT_THAT(Values(&TempTestRequests::RequestGetRandomByte, 2), ElementsAre(0, 254));
        EXPECT_THAT(draws.Ranges(), ElementsAre(std::pair<std::int64_t, std::int64_t>(0, 255),
                                                std::pair<std::int64_t, std::int64_t>(0, 255)));
    }
    {
        ScriptedDraws draws({}, {0, 999});
        EXPECT_THAT(Values(&TempTestRequests::RequestGetRandomInt, 2), ElementsAre(0, 999));
        EXPECT_EQ(draws.Ranges().back(), (std::pair<std::int64_t, std::int64_t>(0, 1000)));
    }
    {
        ScriptedDraws draws({}, {0, 1});
        EXPECT_THAT(Values(&TempTestRequests::RequestGetRandomBool, 2), ElementsAre(false, true));
        EXPECT_EQ(draws.Ranges().back(), (std::pair<std::int64_t, std::int64_t>(0, 2)));
    }
    {
        ScriptedDraws draws({0.5, 0.0, 0.25}, {999, 999, 4});
        EXPECT_THAT(Values(&TempTestRequests::RequestGetRandomDouble, 3), ElementsAre(499.5, 0.0, 1.0));
    }
    {
        ScriptedDraws draws({0.5, 0.75}, {999, 0});
        EXPECT_THAT(Values(&TempTestRequests::RequestGetRandomFloat, 2), ElementsAre(499.5f, 0.0f));
    }
    TempTestRequests::SetupTemporaryData();
}

TEST(TempTestRequestsTest, TheTextStopsAtTheFirstBoundTheCountHasReached) {
    const auto text = [](std::vector<std::int64_t> bounds, std::int64_t code) {
        ScriptedDraws draws;
        for (std::int64_t bound : bounds) draws.Ints({bound, code});
        return Values(&TempTestRequests::RequestGetRandomString, 1).front();
    };
    EXPECT_EQ(text(std::vector<std::int64_t>(20, 19), 65), std::string(19, 'A'));
    EXPECT_EQ(text(std::vector<std::int64_t>(8, 7), 121), std::string(7, 'y'));
    std::vector<std::int64_t> mixed{19, 19, 19};
    mixed.insert(mixed.end(), 10, 7);
    EXPECT_EQ(text(mixed, 90), std::string(7, 'Z'));
    // The ranges asked for: bounds of 7 to 19, codes of 65 to 121.
    ScriptedDraws draws({}, {7, 100, 7, 100, 7, 100, 7, 100, 7, 100, 7, 100, 7, 100, 7});
    EXPECT_EQ(Values(&TempTestRequests::RequestGetRandomString, 1).front(), std::string(7, 'd'));
    EXPECT_EQ(draws.Ranges()[0], (std::pair<std::int64_t, std::int64_t>(7, 20)));
    EXPECT_EQ(draws.Ranges()[1], (std::pair<std::int64_t, std::int64_t>(65, 122)));
}

}  // namespace
}  // namespace client_data::debug
