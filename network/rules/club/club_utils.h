#pragma once
// ClubUtils: the club rules the client shares with the services. Arena
// upgrades by category and each category's own enumeration on the common
// upgrade type; the training cycle and slot counts and the academy's recruit
// refresh; whether a player may be put up for auction or loan (a refusal is a
// code, logged as a warning when `log` is set); the transfer market's
// position rank; the skill ceiling of a scouted player.
//
// `values` arguments are the configuration sections named, held by
// std::shared_ptr; the auction check takes the club document (or a Swizzle
// that holds it, read through its picker). Times left on a contract count on
// the server clock through the contract's own rules.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "network/config/club/academy_values.h"
#include "network/config/club/club_document.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "network/core/enums/club.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/messages/player/player_response.h"
#include "platform/time/date_time.h"

namespace network::rules {

class ClubUtils {
public:
    using ArenaUpgradeCategory = ::Enum::Services::Club::ArenaUpgradeCategory;
    using ArenaUpgradeType = ::Enum::Services::Club::ArenaUpgradeType;
    using ArenaUpgradeRevenueType = ::Enum::Services::Club::ArenaUpgradeRevenueType;
    using ArenaUpgradeComfortType = ::Enum::Services::Club::ArenaUpgradeComfortType;
    using ArenaUpgradeSupportType = ::Enum::Services::Club::ArenaUpgradeSupportType;
    using ArenaUpgradeCapacityType = ::Enum::Services::Club::ArenaUpgradeCapacityType;
    using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
    using PlayerContractType = ::Enum::Services::Player::PlayerContractType;
    using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
    using ResponseCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
    using PlayerResponse = ::Message::Services::Player::PlayerResponse;
    using RepeatingTimeInterval = core::time::RepeatingTimeInterval;

    ClubUtils() = delete;

    // ---- static tables ----

    // The upgrade types of each category, indexed by ArenaUpgradeCategory.
    static constexpr std::array<ArenaUpgradeType, 5> ARENA_UPGRADE_REVENUE_LIST{
        ArenaUpgradeType::FAST_FOOD, ArenaUpgradeType::BAR, ArenaUpgradeType::RESTAURANT,
        ArenaUpgradeType::MEGA_STORE, ArenaUpgradeType::FANS_CORNER};
    static constexpr std::array<ArenaUpgradeType, 4> ARENA_UPGRADE_COMFORT_LIST{
        ArenaUpgradeType::SCOREBOARD, ArenaUpgradeType::LIGHTS, ArenaUpgradeType::PARKING_LOT,
        ArenaUpgradeType::CROWD_INTERACTION};
    static constexpr std::array<ArenaUpgradeType, 4> ARENA_UPGRADE_SUPPORT_LIST{
        ArenaUpgradeType::SUPPORTER_AREA, ArenaUpgradeType::MERCHANDISE, ArenaUpgradeType::EMPLOYEES,
        ArenaUpgradeType::TIFO};
    static constexpr std::array<ArenaUpgradeType, 3> ARENA_UPGRADE_CAPACITY_LIST{
        ArenaUpgradeType::STANDS, ArenaUpgradeType::SEATS, ArenaUpgradeType::VIPSEATS};
    static constexpr std::array<std::span<const ArenaUpgradeType>, 4> ARENA_UPGRADE_CAT_TO_LIST{
        ARENA_UPGRADE_REVENUE_LIST, ARENA_UPGRADE_COMFORT_LIST, ARENA_UPGRADE_SUPPORT_LIST,
        ARENA_UPGRADE_CAPACITY_LIST};

    // Every member of each category's own enumeration, ascending.
    static constexpr auto ARENA_UPGRADE_REVENUE_TYPES = ::Enum::Services::Club::ArenaUpgradeRevenueTypeExtensions::Values;
    static constexpr auto ARENA_UPGRADE_COMFORT_TYPES = ::Enum::Services::Club::ArenaUpgradeComfortTypeExtensions::Values;
    static constexpr auto ARENA_UPGRADE_SUPPORT_TYPES = ::Enum::Services::Club::ArenaUpgradeSupportTypeExtensions::Values;
    static constexpr auto ARENA_UPGRADE_CAPACITY_TYPES =
        ::Enum::Services::Club::ArenaUpgradeCapacityTypeExtensions::Values;

    // ---- arena upgrades ----

