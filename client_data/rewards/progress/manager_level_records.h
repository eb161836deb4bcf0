#pragma once
// The manager level of a team and the gate records that every locked control
// of the interface reads: the level reached on the manager-level track with
// the progress towards the next one, its colour tier, all tiers of the
// configuration, and the gate of one feature. Immutable values; they fetch
// nothing.
//
// The records read the manager-level track of the reward-track document; an
// absent document, definitions section or track raises ArgumentNullError.
// Absent tier lists count as empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/swizzle/swizzle.h"

namespace Config {
class ManagerLevelDefinition;
class ManagerLevelTierValues;
class RewardTrackConfig;
}  // namespace Config

namespace client_data::rewards::progress {

// The reward-track document; larger bundles convert to it.
using RewardTrackConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::RewardTrackConfig>>;

// One colour tier: the manager levels from MinLevel to MaxLevel. Made without
// a tier, every field is 0 or absent.
class ManagerLevelConfigTierDataContainer {
public:
    ManagerLevelConfigTierDataContainer() = default;
    // MinLevel is the tier's threshold, MaxLevel one below the higher tier's
    // (both as signed 32-bit values), or 2147483647 without a higher tier.
    ManagerLevelConfigTierDataContainer(const std::shared_ptr<const ::Config::ManagerLevelTierValues>& tier,
                                        const std::shared_ptr<const ::Config::ManagerLevelTierValues>& higherTier);
    // The tier of `level`: the first configured tier (highest threshold
    // first) whose threshold is at or below it, with the tier before it as
    // the higher one; the all-zero record when none is.
    static ManagerLevelConfigTierDataContainer OfLevel(const RewardTrackConfigRecord& config, std::int64_t level);

    std::int32_t MinLevel() const noexcept { return min_level_; }
    std::int32_t MaxLevel() const noexcept { return max_level_; }
    const std::optional<std::string>& ColorPrimary() const noexcept { return color_primary_; }
    const std::optional<std::string>& ColorSecondary() const noexcept { return color_secondary_; }
    const std::optional<std::string>& ColorTertiary() const noexcept { return color_tertiary_; }

    bool IsLevelInThisTier(std::int32_t level) const noexcept { return min_level_ <= level && level <= max_level_; }

    friend bool operator==(const ManagerLevelConfigTierDataContainer&,
                           const ManagerLevelConfigTierDataContainer&) = default;

private:
    std::int32_t min_level_ = 0;
    std::int32_t max_level_ = 0;
    std::optional<std::string> color_primary_;
    std::optional<std::string> color_secondary_;
    std::optional<std::string> color_tertiary_;
};

// Every tier of the manager-level track, in configuration order (highest
// threshold first).
class ManagerLevelConfigDataContainer {
public:
    ManagerLevelConfigDataContainer() = default;
    explicit ManagerLevelConfigDataContainer(const RewardTrackConfigRecord& config);

    const std::vector<ManagerLevelConfigTierDataContainer>& Tiers() const noexcept { return tiers_; }

    friend bool operator==(const ManagerLevelConfigDataContainer&, const ManagerLevelConfigDataContainer&) = default;

private:
    std::vector<ManagerLevelConfigTierDataContainer> tiers_;
};

// The manager level reached with a track count, the progress into the next
// level and the tier of the level reached. The default record is all zero
// without a tier.
class ManagerLevelProgressDataContainer {
public:
    ManagerLevelProgressDataContainer() = default;
    ManagerLevelProgressDataContainer(const RewardTrackConfigRecord& config, std::uint32_t totalProgress);

    std::int32_t AchievedLevel() const noexcept { return achieved_level_; }
    // AchievedLevelCurrentValue / AchievedLevelMaxValue, 0 when the next
    // level needs nothing.
    float ProgressToNextLevel() const noexcept { return progress_to_next_level_; }
    std::int32_t AchievedLevelCurrentValue() const noexcept { return achieved_level_current_value_; }
    std::int32_t AchievedLevelMaxValue() const noexcept { return achieved_level_max_value_; }
    const ManagerLevelConfigTierDataContainer& Tier() const noexcept { return tier_; }

    friend bool operator==(const ManagerLevelProgressDataContainer&,
                           const ManagerLevelProgressDataContainer&) = default;

private:
    std::int32_t achieved_level_ = 0;
    float progress_to_next_level_ = 0;
    std::int32_t achieved_level_current_value_ = 0;
    std::int32_t achieved_level_max_value_ = 0;
    ManagerLevelConfigTierDataContainer tier_;
};

// The gate of one feature: the level (1-based) that unlocks it, the team's
// manager level and whether the team's records list it as unlocked.
class ManagerLevelUnlockDataContainer {
public:
    // DefaultLocked.
    ManagerLevelUnlockDataContainer() = default;
    ManagerLevelUnlockDataContainer(std::int32_t unlockManagerLevel,
                                    ManagerLevelProgressDataContainer managerLevelProgress, bool unlocked)
        : manager_level_progress_(std::move(managerLevelProgress)),
          unlock_manager_level_(unlockManagerLevel),
          unlocked_(unlocked) {}

    // A feature the team's records already list as unlocked.
    static ManagerLevelUnlockDataContainer DefaultUnlocked() { return {0, {}, true}; }
    // A feature that no level unlocks.
    static ManagerLevelUnlockDataContainer DefaultLocked() { return {}; }

    const ManagerLevelProgressDataContainer& ManagerLevelProgress() const noexcept { return manager_level_progress_; }
    std::int32_t UnlockManagerLevel() const noexcept { return unlock_manager_level_; }
    bool Unlocked() const noexcept { return unlocked_; }

    bool IsLocked() const noexcept { return !unlocked_; }
    bool UnlockLevelReached() const noexcept {
        return manager_level_progress_.AchievedLevel() >= unlock_manager_level_;
    }
    // Still locked although its level is reached.
    bool IsForceLock() const noexcept { return !unlocked_ && UnlockLevelReached(); }
    // How far the team is towards the unlock level; 1 for a level below 1.
    float UnlockProgress() const noexcept;

    friend bool operator==(const ManagerLevelUnlockDataContainer&, const ManagerLevelUnlockDataContainer&) = default;

private:
    ManagerLevelProgressDataContainer manager_level_progress_;
    std::int32_t unlock_manager_level_ = 0;
    bool unlocked_ = false;
};

}  // namespace client_data::rewards::progress
