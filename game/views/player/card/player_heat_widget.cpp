/*
 * Both setters store a whole rating in rating_ and hand over to RefreshStyle, which alone decides
 * visibility, sprite and text from it, so code that edits styles or disabled directly must call
 * RefreshStyle itself for the change to show.
 */
#include "game/views/player/card/player_heat_widget.h"

#include <cmath>
#include <cstdio>

namespace game::views::player {

void PlayerHeatWidget::SetHeat(float heat) {
    rating_ = std::trunc(heat);
    RefreshStyle();
}

void PlayerHeatWidget::SetHeat(std::int32_t heat) {
    rating_ = float(heat);
    RefreshStyle();
}

std::string PlayerHeatWidget::FormatRating(float rating) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(double(rating) * 10.0) / 10.0;
    // 48 bytes hold even the largest float: 39 digits, a sign and the terminator.
    char formatted[48];
    if (rounded == std::trunc(rounded)) {
        std::snprintf(formatted, sizeof formatted, "%.0f", rounded);
    } else {
        std::snprintf(formatted, sizeof formatted, "%.1f", rounded);
    }
    return formatted;
}

void PlayerHeatWidget::RefreshStyle() {
    if (disabled) return;
    const bool shown = rating_ > 0.0F && !styles.empty();
    Object().SetActive(shown);
    if (!shown) return;
    const RatingStyleDefinition* style = &styles.back();
    // The first match wins, so styles must be listed by rising maxRating: with maxima 5, 7 and 9,
    // a 6 fails 5 and stops at 7.
    for (const auto& candidate : styles) {
        if (float(candidate.maxRating) >= rating_) {
            style = &candidate;
            break;
        }
    }
    if (engine::Image* background = backgroundImage.Get()) background->SetSpriteName(style->background);
    if (engine::TextLabel* label = text.Get()) label->SetText(FormatRating(rating_));
}

void PlayerHeatWidget::SetBorderColor(const engine::Color& color) {
    if (engine::Image* border = borderImage.Get()) border->SetColor(color);
}

}  // namespace game::views::player
