#pragma once
// Earned team trophies as the trophy views get them: an empty team document,
// so every look comes from the earned record (its external look and its
// effect overrides).

#include <optional>
#include <string>
#include <vector>

#include "client_data/team/containers/team_trophy_data_container.h"
#include "network/core/enums/player.h"

namespace test_kit::player_data {

struct TrophyEffect {
    ::Enum::Services::Player::SkillType skill{};
    double value = 0;
    // Each limits the effect when given.
    std::optional<::Enum::Services::Player::SidedPlayingPosition> position = std::nullopt;
    std::optional<::Enum::Services::Player::Nationality> nationality = std::nullopt;
};

// Trophy `id` earned with that external id and image and those effects.
::client_data::team::containers::TeamTrophyDataContainer EarnedTrophy(const std::string& id,
                                                                    const std::string& externalId = "",
                                                                    const std::string& externalImage = "",
                                                                    const std::vector<TrophyEffect>& effects = {});

}  // namespace test_kit::player_data
