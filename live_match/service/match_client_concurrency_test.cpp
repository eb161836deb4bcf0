// CONCURRENT: a connected match client on its real update thread and timer,
// over real loopback sockets, while the simulator streams position updates
// by UDP as fast as it can; meanwhile the main thread registers and clears
// listeners and pumps, and another thread reads the match record's ball
// update tracker.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "client_data/match/cache/match_data_fixture.h"
#include "client_data/match/cache/match_manager.h"
#include "live_match/service/service_test_support.h"
#include "testing/live_match/simulator_double.h"
#include "testing/live_match/test_messages.h"

namespace live_match::service::test {
namespace {

using MatchState = ::Enum::Services::Match::MatchState;

// One round carries 22 players, so a full run sends 300 * 22 = 6600 player positions. UDP may drop
// datagrams, so the test asks for counts above zero and never for an exact number.
constexpr int kUpdates = 300;

std::shared_ptr<Out::PositionUpdateMessage> Positions(int round) {
    std::vector<::KLDMatchProtocol::Guid> players;
    for (std::uint32_t id = 1; id <= 22; ++id) players.push_back(Guid(id));
    return test_kit::live_match::PositionUpdate(players, static_cast<float>(round), static_cast<float>(round));
}

// Waits until every tick already posted to the update thread has run.
void DrainUpdateThread() {
    std::promise<void> done;
    // The marker is queued behind the ticks on a one-thread pool, so its turn comes after theirs.
    // Holding the promise by reference works because this function waits for it before returning.
    UpdateThread().Post([&done] { done.set_value(); });
    done.get_future().wait();
}

class MatchClientConcurrencyTest : public ::client_data::match::cache::test::MatchDataTest {
protected:
    void TearDown() override {
        // These are static and would reach into the next test, so they are emptied before the base
        // fixture goes down.
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        CallbackQueue::ClearQueuedCallbacks();
        MatchDataTest::TearDown();
    }
};

TEST_F(MatchClientConcurrencyTest, UpdatesStreamWhileTheMainThreadRegistersClearsAndPumps) {
    test_kit::live_match::SimulatorDouble simulator;
    auto match = Record("m", MatchState::STARTED);
    // Start raises on a record without simulator data, so the addresses go in before the record is
    // served.
    match->Simulator = std::make_shared<::Message::Services::Simulator::SimulatorData>();
    match->Simulator->AddressTcp = simulator.EndPoint().hostnameTcp;
    match->Simulator->PortTcp = simulator.EndPoint().portTcp;
    match->Simulator->AddressUdp = simulator.EndPoint().hostnameUdp;
    match->Simulator->PortUdp = simulator.EndPoint().portUdp;
    Serve({match});
    ::client_data::callbacks::MyIdentifier::Set(Id("home"));
    const auto record = ::client_data::match::cache::MatchManager::Matches()->GetOrCreate(Id("m"));
    MatchService::SetLatestConnectedMatchData(record);

    auto client = std::make_unique<MatchClient>();
    const auto task = client->Start(Id("m"), {}, {});
    ASSERT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
    ASSERT_EQ(task.Get(), MatchConnectStatus::CONNECT_SUCCESS);
    const std::string identity = Id("m") + "_" + Id("home");
    // The simulator can stream to a client only once it has learned its UDP address; sending
    // earlier could lose the first rounds.
    ASSERT_TRUE(simulator.WaitForUdpAddress(identity));

    std::atomic<bool> sent{false};
    std::thread sender([&] {
        for (int round = 0; round < kUpdates; ++round) simulator.Notify(identity, Positions(round));
        sent = true;
    });
    std::atomic<bool> reading{true};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (reading) {
            if (const auto latest = MatchService::LatestConnectedMatchData()) {
                if (latest->GetPositionUpdateTracker().Any()) ++reads;
            }
            std::this_thread::yield();
        }
    });

    // Shared ownership keeps the counters alive for a callback that is still registered or queued
    // when this function ends.
    const auto players = std::make_shared<std::atomic<int>>(0);
    const auto balls = std::make_shared<std::atomic<int>>(0);
    int rounds = 0;
    // Passes 3, 6, 9 and so on clear what was just registered, so ticks meet both states. From
    // here to the joins only EXPECT is used: an ASSERT would return with running threads, and
    // destroying a joinable std::thread ends the process.
    EXPECT_TRUE(loop.WaitUntil([&] {
        ++rounds;
        MatchService::RegisterMatchPlayerUpdateCallback([players](LivePlayerUpdateDataContainer) { ++*players; });
        MatchService::RegisterMatchBallUpdateCallback([balls](LiveBallUpdateDataContainer) { ++*balls; });
        if (rounds % 3 == 0) MatchService::ClearCallbacks();
        return sent && balls->load() > 0 && record->GetPositionUpdateTracker().Any();
    }));
    sender.join();
    reading = false;
    reader.join();

    client->Stop();
    // Stop lets a tick under way finish, so the drain comes after it and before the checks and the
    // client's end. Draining first would leave the timer free to post more.
    DrainUpdateThread();
    EXPECT_GT(players->load(), 0);
    EXPECT_TRUE(record->GetPositionUpdateTracker().Any());
    client.reset();
}

}  // namespace
}  // namespace live_match::service::test
