/*
 * Fills one skill category of a player: a header text and a row per skill. SetupSkills takes the
 * category's skill types in their fixed order, looks each up in the given list, averages the
 * values and hands the results to pooled rows. OnEnabled writes the header with the name alone,
 * while SetupSkills adds the average. GetSkillWithPotential reads the rows that the last
 * SetupSkills put to use, so it finds nothing before that call.
 */
#include "game/views/player/simple/skill_category_container.h"

#include <algorithm>

#include "client_data/player/containers/i_player_data.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/views/player/simple/player_single_skill.h"

namespace game::views::player {

using client_data::player::containers::SkillDataContainer;

std::string SkillCategoryContainer::CategoryName() const {
    const auto translations = shell::references::TranslationReferenceManager::Instance();
    return translations.IsEmpty() ? std::string() : translations->GetString(skillCategory);
}

void SkillCategoryContainer::OnEnabled() {
    if (engine::TextLabel* header = skillCategoryText.Get()) header->SetText(CategoryName());
}

void SkillCategoryContainer::SetupSkills(const client_data::player::containers::IPlayerData& player,
                                         const std::vector<SkillDataContainer>& skills) {
    // The pool is built from the template and container on the first call and then kept, so
    // changing either handle later has no effect on it.
    if (!playerSkillObjectPool_) {
        playerSkillObjectPool_.emplace(skillRowTemplate.Get(), playerSkillContainer.Get(), 0,
                                       toolkit::pools::ChildHierarchyModifier::DEFAULT);
    }
    playerSkillObjectPool_->ResetPooledObjects();

    const std::vector<client_data::player::containers::SkillType>* types =
        SkillDataContainer::GetSkillsInCategory(skillCategory);
    std::vector<SkillDataContainer> shown;
    if (types != nullptr) {
        for (const auto type : *types) {
            const auto found = std::find_if(skills.begin(), skills.end(),
                                            [&](const SkillDataContainer& skill) { return skill.GetSkillType() == type; });
            shown.push_back(found != skills.end() ? *found : SkillDataContainer());
        }
    }
    // A skill missing from the list still counts in the divisor: 70, 65 and one missing give 135 /
    // 3 = 45. An empty category shows 0.
    std::int64_t sum = 0;
    for (const auto& skill : shown) sum += skill.Value();
    // Skill values are not negative, so the division rounds down.
    const std::int64_t average = shown.empty() ? 0 : sum / std::int64_t(shown.size());
    if (engine::TextLabel* header = skillCategoryText.Get()) {
        header->SetText(CategoryName() + " " + INDIVIDUAL_STAR + " " + std::to_string(average));
    }
    for (const auto& skill : shown) {
        if (PlayerSingleSkill* row = playerSkillObjectPool_->GetPooledObject<PlayerSingleSkill>()) {
            row->SetupSkill(player.GUID(), skill, false);
        }
    }
}

PlayerSingleSkill* SkillCategoryContainer::GetSkillWithPotential() const {
    if (!playerSkillObjectPool_) return nullptr;
    for (PlayerSingleSkill* row : playerSkillObjectPool_->UsedPooledObjectsAsComponents<PlayerSingleSkill>()) {
        if (row != nullptr && row->SkillPercent < row->PotentialPercent) return row;
    }
    return nullptr;
}

}  // namespace game::views::player
