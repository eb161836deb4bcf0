#pragma once
// The base of every message the remote-call frame carries. A message is one
// Serialize routine for both directions: on a writing stream it writes its
// fields, on a reading stream it reads them back into itself.

#include <cstdint>
#include <string_view>

#include "network/link/packet/enums.h"
#include "network/link/serialization/stream.h"

namespace KLDMatchProtocol {

class MessageBase {
public:
    virtual ~MessageBase() = default;

    virtual std::uint32_t GetTypeId() const = 0;
    // The class's four-character tag.
    virtual std::string_view GetTypeIdString() const = 0;
    // The channel on which a message of this class travels.
    virtual network::link::packet::Channel GetNetworkChannel() const = 0;
    // Writes or reads the fields; false when any of them failed. The base has none.
    virtual bool Serialize(network::link::serialization::Stream& stream) {
        (void)stream;
        return true;
    }

protected:
    MessageBase() = default;
    MessageBase(const MessageBase&) = default;
    MessageBase& operator=(const MessageBase&) = default;
};

}  // namespace KLDMatchProtocol
