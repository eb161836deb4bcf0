#pragma once
// Error kinds and texts that only a few callers need, kept apart from
// errors.h so that adding one rebuilds only its users.

#include <string_view>

#include "platform/errors/errors.h"

namespace platform::errors {

// An operation a type declares but does not carry out.
class NotImplementedError : public Error {
public:
    using Error::Error;
    std::string_view TypeName() const noexcept override { return "NotImplementedException"; }
};

// A key added to a map that holds it already:
// "An item with the same key has already been added. Key: <key>".
ArgumentError MakeDuplicateKeyError(std::string_view key);

}  // namespace platform::errors
