/*
 * Pushes three theme colours out to the listed widgets. The tier overload converts the hex texts
 * and passes the results to the colour overload, which does the painting.
 */
#include "game/toolkit/styling/color_styler.h"

#include "client_data/rewards/progress/manager_level_records.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::toolkit::styling {

using engine::Color;
using toolkit::color::ColorUtilities;

void ColorStyler::ApplyTheme(const Color& primary, const Color& secondary, const Color& tertiary) {
    for (const auto& handle : gradients) {
        // A handle that yields null is skipped, and the rest of the list is still coloured.
        if (gradient::GradientEffect* effect = handle.Get()) {
            // A new gradient replaces the old one whole, so the effect's current rotation is
            // passed along.
            effect->SetGradient(gradient::VKDGradient(primary, secondary, effect->Rotation()));
        }
    }
    for (const auto& handle : primaryImages) {
        if (engine::Graphic* image = handle.Get()) image->SetColor(primary);
    }
    for (const auto& handle : secondaryImages) {
        if (engine::Graphic* image = handle.Get()) image->SetColor(secondary);
    }
    for (const auto& handle : tertiaryImages) {
        // The alpha comes from the image, so a faint image stays faint even under an opaque
        // tertiary colour.
        if (engine::Graphic* image = handle.Get()) image->SetColor(tertiary.WithAlpha(image->GetColor().a));
    }
    for (const auto& handle : tertiaryTexts) {
        if (engine::TextLabel* text = handle.Get()) text->SetColor(tertiary);
    }
}

void ColorStyler::ApplyTheme(const client_data::rewards::progress::ManagerLevelConfigTierDataContainer& tier) {
    // The three conversions stay ahead of ApplyTheme: any of them can throw, and by then no widget
    // may have been painted.
    const Color primary = ColorUtilities::HexToColor(tier.ColorPrimary().value_or(""));
    const Color secondary = ColorUtilities::HexToColor(tier.ColorSecondary().value_or(""));
    const Color tertiary = ColorUtilities::HexToColor(tier.ColorTertiary().value_or(""));
    ApplyTheme(primary, secondary, tertiary);
}

}  // namespace game::toolkit::styling
