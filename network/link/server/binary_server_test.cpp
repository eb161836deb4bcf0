/*
 * Drives a BinaryServer over loopback sockets with hand-built packets, so the wire format, the
 * sequence rules and the log texts are checked from outside. Log lines, fallback events and
 * fallback messages land on the Server's timeline, and the tests compare its entries. Packets are
 * handled on the server's receive thread, so a test first waits, through WaitFor, Sync or a read
 * from the peer, before it asserts that something did or did not happen. Identify takes sequence
 * number 1 unless told otherwise, which is why the client's next packets tend to start at 2.
 */
#include "network/link/server/binary_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "network/link/server/server_test_support.h"
#include "platform/time/clock.h"

namespace network::link::server {
namespace {

using namespace testing_support;
using SendResult = Enums::SendResult;

TEST(BinaryServerTest, HandsOutClientIdsInOrderAndSkipsOnesInUseAfterTheWrap) {
    Server s;
    RawClient a(s);
    a.Identify("a");
    EXPECT_EQ(a.clientId, 1);
    // Moves the counter to its last value so that the next connections cross the wrap. Giving 1
    // out again would leave two live connections sharing the id that datagrams are matched by.
    s.server->SetClientIdCounterForTesting(65535);
    RawClient b(s);
    b.Identify("b");
    RawClient c(s);
    c.Identify("c");
    RawClient d(s);
    d.Identify("d");
    EXPECT_EQ(b.clientId, 65535);
    EXPECT_EQ(c.clientId, 2);  // 0 is never given, 1 is a's
    EXPECT_EQ(d.clientId, 3);
    // No wait is needed: the identifications run one after another on the single receive thread,
    // so a's entries are recorded long before d has its answer.
    EXPECT_TRUE(s.timeline.Has(Info("Team 'a' identified")));
    EXPECT_TRUE(s.timeline.Has(Event("a", ServerClientEvents::CONNECT)));
}

TEST(BinaryServerTest, AnIdentifyWithoutATextRemovesTheClient) {
    struct Case {
        std::string name;
        Bytes body;
    };
    // The second body claims 9 characters but carries only 2, so reading the string has to fail
    // instead of running past the packet.
    const std::vector<Case> cases = {
        {"an empty id", network::link::packet::CreateIdentifyBody("")},
        {"a count past the body", Bytes{9, 0, 0, 0, 'a', 'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server s;
        RawClient client(s);
        // Written by hand because Identify would wait for an answer, and here the server closes
        // the connection instead.
        client.peer.Write(MakePacket(Packet::TYPE_IDENTIFY, 1, c.body));
        EXPECT_TRUE(client.peer.WaitForEnd());
        EXPECT_TRUE(s.timeline.WaitFor(Debug("Connection closed for client: ")));
        EXPECT_FALSE(s.server->IsReady(""));
    }
}

// Each script gets a new server and ends in a sync. That proves the connection survived and that
// the earlier writes have been processed; without it a dropped message could not be told from a
// late one.
TEST(BinaryServerTest, TcpScripts) {
    struct Case {
        std::string name;
        std::vector<Bytes> writes;  // after identifying as "a" with sequence number 1
        std::vector<std::string> messages;
    };
    // An accepted 7 makes the second 7 and the 6 stale, while the 9-byte packet, a header with no
    // body, does not use up its 5, so the message numbered 5 still arrives. If the invalid
    // packet's body were left in the stream, 0x7FFFFFFF would be taken as the next packet's length
    // and the client would be removed as oversized.
    const std::vector<Case> cases = {
        {"a second identify is ignored",
         {MakePacket(Packet::TYPE_IDENTIFY, 2, network::link::packet::CreateIdentifyBody("b")), Message(3, "after")},
         {"after"}},
        {"a 9-byte packet leaves the sequence alone", {MakePacket(Packet::TYPE_MESSAGE, 5), Message(5, "five")}, {"five"}},
        {"a body of an invalid type is read and ignored",
         // Its body would read as a header announcing a huge packet.
         {MakePacket(Packet::TYPE_INVALID, 2, MakePacket(Packet::TYPE_MESSAGE, 9, {}, 0, 0x7FFFFFFF)),
          Message(3, "next")},
         {"next"}},
        {"old numbers are dropped", {Message(7, "seven"), Message(7, "again"), Message(6, "older")}, {"seven"}},
        {"a keep-alive is only logged", {MakePacket(Packet::TYPE_KEEP_ALIVE, 2, Bytes{0, 1, 0, 1})}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Server s;
        RawClient client(s);
        client.Identify("a");
        for (const auto& bytes : c.writes)
            client.peer.Write(bytes);
        // 60000 is above every number in the scripts, so the sync counts as newer in each case.
        client.Sync(60000);
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            expected.push_back(Received("a", m));
        expected.push_back(Received("a", "sync 60000"));
        EXPECT_EQ(s.timeline.Matching("message"), expected);
        EXPECT_TRUE(s.server->IsReady("a"));
        EXPECT_FALSE(s.server->IsReady("b"));
    }
}

TEST(BinaryServerTest, MessagesBeforeTheIdentifyAreIgnored) {
    Server s;
    RawClient client(s);
    client.peer.Write(Message(1, "early"));
    // The numbers keep rising, 1, 2, 3, so the first message is missing because it came before the
    // identify and not because its number was stale.
    client.Identify("a", 2);
    client.Sync(3);
    EXPECT_EQ(s.timeline.Matching("message"), std::vector<std::string>{Received("a", "sync 3")});
}

TEST(BinaryServerTest, AHeaderSplitOverSeveralReadinessEventsIsCollected) {
    Server s;
    RawClient client(s);
    client.Identify("a");
    RawClient other(s);
    other.Identify("o");
    // The packet is 14 bytes: a 9-byte header and 5 of text. The cuts at 3, 8 and 11 fall inside
    // the header, one byte before its end, and 2 bytes into the body, so the third piece joins the
    // last header byte with body bytes.
    const Bytes packet = Message(2, "split");
    std::uint16_t syncSeq = 2;
    // Each piece is taken in a pass of its own: the other client's message
    // is handled in a later pass than the piece's arrival.
    for (const auto& [from, to] : {std::pair{0, 3}, std::pair{3, 8}, std::pair{8, 11}, std::pair{11, 14}}) {
        client.peer.Write(Bytes(packet.begin() + from, packet.begin() + to));
        other.Sync(syncSeq++);
    }
    EXPECT_TRUE(s.timeline.WaitFor(Received("a", "split")));
    EXPECT_TRUE(s.timeline.Has(Debug("TCP Received Type: 2, Length: 14, Sequence number: 2")));
}

TEST(BinaryServerTest, AHeaderIsLoggedBeforeItsBodyArrives) {
    Server s;
    RawClient client(s);
    client.Identify("a");
    const Bytes packet = Message(2, "late");
    // Sends just the 9 header bytes. They alone must produce the log line, yet no handler may run
    // before the 4 body bytes are in. The count of 1 at the end shows that resuming for the body
    // does not log the header again.
    client.peer.Write(Bytes(packet.begin(), packet.begin() + 9));
    ASSERT_TRUE(s.timeline.WaitFor(Debug("TCP Received Type: 2, Length: 13, Sequence number: 2")));
    EXPECT_FALSE(s.timeline.HasPrefix("message"));
    client.peer.Write(Bytes(packet.begin() + 9, packet.end()));
    ASSERT_TRUE(s.timeline.WaitFor(Received("a", "late")));
    EXPECT_EQ(s.timeline.Count(Debug("TCP Received Type: 2, Length: 13, Sequence number: 2")), 1u);
}

TEST(BinaryServerTest, AnOversizedPacketRemovesTheClient) {
    Server s;
    RawClient client(s);
    client.Identify("a");
    // Only a header is written, announcing one byte more than the limit, so the server has to
    // refuse on the announced length without waiting for a body that never comes.
    client.peer.Write(MakePacket(Packet::TYPE_MESSAGE, 2, {}, 0, 262145));
    EXPECT_TRUE(client.peer.WaitForEnd());
    EXPECT_TRUE(s.timeline.WaitFor(Debug("Connection closed for client: a")));
    EXPECT_TRUE(s.timeline.Has(Info("TCP packet of 262145 bytes is larger than 262144 bytes, removing client")));
    EXPECT_TRUE(s.timeline.Has(Event("a", ServerClientEvents::DISCONNECT)));
    EXPECT_FALSE(s.server->IsReady("a"));
}

TEST(BinaryServerTest, DatagramRules) {
    Server s(true);
    RawClient client(s);
    client.Identify("a");
    // TCP and UDP share one port, so the TCP end point also serves as the target for datagrams.
    const platform::net::EndPoint serverUdp = s.Tcp();
    // Unknown client id.
    client.SendDatagram(Message(1, "nobody", 77));
    // The right id from another address.
    platform::net::UdpSocket elsewhere;
    elsewhere.Open(platform::net::AddressFamily::InterNetwork);
    elsewhere.Bind(platform::net::EndPoint{platform::net::IpAddress::V4({127, 0, 0, 2}), 0});
    elsewhere.SendTo(Message(2, "elsewhere", client.clientId), serverUdp);
    // Too short, too long, a length past the datagram.
    client.SendDatagram(Bytes(8, 0));
    // With its 9-byte header this datagram is exactly 16384 bytes, the smallest size refused. The
    // one after it holds 9 + 3 = 12 bytes but announces 40.
    client.SendDatagram(Message(3, std::string(16384 - 9, 'x'), client.clientId));
    client.SendDatagram(MakePacket(Packet::TYPE_MESSAGE, 4, Text("abc"), client.clientId, 40));
    // Sent after the bad datagrams, so once it shows up the server has already dealt with them and
    // the list of messages can be compared as a whole.
    client.SendDatagram(Message(5, "taken", client.clientId));
    ASSERT_TRUE(s.timeline.WaitFor(Received("a", "taken")));
    EXPECT_EQ(s.timeline.Matching("message"), std::vector<std::string>{Received("a", "taken")});
    EXPECT_TRUE(s.timeline.Has(Debug("UDP Could not find a client with id 77")));
    EXPECT_TRUE(s.timeline.Has(Debug("Received UDP datagram of 16384 bytes, only datagrams smaller than 16384 are allowed")));
    EXPECT_TRUE(s.timeline.Has(Error("UDP message of 40 bytes only received 12 bytes")));
    const std::string self = "127.0.0.1:" + std::to_string(client.peer.UdpPort());
    EXPECT_TRUE(s.timeline.Has(Debug("UDP received client address (" + self +
                                     ") is not the same as current client address (), updating address...")));

    // A new port moves the address.
    client.peer.SendDatagramFromOtherPort(Message(6, "moved", client.clientId), serverUdp);
    ASSERT_TRUE(s.timeline.WaitFor(Received("a", "moved")));
    EXPECT_EQ(s.timeline.Matching("log DEBUG: UDP received client address").size(), 2u);
}

TEST(BinaryServerTest, SendResults) {
    Server s(true);
    RawClient client(s);
    EXPECT_EQ(s.server->Send("a", Text("x"), Channel::RELIABLE), SendResult::FAIL_NOT_CONNECTED);
    client.Identify("a");
    // The header brings this to 262145 bytes, one over the limit. The later body of 262144 - 9
    // lands exactly on the limit and goes out.
    EXPECT_EQ(s.server->Send("a", Bytes(262144 - 8), Channel::RELIABLE), SendResult::FAIL_BUFFER_FULL);
    EXPECT_EQ(s.server->Send("a", Text("x"), Channel::NONE), SendResult::FAIL_ERROR);
    EXPECT_TRUE(s.timeline.Has(Error("Cannot send messages on channed 'NONE'")));
    EXPECT_EQ(s.server->Send("a", Text("x"), static_cast<Channel>(7)), SendResult::FAIL_ERROR);
    // The identify answer was 1 and its keep-alive 2.
    EXPECT_EQ(s.server->Send("a", Bytes(262144 - 9, 'z'), Channel::RELIABLE), SendResult::SUCCESS);
    const auto big = ReadTcpPacket(client.peer);
    // A number of 3 also shows that the refused sends above used up no sequence numbers.
    EXPECT_EQ(big.header.seq_no, 3);
    EXPECT_EQ(big.body.size(), 262144u - 9);
}

TEST(BinaryServerTest, UnreliableGoesByTcpUntilTheUdpAddressIsKnown) {
    Server s(true);
    RawClient client(s);
    client.Identify("a");
    EXPECT_EQ(s.server->Send("a", Text("by tcp"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(client.peer).body, Text("by tcp"));
    EXPECT_FALSE(s.server->IsUdpAddressKnown("a"));
    // The client id in the datagram is what links its source address to this connection. From here
    // on unreliable messages change route, while reliable ones stay on TCP.
    client.SendDatagram(MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1}, client.clientId));
    ASSERT_TRUE(s.timeline.WaitFor(Debug("Received UDP 'keep alive' message")));
    EXPECT_TRUE(s.server->IsUdpAddressKnown("a"));
    EXPECT_FALSE(s.server->IsUdpAddressKnown("b"));
    EXPECT_EQ(s.server->Send("a", Text("by udp"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ParseDatagram(client.peer.Receive()).body, Text("by udp"));
    EXPECT_EQ(s.server->Send("a", Text("reliable"), Channel::RELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(client.peer).body, Text("reliable"));
    // With UDP switched off everything goes by TCP.
    s.server->SetUDPEnabled(false);
    EXPECT_EQ(s.server->Send("a", Text("tcp again"), Channel::UNRELIABLE), SendResult::SUCCESS);
    EXPECT_EQ(ReadTcpPacket(client.peer).body, Text("tcp again"));
}

TEST(BinaryServerTest, KeepAlivesGoOutAtTheSetIntervalOnTheMonotonicClock) {
    platform::time::ManualClock clock;
    // The clock and its override are declared before the server, so they are still in place while
    // its destructor ends the receive thread.
    platform::time::ScopedClockOverride useClock(clock);
    Server s(true, 2);
    RawClient client(s);
    client.Identify("a");
    client.SendDatagram(MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1}, client.clientId));
    ASSERT_TRUE(s.timeline.WaitFor(Debug("Received UDP 'keep alive' message")));
    // A keep-alive is 13 bytes, a 9-byte header and a 4-byte body, so log lines of that size count
    // the keep-alives sent.
    const auto sweeps = [&] { return s.timeline.Matching(Debug("Sent message of 13 bytes")).size(); };
    const std::size_t before = sweeps();  // the identify's keep-alive
    clock.Advance(platform::time::TimeSpan::FromMilliseconds(2000));  // not more than the interval
    // Makes the receive thread handle something after the clock has moved; otherwise a missing
    // keep-alive could just mean that the loop had not run yet.
    client.Sync(2);
    EXPECT_EQ(sweeps(), before);
    EXPECT_FALSE(client.peer.TryReceive().has_value());
    // At 2001 ms the elapsed time is strictly more than the 2-second interval, so a keep-alive is
    // due.
    clock.Advance(platform::time::TimeSpan::FromMilliseconds(1));
    const auto keepAlive = ParseDatagram(client.peer.Receive());
    EXPECT_EQ(keepAlive.header.type, Packet::TYPE_KEEP_ALIVE);
    EXPECT_EQ(keepAlive.body, (Bytes{0, 1, 0, 1}));
    client.Sync(3);
    EXPECT_EQ(sweeps(), before + 1);
    // A wall-clock jump changes nothing.
    clock.SetUtcNow(clock.UtcNow() + platform::time::TimeSpan::FromHours(5));
    client.Sync(4);
    EXPECT_EQ(sweeps(), before + 1);
}

TEST(BinaryServerTest, RoutesPerIdAndToTheFallbacks) {
    Timeline own;  // outlive the server, whose Stop fires DISCONNECT
    Timeline late;
    Server s;
    s.server->SetMessageHandler(
        "a",
        [&](serialization::StreamReader& reader, std::uint32_t size) {
            Bytes body(size);
            reader.SerializeBytes(body);
            own.Add("a got " + std::string(body.begin(), body.end()));
        },
        [&](std::uint32_t code, const std::any&) { own.Add("a event " + std::to_string(code)); });
    RawClient a(s);
    a.Identify("a");
    RawClient b(s);
    b.Identify("b");
    a.peer.Write(Message(2, "to a"));
    b.Sync(2);
    ASSERT_TRUE(own.WaitFor("a got to a"));
    // Codes 1 and 2 are CONNECT and DISCONNECT. The checks below confirm that nothing meant for a
    // also reached the fallbacks.
    EXPECT_EQ(own.Entries(), (std::vector<std::string>{"a event 1", "a got to a"}));
    EXPECT_EQ(s.timeline.Matching("message"), std::vector<std::string>{Received("b", "sync 2")});
    EXPECT_FALSE(s.timeline.Has(Event("a", ServerClientEvents::CONNECT)));
    EXPECT_TRUE(s.timeline.Has(Event("b", ServerClientEvents::CONNECT)));

    // Set for an identified id: CONNECT at once; cleared: DISCONNECT, then the fallbacks.
    s.server->SetMessageHandler("b", nullptr, [&](std::uint32_t code, const std::any&) {
        late.Add("b event " + std::to_string(code));
    });
    // Read without waiting, because the event handler runs inside SetMessageHandler, and likewise
    // inside ClearMessageHandler below.
    EXPECT_EQ(late.Entries(), std::vector<std::string>{"b event 1"});
    s.server->ClearMessageHandler("b");
    EXPECT_EQ(late.Entries(), (std::vector<std::string>{"b event 1", "b event 2"}));
    // Clearing the handlers fired DISCONNECT but did not end the connection. This sync returns
    // successfully only when b's message reaches the fallback.
    b.Sync(3);
}

TEST(BinaryServerTest, ThrowingHandlersAreLoggedAndServingGoesOn) {
    Server s;
    // The event handler throws while a is being identified, and that must not cost a its answer.
    // The message handler throws on the receive thread, where an exception that escaped the thread
    // function would terminate the process.
    s.server->SetMessageHandler(
        "a", [](serialization::StreamReader&, std::uint32_t) { throw platform::errors::InvalidOperationError("boom"); },
        [](std::uint32_t, const std::any&) { throw std::runtime_error("event boom"); });
    RawClient a(s);
    a.Identify("a");
    EXPECT_TRUE(s.timeline.WaitFor(Error("Encountered exception while triggering event: event boom")));
    a.peer.Write(Message(2, "x"));
    EXPECT_TRUE(s.timeline.WaitFor(
        Error("Encountered a InvalidOperationException exception while processing network messages: boom")));
    // A new client shows that the receive thread still accepts connections and reads from them.
    RawClient b(s);
    b.Identify("b");
    b.Sync(2);
    EXPECT_TRUE(s.server->IsReady("a"));
}

TEST(BinaryServerTest, APortInUseLeavesTheServerNotStarted) {
    Server first;
    // An explicit port makes the support struct build the server directly and keep the timeline,
    // so the constructor's error line is still there to check.
    Server second(false, 5, first.server->LocalPort());
    EXPECT_FALSE(second.server->IsStarted());
    EXPECT_EQ(second.server->LocalPort(), 0);
    EXPECT_TRUE(second.timeline.Has(
        Error("Encountered an exception when creating BinaryServer: Message: Address already in use, StackTrace: ")));
    second.server->Accept();  // does nothing
    EXPECT_EQ(second.server->Send("a", Text("x"), Channel::RELIABLE), SendResult::FAIL_NOT_CONNECTED);
}

TEST(BinaryServerTest, RemovingAClientByItsIdEndsOnlyItsConnection) {
    Server s;
    RawClient a(s);
    RawClient b(s);
    a.Identify("a");
    b.Identify("b");
    EXPECT_FALSE(s.server->RemoveClient("c"));
    EXPECT_TRUE(s.server->RemoveClient("a"));
    // Checked without a wait, as DISCONNECT has fired by the time RemoveClient returns.
    EXPECT_TRUE(s.timeline.Has(Event("a", ServerClientEvents::DISCONNECT)));
    EXPECT_TRUE(a.peer.WaitForEnd());
    EXPECT_FALSE(s.server->IsReady("a"));
    EXPECT_FALSE(s.server->RemoveClient("a"));
    EXPECT_TRUE(s.server->IsReady("b"));
    EXPECT_FALSE(s.timeline.Has(Event("b", ServerClientEvents::DISCONNECT)));
}

TEST(BinaryServerTest, StopRemovesEveryClient) {
    Server s;
    RawClient a(s);
    a.Identify("a");
    s.server->Stop();
    EXPECT_TRUE(s.timeline.Has(Event("a", ServerClientEvents::DISCONNECT)));
    EXPECT_TRUE(a.peer.WaitForEnd());
    EXPECT_FALSE(s.server->IsReady("a"));
    // A repeated Stop must do nothing; the destructor calls it once more after this.
    s.server->Stop();
}

TEST(BinaryServerConcurrencyTest, StopWhileAnotherThreadSendsByUdp) {
    // A few rounds: the stop lands at a different point of the sends each time.
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        Server s(true);
        RawClient client(s);
        client.Identify("a");
        client.SendDatagram(MakePacket(Packet::TYPE_KEEP_ALIVE, 1, Bytes{0, 1, 0, 1}, client.clientId));
        ASSERT_TRUE(s.timeline.WaitFor(Debug("Received UDP 'keep alive' message")));
        s.server->SetLogHandler(nullptr);  // its lock would order the threads' steps
        std::atomic<int> sent{0};
        std::atomic<bool> ended{false};
        std::thread sender([&] {
            // Until the client is removed, or the socket is closed under it.
            while (s.server->Send("a", Text("x"), Channel::UNRELIABLE) == SendResult::SUCCESS) ++sent;
            // Frees the main thread from its wait if sending fails before 100 messages are out, so
            // the check on the count reports it and the test does not hang.
            ended = true;
        });
        while (sent.load() < 100 && !ended.load()) std::this_thread::yield();
        s.server->Stop();
        // Joined after Stop because the sender leaves its loop only when a send fails, and
        // stopping the server is what makes one fail.
        sender.join();
        EXPECT_GE(sent.load(), 100);
        EXPECT_FALSE(s.server->IsReady("a"));
    }
}

}  // namespace
}  // namespace network::link::server
