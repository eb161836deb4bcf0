/*
 * Answers the club's rule questions from the arguments alone, with no state kept between calls.
 * The arena functions translate between enumerations by number ranges, so their bounds and offsets
 * must change together. The training functions pick a configuration field by target. The transfer
 * checks form a chain in which the first condition that applies decides the code; the auction and
 * the loan check both start from the shared one. Absent configuration mostly ends in an argument
 * error, while an unknown enumeration value falls back to a default result.
 */
#include "network/rules/club/club_utils.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/logging/logger.h"
#include "common/reflection/enum_desc.h"
#include "network/config/values/shared_extensions.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace network::rules {

using ::Enum::Services::Player::PlayerStatusEffect;
using Code = ClubUtils::ResponseCode;

namespace {

// `reason` may view a temporary string built in the caller's argument, as for the contract type.
// That string ends with the call statement, so the view must not be kept.
void Refuse(bool log, std::string_view identifier, std::string_view reason) {
    if (log) common::logging::Logger::LogWarning("Cannot put player '{0}' up for auction, {1}", identifier, reason);
}

// The member's name as declared ("TRIAL"), or the number of a value that is none.
std::string ContractTypeName(ClubUtils::PlayerContractType type) {
    // The lookup goes by number, so a value without a member, say 99, still gives a readable "99"
    // and not a null access.
    const auto value = static_cast<std::int32_t>(type);
    const auto* member = common::reflection::EnumTraits<ClubUtils::PlayerContractType>::Desc().FindByValue(value);
    return member ? std::string(member->name) : std::to_string(value);
}

}  // namespace

// ---- arena upgrades ----

std::span<const ClubUtils::ArenaUpgradeType> ClubUtils::GetUpgrades(ArenaUpgradeCategory category) {
    // The signed comparison comes before the cast to size_t, so a negative category yields an
    // empty span and not a huge index. The returned spans view static tables and stay valid after
    // the call.
    const auto index = static_cast<std::int32_t>(category);
    if (index < 0 || index >= static_cast<std::int32_t>(ARENA_UPGRADE_CAT_TO_LIST.size())) return {};
    return ARENA_UPGRADE_CAT_TO_LIST[static_cast<std::size_t>(index)];
}

// The bounds follow the list lengths of 5, 4 and 4: revenue starts at 0, comfort at 5, support at
// 9. Type 7 is thus COMFORT. A type inserted in the middle shifts these bounds and also the
// offsets in ToUpgradeType.
ClubUtils::ArenaUpgradeCategory ClubUtils::GetCategory(ArenaUpgradeType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && value <= 4) return ArenaUpgradeCategory::REVENUE;
    if (value >= 5 && value <= 8) return ArenaUpgradeCategory::COMFORT;
    if (value >= 9 && value <= 12) return ArenaUpgradeCategory::SUPPORT;
    return ArenaUpgradeCategory::CAPACITY;
}

ClubUtils::ArenaUpgradeType ClubUtils::ToUpgradeType(ArenaUpgradeRevenueType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 1 && value <= 4 ? static_cast<ArenaUpgradeType>(value) : ArenaUpgradeType::FAST_FOOD;
}

// The offset is where the comfort block starts: 2 becomes 7, which GetCategory places in COMFORT
// again. 0 and numbers above 3 take the fallback.
ClubUtils::ArenaUpgradeType ClubUtils::ToUpgradeType(ArenaUpgradeComfortType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 1 && value <= 3 ? static_cast<ArenaUpgradeType>(value + 5) : ArenaUpgradeType::SCOREBOARD;
}

// 3 becomes 12, the last number GetCategory counts as SUPPORT. A wider bound would let results run
// into CAPACITY.
ClubUtils::ArenaUpgradeType ClubUtils::ToUpgradeType(ArenaUpgradeSupportType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 1 && value <= 3 ? static_cast<ArenaUpgradeType>(value + 9) : ArenaUpgradeType::SUPPORTER_AREA;
}

// Matched by member and not by offset, so this mapping does not depend on how the two enumerations
// are numbered.
ClubUtils::ArenaUpgradeType ClubUtils::ToUpgradeType(ArenaUpgradeCapacityType type) {
    if (type == ArenaUpgradeCapacityType::VIPSEATS) return ArenaUpgradeType::VIPSEATS;
    if (type == ArenaUpgradeCapacityType::SEATS) return ArenaUpgradeType::SEATS;
    return ArenaUpgradeType::STANDS;
}

// ---- training and academy ----

ClubUtils::RepeatingTimeInterval ClubUtils::Cycle(const std::shared_ptr<const ::Config::TrainingFacilityValues>& values) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    return RepeatingTimeInterval::FromHours(values->CycleLengthHours);
}

