#pragma once
// The callbacks between the packet client or server and its users, named once
// so that the remote-call frame, the client and the server share them.

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "network/link/packet/enums.h"
#include "network/link/serialization/stream.h"

namespace network::link::packet {

// A received body: a reader at its first byte, limited to it, and its size.
using MessageHandler = std::function<void(serialization::StreamReader& reader, std::uint32_t size)>;

// A connection event: a ServerClientEvents code; the parameter is always empty.
using EventHandler = std::function<void(std::uint32_t eventCode, const std::any& eventParam)>;

// Sends the bytes as one message body on the channel.
using MessageSender =
    std::function<Enums::SendResult(std::span<const std::uint8_t> buffer, Channel channel)>;

// Whether the link is up.
using ReadyCheck = std::function<bool()>;

using LogMessage = std::function<void(LogType type, std::string_view message)>;

}  // namespace network::link::packet
