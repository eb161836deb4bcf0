/*
 * Shows one skill of a player, or his overall potential, as texts, a marker line and two bars.
 * Both setups take the same path: texts first, then the two stored percentages, which also place
 * the line, then the goals of the bars, and the colours for a maxed skill last. The percentages
 * count 100 skill points as 1.0 and have minimumBarValue as their floor. A second, simpler bar
 * fills a mask and animates itself with a routine. Widgets that are not set are skipped in the
 * skill setups.
 */
#include "game/views/player/simple/player_single_skill.h"

#include <algorithm>
#include <cstdio>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/loop/frame_loop.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::player {

using client_data::player::containers::PlayerPotentialRangeDataContainer;
using client_data::player::containers::SkillDataContainer;
using engine::LayoutRect;
using toolkit::progress::ImageFill;

namespace {

constexpr int NORMAL_WEIGHT = 400;
constexpr int BOLD_WEIGHT = 700;

// Both horizontal anchors at `x`, the vertical ones at the middle.
void Anchor(engine::SceneObject& object, float x) {
    LayoutRect::On(object).SetAnchors({x, 0.5F}, {x, 0.5F});
}

// As the engine writes a two-component vector.
std::string PairText(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(x), double(y));
    return text;
}

}  // namespace

// The value is turned into a share of the bar's maximum. A maximum of zero or less gives an empty
// bar, which avoids a division by zero.
void PlayerPotentialLiminalProgressBar::Show(float value) {
    ImageFill::Set(barMask.Get(), barMaxValueFloat_ > 0.0F ? value / barMaxValueFloat_ : 0.0F);
}

void PlayerPotentialLiminalProgressBar::SetVisualsToOldValue(float oldValue) { Show(oldValue); }

// A bar only ever grows by animation: going from 70 to 60 jumps to 60 at once.
void PlayerPotentialLiminalProgressBar::RunAnimation(float startValue, float endValue) {
    // Routines run only on an active object; an inactive one shows the end.
    if (startValue >= endValue || !Object().IsActiveInHierarchy()) {
        Show(endValue);
        return;
    }
    StartRoutine(Fill(startValue, endValue));
}

engine::Routine PlayerPotentialLiminalProgressBar::Fill(float startValue, float endValue) {
    float current = startValue;
    while (current < endValue) {
        // The wait comes first, so the time added is that of the new frame. Without it the loop
        // would run to its end within one frame and nothing would be seen moving.
        co_await engine::NextFrame{};
        current += float(animationSpeed) * static_cast<float>(Loop().FrameTime().TotalSeconds());
        // animationSpeed counts value units per second. At 20, a frame of 0.1 seconds adds 2, so
        // going from 59 to 60 makes current 61; the minimum keeps the bar at 60.
        Show(std::min(current, endValue));
    }
    Show(endValue);
}

// There is a floor but no ceiling. With a minimum of 5, a skill of 3 gives 0.05, a skill of 61
// gives 0.61, and one above 100 gives more than 1.
float PlayerSingleSkill::ClampSkill(std::int32_t skill) const {
    return float(std::max(skill, minimumBarValue)) / 100.0F;
}

void PlayerSingleSkill::SetupSkill(const std::string& playerGUID, const SkillDataContainer& skill) {
    SetupSkill(playerGUID, skill, false);
}

// setToZero affects the bars, the percentages and the line. The number in the text stays the real
// skill value.
void PlayerSingleSkill::SetupSkill(const std::string& playerGUID, const SkillDataContainer& skill, bool setToZero) {
    engine::TextLabel* name = skillNameText.Get();
    if (name != nullptr) {
        const auto translations = shell::references::TranslationReferenceManager::Instance();
        name->SetText(translations.IsEmpty() ? std::string() : translations->GetString(skill.GetSkillType()));
        // The default colour goes on before the bonus check below. This order returns a reused row
        // to normal after it has shown a bonus skill, and lets a bonus colour win.
        toolkit::basics::TextWidgetExtensions::SetDefaultTextColor(name);
    }
    if (engine::TextLabel* value = valueText.Get()) value->SetText(std::to_string(skill.Value()));

    // The ability's colours and icon are read only for a skill with a bonus. Without one the
    // marker is merely hidden and keeps its last picture.
    const bool bonus = skill.HasBonusSkill();
    engine::Image* marker = specialAbilityImage.Get();
    if (marker != nullptr) marker->Object().SetActive(bonus);
    if (name != nullptr) name->SetFontWeight(bonus ? BOLD_WEIGHT : NORMAL_WEIGHT);
    if (bonus) {
        const engine::Color abilityColor =
            team::ReadViewColor(skill.SpecialAbilityLevelDisplay().BackgroundGradientLeft().ColorStart());
        if (name != nullptr) name->SetColor(abilityColor);
        if (marker != nullptr) {
            marker->SetColor(abilityColor);
            toolkit::extensions::VKDExtensions::UpdateImage(skill.SpecialAbilityDisplay().Icon2DResource(), marker, 0,
                                                            true, false);
        }
    }

    // For a skill not yet analysed the potential equals the current value: at 61 both bars aim at
    // 61, so the display gives no hint of room to grow.
    const std::int32_t value = setToZero ? minimumBarValue : skill.Value();
    const std::int32_t potential = setToZero        ? minimumBarValue
                                   : skill.Analysed() ? skill.AnalysedPotential()
                                                      : skill.Value();
    SkillPercent = ClampSkill(value);
    PotentialPercent = ClampSkill(potential);
    if (engine::Image* line = linesOverlay.Get()) Anchor(line->Object(), PotentialPercent);
    framework::core::debug::DebugWrapper::Log("Player Profile - Potential " +
                                              PairText(PotentialPercent * 1.1F - 0.1F, 0.5F));
    SetBars(playerGUID, float(std::max(value, minimumBarValue)), float(potential), !setToZero);
    PaintMaxed(skill.AtMaximum());
}

