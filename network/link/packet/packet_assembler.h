#pragma once
// Packets out of a TCP byte stream: fed whatever each read returned, it gives
// back each header as soon as it is in, then the complete packet, a header
// and a view of the body, in order. It knows nothing of types or sequence
// numbers; the header's length alone decides, and each side applies its own
// rule to the verdicts that are not packets.
//
// A body held across reads grows with the bytes that arrive, never past the
// packet's length, so a header alone never makes it allocate its length.
// Not thread-safe: one per connection, used by its receiving thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "network/link/packet/packet.h"

namespace network::link::packet {

class PacketAssembler {
public:
    enum class Verdict {
        NeedMore,        // every byte fed is taken; feed the next read
        Header,          // a header whose body is still to come, as Complete
        Complete,        // a header and its body
        EmptyBody,       // a header of length 9, nothing follows it
        LengthTooShort,  // a header of length below 9; reading goes on after it
        LengthTooLarge,  // a header of length above the cap; nothing more is read until Reset
    };

    struct Unit {
        Verdict verdict = Verdict::NeedMore;
        Packet header;  // every verdict but NeedMore
        std::span<const std::uint8_t>
            body;  // Complete: length - 9 bytes, valid until the next call
    };

    // maxLength: the largest packet taken, header included.
    explicit PacketAssembler(std::uint32_t maxLength = Constants::SEND_BUFFER_BYTE_SIZE)
        : maxLength_(maxLength) {}

    // What a read returned. The bytes are read in place, so they must stay
    // valid until Next returns NeedMore; feeding again before that is an
    // InvalidOperationError.
    void Feed(std::span<const std::uint8_t> bytes);

    // The next unit of what was fed, or NeedMore once all of it is taken
    // (the start of a packet is then kept for the next read).
    Unit Next();

    // Forgets what is held, a refused length included, for a new connection.
    void Reset() noexcept;

private:
    std::uint32_t maxLength_;
    std::span<const std::uint8_t> input_;  // fed and not yet taken
    std::array<std::uint8_t, 9> headerBytes_{};
    std::size_t headerCount_ = 0;
    bool haveHeader_ = false;  // header_ is decoded and its body awaited
    Packet header_;
    std::vector<std::uint8_t> body_;  // a body that spans reads
    bool releaseBody_ = false;        // body_ was handed out; clear it on the next call
    bool refused_ = false;
};

}  // namespace network::link::packet
