#pragma once
// Config::InventoryItemExtensions: the skill a pack player gets, the roles a
// training card trains and the skill a training card type trains. They read
// the pack and player documents, each in a one-value Swizzle, keep no state
// and may run on any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/economy/pack_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/core/messages/shared.h"
#include "network/messages/inventory_item/packs.h"

namespace Config::InventoryItemExtensions {

using PackConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PackConfig>>;
using PlayerConfigRecord =
    ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

// A base value by the skill's source (NONE draws it from [Min, Max), the
// other two take teamSkill or leagueSkill), clamped to BaseSkillRange, plus
// AddedSkillValue, at least modifiedMinValue and at most the pack document's
// MaxPackPlayerSkill read as a signed 32-bit value; a sum above the cap is
// logged as a warning. The sum is formed in 64 bits, so it never wraps.
// An unknown source raises NotImplementedError "Unexpected case: <number>";
// a drawn base over a range whose Min is above Max raises
// ArgumentOutOfRangeError; an absent skill, range, document or Player section
// raises ArgumentNullError.
std::int32_t CalculateSkill(
    const std::shared_ptr<const ::Message::Services::InventoryItem::PackPlayerSkill>&
        packPlayerSkill,
    const PackConfigRecord& config, std::int32_t teamSkill, std::int32_t leagueSkill,
    std::int32_t modifiedMinValue);

// A new list: for BASIC every role but DEFAULT in value order (the document
// is not read), otherwise the roles for which the player document counts
// ToSkillType(trainingCardType) as relevant. An absent document raises
// ArgumentNullError.
std::vector<::Enum::Services::Player::Role> GenerateRoles(
    ::Enum::Services::InventoryItem::TrainingCardType trainingCardType,
    const PlayerConfigRecord& config);

// SPEED to HEADING give the skill of the same name (value minus 100); any
// other value, STAMINA included, gives STAMINA.
::Enum::Services::Player::SkillType ToSkillType(
    ::Enum::Services::InventoryItem::TrainingCardType trainingCardType);

}  // namespace Config::InventoryItemExtensions
