/*
 * Exercises the TCP and UDP sockets over real loopback traffic, mostly on ports that the system
 * picks. Small fixtures build connected or bound pairs and a listener with a full queue; the tests
 * then check transfer, end points, error kinds and timeouts. The shutdown tests run a blocking
 * call on a second thread, shut the socket down from the test's own thread and wait a bounded time
 * for the kind of error that came out.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/net/tcp.h"
#include "platform/net/udp.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

const IpAddress kLoopback = IpAddress::Loopback(AddressFamily::InterNetwork);
// Upper bound for waits that normally end at once, so its length costs a passing run nothing.
constexpr auto kBound = 10s;

// A listener and one connection to it, both ends open.
struct Pair {
    Pair() {
        listener.Open(EndPoint{kLoopback, 0});
        // This can finish before Accept runs on the same thread: the kernel completes the
        // handshake and queues the connection.
        client.Connect(listener.LocalEndPoint(), kBound);
        // Accept has no time limit of its own, so a bounded wait goes ahead of it.
        EXPECT_TRUE(listener.WaitReadable(kBound));
        server = listener.Accept();
    }
    TcpListener listener;
    TcpConnection client;
    TcpConnection server;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST(TcpConnectionTest, CarriesBytesBothWaysWithItsOptionsAndEndPoints) {
    Pair pair;
    pair.client.SetNoDelay(true);
    EXPECT_TRUE(pair.client.NoDelay());
    // One end's local end point is the other end's remote one, and the accepted socket keeps the
    // listener's port.
    EXPECT_EQ(pair.client.LocalEndPoint(), pair.server.RemoteEndPoint());
    EXPECT_EQ(pair.client.RemoteEndPoint(), pair.listener.LocalEndPoint());

    pair.client.WriteAll(Bytes({1, 2, 3, 4, 5}));
    std::vector<std::uint8_t> got(5);
    pair.server.ReadExactly(got);
    EXPECT_EQ(got, Bytes({1, 2, 3, 4, 5}));

    pair.server.WriteAll(Bytes({9}));
    std::uint8_t one[8];
    // There is room for eight bytes, but a read returns with what has arrived and does not wait to
    // fill the buffer.
    EXPECT_EQ(pair.client.ReadSome(one), 1u);
    EXPECT_EQ(one[0], 9);
}

// Bytes sent before the shutdown still arrive: the first read gives 1, the next gives 0 for the
// end. ReadExactly meets the same end while it still lacks 4 bytes, so there it is an error.
TEST(TcpConnectionTest, TheEndOfTheStreamReadsAsZeroOrEndOfStream) {
    Pair pair;
    pair.server.WriteAll(Bytes({7}));
    pair.server.Shutdown();
    std::uint8_t buffer[4];
    EXPECT_EQ(pair.client.ReadSome(buffer), 1u);
    EXPECT_EQ(pair.client.ReadSome(buffer), 0u);
    try {
        pair.client.ReadExactly(buffer);
        FAIL() << "no error";
    } catch (const SocketError& e) {
        EXPECT_EQ(e.Kind(), SocketErrorKind::EndOfStream);
        EXPECT_EQ(e.TypeName(), "EndOfStreamException");
    }
}

TEST(TcpConnectionTest, ARefusedConnectIsASocketException) {
    TcpListener listener;
    listener.Open(EndPoint{kLoopback, 0});
    // A port that was bound a moment ago and is closed again has no listener, so the connect below
    // is refused.
    const EndPoint closed = listener.LocalEndPoint();
    listener.Close();
    TcpConnection connection;
    try {
        connection.Connect(closed, kBound);
        FAIL() << "connected";
    } catch (const SocketError& e) {
        EXPECT_EQ(e.Kind(), SocketErrorKind::Other);
        EXPECT_EQ(e.TypeName(), "SocketException");
        EXPECT_STREQ(e.what(), "Connection refused");
    }
    // A failed Connect closes the socket that it opened.
    EXPECT_FALSE(connection.IsOpen());
}

// A listener whose queue is full: the kernel drops further SYNs, so a connect
// to it stays in progress.
struct SilentListener {
    SilentListener() {
        // With a backlog of 0 very few connections fill the queue. Nobody accepts them, so the
        // fillers take the places, and one that finds none gives up after 100 ms.
        listener.Open(EndPoint{kLoopback, 0}, false, 0);
        for (auto& filler : fillers) {
            try {
                filler.Connect(listener.LocalEndPoint(), 100ms);
            } catch (const SocketError&) {
                // the queue was full before this one
            }
        }
    }
    TcpListener listener;
    TcpConnection fillers[3];
};

TEST(TcpConnectionTest, AConnectGivesUpAtItsTimeout) {
    SilentListener silent;
    TcpConnection connection;
    try {
        connection.Connect(silent.listener.LocalEndPoint(), 100ms);
        FAIL() << "connected";
    } catch (const SocketError& e) {
        EXPECT_EQ(e.Kind(), SocketErrorKind::Other);
        // The text is the system's own message for ETIMEDOUT, which WaitForConnect returns at the
        // deadline.
        EXPECT_STREQ(e.what(), "Connection timed out");
    }
}

TEST(TcpConnectionTest, ShutdownFromAnotherThreadEndsAConnectAtOnce) {
    SilentListener silent;
    TcpConnection connection;
    auto connect = std::async(std::launch::async, [&] {
        try {
            // The 60 s are far above kBound: a connect that ends within 10 s was ended by the
            // shutdown, not by its own timeout.
            connection.Connect(silent.listener.LocalEndPoint(), 60s);
        } catch (const SocketError& e) {
            return e.Kind();
        }
        // Reached when nothing was thrown; Other then makes the comparison at the end fail.
        return SocketErrorKind::Other;
    });
    connection.Shutdown();  // before or during the connect: either ends it
    ASSERT_EQ(connect.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(connect.get(), SocketErrorKind::StoppedLocally);
}

TEST(TcpConnectionTest, ShutdownWakesABlockedReadAsAStopNotAnEnd) {
    Pair pair;
    auto read = std::async(std::launch::async, [&] {
        std::uint8_t buffer[16];
        try {
            pair.client.ReadSome(buffer);
        } catch (const SocketError& e) {
            return e.Kind();
        }
        return SocketErrorKind::Other;
    });
    // This may run before the read starts or while it blocks. The flag stays set, so both orders
    // give StoppedLocally rather than a count of 0.
    pair.client.Shutdown();
    ASSERT_EQ(read.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(read.get(), SocketErrorKind::StoppedLocally);
    EXPECT_TRUE(pair.client.IsShutDown());
    std::uint8_t buffer[1];
    EXPECT_EQ(pair.server.ReadSome(buffer), 0u);  // the peer sees the end
}

TEST(TcpListenerTest, ShutdownWakesABlockedAccept) {
    TcpListener listener;
    listener.Open(EndPoint{kLoopback, 0});
    auto accept = std::async(std::launch::async, [&] {
        try {
            listener.Accept();
        } catch (const SocketError& e) {
            return e.Kind();
        }
        return SocketErrorKind::Other;
    });
    listener.Shutdown();
    ASSERT_EQ(accept.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(accept.get(), SocketErrorKind::StoppedLocally);
}

TEST(TcpListenerTest, APortInUseIsRefused) {
    TcpListener first;
    first.Open(EndPoint{kLoopback, 0});
    TcpListener second;
    // By now the first listener has the reuse option too, and the second sets it before binding,
    // yet a port with a live listener stays refused.
    EXPECT_THROW(second.Open(first.LocalEndPoint()), SocketError);
    EXPECT_FALSE(second.IsOpen());
}

// Two bound sockets that are not connected to each other, so each send names its target.
struct UdpPair {
    UdpPair() {
        a.Open(AddressFamily::InterNetwork);
        a.Bind(EndPoint{kLoopback, 0});
        b.Open(AddressFamily::InterNetwork);
        b.Bind(EndPoint{kLoopback, 0});
    }
    UdpSocket a;
    UdpSocket b;
};

TEST(UdpSocketTest, GivesTheSenderAndTheExactSizeEvenPastTheBuffer) {
    UdpPair pair;
    struct Case {
        std::size_t size;
        std::size_t buffer;
    };
    // An empty datagram, one that fits, an exact fit and two that are too large: 9 bytes into a
    // buffer of 8 must still report 9.
    for (const Case c : {Case{0, 8}, Case{5, 8}, Case{8, 8}, Case{9, 8}, Case{20000, 16384}}) {
        SCOPED_TRACE(c.size);
        std::vector<std::uint8_t> sent(c.size, 0x5A);
        pair.a.SendTo(sent, pair.b.LocalEndPoint());
        // Fails the test if the datagram is lost, where ReceiveFrom would block.
        ASSERT_TRUE(pair.b.WaitReadable(kBound));
        std::vector<std::uint8_t> buffer(c.buffer);
        EndPoint sender;
        EXPECT_EQ(pair.b.ReceiveFrom(buffer, sender), c.size);
        EXPECT_EQ(sender, pair.a.LocalEndPoint());
    }
}

TEST(UdpSocketTest, BindsTheAnyAddressOfItsFamily) {
    UdpSocket socket;
    socket.Open(AddressFamily::InterNetwork);
    socket.Bind(0);
    EXPECT_EQ(socket.LocalEndPoint().address, IpAddress::Any(AddressFamily::InterNetwork));
    // Port 0 was only the request; the end point read back carries the port that the system chose.
    EXPECT_NE(socket.LocalEndPoint().port, 0);
}

// Callers test a failure's code against the standard conditions.
TEST(UdpSocketTest, APortInUseCarriesTheStandardCode) {
    UdpSocket first;
    first.Open(AddressFamily::InterNetwork);
    first.Bind(0);
    UdpSocket second;
    second.Open(AddressFamily::InterNetwork);
    try {
        // Neither socket sets a reuse option, so the same port on the same any-address is refused.
        second.Bind(first.LocalEndPoint().port);
        ADD_FAILURE() << "the second bind succeeded";
    } catch (const SocketError& e) {
        EXPECT_EQ(e.Code(), std::errc::address_in_use);
        EXPECT_EQ(e.Kind(), SocketErrorKind::Other);
    }
}

TEST(UdpSocketTest, ShutdownWakesABlockedReceiveAsAStop) {
    UdpPair pair;
    auto receive = std::async(std::launch::async, [&] {
        std::uint8_t buffer[16];
        EndPoint sender;
        try {
            pair.b.ReceiveFrom(buffer, sender);
        } catch (const SocketError& e) {
            return e.Kind();
        }
        return SocketErrorKind::Other;
    });
    pair.b.Shutdown();
    ASSERT_EQ(receive.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(receive.get(), SocketErrorKind::StoppedLocally);
}

}  // namespace
}  // namespace platform::net
