#pragma once
// Colour texts from the data layer as the views draw them. A text that is
// not a colour is drawn white, with one WARNING naming it: a view shows
// what it can and reports no error.

#include <optional>
#include <string>
#include <string_view>

#include "engine/widgets/color.h"

namespace game::views::team {

// ColorUtilities::HexToColor of the text (white for none or an empty one).
engine::Color ReadViewColor(std::string_view text);
engine::Color ReadViewColor(const std::string& text);
engine::Color ReadViewColor(const std::optional<std::string>& text);

}  // namespace game::views::team
