#pragma once
// The one error kind of the socket layer. Its Kind tells the cases a caller
// treats apart: the peer ended the stream, the peer reset the connection, the
// socket was shut down by this process (a read woken by Shutdown), anything else.

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/errors/errors.h"

namespace platform::net {

enum class SocketErrorKind : std::int32_t { EndOfStream = 0, Reset = 1, StoppedLocally = 2, Other = 3 };

class SocketError : public errors::Error {
public:
    SocketError(SocketErrorKind kind, const std::string& message, std::error_code code = {})
        : errors::Error(message), kind_(kind), code_(code) {}

    // "EndOfStreamException" for the end of the stream, else "SocketException".
    std::string_view TypeName() const noexcept override;
    SocketErrorKind Kind() const noexcept { return kind_; }
    // The system's code, when one caused it.
    std::error_code Code() const noexcept { return code_; }

    // The error of a failed system call: a reset or broken pipe is Reset, the
    // end of the stream EndOfStream, anything else Other.
    static SocketError FromCode(std::error_code code);
    static SocketError StoppedLocally();
    static SocketError EndOfStream();

private:
    SocketErrorKind kind_;
    std::error_code code_;
};

}  // namespace platform::net
