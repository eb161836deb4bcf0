#pragma once
// PlayerSingleSkill: one skill row: name, value, the marker of a skill that
// a special ability raises, a value bar and a potential bar that grow from
// the values the user saw last time for this player, a potential marker
// line and the maxed colours of a skill at its maximum.
// PlayerPotentialLiminalProgressBar: the potential bar, a remembered value
// that fills a mask image; it never animates downwards.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/liminal/liminal_object.h"
#include "game/shell/liminal/liminal_progress_bar.h"

namespace client_data::player::containers {
class PlayerDataContainer;
class PlayerPotentialRangeDataContainer;
class SkillDataContainer;
}

namespace game::views::player {

class PlayerPotentialLiminalProgressBar final
    : public engine::CopyableComponent<PlayerPotentialLiminalProgressBar, shell::liminal::LiminalObject> {
public:
    // Scene data; both positive.
    std::int32_t animationSpeed = 1;
    std::int32_t barMaxValue = 100;
    engine::Handle<engine::Image> barMask;

    PlayerPotentialLiminalProgressBar() = default;
    PlayerPotentialLiminalProgressBar(const PlayerPotentialLiminalProgressBar& other)
        : CopyableComponent(other),
          animationSpeed(other.animationSpeed),
          barMaxValue(other.barMaxValue),
          barMask(other.barMask),
          barMaxValueFloat_(other.barMaxValueFloat_) {}

    float BarMaxValueFloat() const noexcept { return barMaxValueFloat_; }

    void RunAnimation(float startValue, float endValue) override;
    void SetVisualsToOldValue(float oldValue) override;

protected:
    void OnWake() override { barMaxValueFloat_ = float(barMaxValue); }

private:
    engine::Routine Fill(float startValue, float endValue);
    void Show(float value);

    float barMaxValueFloat_ = 100.0F;
};

class PlayerSingleSkill final : public engine::CopyableComponent<PlayerSingleSkill> {
public:
    static constexpr const char* OVERALL_POTENTIAL_TERM = "team/player/development/overall_potential";

    // Scene data.
    engine::Handle<engine::TextLabel> valueText;
    engine::Handle<engine::TextLabel> skillNameText;
    engine::Handle<engine::TextLabel> potentialSpanText;
    engine::Handle<engine::Image> specialAbilityImage;
    engine::Handle<shell::liminal::LiminalProgressBar> primaryBar;
    engine::Handle<PlayerPotentialLiminalProgressBar> potentialBar;
    engine::Handle<engine::Image> primaryBarFillImage;
    engine::Handle<engine::Image> barBackgroundImage;
    engine::Handle<engine::Image> linesOverlay;
    engine::Color skillNormal;
    engine::Color skillNormalBackground;
    engine::Color skillNormalText;
    engine::Color skillMaxed;
    engine::Color skillMaxedBackground;
    engine::Color skillMaxedText;
    std::int32_t minimumBarValue = 0;

    // The shown value and potential over 100.
    float SkillPercent = 0.0F;
    float PotentialPercent = 0.0F;

    shell::liminal::LiminalProgressBar* PrimaryBar() const { return primaryBar.Get(); }

    void SetupSkill(const std::string& playerGUID, const client_data::player::containers::SkillDataContainer& skill);
    // With `setToZero` both bars jump to minimumBarValue.
    void SetupSkill(const std::string& playerGUID, const client_data::player::containers::SkillDataContainer& skill,
                    bool setToZero);
    void SetupOverallPotentialSkill(const client_data::player::containers::PlayerDataContainer& player, bool analysed);
    // The same from the player's GUID, achieved skill and potential range.
    void SetupOverallPotentialSkill(const std::string& playerGUID, std::int32_t achievedSkill,
                                    const client_data::player::containers::PlayerPotentialRangeDataContainer& potential,
                                    bool analysed);
    // The larger of `skill` and minimumBarValue, over 100.
    float ClampSkill(std::int32_t skill) const;

private:
    void SetBars(const std::string& playerGUID, float value, float potential, bool animate);
    void PaintMaxed(bool maxed);
};

}  // namespace game::views::player
