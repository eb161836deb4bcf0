// The real client against the real server on 127.0.0.1, through the fault relay.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "network/link/client/binary_client.h"
#include "network/link/server/binary_server.h"
#include "network/link/server/server_test_support.h"
#include "testing/net/fault_relay.h"

namespace network::link::server {
namespace {

using namespace testing_support;
using client::BinaryClient;
using SendResult = Enums::SendResult;

// A server, a relay before it and a client through the relay, all on one timeline.
struct Link {
    explicit Link(bool udp, double serverKeepAliveSec = 3600)
        : s(udp, serverKeepAliveSec),
          relay(s.Tcp(), s.Tcp()),
          client(BinaryClient::Create(udp, 3600, 0.005)) {
        client->SetLogHandler([this](packet::LogType type, std::string_view text) {
            s.timeline.Add("client " + Log(type, std::string(text)));
        });
        client->SetMessageHandler(
            [this](serialization::StreamReader& reader, std::uint32_t size) {
                Bytes body(size);
                EXPECT_TRUE(reader.SerializeBytes(body));
                s.timeline.Add("client message " + std::string(body.begin(), body.end()));
            },
            [this](std::uint32_t code, const std::any&) {
                s.timeline.Add("client event " + packet::ToString(static_cast<ServerClientEvents>(code)));
            });
    }
    ~Link() { client.reset(); }

    packet::BinaryEndPoint EndPoint() const {
        return {relay.Host(), relay.TcpPort(), relay.Host(), relay.UdpPort()};
    }
    bool Start(const std::string& id = "abc") { return client->Start(EndPoint(), id); }
    // The server learnt the UDP address of `count` connections: one line
    // each, while keep-alives come many times a connection.
    bool WaitForUdpAddress(std::size_t count = 1) {
        return s.timeline.WaitForPrefix(Debug("UDP received client address"), count);
    }
    std::string ClientGot(const std::string& text) const { return "client message " + text; }

    Server s;
    FaultRelay relay;
    std::shared_ptr<BinaryClient> client;
};

const std::string kClientConnect = "client event CONNECT";
const std::string kClientDisconnect = "client event DISCONNECT";

TEST(BinaryLinkTest, IdentifiesAndLearnsTheUdpAddressOnlyAfterTheId) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT)));
    // The identify's keep-alive carries client id 0, which the server does not know.
    ASSERT_TRUE(link.s.timeline.WaitFor(Debug("UDP Could not find a client with id 0")));
    ASSERT_TRUE(link.WaitForUdpAddress());
    const auto entries = link.s.timeline.Entries();
    const auto unknown = std::find(entries.begin(), entries.end(), Debug("UDP Could not find a client with id 0"));
    const auto learnt = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
        return e.rfind(Debug("UDP received client address"), 0) == 0;
    });
    EXPECT_LT(unknown, learnt);
    EXPECT_TRUE(link.s.timeline.Has("client " + Log(packet::LogType::INFORMATION, "Identification packet sent!")));
    EXPECT_TRUE(link.s.server->IsReady("abc"));
}

