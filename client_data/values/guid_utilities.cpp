/*
 * Folds several identifiers into one by combining their bytes in a buffer sized by the first, then
 * re-encodes the buffer so that the result is valid UTF-8.
 */
#include "client_data/values/guid_utilities.h"

#include <algorithm>
#include <cstddef>

#include "platform/text/utf.h"

namespace client_data::values {

std::string GUIDUtilities::MergeGUIDs(std::span<const std::string> guids) {
    if (guids.empty())
        return std::string();
    // Zero bytes are neutral for exclusive-or, so the loop can treat the first identifier like the
    // others.
    std::string bytes(guids.front().size(), '\0');
    for (const std::string& guid : guids) {
        const std::size_t length = std::min(bytes.size(), guid.size());
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ static_cast<unsigned char>(guid[i]));
    }
    std::string merged;
    merged.reserve(bytes.size());
    // NextCodePoint advances pos until the buffer is used up.
    std::size_t pos = 0;
    char32_t cp;
    while (platform::text::NextCodePoint(bytes, pos, cp))
        platform::text::AppendUtf8(merged, cp);
    return merged;
}

}  // namespace client_data::values
