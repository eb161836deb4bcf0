/*
 * Writes a level and its progress into the badge's text and fill and tints the badge by tier. The
 * overloads that take a record read their numbers from it, go through the plain overload and then
 * call SetColor; the plain overload leaves the colours of an earlier call in place.
 */
#include "game/views/manager_level/manager_level_widget.h"

#include <string>

#include "client_data/rewards/progress/manager_level_records.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/progress/image_fill.h"

namespace game::views::manager_level {

using toolkit::color::ColorUtilities;
using toolkit::progress::ImageFill;

std::string ManagerLevelWidget::LevelText(std::int32_t managerLevel) {
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    std::string digits = std::to_string(managerLevel < 0 ? -static_cast<std::int64_t>(managerLevel) : managerLevel);
    // Pads the digits without the sign, so -2 becomes "-02" and 100 stays as it is.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return managerLevel < 0 ? "-" + digits : digits;
}

void ManagerLevelWidget::SetManagerLevel(std::int32_t managerLevel, float progress) {
    ImageFill::Set(managerLevelFillImage.Get(), progress);
    if (engine::TextLabel* text = managerLevelText.Get()) text->SetText(LevelText(managerLevel));
}

void ManagerLevelWidget::SetManagerLevel(const ManagerLevelProgress& progress) {
    SetManagerLevel(progress.AchievedLevel(), progress.ProgressToNextLevel());
    SetColor(progress.Tier());
}

void ManagerLevelWidget::SetManagerLevel(const ManagerLevelUnlock& unlock) {
    SetManagerLevel(unlock.UnlockManagerLevel(), unlock.UnlockProgress());
    SetColor(unlock.ManagerLevelProgress().Tier());
}

void ManagerLevelWidget::SetColor(const ManagerLevelTier& tier) {
    const engine::Color primary = ColorUtilities::HexToColor(tier.ColorPrimary().value_or(""));
    const engine::Color tertiary = ColorUtilities::HexToColor(tier.ColorTertiary().value_or(""));
    if (engine::Image* fill = managerLevelFillImage.Get()) fill->SetColor(tertiary);
    if (engine::Image* border = managerLevelBorderImage.Get()) border->SetColor(primary);
    // The border and fill are tinted regardless of modifyTextColor.
    if (engine::TextLabel* text = managerLevelText.Get(); text != nullptr && modifyTextColor) text->SetColor(tertiary);
}

void LevelLock::Setup(float progress, std::int32_t targetLevel) {
    if (engine::TextLabel* label = levelLabel.Get()) label->SetText(std::to_string(targetLevel));
    ImageFill::Set(fillImage.Get(), progress);
}

}  // namespace game::views::manager_level
