#pragma once
// Values the config section tests share.

#include <limits>

namespace Config {

// A value that no field compares equal to, for the rule tables' "not a number" rows.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace Config
