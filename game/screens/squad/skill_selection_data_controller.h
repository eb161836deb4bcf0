#pragma once
// SkillSelectionDataController: the page on which the user adds single-skill
// filters to the market search: a skill category, one of its skills, a
// minimum-maximum range on a two-handle slider and the add button; the
// skill filters set are listed and removed one by one. The page keeps no
// filter of its own: every change goes at once into the data layer's
// process-wide market filter, which answers at once.
//
// The page is a page of the search popup, with its own scene root on the
// page object: showing the page loads it (every load rebuilds everything
// from the current filter) and hiding it raises
// EventManager::OnSkillSelectorFinished, on which the search refreshes.
//
// The edited skill is the last one switched on (first: the first skill of
// the first category). Its slider stores a moved handle only when the skill
// already has a range; the add button stores the slider's range while fewer
// than MAX_SKILL_FILTERS skills have one. Values are cut to whole numbers.
//
// Main thread only.

#include <cstddef>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "network/core/enums/player.h"

namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::sliders {
class RangeSlider;
}
namespace game::toolkit::toggles {
class PressReleasableAnimatedToggleGroup;
}
namespace game::views::transfer {
class SkillSelectionObject;
}

namespace game::screens::squad {

class SkillSelectionDataController final : public framework::core::controllers::DataController {
public:
    using SkillCategory = ::Enum::Services::Player::SkillCategory;
    using SkillType = ::Enum::Services::Player::SkillType;

    static constexpr std::size_t MAX_SKILL_FILTERS = 6;

    // Scene data. Category and skill templates carry a SkillSelectionObject,
    // the filter template an IndividualSkillFilter.
    engine::Handle<engine::SceneObject> categoryTemplate;
    engine::Handle<engine::SceneObject> categoryParent;
    engine::Handle<engine::SceneObject> skillTemplate;
    engine::Handle<engine::SceneObject> skillParent;
    engine::Handle<engine::SceneObject> filterTemplate;
    engine::Handle<engine::SceneObject> filterParent;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> categoryToggleGroup;
    engine::Handle<toolkit::toggles::PressReleasableAnimatedToggleGroup> skillToggleGroup;
    engine::Handle<toolkit::sliders::RangeSlider> rangeSlider;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> addSkillButton;

    const toolkit::pools::ObjectPool& CategoryPool() const noexcept { return categoryPool_; }
    const toolkit::pools::ObjectPool& SkillPool() const noexcept { return skillPool_; }
    const toolkit::pools::ObjectPool& FilterPool() const noexcept { return filterPool_; }

    void SetupCategories();
    void SetupSkills(SkillCategory currentCategory);
    void SetupSingleSkill(SkillType skill, bool isTarget, views::transfer::SkillSelectionObject& skillObject);
    void SetupFilters();

protected:
    void OnWake() override;
    // The page shown and hidden: its scene enabled and loaded, and disabled.
    void OnEnabled() override;
    void OnDisabled() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void EnableAddButton(std::size_t skillFilters);

    toolkit::pools::ObjectPool categoryPool_;
    toolkit::pools::ObjectPool skillPool_;
    toolkit::pools::ObjectPool filterPool_;
};

// Builds the page under `page` (inactive until its page root shows it): its
// scene root, the controller and "Categories" (with the hidden
// "CategoryTemplate"), "Skills" ("SkillTemplate"), "RangeArea" with the range
// slider "Range" ("Low", "High", "Fill"), "AddSkillButton" and "Filters"
// ("FilterTemplate", each with "Button" and "Text").
SkillSelectionDataController& BuildSkillSelectionPage(engine::SceneObject& page);

}  // namespace game::screens::squad
