#pragma once
// Internal to common_random: bytes from the kernel's cryptographically strong
// random source.

#include <cstddef>
#include <span>

namespace common::random::detail {

// Fills `out` completely; raises platform::errors::Error when the source fails.
void FillStrongRandom(std::span<std::byte> out);

}  // namespace common::random::detail
