/*
 * Builds link packets as raw bytes and splits received bytes back into header and body. The header
 * takes 9 bytes, and its length field counts them along with the body, so the makers add 9 and the
 * TCP reader subtracts it. A stream needs two reads to find where a packet ends, while a datagram
 * already holds exactly one packet.
 */
#pragma once
// Packets of the live-match link, made and read byte by byte against a RawPeer.

#include <cstdint>
#include <string_view>
#include <vector>

#include "network/link/packet/packet.h"
#include "testing/net/raw_peer.h"

namespace test_kit::net {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A whole packet: header, then body; `length` 0 means the true one.
inline Bytes MakePacket(std::uint8_t type, std::uint16_t seqNo, const Bytes& body = {}, std::uint16_t clientId = 0,
                        std::uint32_t length = 0) {
    network::link::packet::Packet header;
    header.type = type;
    header.clientId = clientId;
    // A 5-byte body gives 14. A non-zero `length` goes out as given, so a header can claim more or
    // less than what follows.
    header.length = length != 0 ? length : static_cast<std::uint32_t>(body.size() + 9);
    header.seq_no = seqNo;
    const auto headerBytes = network::link::packet::EncodeHeader(header);
    Bytes bytes(headerBytes.begin(), headerBytes.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

inline Bytes Message(std::uint16_t seqNo, std::string_view text, std::uint16_t clientId = 0) {
    return MakePacket(network::link::packet::Packet::TYPE_MESSAGE, seqNo, Text(text), clientId);
}

struct ReadPacket {
    network::link::packet::Packet header;
    Bytes body;
};

inline ReadPacket ReadTcpPacket(RawPeer& peer) {
    const Bytes headerBytes = peer.Read(9);
    ReadPacket read{network::link::packet::DecodeHeader(headerBytes), {}};
    // The rest of the packet; this read gets a full deadline of its own.
    read.body = peer.Read(read.header.length - 9);
    return read;
}

inline ReadPacket ParseDatagram(const Datagram& datagram) {
    ReadPacket read{network::link::packet::DecodeHeader(datagram.bytes), {}};
    read.body.assign(datagram.bytes.begin() + 9, datagram.bytes.end());
    return read;
}

}  // namespace test_kit::net
