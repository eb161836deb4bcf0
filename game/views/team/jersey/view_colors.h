#pragma once
// Colour texts from the data layer as the views draw them. A text that is
// not a colour is drawn white, with one WARNING naming it: a view shows
// what it can and reports no error.

#include <optional>
#include <string>
#include <string_view>

#include "engine/widgets/color.h"
#include "game/toolkit/color/vkd_gradient.h"

namespace client_data::values {
class RotatedGradient;
}

namespace game::views::team {

// ColorUtilities::HexToColor of the text (white for none or an empty one).
engine::Color ReadViewColor(std::string_view text);
engine::Color ReadViewColor(const std::string& text);
engine::Color ReadViewColor(const std::optional<std::string>& text);

// Both ends read as ReadViewColor reads them, and the rotation.
toolkit::color::VKDGradient ReadViewGradient(const client_data::values::RotatedGradient& gradient);

}  // namespace game::views::team
