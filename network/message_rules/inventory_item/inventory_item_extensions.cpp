/*
 * Works out the skill of a pack player and the skill and roles a training card trains.
 * CalculateSkill picks a base by its source, clamps it, adds the bonus, then applies the minimum
 * and last the cap, an order that decides which limit wins. GenerateRoles answers BASIC cards by
 * itself and passes other types through ToSkillType to PlayerUtils with the player document.
 * Required pointers go through Present, which raises an error naming the absent one.
 */
#include "network/message_rules/inventory_item/inventory_item_extensions.h"

#include <string>
#include <string_view>

#include "common/logging/logger.h"
#include "common/random/random_generator.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/rules/skill/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"
#include "platform/text/format.h"

namespace Config::InventoryItemExtensions {

namespace {

using ::Enum::Services::InventoryItem::PackPlayerBaseSkillValueSource;
using ::Enum::Services::InventoryItem::TrainingCardType;
using ::Enum::Services::Player::Role;
using ::Enum::Services::Player::RoleExtensions;
using ::Enum::Services::Player::SkillType;

// Returns a reference into the object that value owns, so the caller has to keep that shared_ptr
// alive while using it.
template <class T>
const T& Present(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value)
        throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

}  // namespace

std::int32_t CalculateSkill(
    const std::shared_ptr<const ::Message::Services::InventoryItem::PackPlayerSkill>&
        packPlayerSkill,
    const PackConfigRecord& config, std::int32_t teamSkill, std::int32_t leagueSkill,
    std::int32_t modifiedMinValue) {
    const auto& skill = Present(packPlayerSkill, "packPlayerSkill");
    const auto& range = Present(skill.BaseSkillRange, "packPlayerSkill.BaseSkillRange");
    const auto pack = ::Config::PackConfigExtensions::PackConfig(config);
    // player refers into the document, so pack stays in a local until the cap has been read.
    const auto& player = Present(Present(pack, "config").Player, "config.Player");

    std::int32_t base = 0;
    switch (skill.BaseSkillValueSource) {
        case PackPlayerBaseSkillValueSource::NONE:
            base = ::common::random::RandomGenerator::NextExclusive(range.Min, range.Max);
            break;
        case PackPlayerBaseSkillValueSource::TEAM_SKILL:
            base = teamSkill;
            break;
        case PackPlayerBaseSkillValueSource::LEAGUE_EXPECTED_TEAM_SKILL:
            base = leagueSkill;
            break;
        default:
            throw ::platform::errors::NotImplementedError(::platform::text::Format(
                "Unexpected case: {0}", static_cast<std::int32_t>(skill.BaseSkillValueSource)));
    }

    // Only the base is held to the range, not the sum: with the range 10 to 20, a base of 25 and
    // an added 3 give 23.
    std::int64_t sum =
        std::int64_t{::network::core::message_extensions::Clamp<std::int32_t>(range, base)} +
        skill.AddedSkillValue;
    // Applied before the cap, so the cap wins over the minimum: a minimum of 50 with a cap of 40
    // gives 40 and a warning.
    if (sum < modifiedMinValue)
        sum = modifiedMinValue;
    // The services compare with the cap read as a signed value; so do we.
    const auto cap = static_cast<std::int32_t>(player.MaxPackPlayerSkill);
    if (sum <= cap)
        return static_cast<std::int32_t>(sum);
    ::common::logging::Logger::LogWarning(
        "Unexpected skill sum {0} is higher than configed max {1} and will be clamped to it", sum,
        cap);
    return cap;
}

std::vector<Role> GenerateRoles(TrainingCardType trainingCardType,
                                const PlayerConfigRecord& config) {
    if (trainingCardType == TrainingCardType::BASIC) {
        std::vector<Role> roles;
        for (Role role : RoleExtensions::Values) {
            if (role != Role::DEFAULT)
                roles.push_back(role);
        }
        return roles;
    }
    const auto held = ::Config::PlayerConfigExtensions::PlayerConfig(config);
    const auto& document = Present(held, "config");
    return ::network::rules::PlayerUtils::GetRelevantRoles(ToSkillType(trainingCardType), document);
}

SkillType ToSkillType(TrainingCardType trainingCardType) {
    const auto value = static_cast<std::int32_t>(trainingCardType);
    // Tested before the subtraction, so the cast sees only values from SPEED to HEADING. The
    // subtraction relies on both enums numbering those skills in the same order.
    if (value >= static_cast<std::int32_t>(TrainingCardType::SPEED) &&
        value <= static_cast<std::int32_t>(TrainingCardType::HEADING)) {
        return static_cast<SkillType>(value - static_cast<std::int32_t>(TrainingCardType::STAMINA));
    }
    return SkillType::STAMINA;
}

}  // namespace Config::InventoryItemExtensions
