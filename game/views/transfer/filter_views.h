#pragma once
// The transfer market's filter and preview views:
// - RoleSelectionToggle: one role filter of the send-scout screen, wide while
//   on and narrow while off; DEFAULT stands for all roles.
// - ContractPreviewObject: a contract's cash cost and length, in the
//   unaffordable colours when the user cannot pay it.
// - The skill-selection views and IndividualSkillFilter: parts the skill
//   selection and search filter screens read and write directly.
//
// The role toggle's width listener is one per toggle however often a pooled
// toggle is set up. Parts left out of the scene are skipped. Main thread
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/layout/layout_size.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "network/core/enums/player.h"

namespace game::views::transfer {

class RoleSelectionToggle final : public engine::CopyableComponent<RoleSelectionToggle> {
public:
    using Role = ::Enum::Services::Player::Role;

    static constexpr float SELECTED_WIDTH = 320.0F;
    static constexpr float DESELECTED_WIDTH = 160.0F;

    // Scene data.
    engine::Handle<engine::TextLabel> selectedText;
    engine::Handle<engine::TextLabel> deselectedText;
    engine::Handle<engine::LayoutSize> layoutElement;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> toggle;

    void Setup(Role role);

private:
    void SetWidth(float width);
};

class ContractPreviewObject final : public engine::CopyableComponent<ContractPreviewObject> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> costText;
    engine::Handle<engine::TextLabel> seasonContractText;
    engine::Handle<engine::Image> backgroundImage;
    engine::Color normalTextColor;
    engine::Color unaffordableTextColor;
    engine::Color normalBackgroundColor;
    engine::Color unaffordableBackgroundColor;

    void Setup(std::int64_t cost, std::int32_t seasons, bool affordable);
};

class SkillSelectionCategory final : public engine::CopyableComponent<SkillSelectionCategory> {
public:
    // Scene data.
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> toggle;
    engine::Handle<engine::TextLabel> categoryText;

    toolkit::toggles::PressReleasableAnimatedToggle* Toggle() const { return toggle.Get(); }
    engine::TextLabel* CategoryText() const { return categoryText.Get(); }
};

class SkillSelectionObject final : public engine::CopyableComponent<SkillSelectionObject> {
public:
    // Scene data.
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggle> toggle;
    std::vector<engine::Handle<engine::TextLabel>> textMeshes;

    toolkit::toggles::PressReleasableAnimatedToggle* Toggle() const { return toggle.Get(); }
    // Every one of its texts.
    void SetText(const std::string& text);
};

class SkillSelectionSkill final : public engine::CopyableComponent<SkillSelectionSkill> {
public:
    // Scene data.
    engine::Handle<toolkit::toggles::ExtendedToggle> toggle;
    std::vector<engine::Handle<engine::TextLabel>> skillTexts;
    engine::Handle<engine::SceneObject> checkmarkContainer;

    toolkit::toggles::ExtendedToggle* Toggle() const { return toggle.Get(); }
    const std::vector<engine::Handle<engine::TextLabel>>& SkillTexts() const noexcept { return skillTexts; }
    engine::SceneObject* CheckmarkContainer() const { return checkmarkContainer.Get(); }
};

class IndividualSkillFilter final : public engine::CopyableComponent<IndividualSkillFilter> {
public:
    // Scene data.
    engine::Handle<toolkit::buttons::GenericSquarePressReleasableAnimatedButton> button;
    engine::Handle<engine::TextLabel> textMesh;

    toolkit::buttons::GenericSquarePressReleasableAnimatedButton* Button() const { return button.Get(); }
    engine::TextLabel* Text() const { return textMesh.Get(); }
};

}  // namespace game::views::transfer