TEST(BinaryLinkTest, MessagesTravelBothWaysOnBothChannels) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT)));
    // Before the UDP address is known the server's unreliable message goes by TCP.
    if (!link.s.timeline.HasPrefix(Debug("UDP received client address"))) {
        EXPECT_EQ(link.s.server->Send("abc", Text("early"), Channel::UNRELIABLE), SendResult::SUCCESS);
        EXPECT_TRUE(link.s.timeline.WaitFor(link.ClientGot("early")));
    }
    ASSERT_TRUE(link.WaitForUdpAddress());
    const auto passed = link.relay.Count().datagramsPassed[1];
    EXPECT_EQ(link.s.server->Send("abc", Text("down udp"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(link.s.server->Send("abc", Text("down tcp"), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(link.client->Send(Text("up udp"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(link.client->Send(Text("up tcp"), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_TRUE(link.s.timeline.WaitFor(link.ClientGot("down udp")));
    EXPECT_TRUE(link.s.timeline.WaitFor(link.ClientGot("down tcp")));
    EXPECT_TRUE(link.s.timeline.WaitFor(Received("abc", "up udp")));
    EXPECT_TRUE(link.s.timeline.WaitFor(Received("abc", "up tcp")));
    EXPECT_GT(link.relay.Count().datagramsPassed[1], passed);
}

TEST(BinaryLinkTest, DroppedDatagramsAreLostAndAnOlderOneIsDropped) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.WaitForUdpAddress());
    link.relay.DropDatagrams(Direction::ToClient, 1);
    link.s.server->Send("abc", Text("lost"), Channel::UNRELIABLE);
    link.s.server->Send("abc", Text("kept"), Channel::UNRELIABLE);
    ASSERT_TRUE(link.s.timeline.WaitFor(link.ClientGot("kept")));
    EXPECT_FALSE(link.s.timeline.Has(link.ClientGot("lost")));

    // Reordered: the newer arrives first, so the older is behind the sequence.
    link.relay.HoldDatagrams(Direction::ToClient);
    link.s.server->Send("abc", Text("older"), Channel::UNRELIABLE);
    link.s.server->Send("abc", Text("newer"), Channel::UNRELIABLE);
    ASSERT_TRUE(link.relay.WaitUntil([](const FaultRelay::Counts& c) { return c.datagramsHeld[1] == 2; }));
    link.relay.ReleaseDatagrams(Direction::ToClient, true);
    ASSERT_TRUE(link.s.timeline.WaitFor(link.ClientGot("newer")));
    link.s.server->Send("abc", Text("after"), Channel::UNRELIABLE);
    ASSERT_TRUE(link.s.timeline.WaitFor(link.ClientGot("after")));
    EXPECT_FALSE(link.s.timeline.Has(link.ClientGot("older")));
}

TEST(BinaryLinkTest, DelayedTcpBytesStillArriveInOrder) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT)));
    link.relay.HoldTcp(Direction::ToClient);
    link.s.server->Send("abc", Text("first"), Channel::RELIABLE);
    link.s.server->Send("abc", Text("second"), Channel::RELIABLE);
    ASSERT_TRUE(link.relay.WaitUntil([](const FaultRelay::Counts& c) { return c.tcpBytesHeld[1] >= 2 * 14; }));
    EXPECT_FALSE(link.s.timeline.Has(link.ClientGot("first")));
    link.relay.ReleaseTcp(Direction::ToClient);
    ASSERT_TRUE(link.s.timeline.WaitFor(link.ClientGot("second")));
    const auto messages = link.s.timeline.Matching("client message");
    EXPECT_EQ(messages, (std::vector<std::string>{link.ClientGot("first"), link.ClientGot("second")}));

}

TEST(BinaryLinkTest, ACutConnectionEndsBothSidesAndAReconnectGetsANewId) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.WaitForUdpAddress());
    link.relay.CutConnections();
    ASSERT_TRUE(link.s.timeline.WaitFor(kClientDisconnect, 2));
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::DISCONNECT)));
    EXPECT_FALSE(link.s.server->IsReady("abc"));

    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT), 2));
    // The identify's keep-alive still carries the old id 1, which is gone.
    ASSERT_TRUE(link.s.timeline.WaitFor(Debug("UDP Could not find a client with id 1")));
    // The new client's identify answer is its first packet again.
    EXPECT_TRUE(link.s.timeline.WaitFor(Debug("Sent message of 11 bytes, sequence number: 1"), 2));
    ASSERT_TRUE(link.WaitForUdpAddress(2));
    const auto passed = link.relay.Count().datagramsPassed[1];
    link.s.server->Send("abc", Text("by udp again"), Channel::UNRELIABLE);
    ASSERT_TRUE(link.s.timeline.WaitFor(link.ClientGot("by udp again")));
    EXPECT_GT(link.relay.Count().datagramsPassed[1], passed);
    EXPECT_EQ(link.relay.Count().connections, 2);
}

TEST(BinaryLinkTest, ARefusingRelayFailsTheConnectUntilItAcceptsAgain) {
    Link link(false);
    link.relay.RefuseConnections();
    EXPECT_FALSE(link.Start());
    link.relay.AcceptConnections();
    EXPECT_TRUE(link.Start());
    EXPECT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT)));
}

TEST(BinaryLinkTest, TheClientsStopMakesTheServerRemoveIt) {
    Link link(true);
    ASSERT_TRUE(link.Start());
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::CONNECT)));
    link.client->Stop();
    EXPECT_TRUE(link.s.timeline.WaitFor(Event("abc", ServerClientEvents::DISCONNECT)));
    EXPECT_TRUE(link.s.timeline.WaitFor(Debug("Connection closed for client: abc")));
}

