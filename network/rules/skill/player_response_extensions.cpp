/*
 * Rates a player record at its main position and gives access to the comforts object kept in the
 * record. The average is worked out anew on each call, while the comforts are built once and then
 * shared.
 */
#include "network/rules/skill/player_response_extensions.h"

#include <utility>

#include "network/rules/skill/skill_map.h"

namespace Message::Services::Player::PlayerResponseExtensions {

double CurrentRoleAverageSkill(const PlayerResponse& player, const ::Config::PlayerConfig& playerConfig) {
    return ::network::rules::SkillMap::ByPosition(playerConfig, player.MainPlayingPosition)
        .CalculateAverageSkill(player.Skills, [](const Skill& skill) { return skill.Value; });
}

std::shared_ptr<::network::rules::PlayingPositionComforts> PlayingPositionComforts(
    const PlayerResponse& player, std::shared_ptr<const ::Config::PlayerConfig> playerConfig) {
    // The document is moved from only when the object is made; on later calls the one passed in
    // goes unused.
    return player.PlayingPositionComfortsSlot([&] {
        // The position, not the record: the object may outlive the record.
        return std::make_shared<::network::rules::PlayingPositionComforts>(
            std::move(playerConfig), [main = player.MainPlayingPosition] { return main; }, player.Skills);
    });
}

}  // namespace Message::Services::Player::PlayerResponseExtensions