// A missing section throws, but an unknown target returns null, so the caller has to test the
// result before using it.
std::shared_ptr<::Config::TrainingCategoryValues> ClubUtils::CategoryByTarget(
    const std::shared_ptr<const ::Config::TrainingFacilityValues>& values, TrainingCardTargetType target) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    switch (target) {
        case TrainingCardTargetType::PLAYER: return values->Individual;
        case TrainingCardTargetType::TEAM_SENIORS: return values->Team;
        case TrainingCardTargetType::TEAM_JUNIORS: return values->Academy;
        default: return nullptr;
    }
}

std::uint32_t ClubUtils::FreeSlots(const std::shared_ptr<const ::Config::TrainingFacilityLevels>& values,
                                   TrainingCardTargetType target) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    switch (target) {
        case TrainingCardTargetType::PLAYER: return values->IndividualFreeSlots;
        case TrainingCardTargetType::TEAM_SENIORS: return values->TeamFreeSlots;
        case TrainingCardTargetType::TEAM_JUNIORS: return values->AcademyFreeSlots;
        default: return 0;
    }
}

// Uses the same target mapping as FreeSlots and CategoryByTarget. A new target has to be added to
// all three, or it silently gets their default.
std::uint32_t ClubUtils::MaxSlots(const std::shared_ptr<const ::Config::TrainingFacilityLevels>& values,
                                  TrainingCardTargetType target) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    switch (target) {
        case TrainingCardTargetType::PLAYER: return values->IndividualMaxSlots;
        case TrainingCardTargetType::TEAM_SENIORS: return values->TeamMaxSlots;
        case TrainingCardTargetType::TEAM_JUNIORS: return values->AcademyMaxSlots;
        default: return 0;
    }
}

ClubUtils::RepeatingTimeInterval ClubUtils::RecruitRefreshInterval(
    const std::shared_ptr<const ::Config::AcademyFacilityValues>& values, std::int32_t listIndex) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    const auto& lists = values->RecruitLists;
    // The null and negative tests must precede the size comparison, since -1 cast to size_t would
    // be a huge number. With two lists, 0 and 1 are accepted and 2 throws.
    if (!lists || listIndex < 0 || static_cast<std::size_t>(listIndex) >= lists->size())
        throw platform::errors::MakeArgumentOutOfRangeError("listIndex");
    const auto& list = (*lists)[static_cast<std::size_t>(listIndex)];
    // An entry that is in range but null gives the argument-null error, which sets it apart from a
    // bad index.
    if (!list) throw platform::errors::MakeArgumentNullError("listIndex");
    return RepeatingTimeInterval::FromHours(list->RefreshIntervalHours, list->StartTime);
}

// ---- transfers ----

bool ClubUtils::CanTransferContractType(PlayerContractType type) {
    // This is a list of exclusions, so a contract type unknown to it counts as transferable.
    return type != PlayerContractType::JUNIOR && type != PlayerContractType::TRIAL && type != PlayerContractType::LOAN;
}

// The order decides which code is returned when several conditions hold: an injured player on loan
// is reported as injured. A player without a contract skips the two contract tests but can still
// be refused for a running analysis.
Code ClubUtils::AssertPlayerCanTransferShared(const PlayerResponse& player, bool log) {
    const std::string_view identifier = player.Identifier ? std::string_view(*player.Identifier) : std::string_view();
    if (player.HasStatusEffect(PlayerStatusEffect::INJURED)) {
        Refuse(log, identifier, "player is injured");
        return Code::FAIL_PLAYER_INJURED;
    }
    const auto& contract = player.Contract;
    if (contract && !CanTransferContractType(contract->ContractType)) {
        Refuse(log, identifier, "player has bad contract type " + ContractTypeName(contract->ContractType));
        return Code::FAIL_PLAYER_CONTRACT_DISABLE;
    }
    if (contract && contract->HasTransferListing()) {
        Refuse(log, identifier, "player is already listed for transfer");
        return Code::FAIL_PLAYER_ALREADY_IN_AUCTION;
    }
    if (player.Analysis && player.Analysis->Progress) {
        Refuse(log, identifier, "player is currently being analyzed");
        return Code::FAIL_PLAYER_ANALYSIS;
    }
    return Code::SUCCESS;
}

