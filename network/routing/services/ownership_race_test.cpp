// Deletes of different owned types from several threads at once.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "network/core/status/request_status_code.h"
#include "network/routing/services/ownership_routing.h"
#include "testing/http/service_double.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace network::routing {

class OwnershipRoutingTestPeer {
public:
    // Waits for the delete to finish, so each calling thread has one delete under way at a time
    // and the overlap comes from the number of threads.
    static core::status::RequestStatus DeleteOwned(std::string ownedType, std::optional<std::string> ownerId) {
        return OwnershipRouting::DeleteOwned(std::move(ownedType), std::move(ownerId)).Get();
    }
};

namespace {

TEST(OwnershipRace, DeletesFromSeveralThreads) {
    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    // A 200 without content is what a delete accepts as success; an answer of another kind would
    // be counted as a failure below.
    service.SetDefault(test_kit::http::Reply{.status = 200});
    // Every delete asks the bound source for its token, so the binding has to be in place before
    // the threads start and is undone after they have ended.
    const auto token = test_kit::routing::FakeAccessTokenSource::Bind();
    const std::vector<std::string> codes = {"UyPN", "WmFS", "jgoy", "GOJU", "-3xD", "fAg6"};
    constexpr int kThreads = 3, kEach = 8;
    // One slot per thread: no two threads write the same int, so no lock is needed, and the slots
    // are read after the joins.
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied, because the loop changes it while the threads run.
        // Everything else is taken by reference and stays alive until the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // With 8 deletes each and 6 codes, thread 0 starts at code 0, thread 1 at 8 % 6 =
                // 2 and thread 2 at 16 % 6 = 4, so the threads tend to work on different types at
                // the same moment.
                const std::string& code = codes[static_cast<std::size_t>(t * kEach + i) % codes.size()];
                // The owner id holds both counters, such as "o1-3", which makes all 24 targets
                // distinct.
                const auto status = OwnershipRoutingTestPeer::DeleteOwned(code, "o" + std::to_string(t) + "-" + std::to_string(i));
                if (!status.IsSuccess()) ++failures[static_cast<std::size_t>(t)];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << t;
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(kThreads * kEach));
    std::set<std::string> targets;
    for (const auto& r : requests) targets.insert(r.target);
    // A set drops duplicates, so equal sizes mean that no target was sent twice. Together with the
    // count of 24 this rules out one thread's path ending up in another's request.
    EXPECT_EQ(targets.size(), requests.size());
    token->Unbind();
}

}  // namespace
}  // namespace network::routing
