#pragma once
// The packet format of the live-match link and the push channel: a 9-byte
// header (type, client id, whole length, sequence number; little-endian)
// written through the bit streams, and the bodies of the control packets.
// Every unit on TCP and every datagram on UDP is one packet.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/link/serialization/stream.h"

namespace network::link::packet {

struct Packet {
    static constexpr std::uint8_t TYPE_INVALID = 0;
    static constexpr std::uint8_t TYPE_IDENTIFY = 1;     // client: its text id
    static constexpr std::uint8_t TYPE_MESSAGE = 2;      // either side: the user's bytes
    static constexpr std::uint8_t TYPE_IDENTIFY_RE = 3;  // server: the client id it assigned
    static constexpr std::uint8_t TYPE_KEEP_ALIVE = 4;   // either side: the keep-alive body

    static constexpr std::uint32_t GetHeaderSize() noexcept { return 9; }

    // Writes or reads the header's fields in order, stopping at the first
    // that fails.
    bool SerializeHeader(serialization::Stream& stream);

    bool operator==(const Packet&) const = default;

    std::uint8_t type = TYPE_INVALID;
    std::uint16_t clientId = 0;  // assigned by the server; 0 before the first assignment
    std::uint32_t length = 0;    // the whole packet, header included
    std::uint16_t seq_no = 0;
};

struct Constants {
    Constants() = delete;

    static constexpr std::uint32_t SEND_BUFFER_BYTE_SIZE =
        262144;  // also the largest packet received
    static constexpr std::uint32_t UDP_RECV_BUFFER_BYTE_SIZE = 16384;
    static constexpr std::uint32_t IP_MIN_BUFFER_BYTE_SIZE = 576;
    static constexpr std::uint32_t KEEP_ALIVE_BUFFER_BYTE_SIZE = 4;
    static constexpr std::uint32_t ID_RESPONSE_BUFFER_SIZE = 1;  // words

    // The largest body sent by UDP without a fragmentation warning: 567.
    static constexpr std::uint32_t GetUdpMaxFragmentSize() noexcept {
        return IP_MIN_BUFFER_BYTE_SIZE - Packet::GetHeaderSize();
    }
};

// The header's 9 wire bytes.
std::array<std::uint8_t, 9> EncodeHeader(const Packet& header);
// The header of the first 9 bytes; fewer is an ArgumentOutOfRangeError.
Packet DecodeHeader(std::span<const std::uint8_t> bytes);

// The keep-alive body: byte i is i mod 2.
constexpr std::array<std::uint8_t, Constants::KEEP_ALIVE_BUFFER_BYTE_SIZE>
CreateKeepAliveBuffer() noexcept {
    return {0x00, 0x01, 0x00, 0x01};
}

// The identify body: the id as a text (32-bit UTF-8 byte count, then the
// bytes). An id that a 32-bit count cannot hold is an ArgumentOutOfRangeError.
std::vector<std::uint8_t> CreateIdentifyBody(std::string_view id);
// The id of an identify body; false when the reader holds no whole text.
bool ReadIdentifyBody(serialization::StreamReader& reader, std::string& id);

// The identify answer's body: the client id in 16 bits.
std::array<std::uint8_t, 2> CreateIdentifyAnswerBody(std::uint16_t clientId);
bool ReadIdentifyAnswerBody(serialization::StreamReader& reader, std::uint16_t& clientId);

}  // namespace network::link::packet
