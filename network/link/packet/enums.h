#pragma once
// The channels, log types, send results and connection events of the packet
// link, shared by the client, the server and the remote-call frame.

#include <cstdint>
#include <string>

namespace network::link::packet {

enum class Channel : std::int32_t { NONE = 0, RELIABLE = 1, UNRELIABLE = 2 };  // TCP, UDP

enum class LogType : std::int32_t { INFORMATION = 0, ERROR = 1, DEBUG = 2 };

// Holder of the packet layer's send result, so that it never meets the HTTP
// transport's SendResult.
struct Enums {
    Enums() = delete;
    enum class SendResult : std::int32_t {
        SUCCESS = 0,
        FAIL_NOT_CONNECTED = 1,
        FAIL_BUFFER_FULL = 2,
        FAIL_ERROR = 3
    };
};

enum class ServerClientEvents : std::int32_t { NONE = 0, CONNECT = 1, DISCONNECT = 2 };

// The member's name ("CONNECT"), or the number for a value without one.
std::string ToString(Channel value);
std::string ToString(LogType value);
std::string ToString(Enums::SendResult value);
std::string ToString(ServerClientEvents value);

}  // namespace network::link::packet
