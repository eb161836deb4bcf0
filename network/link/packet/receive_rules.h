#pragma once
// The receive rules both ends of the link apply: the sequence check, and the
// size checks of a datagram before and after its header is read.

#include <cstddef>
#include <cstdint>

#include "network/link/packet/packet.h"

namespace network::link::packet {

// Whether a packet numbered seqNo is taken after the last accepted number:
// an equal or older one (less than half the range behind) is dropped, so the
// numbers may wrap at 65536.
constexpr bool IsSequenceAccepted(std::uint16_t last, std::uint16_t seqNo) noexcept {
    return !(seqNo <= last && last - seqNo < 32768);
}

enum class DatagramVerdict {
    Accepted,
    TooShort,              // shorter than a header: dropped without a word
    TooLarge,              // UDP_RECV_BUFFER_BYTE_SIZE or more: dropped, logged
    LengthBeyondDatagram,  // the header announces more than arrived: dropped, logged
    LengthTooShort,        // the header announces less than itself: dropped
};

// Before the header is read.
constexpr DatagramVerdict CheckDatagramSize(std::size_t size) noexcept {
    if (size < Packet::GetHeaderSize())
        return DatagramVerdict::TooShort;
    if (size >= Constants::UDP_RECV_BUFFER_BYTE_SIZE)
        return DatagramVerdict::TooLarge;
    return DatagramVerdict::Accepted;
}

// The header's length against the datagram's size; bytes after the length
// are not part of the packet.
constexpr DatagramVerdict CheckDatagramLength(const Packet& header, std::size_t size) noexcept {
    if (header.length > size)
        return DatagramVerdict::LengthBeyondDatagram;
    if (header.length < Packet::GetHeaderSize())
        return DatagramVerdict::LengthTooShort;
    return DatagramVerdict::Accepted;
}

}  // namespace network::link::packet
