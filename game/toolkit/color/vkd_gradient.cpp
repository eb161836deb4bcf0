/*
 * Builds the widgets' gradient from the data layer's; it needs the full RotatedGradient type,
 * which the header only declares.
 */
#include "game/toolkit/color/vkd_gradient.h"

#include "client_data/values/display_records.h"

namespace game::toolkit::color {

VKDGradient::VKDGradient(const client_data::values::RotatedGradient& gradient)
    : Color1(ColorUtilities::HexToColor(gradient.ColorStart().value_or(""))),
      Color2(ColorUtilities::HexToColor(gradient.ColorEnd().value_or(""))),
      Rotation(gradient.Rotation()) {}

}  // namespace game::toolkit::color
