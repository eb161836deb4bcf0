// CONCURRENT: a match streams from the host's owner thread over loopback to
// the client's real update thread while the main thread sends commands and
// another thread moves the engine's clock on. Every command is answered
// once and the client ends with the engine's score.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tools/local_service/match/local_simulator_test_support.h"

namespace tools::local_service::match::test {
namespace {

using ::live_match::match::LiveMatch;
using ::live_match::service::MatchClientSeams;
using ::live_match::service::MatchConnectStatus;
using ::live_match::service::MatchService;
using ::live_match::service::RequestStatus;
using TacticsMessage = KLDMatchProtocol::SimulatorShared::TacticsMessage;

// Split by the loop below into 20 formation previews, where the index divides by 3, and 40 tactic
// changes.
constexpr int kCommands = 60;

class LocalSimulatorConcurrencyTest : public LocalSimulatorTest {
protected:
    void SetUp() override {
        LocalSimulatorTest::SetUp();
        // The real update thread and its 10 ms timer.
        MatchService::ResetClient(MatchClientSeams{.ticks = {}, .socket = {.resolver = resolver}});
    }
};

TEST_F(LocalSimulatorConcurrencyTest, CommandsDuringAStreamingMatchAreEachAnsweredOnce) {
    Run(9);
    std::atomic<int> ends{0};
    std::atomic<int> events{0};
    MatchService::RegisterMatchEndCallback([&](auto) { ++ends; });
    MatchService::RegisterMatchEventCallback(
        [&](auto list) { events += static_cast<int>(list.size()); });
    // A failed assertion returns from the test, so this one stands before the clock thread starts:
    // destroying a thread that is still joinable ends the process. The later checks are EXPECTs,
    // which carry on to the join.
    ASSERT_EQ(Connect(), std::vector<MatchConnectStatus>{MatchConnectStatus::CONNECT_SUCCESS});

    std::atomic<bool> running{true};
    // One minute of match clock takes 1200 steps of 50 ms, so at least 2.4 s of real time, in
    // which commands and stream can overlap.
    std::thread time([&] {
        while (running) {
            clock.Advance(TimeSpan::FromMilliseconds(50));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    // One counter per command, shared with its callback, so an answer is counted against its own
    // command whatever order the answers come in.
    std::vector<std::shared_ptr<std::atomic<int>>> told;
    for (int i = 0; i < kCommands; ++i) {
        auto count = std::make_shared<std::atomic<int>>(0);
        told.push_back(count);
        auto tactic = std::make_shared<TacticsMessage>();
        tactic->SetType(TacticsType::MENTALITY);
        tactic->SetValue(static_cast<std::uint32_t>(i % 5));
        if (i % 3 == 0) {
            MatchService::PreviewChangeFormation(TeamFormation::FORMATION_433,
                                                 [count](RequestStatus, auto) { ++*count; });
        } else {
            MatchService::ChangeTactic(tactic, [count](RequestStatus) { ++*count; });
        }
        loop.Frame(TimeSpan::FromMilliseconds(i % 4 == 0 ? 20 : 1));
    }
    // Asks for at least one answer each; a second answer would show in the exact count checked
    // after the Pump below.
    EXPECT_TRUE(loop.WaitUntil([&] {
        for (const auto& count : told) {
            if (count->load() == 0)
                return false;
        }
        return ends.load() > 0;
    }));
    // The thread uses locals of this test by reference, so it has to be joined before they go.
    running = false;
    time.join();
    Pump();

    for (std::size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i]->load(), 1) << "command " << i;
    EXPECT_EQ(ends.load(), 1);
    EXPECT_GT(events.load(), 0);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(LiveMatch::ScoreString(), EndedScore());
}

}  // namespace
}  // namespace tools::local_service::match::test
