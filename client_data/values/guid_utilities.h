#pragma once
// One identifier made from several.

#include <span>
#include <string>

namespace client_data::values {

class GUIDUtilities {
public:
    GUIDUtilities() = delete;

    // The exclusive-or of the identifiers' UTF-8 bytes, position by position,
    // over the first identifier's length (a shorter one combines only its own
    // bytes), read back as UTF-8 with every malformed byte a replacement
    // character. The empty text for no identifier; one identifier gives
    // itself, two equal ones as many NUL characters as they have bytes.
    static std::string MergeGUIDs(std::span<const std::string> guids);
};

}  // namespace client_data::values
