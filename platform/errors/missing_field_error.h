#pragma once
// A record built without a member it cannot do without. In a header of its
// own so that adding it leaves every user of errors.h untouched.

#include <string_view>

#include "platform/errors/errors.h"

namespace platform::errors {

class MissingFieldError : public Error {
public:
    using Error::Error;
    std::string_view TypeName() const noexcept override { return "MissingFieldException"; }
};

}  // namespace platform::errors
