#pragma once
// For the client's tests: a recorder of everything the client reports (log
// lines, events, message bodies) on one timeline with bounded waits, and
// packets made and read against a RawPeer.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/link/client/binary_client.h"
#include "network/link/packet/packet.h"
#include "testing/net/packets.h"
#include "testing/net/raw_peer.h"
#include "testing/net/scripted_resolver.h"
#include "testing/net/timeline.h"

namespace network::link::client::testing_support {

inline constexpr std::chrono::seconds kBound{10};

using test_kit::net::Bytes;
using test_kit::net::MakePacket;
using test_kit::net::Message;
using test_kit::net::ParseDatagram;
using test_kit::net::ReadPacket;
using test_kit::net::ReadTcpPacket;
using test_kit::net::Text;

// What the client reported, in order: "log <type>: <text>", "event <code>",
// "message <text>".
class Recorder : public test_kit::net::Timeline {
public:
    void Attach(BinaryClient& client) {
        client.SetLogHandler([this](packet::LogType type, std::string_view text) {
            Add("log " + packet::ToString(type) + ": " + std::string(text));
        });
        client.SetMessageHandler(
            [this](serialization::StreamReader& reader, std::uint32_t size) {
                Bytes body(size);
                if (!reader.SerializeBytes(body))
                    ADD_FAILURE() << "the reader does not hold the body";
                if (reader.GetBytesLeft() != 0)
                    ADD_FAILURE() << "the reader reaches past the body";
                if (onMessage)
                    onMessage(body);
                Add("message " + std::string(body.begin(), body.end()));
            },
            [this](std::uint32_t code, const std::any&) {
                if (onEvent)
                    onEvent(code);
                Add("event " + std::to_string(code));
            });
    }

    std::function<void(const Bytes&)> onMessage;
    std::function<void(std::uint32_t)> onEvent;
};

inline const std::string kConnect = "event 1";
inline const std::string kDisconnect = "event 2";

inline std::string LogLine(packet::LogType type, const std::string& text) {
    return "log " + packet::ToString(type) + ": " + text;
}
inline std::string Debug(const std::string& text) {
    return LogLine(packet::LogType::DEBUG, text);
}
inline std::string Info(const std::string& text) {
    return LogLine(packet::LogType::INFORMATION, text);
}
inline std::string Error(const std::string& text) {
    return LogLine(packet::LogType::ERROR, text);
}

// A client connected to a RawPeer that accepted it and took its identify.
struct Connected {
    explicit Connected(bool udp, double keepAliveSec = 5, double setupSec = 0.25, std::string id = "abc")
        : client(BinaryClient::Create(udp, keepAliveSec, setupSec)) {
        recorder.Attach(*client);
        EXPECT_TRUE(client->Start(EndPoint(), id)) << ::testing::PrintToString(recorder.Entries());
        identify = AcceptIdentify();
        if (udp) {
            keepAlive = ParseDatagram(peer.Receive());
        } else {
            keepAlive = ReadTcpPacket(peer);
        }
    }

    // The identify on the client's stream. A stream the client ended at once
    // (another socket held its UDP port, so it tried again) is passed over.
    ReadPacket AcceptIdentify() {
        for (int stream = 1;; ++stream) {
            peer.Accept();
            try {
                return ReadTcpPacket(peer);
            } catch (const std::runtime_error&) {
                if (stream == 3 || !peer.ConnectionPending())
                    throw;
            }
        }
    }

    BinaryEndPoint EndPoint() const { return {peer.Host(), peer.TcpPort(), peer.Host(), peer.UdpPort()}; }
    // The client's UDP end point: its TCP end point's port on loopback.
    platform::net::EndPoint ClientUdp() const { return peer.ClientEndPoint(); }

    // Writes `bytes`, then a marker message, and waits for the marker: what
    // the bytes did has happened by then, and the connection still stands.
    void WriteAndSync(const Bytes& bytes, std::uint16_t markerSeq) {
        if (!bytes.empty())
            peer.Write(bytes);
        peer.Write(Message(markerSeq, "marker"));
        ASSERT_TRUE(recorder.WaitFor("message marker"));
    }

    test_kit::net::RawPeer peer;
    Recorder recorder;
    std::shared_ptr<BinaryClient> client;
    ReadPacket identify;
    ReadPacket keepAlive;
};

}  // namespace network::link::client::testing_support
