#include "network/core/messages/message_support.h"

#include "platform/text/utf.h"

namespace network::core::messages::check {

bool Fail(const AppendError& appendError, std::string_view text) {
    if (appendError)
        appendError(text);
    return false;
}

std::size_t Length(const std::string& text) {
    return platform::text::Utf16Length(text);
}

}  // namespace network::core::messages::check
