// The client end on the real packet client, UDP on, against the simulator
// double on 127.0.0.1, here and there through the fault relay.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/link/client/binary_client.h"
#include "live_match/services/services_test_support.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/simulator_double.h"
#include "testing/net/fault_relay.h"

namespace KLDMatchProtocol::services_test {
namespace {

using network::link::client::BinaryClient;
using test_kit::live_match::RecordingMatchClient;
using test_kit::live_match::SimulatorDouble;
using test_kit::net::Direction;
using test_kit::net::FaultRelay;

const std::string kId = "match-7_team-3";

// The UDP test compares exact datagram counts, which a keep-alive in between would upset.
SimulatorDouble::Options QuietServer() {
    SimulatorDouble::Options options;
    options.udpKeepAliveIntervalSec = 3600;  // no keep-alive datagrams of its own
    return options;
}

// The double, optionally a relay before it, and a match client on a packet
// client. Destroyed in reverse: the packet client's threads end first.
class MatchProtocolLoopbackTest : public ::testing::Test {
protected:
    // A relay the test has already made is kept, together with its settings, so datagrams can be
    // held before the first connection. Without a relay the client connects straight to the
    // simulator.
    void Connect(bool throughRelay = false) {
        if (throughRelay && !relay)
            relay = std::make_unique<FaultRelay>(simulator.TcpEndPoint(), simulator.UdpEndPoint());
        socket = BinaryClient::Create(true, 3600, 0.005);
        client = std::make_shared<RecordingMatchClient>(socket->GetSendFunction(),
                                                        socket->GetReadyFunction());
        client->Setup();
        socket->SetMessageHandler(client->GetMessageHandlerFunction(),
                                  client->GetEventHandlerFunction());
        Start();
    }

    // Kept apart from Connect so that a test can connect the same client and packet client again
    // after a cut. It returns only when the simulator knows the client, which Notify, Drop and
    // Received rely on.
    void Start() {
        const auto endPoint =
            relay ? network::link::packet::BinaryEndPoint{relay->Host(), relay->TcpPort(),
                                                       relay->Host(), relay->UdpPort()}
                  : simulator.EndPoint();
        ASSERT_TRUE(socket->Start(endPoint, kId));
        ASSERT_NE(simulator.WaitForClient(kId), nullptr);
    }

    // Callbacks and handlers run on the test thread through this, so what they record needs no
    // further thread to be waited for.
    bool ProcessUntil(const std::function<bool()>& done) {
        return test_kit::live_match::ProcessUntil(*client, done);
    }

    SimulatorDouble simulator{QuietServer()};
    std::unique_ptr<FaultRelay> relay;
    std::shared_ptr<RecordingMatchClient> client;
    std::shared_ptr<BinaryClient> socket;
};

TEST_F(MatchProtocolLoopbackTest, TheEightCallsAreAnsweredInBothForms) {
    Connect();
    // A fresh answer starts as SUCCEED, so a FAIL that arrives proves the code was read from the
    // message and not left at its default.
    for (const auto& c : Calls()) simulator.Script().SetReply(c.requestId, FormationReply(ResponseCode::FAIL));
    // Sized in full before the first call, because the callbacks refer to the elements and a
    // growing vector would move them.
    std::vector<Outcomes> outcomes(Calls().size());
    const auto calls = Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].callback(*client, outcomes[i]), MsgStatus::SUCCESS);
    // The condition asks for at least one outcome per call; the later check for exactly one then
    // catches a callback that ran twice.
    ASSERT_TRUE(ProcessUntil([&] {
        for (const auto& o : outcomes)
            if (o.Count() == 0)
                return false;
        return true;
    }));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].name);
        const auto got = outcomes[i].Calls();
        ASSERT_EQ(got.size(), 1u);
        // Two levels are checked: the call itself succeeded, although the simulator's answer
        // inside it says FAIL.
        EXPECT_EQ(std::get<0>(got[0].arguments), MsgStatus::SUCCESS);
        ExpectAnswerClass(std::get<1>(got[0].arguments), calls[i]);
        EXPECT_EQ(std::get<1>(got[0].arguments)->GetResponseCode(), ResponseCode::FAIL);

        // The answer wakes a waiting caller on the receive thread: nothing is processed here.
        std::shared_ptr<ResponseMessage> answer;
        EXPECT_EQ(calls[i].wait(*client, answer), MsgStatus::SUCCESS);
        ExpectAnswerClass(answer, calls[i]);
    }
    const auto received = simulator.Received(kId);
    // With eight calls this is 16: eight callback forms, then eight waiting forms.
    ASSERT_EQ(received.size(), 2 * calls.size());
    // The callback forms were all sent before any waiting form, so the first half of the list must
    // follow the table's order.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(received[i].requestId, calls[i].requestId);
}

