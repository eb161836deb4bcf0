// Any bytes as a refresh token through the initial-token form's id
// extraction: the token read without its signature, its "sub" claim, an empty
// or blank claim counting as missing. Finding nothing is the answer for most
// inputs; a crash, an escaping error or a blank id is a finding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/session/manager/session_manager.h"
#include "platform/text/white_space.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> id = client_data::session::SessionManager::GameAccountIdFromRefreshToken(token);
    if (id && platform::text::TrimUnicodeWhiteSpace(*id).empty()) __builtin_trap();
    return 0;
}
