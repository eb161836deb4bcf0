#pragma once
// Random version-4 UUIDs from the kernel's strong random source.

#include <string>

namespace common::random {

// A fresh UUID in its 36-character form: 8-4-4-4-12 lowercase hexadecimal
// digits, version 4, RFC 4122 variant. Raises platform::errors::Error when the
// random source fails.
std::string NewUuid();

}  // namespace common::random
