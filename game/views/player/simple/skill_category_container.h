#pragma once
// SkillCategoryContainer: one skill category of the player screen: a header
// with the category's localised name, a star and the category's average,
// and one pooled row per skill of the category. A skill missing from the
// list shows an empty row (STAMINA, value 0) and counts 0 in the average.
//
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::player::containers {
class IPlayerData;
}

namespace game::views::player {

class PlayerSingleSkill;

class SkillCategoryContainer final : public engine::CopyableComponent<SkillCategoryContainer> {
public:
    static constexpr const char* INDIVIDUAL_STAR = "<sprite name=\"Star individual\">";

    // Scene data.
    client_data::player::containers::SkillCategory skillCategory{};
    engine::Handle<engine::TextLabel> skillCategoryText;
    engine::Handle<engine::SceneObject> skillRowTemplate;
    engine::Handle<engine::SceneObject> playerSkillContainer;

    SkillCategoryContainer() = default;
    // A copy makes its own pool.
    SkillCategoryContainer(const SkillCategoryContainer& other)
        : CopyableComponent(other),
          skillCategory(other.skillCategory),
          skillCategoryText(other.skillCategoryText),
          skillRowTemplate(other.skillRowTemplate),
          playerSkillContainer(other.playerSkillContainer) {}

    void SetupSkills(const client_data::player::containers::IPlayerData& player,
                     const std::vector<client_data::player::containers::SkillDataContainer>& skills);
    // The first row shown whose value is below its potential; null for none.
    PlayerSingleSkill* GetSkillWithPotential() const;

protected:
    void OnEnabled() override;

private:
    std::string CategoryName() const;

    std::optional<toolkit::pools::ObjectPool> playerSkillObjectPool_;
};

}  // namespace game::views::player
