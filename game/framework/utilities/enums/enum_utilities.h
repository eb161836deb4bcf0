#pragma once
// Fixed mappings between the game's enumerations that the screens need: the
// group of sided positions a position belongs with, the line and display
// order of a formation slot, the server's language for the device's system
// language and the scene of a club facility.

#include <cstdint>
#include <limits>
#include <vector>

#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/utilities/enums/formation_line.h"
#include "network/core/enums/club.h"
#include "network/core/enums/player.h"
#include "network/core/enums/shared.h"
#include "engine/device/device_info.h"

namespace game::framework::utilities::enums {

class EnumUtilities {
public:
    using SidedPlayingPosition = Enum::Services::Player::SidedPlayingPosition;
    using FormationSlot = Enum::Services::Player::FormationSlot;
    using FacilityType = Enum::Services::Club::FacilityType;
    using TranslationLanguage = Enum::Shared::TranslationLanguage;
    using SceneType = core::scene_type::SceneType;
    using SystemLanguage = engine::SystemLanguage;

    // The order of a value that is no pitch slot: after every pitch slot.
    static constexpr std::int32_t NO_SLOT_ORDER = std::numeric_limits<std::int32_t>::max();

    EnumUtilities() = delete;

    // The positions that belong with `position` (forwards, midfielders,
    // defenders or the goalkeeper), a new list on every call; empty for a
    // value of no group.
    static std::vector<SidedPlayingPosition> MatchingPlayerPositionCategory(SidedPlayingPosition position);
    static std::vector<SidedPlayingPosition> ForwardPositions();
    static std::vector<SidedPlayingPosition> MidfieldPositions();
    static std::vector<SidedPlayingPosition> DefenderPositions();
    static std::vector<SidedPlayingPosition> GoalkeeperPositions();

    // The line of a pitch slot; NONE for any other value.
    static FormationLine GetFormationLine(FormationSlot slot);
    // The slot's place across the board, ascending from the forward line
    // down; NO_SLOT_ORDER for any other value.
    static std::int32_t GetFormationSlotOrder(FormationSlot slot);

    // NONE for a language the server does not translate into.
    static TranslationLanguage GetTranslationLanguage(SystemLanguage systemLanguage);
    // The facility's own scene; ARENA for the arena and any other value.
    static SceneType GetFacilitySceneType(FacilityType facility);
};

}  // namespace game::framework::utilities::enums
