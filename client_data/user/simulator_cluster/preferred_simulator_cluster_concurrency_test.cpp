// Sign-ins and logouts on one thread, fetches ending on the real pool and
// readers of the report on a third: the two ids meet under the updater's lock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/user/simulator_cluster/preferred_simulator_cluster_updater.h"
#include "client_data/user/simulator_cluster/simulator_services.h"
#include "platform/time/time_span.h"
#include "testing/cache/bounded_wait.h"
#include "testing/routing/fake_access_token_source.h"

namespace client_data::user {
namespace {

using callbacks::MyIdentifier;
using test::kReportPath;

// Three threads share one updater while its two ids change, and neither reader nor fetcher may see
// a half-made pair: a report either carries both ids or is not created. The interleaving is left
// to chance, so the threads check only prefixes; exact values are checked after the join.
TEST(SimulatorClusterConcurrencyTest, SignInsFetchesAndReadsMeetUnderOneLock) {
    test::SimulatorServices& services = test::SimulatorServices::Fresh();
    const auto token = test_kit::routing::FakeAccessTokenSource::Bind();
    // Two answers in order: the final check expects eu-2, so the route has to go on answering eu-2
    // for the later fetches once eu-1 has been served.
    services.simulator.Route(test::kSimulatorPath, std::vector{test::Cluster("eu-1"), test::Cluster("eu-2")});
    MyIdentifier::Clear();
    {
        PreferredSimulatorClusterUpdater updater(
            platform::time::TimeSpan::FromSeconds(PreferredSimulatorClusterUpdater::HTTP_CLIENT_TIMEOUT_SECONDS),
            services.certificates.CaFile());
        // A constant expression, so the first lambda can read it without capturing it.
        constexpr int kRounds = 60;
        test_kit::cache::BoundedThreads threads;
        threads.Start([] {
            for (int i = 0; i < kRounds; ++i) {
                // Rounds 0, 1 and 2 sign in account-0, account-1 and account-2, round 3 logs out,
                // and round 4 signs in account-1. Round 59 is again a logout, so the loop ends
                // signed out.
                if (i % 4 == 3) {
                    MyIdentifier::Clear();
                } else {
                    MyIdentifier::Set("account-" + std::to_string(i % 3));
                }
            }
        });
        threads.Start([&] {
            for (int i = 0; i < 6; ++i) {
                const auto sending = updater.GetPreferredSimulatorCluster(services.SimulatorUrl())->SendUnwrapAsync();
                // A failed ASSERT here leaves only this lambda; the other threads run on and are
                // still joined.
                ASSERT_TRUE(test_kit::cache::WaitFor(sending));
                EXPECT_EQ(sending.Get(), network::core::status::RequestStatus::SUCCESS);
            }
        });
        threads.Start([&] {
            for (int i = 0; i < kRounds; ++i) {
                std::shared_ptr<PreferredSimulatorClusterUpdater::ReportRequest> report;
                // False is a valid result too: before the first fetch ends, or between a logout
                // and the next sign-in, one id is missing.
                if (updater.TryCreateGameAccountPreferredSimulatorClusterRequest(report)) {
                    EXPECT_THAT(*report->Identifier, ::testing::StartsWith("account-"));
                    EXPECT_THAT(*report->PreferredSimulatorClusterId, ::testing::StartsWith("eu-"));
                }
            }
        });
        threads.JoinAll();

        // With the threads joined nothing else writes the ids, so this sign-in must pair
        // account-last with eu-2, the cluster of the last fetch.
        MyIdentifier::Set("account-last");
        std::shared_ptr<PreferredSimulatorClusterUpdater::ReportRequest> report;
        ASSERT_TRUE(updater.TryCreateGameAccountPreferredSimulatorClusterRequest(report));
        EXPECT_EQ(report->Identifier, "account-last");
        EXPECT_EQ(report->PreferredSimulatorClusterId, "eu-2");
        // Before the services go: the last report arrives, and the detached
        // ones sent before it are answered.
        const auto arrived = [&] {
            for (const auto& request : services.cluster.Requests()) {
                // Earlier rounds leave reports of their own at the same path, so the body has to
                // name the last account.
                if (request.target == kReportPath && request.body.find("account-last") != std::string::npos) return true;
            }
            return false;
        };
        const auto bound = std::chrono::steady_clock::now() + test_kit::http::ServiceDouble::kWaitLimit;
        while (!arrived() && std::chrono::steady_clock::now() < bound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(arrived());
        EXPECT_TRUE(services.cluster.WaitForInFlight(0));
    }
    // The updater went with the block above and removed its listener, so this logout no longer
    // reaches it.
    MyIdentifier::Clear();
    token->Unbind();
}

}  // namespace
}  // namespace client_data::user