TEST_F(MatchProtocolLoopbackTest, PositionUpdatesGoByUdpOnceTheServerKnowsTheAddress) {
    // Made before Connect so that the hold is in force before the client can send its first
    // datagram.
    relay = std::make_unique<FaultRelay>(simulator.TcpEndPoint(), simulator.UdpEndPoint());
    relay->HoldDatagrams(Direction::ToServer);  // the server cannot learn the address yet
    Connect(true);
    const auto notified = [this] { return client->NotificationCount(); };

    auto update = std::make_shared<PositionUpdateMessage>();
    update->AddPlayerPositions(std::make_shared<PositionUpdateMessage::PlayerPosition>());
    // Each step takes a new snapshot, so the comparisons see only the traffic of that step.
    auto counts = relay->Count();
    EXPECT_EQ(simulator.Notify(kId, update), MsgStatus::SUCCESS);
    ASSERT_TRUE(ProcessUntil([&] { return notified() == 1; }));
    // With no UDP address known, the update reaches the client by TCP: the datagram count stands
    // still and the byte count grows.
    EXPECT_EQ(relay->Count().datagramsPassed[1], counts.datagramsPassed[1]);
    EXPECT_GT(relay->Count().tcpBytesPassed[1], counts.tcpBytesPassed[1]);

    relay->ReleaseDatagrams(Direction::ToServer);
    // Without this wait the next update could still be sent by TCP, and the datagram check would
    // fail by chance.
    ASSERT_TRUE(simulator.WaitForUdpAddress(kId));
    counts = relay->Count();
    EXPECT_EQ(simulator.Notify(kId, update), MsgStatus::SUCCESS);
    ASSERT_TRUE(ProcessUntil([&] { return notified() == 2; }));
    // Exactly one datagram and not one TCP byte more: the update is not sent both ways.
    EXPECT_EQ(relay->Count().datagramsPassed[1], counts.datagramsPassed[1] + 1);
    EXPECT_EQ(relay->Count().tcpBytesPassed[1], counts.tcpBytesPassed[1]);

    // Every other notification still goes by TCP.
    counts = relay->Count();
    const auto cases = Notifications();
    for (const auto& c : cases) {
        if (c.handler != "OnPositionUpdate") {
            EXPECT_EQ(simulator.Run(kId, c.send), MsgStatus::SUCCESS);
        }
    }
    // Two updates are already recorded and the table's own position update is skipped, so twelve
    // cases give 2 + 12 - 1 = 13.
    ASSERT_TRUE(ProcessUntil([&] { return notified() == 2 + cases.size() - 1; }));
    EXPECT_EQ(relay->Count().datagramsPassed[1], counts.datagramsPassed[1]);
    EXPECT_GT(relay->Count().tcpBytesPassed[1], counts.tcpBytesPassed[1]);
    const auto got = client->Notifications();
    // n starts behind the two recorded updates and advances only for cases that were sent, which
    // keeps it in step with the skipping.
    for (std::size_t i = 0, n = 2; i < cases.size(); ++i) {
        if (cases[i].handler == "OnPositionUpdate")
            continue;
        SCOPED_TRACE(cases[i].handler);
        EXPECT_EQ(got[n].handler, cases[i].handler);
        EXPECT_TRUE(cases[i].isItsClass(*got[n].message));
        ++n;
    }
}

