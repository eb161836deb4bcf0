/*
 * Builds developments by walking the skill dictionary, so a player's skills and the gains made by
 * EverySkill or FirstSkills come in the same order of types. A player's development is made first,
 * its gains turned into change records by SkillChanges; TeamDevelopment then combines such players
 * with the squad's skills.
 */
#include "testing/player_data/development_makers.h"

#include <memory>

#include "network/config/team/team_document.h"
#include "testing/player_data/player_config.h"

namespace test_kit::player_data {

namespace containers = ::client_data::player::containers;
using SkillType = ::Enum::Services::Player::SkillType;

// The gains are recorded beside the skills and not added to them: `value` 50 with a gain of 2
// gives a skill of 50 and a change of 2, which reads as 48 before.
containers::PlayerDevelopmentDataContainer Development(const std::string& guid, double value, const SkillGains& changes,
                                                       const std::string& lastName) {
    auto skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) {
            auto skill = std::make_shared<::Message::Services::Player::Skill>();
            skill->SkillType = type;
            skill->Value = value;
            skills->push_back(std::move(skill));
        }
    }
    return containers::PlayerDevelopmentDataContainer(
        containers::PlayerDocumentConfig(ContainerPlayerConfig()), guid, "Ann", lastName, 7, nullptr, skills,
        SkillChanges(changes), ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, false, 0.0F,
        containers::PlayerDevelopmentType::TRAINING, {});
}

SkillGains EverySkill(double gain) {
    SkillGains changes;
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) changes.emplace_back(type, gain);
    }
    return changes;
}

SkillGains FirstSkills(const std::vector<double>& gains) {
    SkillGains changes;
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) {
            // The size so far is also the index of the next gain: {1, 2} gives 1 to the first type
            // and 2 to the second, and the rest get no entry. Gains beyond the dictionary's last
            // skill are dropped.
            if (changes.size() < gains.size()) changes.emplace_back(type, gains[changes.size()]);
        }
    }
    return changes;
}

::client_data::facilities::TeamDevelopmentDataContainer TeamDevelopment(
    std::vector<containers::PlayerDevelopmentDataContainer> players, std::vector<std::pair<std::string, int>> skills) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = 20;
    auto squad = std::make_shared<std::vector<::client_data::facilities::DevelopmentPlayerSkill>>();
    // The default of 60 is all or nothing: with {{"a", 70}} for players a and b, the squad lists a
    // alone.
    if (skills.empty()) {
        for (const auto& player : players) squad->emplace_back(player.GUID(), 60);
    }
    for (auto& [id, skill] : skills) squad->emplace_back(id, skill);
    // The players are moved away here, so their guids have to be read before this.
    return ::client_data::facilities::TeamDevelopmentDataContainer::Combined(
        ::client_data::facilities::DevelopmentTeamConfigs(config),
        {std::make_shared<const std::vector<containers::PlayerDevelopmentDataContainer>>(std::move(players))}, squad,
        nullptr);
}

}  // namespace test_kit::player_data
