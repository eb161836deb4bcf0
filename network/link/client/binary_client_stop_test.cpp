// Stopping and lifetime: the client's threads against Stop, Send and destruction.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "network/link/client/binary_client.h"
#include "network/link/client/client_test_support.h"

namespace network::link::client {
namespace {

using namespace testing_support;
using SendResult = Enums::SendResult;

TEST(BinaryClientStopTest, StopWithBothReceiveThreadsBlockedTakesTheManualStopPath) {
    Connected c(true);
    ASSERT_TRUE(c.recorder.WaitFor(kConnect));
    // The UDP thread's first line comes just before its first receive.
    ASSERT_TRUE(c.recorder.WaitFor(Debug("Listening for UDP packages on 0.0.0.0:" +
                                         std::to_string(c.ClientUdp().port))));
    // The TCP thread says nothing before its first read; a header whose body
    // never comes shows it past its start, and from that line on it only
    // reads, so neither thread can end before the Stop by another path.
    const Bytes packet = Message(1, "never");
    c.peer.Write(Bytes(packet.begin(), packet.begin() + 9));
    ASSERT_TRUE(c.recorder.WaitFor(Debug("Receiving TCP message of 14 bytes, sequence number 1..")));
    c.client->Stop();
    EXPECT_FALSE(c.client->IsConnected());
    ASSERT_TRUE(c.recorder.WaitFor(kDisconnect, 2));
    EXPECT_TRUE(c.recorder.WaitFor(Debug("TCP socket closed due to a manual stop")));
    EXPECT_TRUE(c.recorder.WaitFor(Debug("UDP socket closed due to a manual stop")));
    EXPECT_TRUE(c.recorder.Has(Info("Stopping client from external call")));
    EXPECT_TRUE(c.recorder.Has(Info("Stopped client!")));
    EXPECT_FALSE(c.recorder.HasPrefix(Info("Failed to receive")));
    EXPECT_FALSE(c.recorder.Has(Info("Disconnecting client due to receive error")));
    EXPECT_TRUE(c.peer.WaitForEnd());
    c.client.reset();
    EXPECT_EQ(c.recorder.Count(kDisconnect), 2u);
}

TEST(BinaryClientStopTest, SendsFromSeveralThreadsWhileStopAndTheReceiveThreadsRun) {
    Connected c(true);
    ASSERT_TRUE(c.recorder.WaitFor(kConnect));
    const auto send = c.client->GetSendFunction();
    std::atomic<int> sent{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            const Bytes body = Text("from " + std::to_string(t));
            for (int i = 0; i < 200; ++i) {
                const auto result = send(body, i % 2 ? Channel::RELIABLE : Channel::UNRELIABLE);
                if (result == SendResult::SUCCESS)
                    ++sent;
                else if (result != SendResult::FAIL_NOT_CONNECTED && result != SendResult::FAIL_ERROR)
                    ADD_FAILURE() << packet::ToString(result);
            }
        });
    }
    // The peer talks to the client meanwhile.
    std::thread talker([&] {
        for (std::uint16_t seq = 1; seq < 50; ++seq) {
            try {
                c.peer.Write(Message(seq, "tick"));
            } catch (const platform::net::SocketError&) {
                return;  // the client has gone
            }
        }
    });
    go = true;
    c.client->Stop();
    for (auto& s : senders) s.join();
    talker.join();
    EXPECT_FALSE(c.client->IsConnected());
    EXPECT_TRUE(c.recorder.WaitFor(kDisconnect, 2));
    EXPECT_EQ(send(Text("late"), Channel::RELIABLE), SendResult::FAIL_NOT_CONNECTED);
}

TEST(BinaryClientStopTest, DestroyingAConnectedClientEndsEveryThread) {
    Connected c(true, 0.001, 0.001);
    c.peer.Write(MakePacket(packet::Packet::TYPE_IDENTIFY_RE, 1, Bytes{3, 0}));
    // The keep-alive thread runs.
    EXPECT_EQ(ParseDatagram(c.peer.Receive()).header.clientId, 3);
    const auto ready = c.client->GetReadyFunction();
    const auto send = c.client->GetSendFunction();
    EXPECT_TRUE(ready());
    c.client.reset();
    EXPECT_EQ(c.recorder.Count(kDisconnect), 2u);
    EXPECT_TRUE(c.peer.WaitForEnd());
    // The bound functions outlive it.
    EXPECT_FALSE(ready());
    EXPECT_EQ(send(Text("x"), Channel::RELIABLE), SendResult::FAIL_NOT_CONNECTED);
}

TEST(BinaryClientStopTest, StopDuringAConnectEndsItAtOnce) {
    // A listener whose queue is full leaves a connect in progress.
    platform::net::TcpListener silent;
    silent.Open(platform::net::EndPoint{platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork), 0},
                false, 0);
    platform::net::TcpConnection fillers[3];
    for (auto& filler : fillers) {
        try {
            filler.Connect(silent.LocalEndPoint(), std::chrono::milliseconds(100));
        } catch (const platform::net::SocketError&) {
        }
    }
    Recorder recorder;  // outlives the client, whose destructor logs
    const auto client = BinaryClient::Create(false, 5, 0.25);
    recorder.Attach(*client);
    auto started = client->StartAsync(BinaryEndPoint("127.0.0.1", silent.LocalEndPoint().port), "abc");
    client->Stop();
    EXPECT_FALSE(started.Get());
    EXPECT_FALSE(recorder.HasPrefix(Error("Client failed")));
    EXPECT_FALSE(recorder.Has(kConnect));
}

}  // namespace
}  // namespace network::link::client
