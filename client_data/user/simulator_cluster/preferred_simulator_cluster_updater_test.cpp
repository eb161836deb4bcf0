// The preferred simulator cluster, headless on the data layer's loop: the
// fetch from a simulator address over TLS, trusted through the test CA, and
// the report to the game-account service of the cluster double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/user/simulator_cluster/preferred_simulator_cluster_updater.h"
#include "client_data/user/simulator_cluster/simulator_services.h"
#include "common/settings/settings.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/headless_loop.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/fake_access_token_source.h"

namespace client_data::user {
namespace {

using callbacks::MyIdentifier;
using common::settings::Settings;
using common::settings::SettingsEnvironment;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using test::Cluster;
using test::kReportPath;
using test::kSimulatorPath;
using test_kit::http::RecordedRequest;
using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A report's body naming the game account and the cluster.
::testing::Matcher<std::string> ReportOf(const std::string& account, const std::string& cluster) {
    // Matches two fragments, so field order and further fields do not matter.
    // ReportOf("account-1", "eu-1") looks for "id":"account-1" and
    // "preferredsimulatorclusterid":"eu-1"; the closing quote keeps account-1 from matching
    // account-10.
    return ::testing::AllOf(HasSubstr(R"("id":")" + account + '"'),
                            HasSubstr(R"("preferredsimulatorclusterid":")" + cluster + '"'));
}

// Gives each test a fresh updater on shared, reset doubles. The members are built before the
// constructor's body runs, so the updater is already listening when the body clears the signed-in
// id. Log, environment and signed-in id belong to the process, which is why they are reset here
// and, for the last two, again at the end.
class SimulatorClusterTest : public ::testing::Test {
protected:
    SimulatorClusterTest() {
        LogCapture::Instance().Clear();
        Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
        MyIdentifier::Clear();
    }
    ~SimulatorClusterTest() override {
        // Runs while the updater member still exists, so it hears this logout before it is
        // destroyed.
        MyIdentifier::Clear();
        token->Unbind();
        Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
    }

    std::string SimulatorUrl() const { return services.SimulatorUrl(); }

    // Sends a fetch of `updater` and frames until it has ended.
    RequestStatus Fetch(PreferredSimulatorClusterUpdater& from, const std::string& uri) {
        const auto sending = from.GetPreferredSimulatorCluster(uri)->SendUnwrapAsync();
        EXPECT_TRUE(loop.WaitUntil([&] { return sending.IsCompleted(); }));
        // After a failed wait the task is unfinished, so a default status is returned instead of
        // calling Get on it.
        return sending.IsCompleted() ? sending.Get() : RequestStatus();
    }
    // Frames until `count` reports have arrived; their bodies.
    std::vector<std::string> Reports(std::size_t count) {
        std::vector<std::string> bodies;
        EXPECT_TRUE(loop.WaitUntil([&] {
            // Each poll reads the whole list again, so the bodies start empty each time or earlier
            // reports would be counted twice.
            bodies.clear();
            for (const RecordedRequest& request : services.cluster.Requests()) {
                if (request.target == kReportPath) bodies.push_back(request.body);
            }
            // The list runs from the start of the test, so Reports(2) includes the report already
            // seen by Reports(1). Surplus reports are returned as well, which lets ElementsAre
            // fail on one that should not have been sent.
            return bodies.size() >= count;
        }));
        return bodies;
    }
    bool CanReport() const {
        std::shared_ptr<PreferredSimulatorClusterUpdater::ReportRequest> request;
        return updater.TryCreateGameAccountPreferredSimulatorClusterRequest(request);
    }
    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

    // One loop for the whole program: the answer to a detached report comes
    // back to the loop's pool after the test has seen the report arrive, so
    // the pool outlives every test.
    static test_kit::client_data::HeadlessLoop& Loop() {
        static auto* const loop = new test_kit::client_data::HeadlessLoop();
        return *loop;
    }

    test::SimulatorServices& services = test::SimulatorServices::Fresh();  // first: before anything reads the addresses
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
    test_kit::client_data::HeadlessLoop& loop = Loop();
    // Declared last: its initializer needs the services' CA file, and it is destroyed first,
    // before the token and the loop reference.
    PreferredSimulatorClusterUpdater updater{TimeSpan::FromSeconds(PreferredSimulatorClusterUpdater::HTTP_CLIENT_TIMEOUT_SECONDS),
                                             services.certificates.CaFile()};
};

// Covers the order fetch, then sign-in: the stored cluster waits for an account, survives a logout
// and is reported again for the next account without another fetch.
TEST_F(SimulatorClusterTest, AClusterFetchedBeforeSignInIsReportedAtEachSignIn) {
    services.simulator.Route(kSimulatorPath, Cluster("eu-1"));
    updater.UpdatePreferredSimulatorClusterInBackground(SimulatorUrl());
    // The background call returns nothing to wait on, so the stored id shows that the fetch has
    // ended.
    ASSERT_TRUE(loop.WaitUntil([&] { return updater.PreferredSimulatorClusterId() == "eu-1"; }));
    EXPECT_FALSE(CanReport()) << "nobody is signed in";
    const auto fetches = services.simulator.Requests();
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].method, "GET");
    EXPECT_EQ(fetches[0].target, kSimulatorPath);

