#pragma once
// The special-ability plates: one slot of a player (claimable, locked,
// assignable, assigned, disabled) as a two-half coloured plate with an icon,
// a text, a level bar and a button, and the header of the ability details
// with a rank value and an amount for the ability, an upgrade card or an
// assign card.
//
// Every state first paints the plate, then resets the slot (all five state
// containers and the level bar hidden, the button's action removed, the text
// emptied), then shows its own container, text and action. The button of an assignable or
// assigned slot opens the player details popup on the ability's window.
// Optional parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/segmented_bars.h"

namespace client_data::player::containers {
class SpecialAbilityDataContainer;
class SpecialAbilityDisplayDataContainer;
class SpecialAbilityLevelDisplayDataContainer;
}  // namespace client_data::player::containers
namespace client_data::inventory {
class SpecialAbilityAssignCardDataContainer;
class SpecialAbilityUpgradeCardDataContainer;
}  // namespace client_data::inventory
namespace client_data::values {
class RotatedGradient;
}

namespace game::views::player {

using SpecialAbility = client_data::player::containers::SpecialAbilityDataContainer;

class PlayerSpecialAbilityObject final : public engine::CopyableComponent<PlayerSpecialAbilityObject> {
public:
    static constexpr const char* UNLOCKS_AT_TERM = "team/player/development/unlocks_at";
    static constexpr const char* ASSIGN_TERM = "team/player/development/assign";

    // Scene data.
    engine::Handle<engine::Image> backplateImage;
    engine::Handle<engine::Image> dropShadowImage;
    engine::Handle<engine::Image> accentImage;
    engine::Handle<engine::Image> specialAbilityImage;
    engine::Handle<toolkit::gradient::GradientEffect> leftHalfGradient;
    engine::Handle<toolkit::gradient::GradientEffect> rightHalfGradient;
    engine::Handle<engine::TextLabel> specialAbilityText;
    engine::Handle<engine::SceneObject> assignableContainer;
    engine::Handle<engine::SceneObject> lockedContainer;
    engine::Handle<engine::SceneObject> assignedContainer;
    engine::Handle<engine::SceneObject> upgradeContainer;
    engine::Handle<engine::SceneObject> claimContainer;
    engine::Handle<toolkit::progress::ProgressBarSegmentedOld> specialAbilityLevelBar;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> specialAbilityButton;

    engine::Color claimBackplateColor;
    engine::Color claimLeftHalfColor;
    engine::Color claimRightHalfColor;
    engine::Color claimDropShadowColor;
    engine::Color assignableBackplateColor;
    engine::Color assignableLeftHalfColor;
    engine::Color assignableRightHalfColor;
    engine::Color assignableDropShadowColor;
    engine::Color lockedBackplateColor;
    engine::Color lockedLeftHalfColor;
    engine::Color lockedRightHalfColor;
    engine::Color lockedDropShadowColor;
    engine::Color disabledBackplateColor;
    engine::Color disabledLeftHalfColor;
    engine::Color disabledRightHalfColor;
    engine::Color disabledDropShadowColor;

    // The button acts only for the user's own player; a slot of another
    // player keeps its state and colours.
    void Setup(bool isMyPlayer, const SpecialAbility& specialAbility, const std::string& playerGUID,
               bool showUpgradeImage, std::function<void()> claimCallback);
    // Plates without action.
    void SetupSimple(const client_data::player::containers::SpecialAbilityDisplayDataContainer& display,
                     const client_data::player::containers::SpecialAbilityLevelDisplayDataContainer& levelDisplay);
    void SetupSimpleAssignable();
    void SetDisabled();
    void AddClicked() {}

private:
    void PaintSolid(const engine::Color& left, const engine::Color& right, const engine::Color& backplate,
                    const engine::Color& shadow);
    void PaintGradients(const client_data::values::RotatedGradient& left,
                        const client_data::values::RotatedGradient& right, const std::optional<std::string>& border);
    void ResetSlot();
    // Shows `container` and the text, and binds the button to `action`.
    void Show(const engine::Handle<engine::SceneObject>& container, const std::string& text,
              std::function<void()> action);
    static std::function<void()> OpenDetails(std::string playerGUID, std::int32_t slotIndex);
};

class PlayerAbilityHeaderWidget final : public engine::CopyableComponent<PlayerAbilityHeaderWidget> {
public:
    static constexpr const char* SKILL_INCREASE_TERM = "team/player/development/skill_increase";
    static constexpr const char* TRIGGER_CHANCE_TERM = "team/player/development/trigger_chance";

    // Scene data.
    engine::Handle<PlayerSpecialAbilityObject> playerSpecialAbilityObject;
    engine::Handle<engine::GroupVisibility> upgradeRankGroup;
    engine::Handle<engine::GroupVisibility> upgradeAmountGroup;
    engine::Handle<engine::TextLabel> upgradeRankValueText;
    engine::Handle<engine::TextLabel> upgradeAmountHeaderText;
    engine::Handle<engine::TextLabel> upgradeAmountValueText;

    // An ambidextrous ability hides rank and amount.
    void Setup(const SpecialAbility& specialAbility);
    void SetupNotUpgradable();
    // The amount the card changes: skill bonus or trigger chance, now > after;
    // empty for other kinds.
    void SetupUpgrade(const SpecialAbility& ability,
                      const client_data::inventory::SpecialAbilityUpgradeCardDataContainer& upgradeCard);
    void SetupAssignable();
    void SetupAssigned(const client_data::inventory::SpecialAbilityAssignCardDataContainer& assignCard);

private:
    void SetValues(const std::string& rank, const std::string& amount);
};

}  // namespace game::views::player