TEST_F(MatchProtocolLoopbackTest, DroppingTheConnectionEndsPendingCallsAndDisconnectsOnce) {
    Connect();
    // With the answer withheld, only the time-out or the drop can end the calls.
    simulator.Script().SetReply(PauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    Outcomes outcome;
    EXPECT_EQ(client->SendPauseRequestAsync(std::make_shared<UserInputMessage>(), outcome.Callback(),
                                            30000),
              MsgStatus::SUCCESS);
    // Written by the waiter and read only after the join, so it needs no lock.
    MsgStatusCode waited;
    // The waiting form blocks, and its disconnect is delivered by ProcessIncoming, so it runs here
    // while the test thread goes on processing.
    std::thread waiter([&] {
        std::shared_ptr<ResponseMessage> answer;
        waited = client->SendPauseRequest(std::make_shared<UserInputMessage>(), answer, 30000);
    });
    // Both calls wait when the connection drops; the drop also ends the
    // waiter should the test fail before.
    const bool pending = simulator.WaitForReceived(kId, 2);
    const bool dropped = simulator.Drop(kId);
    // The three results are kept and asserted after the join. An ASSERT that returned earlier
    // would destroy a thread still joinable, which ends the whole program.
    const bool ended = ProcessUntil([&] { return outcome.Count() == 1 && client->Disconnects() == 1; });
    waiter.join();
    ASSERT_TRUE(pending);
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(ended);
    EXPECT_EQ(std::get<0>(outcome.Calls()[0].arguments), MsgStatus::FAIL_DISCONNECT);
    EXPECT_EQ(waited, MsgStatus::FAIL_DISCONNECT);

    // Both receive threads report the loss; once the packet client is gone
    // both reports have been queued.
    socket.reset();
    client->ProcessIncoming();
    // The second report must change nothing: neither a second disconnect nor a second run of the
    // callback.
    EXPECT_EQ(client->Disconnects(), 1);
    EXPECT_EQ(outcome.Count(), 1u);
}

TEST_F(MatchProtocolLoopbackTest, ASimulatorRegisteredAheadSendsItsCatchUpOnEveryConnect) {
    // Kept to check at the end that both connections were served by this same simulator and not by
    // a new one.
    const auto registered = simulator.Register(kId);
    simulator.SetOnConnect([](const std::string&, ScriptedSimulator& self) {
        auto state = std::make_shared<MatchStateMessage>();
        // The connect count marks each state: 1 on the first connection, 2 on the second.
        state->SetTimeElapsed(static_cast<float>(self.Connects()));
        self.SendMatchState(state);
    });
    Connect(true);
    ASSERT_TRUE(ProcessUntil([&] { return client->NotificationCount() == 1; }));

    relay->CutConnections();
    // The loss is processed before the new start, so that it cannot be mixed up with the second
    // connection.
    ASSERT_TRUE(ProcessUntil([&] { return client->Disconnects() == 1; }));
    Start();
    ASSERT_TRUE(ProcessUntil([&] { return client->NotificationCount() == 2; }));
    const auto got = client->Notifications();
    // Entry 0 must carry 1 and entry 1 must carry 2; an additional or repeated catch-up would
    // break the pairing.
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].handler, "OnMatchState");
        EXPECT_EQ(dynamic_cast<const MatchStateMessage&>(*got[i].message).GetTimeElapsed(),
                  static_cast<float>(i + 1));
    }
    EXPECT_EQ(simulator.WaitForClient(kId), registered);
    EXPECT_EQ(simulator.Identities(), (std::vector<std::string>{kId, kId}));
    EXPECT_EQ(client->Connects(), 2);
}

}  // namespace
}  // namespace KLDMatchProtocol::services_test
