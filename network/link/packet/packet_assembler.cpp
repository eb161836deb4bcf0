/*
 * Cuts a TCP byte stream into packets. Feed lends one read, and Next is then called until it
 * returns NeedMore, collecting 9 header bytes first and then the body they announce. A body that
 * lies whole in one read is returned as a view of that read; one that spans reads is gathered in
 * body_. A length above the cap stops parsing until Reset.
 */
#include "network/link/packet/packet_assembler.h"

#include <algorithm>

#include "platform/errors/errors.h"

namespace network::link::packet {

void PacketAssembler::Feed(std::span<const std::uint8_t> bytes) {
    if (!input_.empty())
        throw platform::errors::InvalidOperationError(
            "Bytes were fed before the previous ones were taken.");
    input_ = bytes;
}

PacketAssembler::Unit PacketAssembler::Next() {
    // The last unit's body was a view of body_, so clearing it had to wait for this call.
    if (releaseBody_) {
        body_.clear();
        releaseBody_ = false;
    }
    if (refused_) {
        // Dropping the input lets the next Feed pass its check.
        input_ = {};
        return {};
    }
    constexpr std::size_t kHeader = Packet::GetHeaderSize();
    if (!haveHeader_) {
        const std::size_t take = std::min(kHeader - headerCount_, input_.size());
        std::copy_n(input_.begin(), take,
                    headerBytes_.begin() + static_cast<std::ptrdiff_t>(headerCount_));
        headerCount_ += take;
        input_ = input_.subspan(take);
        if (headerCount_ < kHeader)
            return {};
        // Zeroed before the length checks, so after a length that is too short the next byte
        // starts a new header.
        headerCount_ = 0;
        header_ = DecodeHeader(headerBytes_);
        if (header_.length < kHeader)
            return {Verdict::LengthTooShort, header_, {}};
        if (header_.length == kHeader)
            return {Verdict::EmptyBody, header_, {}};
        if (header_.length > maxLength_) {
            refused_ = true;
            input_ = {};
            return {Verdict::LengthTooLarge, header_, {}};
        }
        haveHeader_ = true;
        return {Verdict::Header, header_, {}};
    }
    const std::size_t bodySize = header_.length - kHeader;
    // Once body_ holds earlier bytes, the rest must be appended to them, even if all of it is
    // here.
    if (body_.empty() && input_.size() >= bodySize) {
        // The whole body came in this read: hand it out in place.
        const auto body = input_.first(bodySize);
        input_ = input_.subspan(bodySize);
        haveHeader_ = false;
        return {Verdict::Complete, header_, body};
    }
    const std::size_t take = std::min(bodySize - body_.size(), input_.size());
    // Doubling keeps reallocations few, capped at the body's size: for a body of 1000 with 400
    // held at capacity 400 and 100 arriving, it reserves 800.
    if (body_.capacity() < body_.size() + take)
        body_.reserve(std::min(bodySize, std::max(body_.size() + take, body_.capacity() * 2)));
    body_.insert(body_.end(), input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(take));
    input_ = input_.subspan(take);
    if (body_.size() < bodySize)
        return {};
    haveHeader_ = false;
    releaseBody_ = true;
    return {Verdict::Complete, header_, body_};
}

void PacketAssembler::Reset() noexcept {
    input_ = {};
    headerCount_ = 0;
    haveHeader_ = false;
    body_.clear();
    releaseBody_ = false;
    refused_ = false;
}

}  // namespace network::link::packet
