/*
 * Finds a colour scheme by id, keeps a copy and paints the graphics of each role from it. The
 * button and timer kinds only choose which id to pass. Refresh repaints from the kept copy and
 * sends each colour through the virtual Styled, which is where a button's state changes its text
 * alpha.
 */
#include "game/toolkit/styling/styler.h"

#include <string>

#include "common/logging/logger.h"

namespace game::toolkit::styling {


namespace {

// Refresh walks this list alone, so a role missing from it would never be painted.
constexpr SchemeRole ALL_ROLES[] = {SchemeRole::FILL, SchemeRole::BACKGROUND, SchemeRole::BORDER, SchemeRole::TEXT,
                                    SchemeRole::ICON};

}  // namespace

void Styler::SetColorFromDefinition(SchemeId scheme) {
    const ColorScheme* found = SchemeLibrary::BuiltIn().Find(scheme);
    if (found == nullptr) {
        common::logging::Logger::LogWarning(DescribeForLog() + ": no colour scheme " + std::string(scheme.catalogue) +
                                            "." + std::string(scheme.name) + "; the look stays");
        return;
    }
    // Must precede Refresh, which reads this copy.
    current_ = *found;
    Refresh();
}

void Styler::Refresh() {
    if (!current_) return;
    for (const SchemeRole role : ALL_ROLES) {
        const Color color = Styled(role, current_->Of(role));
        for (const auto& handle : GraphicsOf(role)) {
            // A handle never set, or whose graphic is destroyed, gives null and is skipped.
            if (engine::Graphic* graphic = handle.Get()) graphic->SetColor(color);
        }
    }
}

const Styler::Graphics& Styler::GraphicsOf(SchemeRole role) const noexcept {
    switch (role) {
        case SchemeRole::FILL:
            return fillGraphics;
        case SchemeRole::BACKGROUND:
            return backgroundGraphics;
        case SchemeRole::BORDER:
            return borderGraphics;
        case SchemeRole::TEXT:
            return textGraphics;
        case SchemeRole::ICON:
            // ICON shares the final return, so every path returns a list.
            break;
    }
    return iconGraphics;
}

void ButtonStyler::ToggleDark(bool isDark) { SetColorFromDefinition(isDark ? darkItemScheme : lightItemScheme); }

void ButtonStyler::SetFreeScheme() { SetColorFromDefinition(freeScheme); }

void ButtonStyler::SetInteractable(bool interactable) {
    // Stored before Refresh, because Styled reads it during the repaint.
    interactable_ = interactable;
    if (engine::Button* target = button.Get()) target->SetInteractable(interactable);
    if (CurrentScheme() != nullptr) {
        Refresh();
        return;
    }
    // Without a scheme the texts keep their colour, at the alpha of the state.
    const float alpha = interactable ? 1.0F : NOT_INTERACTABLE_TEXT_ALPHA;
    // The alpha is set outright, so repeated calls do not fade the text further.
    for (const auto& handle : textGraphics) {
        if (engine::Graphic* graphic = handle.Get()) graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    }
}

Color ButtonStyler::Styled(SchemeRole role, const Color& color) const {
    if (role != SchemeRole::TEXT || interactable_) return color;
    // The factor applies to the scheme's alpha, not the graphic's: 0.8 gives 0.4 on every refresh.
    return color.WithAlpha(color.a * NOT_INTERACTABLE_TEXT_ALPHA);
}

void TimerStyler::ShopItemUpdate(bool isDark) { SetColorFromDefinition(isDark ? darkItemScheme : lightItemScheme); }

}  // namespace game::toolkit::styling
