#include "platform/net/socket_error.h"

#include <asio/error.hpp>

namespace platform::net {

std::string_view SocketError::TypeName() const noexcept {
    return kind_ == SocketErrorKind::EndOfStream ? "EndOfStreamException" : "SocketException";
}

SocketError SocketError::FromCode(std::error_code code) {
    // Asio's own system category compares equal to no std::errc value: carry
    // its codes in the standard one, so that callers can test for them.
    if (code.category() == asio::system_category())
        code = std::error_code(code.value(), std::system_category());
    if (code == asio::error::eof)
        return SocketError(SocketErrorKind::EndOfStream, "Unable to read beyond the end of the stream.", code);
    const bool reset = code == std::errc::connection_reset || code == std::errc::broken_pipe ||
                       code == std::errc::connection_aborted;
    return SocketError(reset ? SocketErrorKind::Reset : SocketErrorKind::Other, code.message(), code);
}

SocketError SocketError::StoppedLocally() {
    return SocketError(SocketErrorKind::StoppedLocally, "The socket was shut down locally.");
}

SocketError SocketError::EndOfStream() {
    return FromCode(asio::error::eof);
}

}  // namespace platform::net
