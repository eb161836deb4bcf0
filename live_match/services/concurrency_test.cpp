// CONCURRENT: the double streams notifications while the client's owner
// thread processes them and a test thread makes calls in both forms.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/link/client/binary_client.h"
#include "live_match/services/services_test_support.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/simulator_double.h"

namespace KLDMatchProtocol::services_test {
namespace {

using network::link::client::BinaryClient;
using test_kit::live_match::RecordingMatchClient;
using test_kit::live_match::SimulatorDouble;

// The id under which the client connects; each Notify and the final Received look it up again.
const std::string kTeamId = "match_team";
constexpr int kEvents = 300;
constexpr int kCalls = 100;

TEST(MatchProtocolConcurrencyTest, NotificationsStreamWhileCallsGoOut) {
    SimulatorDouble simulator;
    auto socket = BinaryClient::Create(true, 3600, 0.005);
    auto client = std::make_shared<RecordingMatchClient>(socket->GetSendFunction(),
                                                         socket->GetReadyFunction());
    client->Setup();
    socket->SetMessageHandler(client->GetMessageHandlerFunction(), client->GetEventHandlerFunction());
    ASSERT_TRUE(socket->Start(simulator.EndPoint(), kTeamId));
    // Notify addresses the client by this id, so the stream must not begin before the simulator
    // knows it.
    ASSERT_NE(simulator.WaitForClient(kTeamId), nullptr);

    std::atomic<bool> stop{false};
    // Only this thread runs ProcessIncoming. The calls need a thread of their own, since a waiting
    // call made here would block the delivery of its own time-out or disconnect.
    std::thread owner([&] {
        while (!stop) {
            client->ProcessIncoming();
            std::this_thread::yield();
        }
    });

    // Atomic because callbacks count on the owner thread, or on the caller thread when a send
    // fails, while the test thread reads.
    std::atomic<int> answered{0};
    std::atomic<int> wrong{0};
    std::thread caller([&] {
        for (int i = 0; i < kCalls; ++i) {
            // The counters it refers to outlive the loop, so an answer may come after its round
            // has ended.
            const auto onAnswer = [&](MsgStatusCode status, std::shared_ptr<ResponseMessage> answer) {
                if (status != MsgStatus::SUCCESS || !answer)
                    ++wrong;
                ++answered;
            };
            if (client->SendPauseRequestAsync(std::make_shared<UserInputMessage>(), onAnswer, 30000) !=
                MsgStatus::SUCCESS)
                ++wrong;
            std::shared_ptr<FormationChangeResponse> formation;
            if (client->SendChangeFormation(Formation(), formation, 30000) != MsgStatus::SUCCESS ||
                !formation)
                ++wrong;
        }
    });

    for (int i = 0; i < kEvents; ++i) {
        auto events = std::make_shared<MatchEventMessage>();
        auto event = std::make_shared<MatchEventData>();
        // The time stamp doubles as the sequence number that the order check at the end reads.
        event->SetTimeStamp(i);
        events->AddMatchEvents(event);
        EXPECT_EQ(simulator.Notify(kTeamId, events), MsgStatus::SUCCESS);
        EXPECT_EQ(simulator.Notify(kTeamId, std::make_shared<PositionUpdateMessage>()), MsgStatus::SUCCESS);
    }
    // The caller is joined while the owner still processes, so a time-out or disconnect can end
    // its waiting calls.
    caller.join();

    const auto deadline = std::chrono::steady_clock::now() + SimulatorDouble::kBound;
    const auto eventCount = [&] {
        int count = 0;
        for (const auto& n : client->Notifications()) count += n.handler == "OnEvent";
        return count;
    };
    // Position updates are left out of the condition because a lost one would never arrive. When
    // the deadline passes, the loop just ends and the expectations below show what is short.
    while ((answered < kCalls || eventCount() < kEvents) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    // Once the owner has ended, nothing processes messages, so the recorded list stays still while
    // it is read.
    owner.join();
    socket.reset();

    EXPECT_EQ(answered, kCalls);
    EXPECT_EQ(wrong, 0);
    // Events come by TCP: all of them, in order; position updates may be lost by UDP.
    int next = 0;
    for (const auto& n : client->Notifications()) {
        if (n.handler != "OnEvent")
            continue;
        const auto& events = dynamic_cast<const MatchEventMessage&>(*n.message);
        ASSERT_EQ(events.NumMatchEvents(), 1u);
        EXPECT_EQ(events.GetMatchEvents(0)->GetTimeStamp(), next++);
    }
    EXPECT_EQ(next, kEvents);
    // 100 pause requests and 100 formation changes make 200.
    EXPECT_EQ(simulator.Received(kTeamId).size(), 2u * kCalls);
}

}  // namespace
}  // namespace KLDMatchProtocol::services_test