Code ClubUtils::AssertPlayerCanTransfer(const std::shared_ptr<const ::Config::ClubConfig>& config,
                                        const PlayerResponse& player, double auctionDurationHours, bool log) {
    // The shared refusal is passed on unchanged and has already been logged there, so it is not
    // logged again.
    if (const Code shared = AssertPlayerCanTransferShared(player, log); shared != Code::SUCCESS) return shared;
    const auto& contract = player.Contract;
    if (!contract) return Code::SUCCESS;
    const std::string_view identifier = player.Identifier ? std::string_view(*player.Identifier) : std::string_view();
    if (contract->IsRetiring) {
        Refuse(log, identifier, "player is retiring after current contract");
        return Code::FAIL_PLAYER_RETIRING;
    }
    // The configuration is first needed here. A null one goes unnoticed for a player already
    // refused, or for one without a contract, and throws for the others.
    if (!config || !config->TransferFacility || !config->TransferFacility->Player)
        throw platform::errors::MakeArgumentNullError("config");
    const std::uint32_t minimum = config->TransferFacility->Player->ContractDaysLeftMin;
    // Both sides are widened to a signed 64-bit type. Compared as unsigned, a day count of -1
    // would turn into a huge number and pass. With a minimum of 3, a player with 3 days left
    // passes and one with 2 is refused.
    if (static_cast<std::int64_t>(contract->GetDurationDaysLeft()) < static_cast<std::int64_t>(minimum)) {
        if (log) {
            common::logging::Logger::LogWarning(
                "Cannot put player '{0}' up for auction, player has less than {1} days left on their contract",
                identifier, minimum);
        }
        return Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_MIN;
    }
    // The day minimum alone does not cover a long auction, so the hours are compared too. For a
    // 24-hour auction exactly 24 hours left is enough, while 23.5 is refused.
    if (contract->GetDurationLeft().TotalHours() < auctionDurationHours) {
        Refuse(log, identifier, "auction lasts longer than player contract duration");
        return Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION;
    }
    return Code::SUCCESS;
}

Code ClubUtils::AssertPlayerCanBeLoaned(const PlayerResponse& player, platform::time::DateTime endTime, bool log) {
    if (const Code shared = AssertPlayerCanTransferShared(player, log); shared != Code::SUCCESS) return shared;
    const auto& contract = player.Contract;
    if (!contract) return Code::SUCCESS;
    // Compares two points in time and not the time left, so no clock is read here. A contract
    // ending exactly at `endTime` passes.
    if (contract->EndTime < endTime) {
        Refuse(log, player.Identifier ? std::string_view(*player.Identifier) : std::string_view(),
               "auction lasts longer than player contract duration");
        return Code::FAIL_PLAYER_CONTRACT_LEFT_LESS_THAN_AUCTION;
    }
    return Code::SUCCESS;
}

std::int32_t ClubUtils::GetTransferSortOrder(const std::shared_ptr<const ::Config::TransferAuctionValues>& values,
                                             SidedPlayingPosition position) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    const auto& order = values->PlayingPositionSortOrder;
    if (!order) return 0;
    const auto found = std::find(order->begin(), order->end(), position);
    // std::find returns end() for an unlisted position, which makes its rank the length. In an
    // order of three, the second entry ranks 1 and an unlisted position 3, behind the listed ones.
    // A duplicate takes its first index.
    return static_cast<std::int32_t>(found - order->begin());
}

std::int32_t ClubUtils::GetTransferSortOrder(const std::shared_ptr<const ::Config::TransferAuctionValues>& values,
                                             const std::vector<SidedPlayingPosition>& positions) {
    if (!values) throw platform::errors::MakeArgumentNullError("values");
    const auto& order = values->PlayingPositionSortOrder;
    // Starting from the length gives an empty `positions` the same rank as an unlisted one. In an
    // order of four, an unlisted position and one at index 2 give min(4, 2) = 2.
    std::int32_t best = order ? static_cast<std::int32_t>(order->size()) : 0;
    for (const auto position : positions) best = std::min(best, GetTransferSortOrder(values, position));
    return best;
}

double ClubUtils::MaxSkill(const std::shared_ptr<const ::Config::TransferScoutingPlayerQuality>& quality,
                           double playerSkill, double teamSkill) {
    if (!quality || !quality->BonusSkillDistribution) throw platform::errors::MakeArgumentNullError("quality");
    // With a weight of 0.25, a player of 60 in a team of 80 becomes 0.25 * 80 + 0.75 * 60 = 65. A
    // player at or above the team's skill is left as is.
    if (playerSkill < teamSkill) {
        const double weight = quality->TeamAverageWeight;
        playerSkill = weight * teamSkill + (1 - weight) * playerSkill;
    }
    // The bonus is drawn anew on each call, so equal arguments can give different results; a
    // caller that needs a stable value has to keep it. The sum is not clamped here.
    return playerSkill + ::Config::SharedExtensions::EvaluateRandom(*quality->BonusSkillDistribution);
}

}  // namespace network::rules
