/*
 * Paints a gradient effect, an image or a text with a gradient looked up by colour type in the
 * season's table. The overloads share one lookup, and the text overloads also share one painting
 * routine. Each checks its widget pointer first, then reads the entry, and touches the widget only
 * once that read is done. No state is kept between calls.
 */
#include "game/toolkit/styling/color_table_extensions.h"

#include <optional>

#include "common/logging/logger.h"
#include "game/toolkit/color/vkd_gradient.h"

namespace game::toolkit::styling {

using engine::Color;
using toolkit::color::VKDGradient;

namespace {

// The chosen gradient of the entry, read; none for NONE or a missing entry.
std::optional<VKDGradient> Entry(SeasonPassColorType colorType, const SeasonPassConfigDataContainer& config,
                                 bool border) {
    if (colorType == SeasonPassColorType::NONE) return std::nullopt;
    const auto found = config.Colors().find(colorType);
    if (found == config.Colors().end()) return std::nullopt;
    // Only the chosen gradient is converted, so a malformed colour in the other one goes
    // unnoticed.
    return VKDGradient(border ? found->second.BorderColorGradient() : found->second.ColorGradient());
}

// Two-tone (end colour on top) without `solidStart`, else one colour.
void ColorText(engine::TextLabel* text, SeasonPassColorType colorType, const SeasonPassConfigDataContainer& config,
               bool border, std::optional<bool> solidStart) {
    if (text == nullptr) return;
    const std::optional<VKDGradient> gradient = Entry(colorType, config, border);
    if (!gradient) {
        text->SetEnabled(false);
        return;
    }
    Color top = gradient->Color2;
    Color bottom = gradient->Color1;
    // This tests whether a choice was given, not its value. For red to blue, no value leaves blue
    // over red, true makes both ends red and false makes both blue.
    if (solidStart) top = bottom = *solidStart ? gradient->Color1 : gradient->Color2;
    // Only the alpha is read back from the label, so applying the same entry twice gives the same
    // look as once.
    text->SetColor(Color{}.WithAlpha(text->GetColor().a));
    text->SetVertexGradient(top, bottom);
    text->SetVertexGradientEnabled(true);
    text->SetEnabled(true);
}

}  // namespace

void ImageExtensions::Apply(gradient::GradientEffect* gradientEffect, SeasonPassColorType colorType,
                            const SeasonPassConfigDataContainer& config, bool border) {
    if (gradientEffect == nullptr) return;
    const std::optional<VKDGradient> gradient = Entry(colorType, config, border);
    if (!gradient) return;
    gradientEffect->SetGradient(*gradient);
    gradientEffect->SetEnabled(true);
}

void ImageExtensions::Apply(engine::Image* image, SeasonPassColorType colorType,
                            const SeasonPassConfigDataContainer& config, bool border, bool useOnlyGradientStartColor) {
    if (image == nullptr) {
        common::logging::Logger::LogWarning("image is NULL!");
        return;
    }
    const std::optional<VKDGradient> gradient = Entry(colorType, config, border);
    if (!gradient) {
        image->SetEnabled(false);
        return;
    }
    image->SetColor(useOnlyGradientStartColor ? gradient->Color1 : gradient->Color2);
    image->SetEnabled(true);
}

void TextWidgetExtensions::Apply(engine::TextLabel* text, SeasonPassColorType colorType,
                                 const SeasonPassConfigDataContainer& config, bool border) {
    // The empty optional asks for two tones; false here would mean solid in the end colour.
    ColorText(text, colorType, config, border, std::nullopt);
}

void TextWidgetExtensions::Apply(engine::TextLabel* text, SeasonPassColorType colorType,
                                 const SeasonPassConfigDataContainer& config, bool border,
                                 bool useOnlyGradientStartColor) {
    // The bool becomes a filled optional, so both true and false give a solid text.
    ColorText(text, colorType, config, border, useOnlyGradientStartColor);
}

}  // namespace game::toolkit::styling