void PlayerSingleSkill::SetupOverallPotentialSkill(const client_data::player::containers::PlayerDataContainer& player,
                                                   bool analysed) {
    SetupOverallPotentialSkill(player.GUID(), player.AverageSkill().AchievedSkill(), player.PotentialSkill(), analysed);
}

// Before analysis the potential is drawn at the achieved skill, after it at the lower end of the
// range. With a range of 70 to 80 the line then stands at 0.70.
void PlayerSingleSkill::SetupOverallPotentialSkill(const std::string& playerGUID, std::int32_t achievedSkill,
                                                   const PlayerPotentialRangeDataContainer& potential, bool analysed) {
    if (engine::TextLabel* name = skillNameText.Get()) {
        name->SetText(shell::localization::LocalizationManager::Term(OVERALL_POTENTIAL_TERM) + " " +
                      SkillContainer::OVERALL_STAR);
    }
    if (engine::TextLabel* span = potentialSpanText.Get()) {
        span->SetText(shell::text::StringUtilities::GetPotentialString(potential));
    }
    engine::TextLabel* value = valueText.Get();
    if (value != nullptr) value->SetText(std::to_string(achievedSkill));

    const std::int32_t shownPotential = analysed ? potential.Min().Potential() : achievedSkill;
    SkillPercent = ClampSkill(achievedSkill);
    PotentialPercent = ClampSkill(shownPotential);
    // The number moves along with the skill: 0.61 is placed at 0.571, and 1.0 stays at 1.0.
    if (value != nullptr) Anchor(value->Object(), SkillPercent * 1.1F - 0.1F);
    if (engine::Image* line = linesOverlay.Get()) Anchor(line->Object(), PotentialPercent);
    framework::core::debug::DebugWrapper::Log("Player Profile - OverallPotential " +
                                              PairText(PotentialPercent * 1.1F - 0.1F, 0.5F));
    SetBars(playerGUID, float(std::max(achievedSkill, minimumBarValue)), float(shownPotential), true);
    // The upper end of the range decides, analysed or not: in a range of 70 to 80, a skill of 75
    // is not maxed but 80 is.
    PaintMaxed(!(achievedSkill < potential.Max().Potential()));
}

// Both bars have their player and goal before either runs, since Run is given only the animation
// flag and a zero.
void PlayerSingleSkill::SetBars(const std::string& playerGUID, float value, float potential, bool animate) {
    if (auto* bar = primaryBar.Get()) {
        bar->SetGuid(playerGUID);
        bar->SetUpcomingValue(value);
    }
    if (auto* bar = potentialBar.Get()) {
        bar->SetGuid(playerGUID);
        bar->SetUpcomingValue(potential);
    }
    if (auto* bar = primaryBar.Get()) bar->Run(animate, 0.0);
    if (auto* bar = potentialBar.Get()) bar->Run(animate, 0.0);
}

// This sets the colour of the number but not of the name, so a bonus colour on the name survives
// it.
void PlayerSingleSkill::PaintMaxed(bool maxed) {
    if (engine::Image* fill = primaryBarFillImage.Get()) fill->SetColor(maxed ? skillMaxed : skillNormal);
    if (engine::Image* background = barBackgroundImage.Get()) {
        background->SetColor(maxed ? skillMaxedBackground : skillNormalBackground);
    }
    if (engine::TextLabel* value = valueText.Get()) value->SetColor(maxed ? skillMaxedText : skillNormalText);
}

}  // namespace game::views::player
