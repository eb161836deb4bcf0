// Arbitrary bytes as a TCP stream and as one datagram. The stream goes
// through two assemblers, one fed it whole and one fed it in reads whose
// sizes come from the first byte; both must give the same units, each
// consistent with its header. Bodies of the control types are decoded with
// limited readers. The datagram goes through the size and length rules. No
// unit may come from beyond what was fed, and what is allocated must stay
// within a small multiple of the input's size (a length or count in the
// input must never size an allocation by itself).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/allocation_meter.h"
#include "network/link/packet/packet.h"
#include "network/link/packet/packet_assembler.h"
#include "network/link/packet/receive_rules.h"
#include "network/link/serialization/word_bytes.h"

namespace {

using network::link::packet::CheckDatagramLength;
using network::link::packet::CheckDatagramSize;
using network::link::packet::Constants;
using network::link::packet::DatagramVerdict;
using network::link::packet::DecodeHeader;
using network::link::packet::IsSequenceAccepted;
using network::link::packet::Packet;
using network::link::packet::PacketAssembler;
using network::link::serialization::ReceiveBuffer;
using network::link::serialization::StreamReader;
using Verdict = PacketAssembler::Verdict;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Decodes a body as its type says, the way both ends of the link do.
void ReadBody(ReceiveBuffer& buffer, std::uint8_t type, std::span<const std::uint8_t> body) {
    StreamReader reader = buffer.Load(body);
    if (type == Packet::TYPE_IDENTIFY) {
        std::string id;
        if (network::link::packet::ReadIdentifyBody(reader, id))
            Require(id.size() <= 3 * body.size());
    } else if (type == Packet::TYPE_IDENTIFY_RE) {
        std::uint16_t clientId = 0;
        Require(network::link::packet::ReadIdentifyAnswerBody(reader, clientId) == (body.size() >= 2));
    }
    Require(reader.GetBufferPosition() <= body.size());
}

void CheckUnit(const PacketAssembler::Unit& unit) {
    const std::uint32_t length = unit.header.length;
    switch (unit.verdict) {
        case Verdict::Header:
            Require(length > 9 && length <= Constants::SEND_BUFFER_BYTE_SIZE && unit.body.empty());
            break;
        case Verdict::Complete:
            Require(length > 9 && length <= Constants::SEND_BUFFER_BYTE_SIZE &&
                    unit.body.size() == length - 9);
            break;
        case Verdict::EmptyBody:
            Require(length == 9 && unit.body.empty());
            break;
        case Verdict::LengthTooShort:
            Require(length < 9 && unit.body.empty());
            break;
        case Verdict::LengthTooLarge:
            Require(length > Constants::SEND_BUFFER_BYTE_SIZE);
            break;
        case Verdict::NeedMore:
            break;
    }
}

// The next unit from an assembler fed in reads; feeds the next read while it needs more.
PacketAssembler::Unit NextFromReads(PacketAssembler& assembler, std::span<const std::uint8_t>& rest,
                                    std::uint32_t& random, std::uint32_t maxRead) {
    for (;;) {
        const auto unit = assembler.Next();
        if (unit.verdict != Verdict::NeedMore || rest.empty())
            return unit;
        random = random * 1103515245 + 12345;
        const std::size_t read = std::min<std::size_t>(rest.size(), 1 + (random >> 16) % maxRead);
        assembler.Feed(rest.first(read));
        rest = rest.subspan(read);
    }
}

void Stream(std::span<const std::uint8_t> stream, std::uint8_t pattern, ReceiveBuffer& bodies) {
    PacketAssembler whole;
    PacketAssembler pieces;
    whole.Feed(stream);
    std::span<const std::uint8_t> rest = stream;
    std::uint32_t random = pattern;
    const std::uint32_t maxRead = pattern % 2 == 0 ? 16 : 700;
    std::uint16_t last = 0;
    std::size_t taken = 0;
    bool announced = false;  // a header came out and its body is awaited
    for (;;) {
        const auto a = whole.Next();
        const auto b = NextFromReads(pieces, rest, random, maxRead);
        Require(a.verdict == b.verdict && a.header == b.header);
        Require(std::equal(a.body.begin(), a.body.end(), b.body.begin(), b.body.end()));
        if (a.verdict == Verdict::NeedMore)
            break;
        CheckUnit(a);
        // Only a complete packet follows its header, and every one does.
        Require(announced == (a.verdict == Verdict::Complete));
        announced = a.verdict == Verdict::Header;
        taken += a.verdict == Verdict::Complete ? a.header.length - 9 : 9;
        Require(taken <= stream.size());
        if (a.verdict == Verdict::Complete) {
            if (IsSequenceAccepted(last, a.header.seq_no))
                last = a.header.seq_no;
            ReadBody(bodies, a.header.type, a.body);
        }
        if (a.verdict == Verdict::LengthTooLarge) {
            Require(whole.Next().verdict == Verdict::NeedMore);
            break;
        }
    }
}

void Datagram(std::span<const std::uint8_t> datagram, ReceiveBuffer& bodies) {
    if (CheckDatagramSize(datagram.size()) != DatagramVerdict::Accepted) {
        Require(datagram.size() < 9 || datagram.size() >= Constants::UDP_RECV_BUFFER_BYTE_SIZE);
        return;
    }
    const Packet header = DecodeHeader(datagram);
    if (CheckDatagramLength(header, datagram.size()) != DatagramVerdict::Accepted) {
        Require(header.length > datagram.size() || header.length < 9);
        return;
    }
    ReadBody(bodies, header.type, datagram.subspan(9, header.length - 9));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzz::AllocationMeter meter;
    {
        const std::span<const std::uint8_t> input(data + 1, size - 1);
        ReceiveBuffer bodies;
        Stream(input, data[0], bodies);
        Datagram(input, bodies);
    }
    Require(meter.Requested() <= 16 * size + 64);
    return 0;
}
