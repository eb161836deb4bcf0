#pragma once
// The skill requests of the screens: the skills of a cached player (one, a
// category, all) and which skills matter for a position or a role, and which
// roles for a skill. They answer once, on the main thread, with a status
// first. The player reads take the record with TryGet: a player who is not
// cached answers NotFound without a fetch.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"

namespace client_data::player::requests {

using SkillCategory = ::Enum::Services::Player::SkillCategory;
using Role = ::Enum::Services::Player::Role;

class SkillRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Id = std::optional<std::string>;
    using SkillType = ::Enum::Services::Player::SkillType;
    using PlayingPosition = ::Enum::Services::Player::PlayingPosition;
    using SkillDataContainer = containers::SkillDataContainer;
    using SkillCallback = std::function<void(RequestStatus, SkillDataContainer)>;
    using SkillsCallback = std::function<void(RequestStatus, std::vector<SkillDataContainer>)>;
    using SkillTypesCallback = std::function<void(RequestStatus, std::vector<SkillType>)>;
    using RolesCallback = std::function<void(RequestStatus, std::vector<Role>)>;

    SkillRequests() = delete;

    // The read's status with the skill; FAIL and an empty skill when the
    // player's map lacks the type.
    static void RequestPlayerSkill(Id playerGUID, SkillType skillType, SkillCallback callback);
    // The read's status with the category's skills in map order.
    static void RequestCategoryPlayerSkills(Id playerGUID, SkillCategory skillCategory, SkillsCallback callback);
    // SUCCESS with every skill in map order.
    static void RequestAllPlayerSkills(Id playerGUID, SkillsCallback callback);

    // A weight at the threshold counts.
    static void RequestGetConfigSkillTypesRelatedToPlayingPosition(PlayingPosition position, SkillTypesCallback callback);
    // Position after position of the role, repeats kept.
    static void RequestGetConfigSkillTypesRelatedToRole(Role role, SkillTypesCallback callback);
    // The roles whose mean weight is above the threshold; InvalidData for none.
    static void RequestGetConfigRolesRelatedToSkillType(SkillType skillType, RolesCallback callback);
};

}  // namespace client_data::player::requests
