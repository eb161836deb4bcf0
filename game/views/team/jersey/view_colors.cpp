/*
 * Converts colour texts for drawing. Present texts go through the string_view overload, which
 * turns a parsing exception into a warning and white.
 */
#include "game/views/team/jersey/view_colors.h"

#include <exception>

#include "client_data/values/display_records.h"
#include "common/logging/logger.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::views::team {

engine::Color ReadViewColor(std::string_view text) {
    try {
        return toolkit::color::ColorUtilities::HexToColor(text);
    } catch (const std::exception& error) {
        common::logging::Logger::LogWarning("Team Views - \"{0}\" is not a colour, white is drawn: {1}",
                                            std::string(text), std::string(error.what()));
        return engine::Color{};
    }
}

// Resolves an ambiguity: a std::string converts equally well to a string_view and to an optional,
// so a call passing one would not compile without this exact match.
engine::Color ReadViewColor(const std::string& text) { return ReadViewColor(std::string_view(text)); }

// An absent text gives white without a warning.
engine::Color ReadViewColor(const std::optional<std::string>& text) {
    return text ? ReadViewColor(std::string_view(*text)) : engine::Color{};
}

toolkit::color::VKDGradient ReadViewGradient(const client_data::values::RotatedGradient& gradient) {
    return {ReadViewColor(gradient.ColorStart()), ReadViewColor(gradient.ColorEnd()), gradient.Rotation()};
}

}  // namespace game::views::team
