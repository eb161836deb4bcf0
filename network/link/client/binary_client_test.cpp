#include "network/link/client/binary_client.h"

#include <gtest/gtest.h>

#include <thread>

#include "network/link/client/client_test_support.h"

namespace network::link::client {
namespace {

using namespace testing_support;
using packet::Packet;
using platform::net::AddressFamily;
using platform::net::IpAddress;
using test_kit::net::RawPeer;
using test_kit::net::ScriptedResolver;
using SendResult = Enums::SendResult;

IpAddress V4(std::uint8_t last) {
    return IpAddress::V4({127, 0, 0, last});
}
IpAddress V6(std::uint8_t last) {
    return IpAddress::V6({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, last});
}

// --- Connecting ---

TEST(BinaryClientConnectTest, IdentifiesWithTheExampleBytesOverTcpWhenUdpIsOff) {
    Connected c(false);
    const Bytes identify = {0x01, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63};
    EXPECT_EQ(MakePacket(c.identify.header.type, c.identify.header.seq_no, c.identify.body), identify);
    const Bytes keepAlive = {0x04, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x01};
    EXPECT_EQ(MakePacket(c.keepAlive.header.type, c.keepAlive.header.seq_no, c.keepAlive.body), keepAlive);
    ASSERT_TRUE(c.recorder.WaitFor(kConnect));
    EXPECT_LT(c.recorder.IndexOf(Info("Identification packet sent!")), c.recorder.IndexOf(kConnect));
    EXPECT_TRUE(c.client->IsConnected());
}

TEST(BinaryClientConnectTest, WithUdpTheKeepAliveLeavesByUdpFromTheTcpLocalPort) {
    Connected c(true);
    EXPECT_EQ(c.identify.header.type, Packet::TYPE_IDENTIFY);
    EXPECT_EQ(c.identify.header.seq_no, 1);
    EXPECT_EQ(c.keepAlive.header.type, Packet::TYPE_KEEP_ALIVE);
    EXPECT_EQ(c.keepAlive.header.seq_no, 2);
    EXPECT_EQ(c.keepAlive.body, (Bytes{0, 1, 0, 1}));
    ASSERT_TRUE(c.recorder.WaitFor(kConnect));
    EXPECT_TRUE(c.recorder.Has(Debug("Listening for UDP packages on 0.0.0.0:" +
                                     std::to_string(c.peer.ClientEndPoint().port))) ||
                c.recorder.WaitFor(Debug("Listening for UDP packages on 0.0.0.0:" +
                                         std::to_string(c.peer.ClientEndPoint().port))));
}

TEST(BinaryClientConnectTest, AMultiByteIdIsSentWhole) {
    Connected c(false, 5, 0.25, "\xC3\xA9t\xC3\xA9");  // 3 characters, 5 bytes
    EXPECT_EQ(c.identify.body, (Bytes{5, 0, 0, 0, 0xC3, 0xA9, 't', 0xC3, 0xA9}));
}

TEST(BinaryClientConnectTest, CandidatesFollowTheLookUpOrderWithIpv6First) {
    struct Case {
        std::string name;
        std::vector<BinaryEndPoint> endPoints;
        std::vector<BinaryClient::AddressEndPoint> expected;
        std::vector<std::string> lookUps;
    };
    ScriptedResolver resolver;
    resolver.Answer("two.tcp", {V4(1), V6(1)});
    resolver.Answer("three.udp", {V4(2), V6(2), V4(3)});
    resolver.Answer("a.b", {V4(9)});
    const std::vector<Case> cases = {
        {"double dots read as one", {{"a..b", 1, "a...b", 2}}, {{V4(9), 1, V4(9), 2}}, {"a.b", "a.b"}},
        {"the product, IPv6 first",
         {{"two.tcp", 1, "three.udp", 2}},
         {{V6(1), 1, V4(2), 2}, {V6(1), 1, V6(2), 2}, {V6(1), 1, V4(3), 2},
          {V4(1), 1, V4(2), 2}, {V4(1), 1, V6(2), 2}, {V4(1), 1, V4(3), 2}},
         {"two.tcp", "three.udp"}},
        {"a TCP name that does not resolve", {{"nowhere", 1, "a.b", 2}, {"a.b", 3, "a.b", 4}},
         {{V4(9), 3, V4(9), 4}}, {"nowhere", "a.b", "a.b", "a.b"}},
        {"a UDP name that does not resolve", {{"a.b", 1, "nowhere", 2}}, {}, {"a.b", "nowhere"}},
        {"address texts", {{"127.0.0.5", 1, "::1", 2}}, {{V4(5), 1, IpAddress::Loopback(AddressFamily::InterNetworkV6), 2}},
         {"127.0.0.5", "::1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = resolver.LookUps().size();
        EXPECT_EQ(BinaryClient::Candidates(c.endPoints, resolver), c.expected);
        const auto lookUps = resolver.LookUps();
        EXPECT_EQ(std::vector<std::string>(lookUps.begin() + static_cast<std::ptrdiff_t>(before), lookUps.end()),
                  c.lookUps);
    }
}

struct ScriptedClient {
    explicit ScriptedClient(bool udp = false) {
        BinaryClient::Seams seams;
        seams.resolver = resolver;
        client = BinaryClient::Create(udp, 5, 0.25, seams);
        recorder.Attach(*client);
    }
    std::shared_ptr<ScriptedResolver> resolver = std::make_shared<ScriptedResolver>();
    RawPeer peer;
    Recorder recorder;
    std::shared_ptr<BinaryClient> client;
};

TEST(BinaryClientConnectTest, NothingResolvingFailsWithItsLine) {
    ScriptedClient s;
    EXPECT_FALSE(s.client->Start(BinaryEndPoint("nowhere", 1), "abc"));
    EXPECT_EQ(s.recorder.Entries(),
              (std::vector<std::string>{
                  Debug("Starting client.."),
                  Error("Client failed to connected: Hostname was not a valid ip address and did not represent an "
                        "existing domain name")}));
}

TEST(BinaryClientConnectTest, AFailingAddressIsLoggedAndTheNextOneWins) {
    ScriptedClient s;
    // Nothing listens on 127.0.0.2.
    s.resolver->Answer("peer", {V4(2), V4(1)});
    EXPECT_TRUE(s.client->Start(BinaryEndPoint("peer", s.peer.TcpPort()), "abc"));
    EXPECT_TRUE(s.recorder.Has(Error("Client failed to connected: SocketException, Connection refused")));
    EXPECT_FALSE(s.recorder.Has(Error("Client failed to connect")));
    s.peer.Accept();
    EXPECT_EQ(ReadTcpPacket(s.peer).header.type, Packet::TYPE_IDENTIFY);
}

TEST(BinaryClientConnectTest, EveryAddressFailingEndsWithItsLine) {
    ScriptedClient s;
    s.resolver->Answer("peer", {V4(2), V4(3)});
    EXPECT_FALSE(s.client->Start(BinaryEndPoint("peer", s.peer.TcpPort()), "abc"));
    EXPECT_EQ(s.recorder.Count(Error("Client failed to connected: SocketException, Connection refused")), 4u);  // 2 × 2 combinations
    EXPECT_TRUE(s.recorder.Has(Error("Client failed to connect")));
    EXPECT_FALSE(s.recorder.Has(kConnect));
}

// The UDP socket takes the stream's local port; another socket may hold it.
TEST(BinaryClientConnectTest, AUdpPortTakenTriesANewStreamAFewTimes) {
    struct Case {
        int taken;
        bool started;
    };
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.taken);
        BinaryClient::Seams seams;
        int binds = 0;
        seams.bindUdp = [&](platform::net::UdpSocket& socket, std::uint16_t port) {
            if (++binds <= c.taken)
                throw platform::net::SocketError::FromCode(std::make_error_code(std::errc::address_in_use));
            socket.Bind(port);
        };
        RawPeer peer;
        Recorder recorder;
        const auto client = BinaryClient::Create(true, 5, 0.25, seams);
        recorder.Attach(*client);
        EXPECT_EQ(client->Start(BinaryEndPoint(peer.Host(), peer.TcpPort(), peer.Host(), peer.UdpPort()), "abc"),
                  c.started);
        EXPECT_EQ(binds, 3);
        EXPECT_EQ(recorder.Has(Error("Client failed to connect")), !c.started);
        EXPECT_EQ(recorder.Matching(Error("Client failed to connected: ")).size(), c.started ? 0u : 1u);
    }
}

TEST(BinaryClientConnectTest, AUdpSetUpFailureClosesThatConnectionAndGoesOn) {
    ScriptedClient s(true);
    const std::string host = s.peer.Host();
    // A UDP port out of range fails after the TCP connect.
    EXPECT_TRUE(s.client->Start(
        std::vector<BinaryEndPoint>{{host, s.peer.TcpPort(), host, 70000}, {host, s.peer.TcpPort(), host, s.peer.UdpPort()}},
        "abc"));
    EXPECT_TRUE(s.recorder.HasPrefix(Error("Client failed to connected: ArgumentOutOfRangeException, ")));
    s.peer.Accept();
    EXPECT_TRUE(s.peer.WaitForEnd());  // the first connection, closed
    s.peer.Accept();
    EXPECT_EQ(ReadTcpPacket(s.peer).header.type, Packet::TYPE_IDENTIFY);
}

// --- Supersession ---

TEST(BinaryClientConnectTest, StopDuringTheLookUpEndsTheAttempt) {
    ScriptedClient s;
    s.resolver->Hold();
    auto started = s.client->StartAsync(BinaryEndPoint(s.peer.Host(), s.peer.TcpPort()), "abc");
    ASSERT_TRUE(s.resolver->WaitUntilHeld());
    s.client->Stop();
    s.resolver->Release();
    EXPECT_FALSE(started.Get());
    EXPECT_FALSE(s.recorder.Has(kConnect));
    EXPECT_FALSE(s.peer.ConnectionPending());
    EXPECT_FALSE(s.client->IsConnected());
}

TEST(BinaryClientConnectTest, ANewerStartWins) {
    ScriptedClient s;
    s.resolver->Hold();
    auto first = s.client->StartAsync(BinaryEndPoint(s.peer.Host(), s.peer.TcpPort()), "first");
    ASSERT_TRUE(s.resolver->WaitUntilHeld(1));
    auto second = s.client->StartAsync(BinaryEndPoint(s.peer.Host(), s.peer.TcpPort()), "second");
    ASSERT_TRUE(s.resolver->WaitUntilHeld(2));
    s.resolver->Release();
    EXPECT_FALSE(first.Get());
    EXPECT_TRUE(second.Get());
    s.peer.Accept();
    EXPECT_EQ(ReadTcpPacket(s.peer).body, packet::CreateIdentifyBody("second"));
    EXPECT_EQ(s.recorder.Count(kConnect), 1u);
}

TEST(BinaryClientConnectTest, AStartThatMayNotProceedNeitherConnectsNorSupersedes) {
    ScriptedClient s;
    s.resolver->Hold();
    auto first = s.client->StartAsync(BinaryEndPoint(s.peer.Host(), s.peer.TcpPort()), "first");
    ASSERT_TRUE(s.resolver->WaitUntilHeld(1));
    EXPECT_FALSE(s.client->Start(BinaryEndPoint(s.peer.Host(), s.peer.TcpPort()), "refused", [] { return false; }));
    s.resolver->Release();
    EXPECT_TRUE(first.Get());
    s.peer.Accept();
    EXPECT_EQ(ReadTcpPacket(s.peer).body, packet::CreateIdentifyBody("first"));
    EXPECT_EQ(s.recorder.Count(Debug("Starting client..")), 1u);
}

TEST(BinaryClientConnectTest, AReconnectEndsThePreviousConnectionsThreadsFirst) {
    Connected c(true);
    ASSERT_TRUE(c.client->Start(c.EndPoint(), "again"));
    // Both receive threads of the first connection ended before the second connected.
    const auto events = c.recorder.Matching("event");
    EXPECT_EQ(events, (std::vector<std::string>{kConnect, kDisconnect, kDisconnect, kConnect}));
    EXPECT_TRUE(c.peer.WaitForEnd());
    c.peer.Accept();
    EXPECT_EQ(ReadTcpPacket(c.peer).body, packet::CreateIdentifyBody("again"));
}

// --- Sending ---

TEST(BinaryClientSendTest, NumbersPacketsFromOneAndWraps) {
    Connected c(true);
    ASSERT_EQ(c.identify.header.seq_no, 1);
    ASSERT_EQ(c.keepAlive.header.seq_no, 2);
    EXPECT_EQ(c.client->Send(Text("x"), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(c.peer).header.seq_no, 3);
    // A send on NONE takes a number too, and writes nothing.
    const Bytes none = Text("n");
    std::uint16_t seqNum = 0;
    c.client->SetLogHandler(nullptr);
    for (int i = 4; i <= 65534; ++i)
        ASSERT_EQ(c.client->Send(none, Packet::TYPE_MESSAGE, Channel::NONE, seqNum), SendResult::FAIL_ERROR);
    EXPECT_EQ(seqNum, 65534);
    EXPECT_EQ(c.client->Send(Text("y"), Packet::TYPE_MESSAGE, Channel::RELIABLE, seqNum), SendResult::SUCCESS);
    EXPECT_EQ(seqNum, 65535);
    EXPECT_EQ(c.client->Send(Text("z"), Packet::TYPE_MESSAGE, Channel::RELIABLE, seqNum), SendResult::SUCCESS);
    EXPECT_EQ(seqNum, 0);
    const auto y = ReadTcpPacket(c.peer);
    const auto z = ReadTcpPacket(c.peer);
    EXPECT_EQ(y.header.seq_no, 65535);
    EXPECT_EQ(y.body, Text("y"));
    EXPECT_EQ(z.header.seq_no, 0);
}

TEST(BinaryClientSendTest, TheNoneChannelFailsWithUdpOnAndIsTcpWithUdpOff) {
    Connected udp(true);
    EXPECT_EQ(udp.client->Send(Text("x"), Channel::NONE), SendResult::FAIL_ERROR);
    EXPECT_TRUE(udp.recorder.Has(Error("Cannot send messages on the 'NONE' channel")));
    // With UDP off every channel becomes the reliable one.
    Connected tcp(false);
    EXPECT_EQ(tcp.client->Send(Text("x"), Channel::NONE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(tcp.peer).body, Text("x"));
}

TEST(BinaryClientSendTest, NotConnectedGivesSequenceZero) {
    Recorder recorder;  // outlives the client, whose destructor logs
    const auto client = BinaryClient::Create(false, 5, 0.25);
    recorder.Attach(*client);
    std::uint16_t seqNum = 99;
    EXPECT_EQ(client->Send(Text("x"), Packet::TYPE_MESSAGE, Channel::RELIABLE, seqNum), SendResult::FAIL_NOT_CONNECTED);
    EXPECT_EQ(seqNum, 0);
    EXPECT_EQ(recorder.Entries(), std::vector<std::string>{Info("Failed to send: not connected")});
}

TEST(BinaryClientSendTest, WithUdpOffUnreliableGoesByTcpWithoutTheWarning) {
    Connected c(false);
    const Bytes big(600, 'b');
    EXPECT_EQ(c.client->Send(big, Channel::UNRELIABLE), SendResult::SUCCESS);
    const auto read = ReadTcpPacket(c.peer);
    EXPECT_EQ(read.body, big);
    EXPECT_FALSE(c.recorder.HasPrefix(Debug("Warning")));
    EXPECT_TRUE(c.recorder.Has(Debug("Sent TCP message of 609 bytes, sequence number 3")));
}

TEST(BinaryClientSendTest, ALargeDatagramIsWarnedAboutAndSent) {
    Connected c(true);
    EXPECT_EQ(c.client->Send(Bytes(567, 'a'), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_FALSE(c.recorder.HasPrefix(Debug("Warning")));
    EXPECT_EQ(c.client->Send(Bytes(568, 'a'), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_TRUE(c.recorder.Has(
        Debug("Warning, sending UDP datagram of 568 bytes, datagram may experience fragmentation. Consider sending "
              "datagrams with a maximum payload of at most 567 bytes")));
    EXPECT_EQ(c.peer.Receive().bytes.size(), 576u);
    const auto datagram = c.peer.Receive();
    EXPECT_EQ(datagram.bytes.size(), 577u);
    EXPECT_EQ(datagram.sender.port, c.ClientUdp().port);
    EXPECT_TRUE(c.recorder.Has(Debug("Sent UDP message of 577 bytes, sequence number 4")));
}

TEST(BinaryClientSendTest, APacketLargerThanTheStagingBufferFails) {
    Connected c(false);
    EXPECT_EQ(c.client->Send(Bytes(262144 - 9, 'a'), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(c.client->Send(Bytes(262144 - 8, 'a'), Channel::RELIABLE), SendResult::FAIL_ERROR);
    EXPECT_TRUE(c.recorder.Has(
        Info("Failed to send: A packet of 262145 bytes does not fit the send buffer of 262144 bytes.")));
    EXPECT_EQ(ReadTcpPacket(c.peer).body.size(), 262144u - 9);
}

// --- Receiving on TCP ---

TEST(BinaryClientTcpReceiveTest, PeerScripts) {
    struct Case {
        std::string name;
        std::vector<Bytes> writes;  // each written on its own
        std::vector<std::string> messages;
    };
    const Bytes split = Message(1, "split");
    const std::vector<Case> cases = {
        {"header and body split over writes",
         {Bytes(split.begin(), split.begin() + 4), Bytes(split.begin() + 4, split.begin() + 11),
          Bytes(split.begin() + 11, split.end())},
         {"split"}},
        {"an empty body is skipped without touching the sequence",
         {MakePacket(Packet::TYPE_MESSAGE, 5), Message(5, "five")},
         {"five"}},
        {"repeated and old numbers dropped, the wrap taken",
         {Message(10, "a"), Message(10, "b"), Message(9, "c"), Message(40000, "d"), Message(5, "e")},
         {"a", "d", "e"}},
        {"a first packet numbered 0 is dropped", {Message(0, "zero"), Message(1, "one")}, {"one"}},
        {"an unknown type is ignored", {MakePacket(77, 1, Text("what")), Message(2, "after")}, {"after"}},
        {"a keep-alive is only logged", {MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1})}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connected connected(false);
        for (const auto& bytes : c.writes)
            connected.peer.Write(bytes);
        connected.WriteAndSync({}, 60000);
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            expected.push_back("message " + m);
        expected.push_back("message marker");
        EXPECT_EQ(connected.recorder.Matching("message"), expected);
        EXPECT_TRUE(connected.client->IsConnected());
    }
}

TEST(BinaryClientTcpReceiveTest, AKeepAliveIsLogged) {
    Connected c(false);
    c.WriteAndSync(MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1}), 2);
    EXPECT_TRUE(c.recorder.Has(Debug("Received TCP 'keep alive' message")));
    EXPECT_TRUE(c.recorder.Has(Debug("Receiving TCP message of 13 bytes, sequence number 1..")));
    EXPECT_TRUE(c.recorder.Has(Debug("Received TCP message body of 4 bytes")));
}

TEST(BinaryClientTcpReceiveTest, AHeaderIsLoggedBeforeItsBodyArrives) {
    Connected c(false);
    const Bytes packet = Message(1, "late");
    c.peer.Write(Bytes(packet.begin(), packet.begin() + 9));
    ASSERT_TRUE(c.recorder.WaitFor(Debug("Receiving TCP message of 13 bytes, sequence number 1..")));
    EXPECT_FALSE(c.recorder.HasPrefix(Debug("Received TCP message body")));
    c.peer.Write(Bytes(packet.begin() + 9, packet.end()));
    ASSERT_TRUE(c.recorder.WaitFor("message late"));
    EXPECT_EQ(c.recorder.Count(Debug("Receiving TCP message of 13 bytes, sequence number 1..")), 1u);
}

TEST(BinaryClientTcpReceiveTest, EndingScripts) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::vector<std::string> lines;  // before the disconnect line
    };
    const std::vector<Case> cases = {
        {"a length below the header", MakePacket(Packet::TYPE_MESSAGE, 1, {}, 0, 8), {}},
        {"an oversized length",
         MakePacket(Packet::TYPE_MESSAGE, 1, {}, 0, 262145),
         {Info("Failed to receive: packet of 262145 bytes is larger than 262144 bytes")}},
        {"the peer closing", {}, {Info("Failed to receive: NetworkStream.Read returned 0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connected connected(false);
        ASSERT_TRUE(connected.recorder.WaitFor(kConnect));
        if (c.bytes.empty())
            connected.peer.CloseConnection();
        else
            connected.peer.Write(c.bytes);
        ASSERT_TRUE(connected.recorder.WaitFor(Info("Stopped client!")));
        const auto all = connected.recorder.Entries();
        const auto disconnect = std::find(all.begin(), all.end(), kDisconnect);
        ASSERT_NE(disconnect, all.end());
        EXPECT_EQ(*(disconnect + 1), Info("Disconnecting client due to receive error"));
        for (const auto& line : c.lines)
            EXPECT_TRUE(std::find(all.begin(), disconnect, line) != disconnect) << line;
        std::size_t failed = 0;
        for (const auto& e : all)
            failed += e.rfind(Info("Failed to receive"), 0) == 0;
        EXPECT_EQ(failed, c.lines.size());
        EXPECT_FALSE(connected.client->IsConnected());
        if (!c.bytes.empty()) {
            EXPECT_TRUE(connected.peer.WaitForEnd());
        }
    }
}

// A server that drops the connection at once (an identity it refuses) must
// be reported as a connect followed by its disconnect: the other way round a
// service would take itself for connected for good.
TEST(BinaryClientTcpReceiveTest, APeerClosingAtOnceIsReportedAfterTheConnect) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        RawPeer peer;
        Recorder recorder;
        const auto client = BinaryClient::Create(false, 5, 0.25);
        recorder.Attach(*client);
        std::thread closer([&] {
            peer.Accept();
            peer.CloseConnection();
        });
        const bool started = client->Start({peer.Host(), peer.TcpPort(), peer.Host(), peer.UdpPort()}, "abc");
        closer.join();
        if (!started)
            continue;  // the close came before the identify was written
        ASSERT_TRUE(recorder.WaitFor(kDisconnect));
        EXPECT_LT(recorder.IndexOf(kConnect), recorder.IndexOf(kDisconnect));
    }
}

TEST(BinaryClientTcpReceiveTest, TheIdentifyAnswerSetsTheClientIdOfLaterPackets) {
    Connected c(false);
    c.WriteAndSync(MakePacket(Packet::TYPE_IDENTIFY_RE, 1, Bytes{7, 0}), 2);
    EXPECT_EQ(c.client->Send(Text("x"), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(c.peer).header.clientId, 7);
}

// --- Receiving on UDP ---

struct UdpConnected : Connected {
    UdpConnected(double keepAliveSec = 5, double setupSec = 0.25) : Connected(true, keepAliveSec, setupSec) {
        EXPECT_TRUE(recorder.WaitFor(Debug("Listening for UDP packages on 0.0.0.0:" + std::to_string(ClientUdp().port))));
    }
    void SendDatagram(const Bytes& bytes) { peer.SendDatagram(bytes, ClientUdp()); }
    // A datagram marker, waited for: everything sent before it was taken or dropped.
    void SyncUdp(std::uint16_t seqNo) {
        SendDatagram(Message(seqNo, "udp marker"));
        ASSERT_TRUE(recorder.WaitFor("message udp marker"));
    }
};

TEST(BinaryClientUdpReceiveTest, DatagramRules) {
    struct Case {
        std::string name;
        std::function<void(UdpConnected&)> send;
        std::vector<std::string> messages;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a datagram from another port is dropped",
         [](UdpConnected& c) { c.peer.SendDatagramFromOtherPort(Message(1, "other"), c.ClientUdp()); },
         {},
         {}},
        {"8 bytes are dropped without a word", [](UdpConnected& c) { c.SendDatagram(Bytes(8, 1)); }, {}, {}},
        {"16384 bytes are refused",
         [](UdpConnected& c) { c.SendDatagram(Message(1, std::string(16384 - 9, 'x'))); },
         {},
         {Debug("Received UDP datagram of 16384 bytes, only datagrams smaller than 16384 are allowed")}},
        {"16383 bytes are taken",
         [](UdpConnected& c) { c.SendDatagram(Message(1, std::string(16383 - 9, 'x'))); },
         {std::string(16383 - 9, 'x')},
         {Debug("Received UDP message body of 16374 bytes")}},
        {"a length past the datagram",
         [](UdpConnected& c) { c.SendDatagram(MakePacket(Packet::TYPE_MESSAGE, 1, Text("short"), 0, 30)); },
         {},
         {Error("UDP message of 30 bytes only received 14 bytes")}},
        {"bytes after the length are ignored",
         [](UdpConnected& c) {
             Bytes bytes = Message(1, "kept");
             bytes.push_back('!');
             c.SendDatagram(bytes);
         },
         {"kept"},
         {}},
        {"the UDP sequence is its own",
         [](UdpConnected& c) {
             c.peer.Write(Message(30000, "tcp"));
             ASSERT_TRUE(c.recorder.WaitFor("message tcp"));
             c.SendDatagram(Message(1, "udp"));
             c.SendDatagram(Message(1, "udp again"));
         },
         {"tcp", "udp"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UdpConnected connected;
        c.send(connected);
        connected.SyncUdp(60000);
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            expected.push_back("message " + m);
        expected.push_back("message udp marker");
        EXPECT_EQ(connected.recorder.Matching("message"), expected);
        for (const auto& line : c.lines)
            EXPECT_TRUE(connected.recorder.Has(line)) << line;
    }
}

TEST(BinaryClientUdpReceiveTest, TheFirstDatagramSwitchesTheKeepAliveToItsLongInterval) {
    // A set-up interval of 1 ms, a keep-alive interval far beyond the test.
    auto c = std::make_unique<UdpConnected>(3600, 0.001);
    c->WriteAndSync(MakePacket(Packet::TYPE_IDENTIFY_RE, 1, Bytes{9, 0}), 2);
    // Keep-alives at the set-up interval, carrying the new id.
    for (int i = 0; i < 3; ++i) {
        const auto keepAlive = ParseDatagram(c->peer.Receive());
        EXPECT_EQ(keepAlive.header.type, Packet::TYPE_KEEP_ALIVE);
        EXPECT_EQ(keepAlive.header.clientId, 9);
    }
    c->SendDatagram(MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1}));
    ASSERT_TRUE(c->recorder.WaitFor(Debug("Received UDP 'keep alive' message")));
    c->client.reset();  // joins every thread: nothing is sent after this
    // After the switch at most the keep-alive already waiting went out.
    const auto entries = c->recorder.Entries();
    const auto switched = std::find(entries.begin(), entries.end(), Debug("Received UDP 'keep alive' message"));
    const auto after = std::count_if(switched, entries.end(), [](const std::string& e) {
        return e.rfind(Debug("Sent UDP message of 13 bytes"), 0) == 0;
    });
    EXPECT_LE(after, 1);
}

// --- Handlers ---

TEST(BinaryClientHandlerTest, AThrowingMessageHandlerIsLoggedAndTheConnectionStays) {
    Connected c(false);
    c.recorder.onMessage = [](const Bytes& body) {
        if (body == Text("bad"))
            throw platform::errors::InvalidOperationError("boom");
    };
    c.peer.Write(Message(1, "bad"));
    c.WriteAndSync({}, 2);
    EXPECT_TRUE(c.recorder.Has(
        Error("Encountered an InvalidOperationException exception while processing network messages, ERROR: boom\n")));
    EXPECT_TRUE(c.client->IsConnected());
}

TEST(BinaryClientHandlerTest, AThrowingEventHandlerIsLoggedAndTheConnectionStays) {
    RawPeer peer;
    Recorder recorder;  // outlives the client, whose destructor logs
    const auto client = BinaryClient::Create(false, 5, 0.25);
    recorder.onEvent = [](std::uint32_t) { throw std::runtime_error("event boom"); };
    recorder.Attach(*client);
    ASSERT_TRUE(client->Start(BinaryEndPoint(peer.Host(), peer.TcpPort()), "abc"));
    EXPECT_TRUE(recorder.Has(Error("Encountered an Exception exception while processing network events: event boom\n")));
    peer.Accept();
    ReadTcpPacket(peer);
    ReadTcpPacket(peer);
    peer.Write(Message(1, "still"));
    EXPECT_TRUE(recorder.WaitFor("message still"));
}

TEST(BinaryClientHandlerTest, SettingHandlersOnAConnectedClientFiresConnectAndClearingDisconnect) {
    Recorder second;  // outlives the client
    Connected c(false);
    second.Attach(*c.client);
    EXPECT_EQ(second.Matching("event"), std::vector<std::string>{kConnect});
    second.onEvent = [&](std::uint32_t) { second.Add(c.client->IsConnected() ? "connected" : "not connected"); };
    c.client->ClearMessageHandler();
    EXPECT_EQ(second.Matching("event"), (std::vector<std::string>{kConnect, kDisconnect}));
    EXPECT_TRUE(second.Has("connected"));
}

}  // namespace
}  // namespace network::link::client
