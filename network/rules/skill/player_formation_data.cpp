/*
 * Builds the functions that rate a player at a sided position, each bound to its configuration. A
 * rule made by AllModifiersSkill wraps one from PositionModifiedSkill, which adds the player's
 * base rating to the wrong-foot and comfort penalties. The creator stores such a rule in
 * calculateSkillFunc, and CalculateSkill runs it on the player. Sided positions are first reduced
 * to plain ones, which key both the base rating memo and the comfort lookup. Documents are mostly
 * checked when a rule runs, except those of the energy scaling, which are read while the rule is
 * made.
 */
#include "network/rules/skill/player_formation_data.h"

#include <utility>

#include "network/config/player/positions.h"
#include "network/config/simulator/simulator_player.h"
#include "network/config/team/team.h"
#include "network/config/values/shared_extensions.h"
#include "network/core/enums/enum_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/skill_map.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"
#include "platform/text/format.h"

namespace network::rules {

namespace {

using ::Enum::Services::Player::SidePreference;
using network::core::enums::EnumExtensions;

using platform::errors::Need;

}  // namespace

// Passing the player in lets one rule serve many players, though its preferred side, comforts and
// energy stay those it was made with. calculateSkillFunc must be set first, as an empty
// std::function throws when called.
double PlayerFormationData::CalculateSkill(SidedPlayingPosition pos) {
    return calculateSkillFunc(pos, *this);
}

// The memo is keyed by position alone: after the first rating, a changed skill or another document
// no longer alters the result. The map is written without a lock, so one player must not be rated
// from several threads at once.
PlayerFormationData::PositionRule PlayerFormationData::BaseSkill(PlayerConfigDocument config) {
    return [this, config = std::move(config)](SidedPlayingPosition sided) {
        const auto position = PlayerUtils::ToPlayingPosition(sided);
        if (const auto found = baseSkillByPosition.find(position); found != baseSkillByPosition.end()) {
            return found->second;
        }
        // Reached only on a memo miss, so a null document goes unnoticed for a position already
        // rated. A position without a profile throws here, before anything is stored.
        const double value = SkillMap::ByPosition(Need(config, "config"), position)
                                 .CalculateAverageSkill(skills, [](const auto& skill) { return skill.Value; });
        baseSkillByPosition.emplace(position, value);
        return value;
    };
}

PlayerFormationData::SkillRule PlayerFormationData::PositionModifiedSkill(
    PlayerConfigDocument config, SidePreference preferredSide, std::shared_ptr<PlayingPositionComforts> comforts) {
    // Both penalty rules take a copy of `config`; it may be moved only afterwards, into the
    // returned function.
    auto wrongFoot = WrongFootSkillPenalty(config, preferredSide);
    auto uncomfortable = UncomfortablePositionPenalty(config, std::move(comforts));
    return [config = std::move(config), wrongFoot = std::move(wrongFoot), uncomfortable = std::move(uncomfortable)](
               SidedPlayingPosition sided, PlayerFormationData& player) {
        // The function from BaseSkill refers to the player but is called and dropped at once, so
        // the stored rule never holds on to a player. The base also comes first, so a missing
        // profile is reported before a missing comfort.
        const double base = player.BaseSkill(config)(sided);
        const double foot = wrongFoot(sided);
        return base + foot + uncomfortable(sided);
    };
}

PlayerFormationData::SkillRule PlayerFormationData::AllModifiersSkill(
    PlayerConfigDocument playerConfig, std::shared_ptr<const ::Config::TeamConfig> teamConfig,
    std::shared_ptr<const ::Config::SimulatorConfig> simulatorConfig, SidePreference preferredSide, double energy,
    bool injured, std::shared_ptr<PlayingPositionComforts> comforts) {
    // Worked out once, here: a null document throws while the rule is made, and a later change of
    // energy needs a new rule.
    const double multiplier =
        EnergySkillMultiplier(Need(teamConfig, "teamConfig"), Need(simulatorConfig, "simulatorConfig"), energy);
    auto positionModified = PositionModifiedSkill(std::move(playerConfig), preferredSide, std::move(comforts));
    return [multiplier, injured, positionModified = std::move(positionModified)](SidedPlayingPosition sided,
                                                                                 PlayerFormationData& player) {
        const double value = multiplier * positionModified(sided, player);
        return injured ? value * INJURY_SKILL_COMPARE_PENALTY : value;
    };
}

PlayerFormationData::PositionRule PlayerFormationData::WrongFootSkillPenalty(PlayerConfigDocument config,
                                                                             SidePreference preferredSide) {
    return [config = std::move(config), preferredSide](SidedPlayingPosition sided) {
        const SidePreference side = PlayerUtils::ToFoot(sided);
        // Decided before the document is touched, so `config` is needed only when a penalty is
        // due.
        if (preferredSide == SidePreference::BOTH || side == SidePreference::BOTH || preferredSide == side) return 0.0;
        return -Need(Need(config, "config").Position, "Position").WrongSidePenalty;
    };
}

PlayerFormationData::PositionRule PlayerFormationData::UncomfortablePositionPenalty(
    PlayerConfigDocument config, std::shared_ptr<PlayingPositionComforts> comforts) {
    return [config = std::move(config), comforts = std::move(comforts)](SidedPlayingPosition sided) {
        const auto position = PlayerUtils::ToPlayingPosition(sided);
        // Holding the array by shared pointer keeps it alive for the whole call, as `entry` points
        // into it.
        const auto value = Need(comforts, "comforts").Value();
        const PlayingPositionComforts::Comfort* entry = nullptr;
        for (const auto& comfort : *value) {
            if (comfort->Position == position) {
                entry = comfort.get();
                break;
            }
        }
        if (!entry) {
            throw platform::errors::KeyNotFoundError(platform::text::Format(
                "No comfort entry exists for position {0}!", EnumExtensions::MemberName(position)));
        }
        const auto& bands = Need(Need(config, "config").Position, "Position").ComfortLevelSkillDifferenceThresholds;
        if (bands) {
            for (const auto& band : *bands) {
                // The minus is applied to a double, so a penalty of 10 gives -10 whatever integer
                // type holds it. A missing band list ends in the same error as a missing level.
                if (band && band->Level == entry->Comfort) return -static_cast<double>(band->AutopickPenalty);
            }
        }
        throw platform::errors::KeyNotFoundError(platform::text::Format(
            "No comfort level threshold exists for level {0}!", EnumExtensions::MemberName(entry->Comfort)));
    };
}

double PlayerFormationData::EnergySkillMultiplier(const ::Config::TeamConfig& teamConfig,
                                                  const ::Config::SimulatorConfig& simulatorConfig, double energy) {
    const auto& effect = Need(Need(simulatorConfig.Player, "Player").EnergyEffect, "EnergyEffect");
    // An effect of 1 leaves the rating whole. With a multiplier of 0.4 and an effect of 0.75 the
    // result is 1 - 0.4 * 0.25 = 0.9.
    return 1 - Need(teamConfig.AutoPick, "AutoPick").EnergySkillMultiplier *
                   (1 - ::Config::SharedExtensions::Evaluate(effect, energy));
}

}  // namespace network::rules
