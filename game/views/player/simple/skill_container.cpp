/*
 * Draws a player's or a league's average skill into the box's texts, fill images and colours. The
 * overloads of Apply all end in the first one, which takes plain values; the others work out the
 * number and the percentage from their record. SetFloatSkillValue changes just the number and the
 * fills, and so relies on an earlier Apply for the colours. Copy reads what another box's parts
 * show, not the data behind them, so that box must have been drawn first.
 */
#include "game/views/player/simple/skill_container.h"

#include <cmath>
#include <string>

#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "game/toolkit/collections/collection.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::player {

using engine::Color;
using toolkit::color::ColorDefinitions;
using toolkit::color::VKDGradient;
using toolkit::progress::ImageFill;

void SkillContainer::Apply(std::int32_t fullSkillValue, float skillProgress,
                           const client_data::player::containers::SkillTierDataContainer& skillTierData, bool injured,
                           bool isAcademy, bool useSkillYellowtColor, const toolkit::collections::Collection* collection) {
    if (engine::TextLabel* icon = averageSkillIconText.Get()) icon->SetText(isAcademy ? ACADEMY_STAR : OVERALL_STAR);
    if (engine::TextLabel* number = averageSkillText.Get()) number->SetText(std::to_string(fullSkillValue));
    // Academy wins over yellow, and both over the default. Injury plays no part in this choice.
    const Color fillColor = isAcademy              ? ColorDefinitions::SkillAcademy
                            : useSkillYellowtColor ? ColorDefinitions::SkillYellow
                                                   : ColorDefinitions::SkillDefault;
    for (const auto& fill : averageSkillProgressFillImages) {
        if (engine::Image* image = fill.Get()) {
            image->SetColor(fillColor);
            ImageFill::Set(image, skillProgress / 100.0F);
        }
    }

    VKDGradient background;
    Color border;
    // The first match wins, so an injured player's box hides a collection's colours, and the tier
    // is read just when neither applies.
    if (injured) {
        background = ColorDefinitions::InjuryGradient;
        border = ColorDefinitions::InjuryBorder;
    } else if (collection != nullptr) {
        background = collection->backgroundGradient;
        border = collection->borderColor;
    } else {
        background = team::ReadViewGradient(skillTierData.BackgroundGradient());
        border = team::ReadViewColor(skillTierData.BorderColor());
    }
    if (auto* gradient = averageSkillBackgroundGradient.Get()) gradient->SetGradient(background);
    // The outline takes the second gradient colour, even where the box has no gradient part of its
    // own.
    if (engine::Image* outline = starOutlineImage.Get()) outline->SetColor(background.Color2);
    if (engine::Image* image = averageSkillBorderImage.Get()) image->SetColor(border);
}

float SkillContainer::ProgressPercent(const client_data::player::containers::AverageSkillDataContainer& averageSkill) {
    if (averageSkill.StepsRequiredForSkillup() == 0) return 0.0F;
    // The cast to double keeps the fraction that a whole-number division would drop: 25 of 100
    // steps gives 25.0.
    return float(double(averageSkill.ProgressToNextSkill()) / averageSkill.StepsRequiredForSkillup() * 100.0);
}

void SkillContainer::Apply(const client_data::player::containers::AverageSkillDataContainer& averageSkill,
                           const client_data::player::containers::SkillTierDataContainer& skillTierData, bool injured,
                           bool isAcademy, bool useSkillYellowtColor, const toolkit::collections::Collection* collection) {
    Apply(averageSkill.AchievedSkill(), ProgressPercent(averageSkill), skillTierData, injured, isAcademy,
          useSkillYellowtColor, collection);
}

void SkillContainer::Apply(const client_data::league::LeagueStatsDataContainer& currentLeagueStats) {
    // There is no progress to show for a league, so 100 percent fills each image; the false flags
    // and the null collection leave the tier's colours.
    Apply(currentLeagueStats.AverageTeamSkill(), 100.0F, currentLeagueStats.SkillTierData(), false, false, false,
          nullptr);
}

void SkillContainer::SetFloatSkillValue(float floatSkillValue) {
    const float whole = std::floor(floatSkillValue);
    if (engine::TextLabel* number = averageSkillText.Get()) number->SetText(std::to_string(std::int64_t(whole)));
    // 73.25 shows 73 with each fill at 0.25, and 73.0 shows 73 with empty fills. The remainder is
    // already a share, so it is not divided by 100.
    for (const auto& fill : averageSkillProgressFillImages) ImageFill::Set(fill.Get(), std::fmod(floatSkillValue, 1.0F));
}

void SkillContainer::Copy(const SkillContainer* other) {
    if (other == nullptr) return;
    engine::TextLabel* icon = averageSkillIconText.Get();
    const engine::TextLabel* otherIcon = other->averageSkillIconText.Get();
    if (icon != nullptr && otherIcon != nullptr) icon->SetText(otherIcon->Text());
    engine::TextLabel* number = averageSkillText.Get();
    const engine::TextLabel* otherNumber = other->averageSkillText.Get();
    if (number != nullptr && otherNumber != nullptr) number->SetText(otherNumber->Text());

    // One fill stands for all, as Apply gives each the same colour and amount; the two boxes may
    // have different numbers of them.
    const engine::Image* firstFill =
        other->averageSkillProgressFillImages.empty() ? nullptr : other->averageSkillProgressFillImages.front().Get();
    if (firstFill != nullptr) {
        for (const auto& fill : averageSkillProgressFillImages) {
            if (engine::Image* image = fill.Get()) {
                image->SetColor(firstFill->GetColor());
                ImageFill::Set(image, ImageFill::Get(firstFill));
            }
        }
    }
    if (const auto* otherGradient = other->averageSkillBackgroundGradient.Get()) {
        if (auto* gradient = averageSkillBackgroundGradient.Get()) gradient->SetGradient(otherGradient->Gradient());
        // Derived from the source's gradient, as in Apply. The source's own outline is not read,
        // so a source without a gradient leaves both parts alone.
        if (engine::Image* outline = starOutlineImage.Get()) outline->SetColor(otherGradient->Color2());
    }
    const engine::Image* otherBorder = other->averageSkillBorderImage.Get();
    engine::Image* border = averageSkillBorderImage.Get();
    if (border != nullptr && otherBorder != nullptr) border->SetColor(otherBorder->GetColor());
}

}  // namespace game::views::player
