// CONCURRENT: bursts of StartClient (with and without force) and StopClient
// on the main thread while the attempts run on the loop's worker, the real
// update thread processes what the simulator double streams over loopback,
// and the packet client's threads connect and drop. Every connect callback
// is queued exactly once.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "live_match/service/match_service_test_support.h"
#include "testing/live_match/test_messages.h"

namespace live_match::service::test {
namespace {

constexpr int kBursts = 40;

class MatchServiceConcurrencyTest : public MatchServiceTest {
protected:
    void SetUp() override {
        MatchServiceTest::SetUp();
        // The real update thread and its 10 ms timer.
        MatchService::ResetClient(MatchClientSeams{.ticks = {}, .socket = {.resolver = resolver}});
    }
};

TEST_F(MatchServiceConcurrencyTest, BurstsOfStartsAndStopsTellEveryCallerExactlyOnce) {
    Serve({Match(MatchState::STARTED)});
    std::atomic<bool> streaming{true};
    std::thread sender([&] {
        std::vector<::KLDMatchProtocol::Guid> players{Guid(1), Guid(2), Guid(11)};
        float round = 0;
        while (streaming) {
            simulator.Notify(Identity(), test_kit::live_match::PositionUpdate(players, round, round));
            round += 1;
            std::this_thread::yield();
        }
    });

    std::vector<std::shared_ptr<std::atomic<int>>> told;
    const auto start = [&](bool force) {
        auto count = std::make_shared<std::atomic<int>>(0);
        told.push_back(count);
        MatchService::StartClient(Id("m"), [count](MatchConnectStatus) { ++*count; }, force);
    };
    for (int burst = 0; burst < kBursts; ++burst) {
        start(burst % 3 == 0);
        start(false);
        if (burst % 4 == 1) MatchService::StopClient();
        start(burst % 2 == 0);
        // Let the worker and the sockets move on a little between bursts.
        loop.Frame(TimeSpan::FromMilliseconds(burst % 5 == 0 ? 100 : 1));
    }
    MatchService::StopClient();
    EXPECT_TRUE(loop.WaitUntil([&] {
        for (const auto& count : told) {
            if (count->load() == 0) return false;
        }
        return true;
    }));
    streaming = false;
    sender.join();

    // Whatever is still on its way has arrived.
    MatchService::ResetClient();
    std::promise<void> drained;
    UpdateThread().Post([&drained] { drained.set_value(); });
    drained.get_future().wait();
    loop.RunWorkers();
    Pump();
    for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i]->load(), 1) << "caller " << i;
}

}  // namespace
}  // namespace live_match::service::test