    // The category's list; empty for a value outside the four.
    static std::span<const ArenaUpgradeType> GetUpgrades(ArenaUpgradeCategory category);
    // REVENUE for 0-4, COMFORT for 5-8, SUPPORT for 9-12, CAPACITY for every other value.
    static ArenaUpgradeCategory GetCategory(ArenaUpgradeType type);
    static bool IsCategory(ArenaUpgradeType type, ArenaUpgradeCategory category) {
        return GetCategory(type) == category;
    }
    // The same number for 1-4, else FAST_FOOD.
    static ArenaUpgradeType ToUpgradeType(ArenaUpgradeRevenueType type);
    // Value + 5 for 1-3, else SCOREBOARD.
    static ArenaUpgradeType ToUpgradeType(ArenaUpgradeComfortType type);
    // Value + 9 for 1-3, else SUPPORTER_AREA.
    static ArenaUpgradeType ToUpgradeType(ArenaUpgradeSupportType type);
    // VIPSEATS and SEATS as themselves, else STANDS.
    static ArenaUpgradeType ToUpgradeType(ArenaUpgradeCapacityType type);

    // ---- training and academy ----

    // CycleLengthHours hours counted from 1970-01-01, on the server clock.
    static RepeatingTimeInterval Cycle(const std::shared_ptr<const ::Config::TrainingFacilityValues>& values);
    // Individual, Team or Academy for PLAYER, TEAM_SENIORS, TEAM_JUNIORS; none otherwise.
    static std::shared_ptr<::Config::TrainingCategoryValues> CategoryByTarget(
        const std::shared_ptr<const ::Config::TrainingFacilityValues>& values, TrainingCardTargetType target);
    // The level's free and maximum slots of the target; 0 for any other target.
    static std::uint32_t FreeSlots(const std::shared_ptr<const ::Config::TrainingFacilityLevels>& values,
                                   TrainingCardTargetType target);
    static std::uint32_t MaxSlots(const std::shared_ptr<const ::Config::TrainingFacilityLevels>& values,
                                  TrainingCardTargetType target);
    // RefreshIntervalHours hours from StartTime of recruit list `listIndex`;
    // ArgumentOutOfRangeError ("listIndex") outside RecruitLists.
    static RepeatingTimeInterval RecruitRefreshInterval(
        const std::shared_ptr<const ::Config::AcademyFacilityValues>& values, std::int32_t listIndex);

    // ---- transfers ----

    // False for JUNIOR, TRIAL and LOAN.
    static bool CanTransferContractType(PlayerContractType type);
    // Injured, bad contract type, already listed, being analysed (an absent
    // analysis section counts as none), in this order.
    static ResponseCode AssertPlayerCanTransferShared(const PlayerResponse& player, bool log);
    // The shared checks, then retiring, days left below ContractDaysLeftMin,
    // no contract (SUCCESS), hours left below `auctionDurationHours`.
    static ResponseCode AssertPlayerCanTransfer(const std::shared_ptr<const ::Config::ClubConfig>& config,
                                                const PlayerResponse& player, double auctionDurationHours, bool log);
    template <class Values>
    static ResponseCode AssertPlayerCanTransfer(const Values& config, const PlayerResponse& player,
                                                double auctionDurationHours, bool log) {
        return AssertPlayerCanTransfer(
            std::shared_ptr<const ::Config::ClubConfig>(::Config::ClubConfigExtensions::ClubConfig(config)), player,
            auctionDurationHours, log);
    }
    // The shared checks, then no contract (SUCCESS), a contract ending before
    // `endTime`. The configuration is not read.
    template <class Values>
    static ResponseCode AssertPlayerCanBeLoaned(const Values& /*config*/, const PlayerResponse& player,
                                                platform::time::DateTime endTime, bool log) {
        return AssertPlayerCanBeLoaned(player, endTime, log);
    }
    static ResponseCode AssertPlayerCanBeLoaned(const PlayerResponse& player, platform::time::DateTime endTime,
                                                bool log);

    // The index of `position` in PlayingPositionSortOrder, or its length when
    // not listed (an absent order counts as empty).
    static std::int32_t GetTransferSortOrder(const std::shared_ptr<const ::Config::TransferAuctionValues>& values,
                                             SidedPlayingPosition position);
    // The smallest rank of `positions`; the length for none.
    static std::int32_t GetTransferSortOrder(const std::shared_ptr<const ::Config::TransferAuctionValues>& values,
                                             const std::vector<SidedPlayingPosition>& positions);

    // A player below the club's skill is first blended towards it by
    // TeamAverageWeight; then one draw of BonusSkillDistribution is added.
    static double MaxSkill(const std::shared_ptr<const ::Config::TransferScoutingPlayerQuality>& quality,
                           double playerSkill, double teamSkill);
};

}  // namespace network::rules