TEST(BinaryLinkTest, WithUdpOffEverythingTravelsByTcp) {
    Link link(false);
    ASSERT_TRUE(link.Start("push"));
    ASSERT_TRUE(link.s.timeline.WaitFor(Event("push", ServerClientEvents::CONNECT)));
    EXPECT_EQ(link.s.server->Send("push", Text("down"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(link.client->Send(Text("up"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_TRUE(link.s.timeline.WaitFor(link.ClientGot("down")));
    EXPECT_TRUE(link.s.timeline.WaitFor(Received("push", "up")));
    // The identify's keep-alive came by TCP.
    EXPECT_TRUE(link.s.timeline.Has(Debug("TCP Received 'keep alive' message, Sequence number: 2")));
    EXPECT_EQ(link.relay.Count().datagramsPassed[0] + link.relay.Count().datagramsPassed[1], 0);
}

// --- Concurrency ---

TEST(BinaryLinkConcurrencyTest, ManyClientsIdentifyAndSendWhileOtherThreadsUseTheServer) {
    Server s(true, 0.01);
    constexpr int kClients = 6;
    std::vector<std::shared_ptr<BinaryClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(BinaryClient::Create(true, 0.01, 0.005));
    std::atomic<bool> done{false};
    std::thread users([&] {
        int round = 0;
        while (!done.load()) {
            const std::string id = "c" + std::to_string(round % kClients);
            s.server->Send(id, Text("ping"), round % 2 ? Channel::RELIABLE : Channel::UNRELIABLE);
            s.server->IsReady(id);
            if (round % 7 == 0)
                s.server->SetMessageHandler(id, nullptr, nullptr);
            if (round % 11 == 0)
                s.server->ClearMessageHandler(id);
            ++round;
        }
    });
    std::vector<std::thread> starters;
    for (int i = 0; i < kClients; ++i) {
        starters.emplace_back([&, i] {
            const std::string id = "c" + std::to_string(i);
            EXPECT_TRUE(clients[i]->Start(packet::BinaryEndPoint("127.0.0.1", s.server->LocalPort()), id));
            for (int m = 0; m < 50; ++m)
                clients[i]->Send(Text(id + " " + std::to_string(m)), m % 2 ? Channel::RELIABLE : Channel::UNRELIABLE);
        });
    }
    for (auto& t : starters) t.join();
    for (int i = 0; i < kClients; ++i)
        EXPECT_TRUE(s.timeline.WaitFor(Info("Team 'c" + std::to_string(i) + "' identified")));
    done = true;
    users.join();
    clients.clear();
}

// Another thread removes clients while the loop thread is reading their streams:
// the record being read must stay whole until the loop is done with it.
TEST(BinaryLinkConcurrencyTest, RemovingStreamingClientsByIdFromAnotherThread) {
    Server s(true, 0.01);
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const std::string id = "r" + std::to_string(round);
        auto client = BinaryClient::Create(true, 3600, 0.005);
        ASSERT_TRUE(client->Start(packet::BinaryEndPoint("127.0.0.1", s.server->LocalPort()), id));
        std::atomic<bool> done{false};
        std::thread sender([&done, client, id] {
            while (!done.load())
                client->Send(Text(id), Channel::RELIABLE);
        });
        ASSERT_TRUE(s.timeline.WaitFor(Event(id, ServerClientEvents::CONNECT)));
        ASSERT_TRUE(s.timeline.WaitFor(Received(id, id)));
        EXPECT_TRUE(s.server->RemoveClient(id));
        EXPECT_FALSE(s.server->RemoveClient(id));
        done = true;
        sender.join();
        client.reset();
    }
    for (int round = 0; round < kRounds; ++round)
        EXPECT_TRUE(s.timeline.Has(Event("r" + std::to_string(round), ServerClientEvents::DISCONNECT)));
}

TEST(BinaryLinkConcurrencyTest, StoppingTheServerWhileClientsSend) {
    Server s(true, 0.01);
    std::vector<std::shared_ptr<BinaryClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(BinaryClient::Create(true, 0.01, 0.005));
        ASSERT_TRUE(clients.back()->Start(packet::BinaryEndPoint("127.0.0.1", s.server->LocalPort()), "s" + std::to_string(i)));
    }
    std::atomic<bool> done{false};
    std::vector<std::thread> senders;
    for (auto& c : clients) {
        senders.emplace_back([&done, c] {
            while (!done.load())
                c->Send(Text("load"), Channel::RELIABLE);
        });
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.timeline.WaitFor(Event("s" + std::to_string(i), ServerClientEvents::CONNECT)));
    s.server->Stop();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.timeline.Has(Event("s" + std::to_string(i), ServerClientEvents::DISCONNECT)));
    done = true;
    for (auto& t : senders) t.join();
    clients.clear();
}

}  // namespace
}  // namespace network::link::server
