#pragma once
// Culture-independent case mapping for protocol words, keys and header names.
// Only ASCII letters change; every other byte is kept as it is.

#include <string>
#include <string_view>

namespace platform::text {

std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

// True when both texts are equal after ASCII case folding.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

}  // namespace platform::text