    MyIdentifier::Set("account-1");
    // No frames are needed here: the listener runs on the thread that calls Set, before Set
    // returns.
    EXPECT_EQ(updater.MyGameAccountId(), "account-1");
    EXPECT_THAT(Reports(1), ElementsAre(ReportOf("account-1", "eu-1")));
    const auto report = services.cluster.Requests().front();
    EXPECT_EQ(report.method, "POST");
    // Values gives all headers of that name, so this also proves that the token is sent just once.
    EXPECT_THAT(report.Values("Authorization"), ElementsAre("Bearer token"));

    // A logout reports nothing; the next sign-in reports the cluster still known.
    MyIdentifier::Clear();
    EXPECT_EQ(updater.MyGameAccountId(), std::nullopt);
    EXPECT_FALSE(CanReport());
    MyIdentifier::Set("account-2");
    EXPECT_THAT(Reports(2), ElementsAre(ReportOf("account-1", "eu-1"), ReportOf("account-2", "eu-1")));
}

// Covers the opposite order, sign-in before fetch: here Store is called with the cluster and finds
// the account already present.
TEST_F(SimulatorClusterTest, EachFetchWhileSignedInReportsAtOnce) {
    MyIdentifier::Set("account-1");
    EXPECT_FALSE(CanReport()) << "no cluster is known";
    // Each report is awaited before the next fetch: two detached reports in
    // flight at once may reach the service in either order.
    services.simulator.Route(kSimulatorPath, Cluster("eu-1"));
    EXPECT_EQ(Fetch(updater, SimulatorUrl()), RequestStatus::SUCCESS);
    EXPECT_EQ(updater.PreferredSimulatorClusterId(), "eu-1");
    EXPECT_THAT(Reports(1), ElementsAre(ReportOf("account-1", "eu-1")));
    services.simulator.Route(kSimulatorPath, Cluster("us-2"));
    EXPECT_EQ(Fetch(updater, SimulatorUrl()), RequestStatus::SUCCESS);
    EXPECT_EQ(updater.PreferredSimulatorClusterId(), "us-2");
    EXPECT_THAT(Reports(2), ElementsAre(ReportOf("account-1", "eu-1"), ReportOf("account-1", "us-2")));
}

// Starts from a known pair, account-1 and eu-1, then lets fetches fail in each way the status
// codes tell apart. The cluster must stay eu-1 after every one, and the closing check on the
// report list shows that none of them reported.
TEST_F(SimulatorClusterTest, AFailedFetchKeepsTheClusterAndReportsNothing) {
    MyIdentifier::Set("account-1");
    services.simulator.Route(kSimulatorPath, Cluster("eu-1"));
    ASSERT_EQ(Fetch(updater, SimulatorUrl()), RequestStatus::SUCCESS);
    ASSERT_THAT(Reports(1), ElementsAre(ReportOf("account-1", "eu-1")));

    const std::string unread = "Couldn't deserialize simulator_cluster_id from json: ";
    // The cases differ in where Fetch gives up. An answer with a good status but no usable id
    // gives BadResponse and an ERROR line; a status outside 200-299 ends earlier, so the 503 that
    // names eu-9 is neither parsed nor logged.
    const struct {
        const char* name;
        Reply reply;
        RequestStatusCode code;
        bool logged;
    } cases[] = {
        {"an empty id", Reply{.body = R"({"simulator_cluster_id":""})"}, RequestStatusCode::BadResponse, true},
        {"no id", Reply{.body = R"({"cluster":"eu-9"})"}, RequestStatusCode::BadResponse, true},
        {"an unreadable body", Reply{.body = R"({"simulator_cluster_id":{"a":1}})"}, RequestStatusCode::BadResponse,
         true},
        {"a body that is not JSON", Reply{.body = "<html>busy</html>"}, RequestStatusCode::BadResponse, true},
        {"an error status", Reply{.status = 503, .body = R"({"simulator_cluster_id":"eu-9"})"},
         RequestStatusCode::CriticalConnectionError, false},
        {"a redirect", Reply{.status = 302, .headers = {{"Location", "/elsewhere"}}},
         RequestStatusCode::CriticalConnectionError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so that the lines compared below come from this answer alone.
        LogCapture::Instance().Clear();
        services.simulator.Route(kSimulatorPath, c.reply);
        EXPECT_EQ(Fetch(updater, SimulatorUrl()).Code(), c.code);
        EXPECT_EQ(updater.PreferredSimulatorClusterId(), "eu-1");
        if (c.logged) {
            // The log line is the fixed prefix followed by the whole body, for example the prefix
            // and then <html>busy</html>.
            EXPECT_THAT(Errors(), ElementsAre(unread + c.reply.body));
        } else {
            EXPECT_THAT(Errors(), IsEmpty());
        }
    }
    // An address the HTTP client cannot use.
    EXPECT_EQ(Fetch(updater, "ftp://127.0.0.1/").Code(), RequestStatusCode::HttpBadRequest);

    // No answer within the time-out: an updater that waits briefly.
    services.simulator.Route(kSimulatorPath, Reply{.hang = true});
    // Has a state of its own, so it starts without a cluster, and it learns account-1 from the
    // initial event while being constructed. With 200 ms instead of 10 seconds the hanging answer
    // costs the test little time.
    PreferredSimulatorClusterUpdater impatient(TimeSpan::FromMilliseconds(200), services.certificates.CaFile());
    EXPECT_EQ(Fetch(impatient, SimulatorUrl()).Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(impatient.PreferredSimulatorClusterId(), std::nullopt);
    EXPECT_EQ(impatient.MyGameAccountId(), "account-1");

    // Only the sign-in reports again, with the kept cluster; the impatient
    // updater heard it too, but knows no cluster.
    MyIdentifier::Set("account-2");
    // Exactly two reports: the one from the start and the one for account-2. A report sent by a
    // failed fetch would stand between them.
    EXPECT_THAT(Reports(2), ElementsAre(ReportOf("account-1", "eu-1"), ReportOf("account-2", "eu-1")));
}

// The overload without an address reads the settings when called, so the environment has to be
// switched first. The fixture's destructor switches it back to PRODUCTION for the next test.
TEST_F(SimulatorClusterTest, TheBackgroundUpdateAsksTheSimulatorOfTheCurrentEnvironment) {
    services.simulator.Route("/test/", Cluster("test-1"));
    Settings::SetEnvironment(SettingsEnvironment::TEST);
    updater.UpdatePreferredSimulatorClusterInBackground();
    ASSERT_TRUE(loop.WaitUntil([&] { return updater.PreferredSimulatorClusterId() == "test-1"; }));
    const auto fetches = services.simulator.Requests();
    ASSERT_EQ(fetches.size(), 1u);
    // The path tells the environments apart, since both addresses lead to the same double: /test/
    // here, /prod/ in the other tests.
    EXPECT_EQ(fetches[0].target, "/test/");
}

// The instance is not the fixture's updater and may outlive this test. It follows the same
// signed-in id, but its client was never given the test CA.
TEST_F(SimulatorClusterTest, TheProcessWideUpdaterFollowsTheIdentifierAndTrustsOnlyTheSystemRoots) {
    MyIdentifier::Set("account-9");
    PreferredSimulatorClusterUpdater& instance = PreferredSimulatorClusterUpdater::Instance();
    EXPECT_EQ(instance.MyGameAccountId(), "account-9");
    MyIdentifier::Clear();
    EXPECT_EQ(instance.MyGameAccountId(), std::nullopt);
    services.simulator.Route(kSimulatorPath, Cluster("eu-1"));
    // The double would answer eu-1, but the TLS handshake fails first, so the result is a
    // connection error and no cluster is stored. With a cluster, the instance would report at
    // later sign-ins too and upset the counts of other tests.
    EXPECT_EQ(Fetch(instance, SimulatorUrl()).Code(), RequestStatusCode::CriticalConnectionError);
    EXPECT_EQ(instance.PreferredSimulatorClusterId(), std::nullopt);
}

}  // namespace
}  // namespace client_data::user
