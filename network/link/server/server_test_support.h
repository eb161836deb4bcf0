#pragma once
// For the server's tests: a server on 127.0.0.1 and a free port whose log
// lines, fallback events and fallback messages go onto one timeline, and raw
// clients that identify with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/link/server/binary_server.h"
#include "testing/net/packets.h"
#include "testing/net/raw_peer.h"
#include "testing/net/listen_port.h"
#include "testing/net/timeline.h"

namespace network::link::server::testing_support {

using namespace test_kit::net;
using packet::Packet;

inline std::string Log(packet::LogType type, const std::string& text) {
    return "log " + packet::ToString(type) + ": " + text;
}
inline std::string Debug(const std::string& text) {
    return Log(packet::LogType::DEBUG, text);
}
inline std::string Info(const std::string& text) {
    return Log(packet::LogType::INFORMATION, text);
}
inline std::string Error(const std::string& text) {
    return Log(packet::LogType::ERROR, text);
}
inline std::string Event(const std::string& id, ServerClientEvents event) {
    return "event " + id + " " + packet::ToString(event);
}
inline std::string Received(const std::string& id, const std::string& text) {
    return "message " + id + " " + text;
}

inline BinaryServerSeams Loopback() {
    return {platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork)};
}

struct Server {
    explicit Server(bool udp = false, double keepAliveSec = 5, int port = 0) {
        const auto make = [&](int on) {
            return std::make_unique<BinaryServer>(
                on, SocketSelectTimeout::MILLISECONDS, udp, keepAliveSec,
                [this](packet::LogType type, std::string_view text) { timeline.Add(Log(type, std::string(text))); },
                Loopback());
        };
        if (port == 0) {
            server = test_kit::net::MakeStartedServer([&](std::uint16_t picked) {
                timeline.Clear();  // only the started server's lines
                return make(picked);
            });
        } else {
            server = make(port);
        }
        server->SetFallbackEventHandler([this](const std::string& id, std::uint32_t code, const std::any&) {
            timeline.Add(Event(id, static_cast<ServerClientEvents>(code)));
        });
        server->SetFallbackMessageHandler(
            [this](const std::string& id, serialization::StreamReader& reader, std::uint32_t size) {
                Bytes body(size);
                EXPECT_TRUE(reader.SerializeBytes(body));
                EXPECT_EQ(reader.GetBytesLeft(), 0u);
                timeline.Add(Received(id, std::string(body.begin(), body.end())));
            });
        server->Accept();
    }

    platform::net::EndPoint Tcp() const {
        return {platform::net::IpAddress::Loopback(platform::net::AddressFamily::InterNetwork), server->LocalPort()};
    }

    Timeline timeline;
    std::unique_ptr<BinaryServer> server;
};

// A raw client of the server.
struct RawClient {
    explicit RawClient(Server& server) : server(server) { peer.ConnectTo(server.Tcp()); }

    // Identifies and takes the answer and the keep-alive after it (by TCP:
    // the server does not know the UDP address yet).
    void Identify(const std::string& id, std::uint16_t seqNo = 1) {
        peer.Write(MakePacket(Packet::TYPE_IDENTIFY, seqNo, network::link::packet::CreateIdentifyBody(id)));
        const auto answer = ReadTcpPacket(peer);
        EXPECT_EQ(answer.header.type, Packet::TYPE_IDENTIFY_RE);
        ASSERT_EQ(answer.body.size(), 2u);
        clientId = static_cast<std::uint16_t>(answer.body[0] | answer.body[1] << 8);
        EXPECT_EQ(answer.header.clientId, clientId);
        const auto keepAlive = ReadTcpPacket(peer);
        EXPECT_EQ(keepAlive.header.type, Packet::TYPE_KEEP_ALIVE);
        name = id;
    }

    // A message the server hands to a handler, waited for: what was written
    // before it has been taken by then.
    void Sync(std::uint16_t seqNo) {
        peer.Write(Message(seqNo, "sync " + std::to_string(seqNo)));
        ASSERT_TRUE(server.timeline.WaitFor(Received(name, "sync " + std::to_string(seqNo))));
    }

    // A datagram from the peer's UDP socket, with this client's id.
    void SendDatagram(const Bytes& bytes) {
        peer.SendDatagram(bytes, platform::net::EndPoint{server.Tcp().address, server.server->LocalPort()});
    }

    Server& server;
    RawPeer peer;
    std::uint16_t clientId = 0;
    std::string name;
};

}  // namespace network::link::server::testing_support
