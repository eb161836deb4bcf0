#pragma once
// A player as the automatic line-up sees him, and the rating rules it
// compares players by: the position rating, the wrong-foot and comfort
// penalties, and the energy and injury scaling.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/reflection/type_info.h"
#include "network/config/player/player_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/messages/player/skill.h"
#include "network/rules/skill/playing_position_comforts.h"

namespace network::rules {

class PlayerFormationData {
public:
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    // A rating rule; it holds its documents and comforts by shared pointer.
    using SkillRule = std::function<double(SidedPlayingPosition, PlayerFormationData&)>;
    using PositionRule = std::function<double(SidedPlayingPosition)>;
    using PlayerConfigDocument = std::shared_ptr<const ::Config::PlayerConfig>;

    static constexpr double INJURY_SKILL_COMPARE_PENALTY = 0.1;

    PlayerFormationData() = default;
    virtual ~PlayerFormationData() = default;

    // Set by the creator.
    std::string id;
    ::common::reflection::Array<std::shared_ptr<::Message::Services::Player::Skill>> skills;
    SkillRule calculateSkillFunc;
    // Position ratings, memoised for the object's life; both sides of a sided
    // pair share one entry.
    std::map<::Enum::Services::Player::PlayingPosition, double> baseSkillByPosition;

    // calculateSkillFunc(pos, *this).
    double CalculateSkill(SidedPlayingPosition pos);
    // The position rating of the skills through this object's memo; the
    // function refers to this object and lives no longer than it.
    PositionRule BaseSkill(PlayerConfigDocument config);

    // Base rating plus the wrong-foot and comfort penalties.
    static SkillRule PositionModifiedSkill(PlayerConfigDocument config,
                                           ::Enum::Services::Player::SidePreference preferredSide,
                                           std::shared_ptr<PlayingPositionComforts> comforts);
    // PositionModifiedSkill scaled by energy, and by a tenth when injured.
    static SkillRule AllModifiersSkill(PlayerConfigDocument playerConfig,
                                       std::shared_ptr<const ::Config::TeamConfig> teamConfig,
                                       std::shared_ptr<const ::Config::SimulatorConfig> simulatorConfig,
                                       ::Enum::Services::Player::SidePreference preferredSide, double energy,
                                       bool injured, std::shared_ptr<PlayingPositionComforts> comforts);

    // 0 when either side is BOTH or they agree, else minus WrongSidePenalty
    // (so a preferred side DEFAULT loses it on every side position).
    static PositionRule WrongFootSkillPenalty(PlayerConfigDocument config,
                                              ::Enum::Services::Player::SidePreference preferredSide);
    // Minus the AutopickPenalty of the position's comfort level. A position
    // without a comfort entry, or a level without a band, raises KeyNotFoundError.
    static PositionRule UncomfortablePositionPenalty(PlayerConfigDocument config,
                                                     std::shared_ptr<PlayingPositionComforts> comforts);
    // 1 - EnergySkillMultiplier * (1 - EnergyEffect(energy)).
    static double EnergySkillMultiplier(const ::Config::TeamConfig& teamConfig,
                                        const ::Config::SimulatorConfig& simulatorConfig, double energy);
};

}  // namespace network::rules
