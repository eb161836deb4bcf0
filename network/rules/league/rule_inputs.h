#pragma once
// The inputs of the league rules: a present record, or ArgumentNullError
// naming what is absent, and the name of a list's element in that error.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace network::rules::league_inputs {

using platform::errors::Need;

// "list[index]".
inline std::string Element(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace network::rules::league_inputs
