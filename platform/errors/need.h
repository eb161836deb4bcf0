#pragma once
// The value a rule cannot do without: an absent one raises ArgumentNullError
// naming it, so a missing record or document section fails the caller (in a
// request body: FAIL) instead of being read through null.

#include <memory>
#include <string_view>

#include "platform/errors/errors.h"

namespace platform::errors {

template <class T>
T& Need(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value) throw MakeArgumentNullError(name);
    return *value;
}

}  // namespace platform::errors
