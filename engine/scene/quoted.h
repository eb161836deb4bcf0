#pragma once
// The quoting of names in the scene layer's error texts.

#include <string>
#include <string_view>

namespace engine::detail {

inline std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace engine::detail
