// First reads of every Default() against a thread that keeps switching
// environments: no deadlock with the settings lock, never an empty instance.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <cstdlib>
#include <thread>
#include <vector>

#include "common/settings/settings.h"
#include "network/core/routing/routing_services.h"
#include "network/routing/services/routing_services_index.h"
#include "testing/routing/default_routing_service.h"

namespace network::routing {
namespace {

using common::settings::Settings;
using common::settings::SettingsEnvironment;

TEST(ServicesRace, FirstReadsRaceChangesOfEnvironment) {
    // The production defaults made here address the kit's double, which the
    // later tests of this program reach.
    (void)test_kit::routing::DefaultRoutingService();
    setenv("KLD_TEST_CLUSTER_URI", "http://127.0.0.1:9/", 1);
    std::atomic<bool> done{false};
    std::thread switcher([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            Settings::SetEnvironment(i % 2 ? SettingsEnvironment::TEST : SettingsEnvironment::PRODUCTION);
        }
    });
    std::atomic<int> empty{0};
    std::vector<std::future<void>> readers;
    for (int t = 0; t < 3; ++t) {
        readers.push_back(std::async(std::launch::async, [&] {
            // The registry reads every class's Default() for the first time.
            RegisterRoutingServices();
            for (const auto& routing : core::routing::RoutingServices::GetAllServices()) {
                if (!routing || !routing->Communication()) ++empty;
            }
        }));
    }
    for (auto& reader : readers) {
        // A deadlock guard, not a timing check: a lock-order fault never finishes.
        if (reader.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
            std::fprintf(stderr, "the first reads did not finish: deadlock\n");
            std::_Exit(1);
        }
    }
    done = true;
    switcher.join();
    // As the program started, for the tests after this one.
    Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(core::routing::RoutingServices::GetAllServices().size(), 22u);
}

}  // namespace
}  // namespace network::routing
