#pragma once
// The default text of the counting displays: the value truncated toward zero
// to a whole number, printed plainly ("-5", "1250"). NaN prints 0; values
// beyond the 64-bit range print its ends.

#include <string>

namespace game::framework::utilities::animation {

std::string TruncatedNumberText(float value);

}  // namespace game::framework::utilities::animation
