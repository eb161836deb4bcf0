/*
 * Turns the manager-level track of the configuration into level, tier and gate values. Each record
 * built from a configuration first obtains the track through one checking helper, so absent parts
 * raise the same errors everywhere. A total count is split into a level and a remainder, and the
 * level then selects its tier. Tier bounds depend on the neighbouring entry, so the list has to be
 * ordered from the highest threshold down.
 */
#include "client_data/rewards/progress/manager_level_records.h"

#include <limits>
#include <utility>

#include "network/config/reward_track/manager_level.h"
#include "network/config/reward_track/reward_track.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::progress {

namespace {

using TierHandle = std::shared_ptr<const ::Config::ManagerLevelTierValues>;

// Checks from the outside in, and each error names the part that is absent.
std::shared_ptr<const ::Config::ManagerLevelDefinition> ManagerLevelTrack(const RewardTrackConfigRecord& config) {
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->Definitions) throw platform::errors::MakeArgumentNullError("config.Definitions");
    if (!document->Definitions->ManagerLevelTrack) {
        throw platform::errors::MakeArgumentNullError("config.Definitions.ManagerLevelTrack");
    }
    return document->Definitions->ManagerLevelTrack;
}

// Returns a reference into the track, valid as long as the configuration keeps the document alive.
// Callers may let the track handle go at once, because the document still owns the track.
const std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>>& LevelTiers(
    const ::Config::ManagerLevelDefinition& track) {
    // Static because it is returned by reference; a local list would be gone when the caller reads
    // it.
    static const std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> kNone;
    return track.LevelTiers ? *track.LevelTiers : kNone;
}

}  // namespace

ManagerLevelConfigTierDataContainer::ManagerLevelConfigTierDataContainer(const TierHandle& tier,
                                                                         const TierHandle& higherTier) {
    if (!tier) return;
    // A threshold above 2147483647 turns negative here.
    min_level_ = static_cast<std::int32_t>(tier->LevelThreshold);
    // The subtraction wraps in 32 bits, as the signed reading of the threshold does.
    max_level_ = higherTier ? static_cast<std::int32_t>(higherTier->LevelThreshold - 1u)
                            : std::numeric_limits<std::int32_t>::max();
    color_primary_ = tier->ColorPrimary;
    color_secondary_ = tier->ColorSecondary;
    color_tertiary_ = tier->ColorTertiary;
}

ManagerLevelConfigTierDataContainer ManagerLevelConfigTierDataContainer::OfLevel(const RewardTrackConfigRecord& config,
                                                                             std::int64_t level) {
    // Tiers run from the highest threshold down: the first one reached is the
    // level's, the one before it the next higher.
    const auto& tiers = LevelTiers(*ManagerLevelTrack(config));
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // Compares the unsigned threshold with the signed level by value, so a negative level
        // reaches no tier. With thresholds 20, 10 and 1, level 15 stops at 10 and gets the range
        // 10 to 19. Null entries are passed over.
        if (tiers[i] && std::cmp_less_equal(tiers[i]->LevelThreshold, level)) {
            return ManagerLevelConfigTierDataContainer(tiers[i], i == 0 ? nullptr : tiers[i - 1]);
        }
    }
    return {};
}

ManagerLevelConfigDataContainer::ManagerLevelConfigDataContainer(const RewardTrackConfigRecord& config) {
    const auto& tiers = LevelTiers(*ManagerLevelTrack(config));
    tiers_.reserve(tiers.size());
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // A null entry still yields an all-zero record, so positions match the configured list.
        tiers_.emplace_back(tiers[i], i == 0 ? nullptr : tiers[i - 1]);
    }
}

ManagerLevelProgressDataContainer::ManagerLevelProgressDataContainer(const RewardTrackConfigRecord& config,
                                                                     std::uint32_t totalProgress) {
    const auto track = ManagerLevelTrack(config);
    std::uint32_t rest = 0;
    std::uint32_t need = 0;
    // GetLevel also fills `rest` and `need`, the progress into the next level and the amount it
    // takes.
    achieved_level_ = ::Config::RewardTrackExtensions::GetLevel(track, totalProgress, rest, need);
    achieved_level_current_value_ = static_cast<std::int32_t>(rest);
    achieved_level_max_value_ = static_cast<std::int32_t>(need);
    // Guards the division; 5 of 20 gives 0.25.
    progress_to_next_level_ = achieved_level_max_value_ == 0
                                  ? 0.0f
                                  : static_cast<float>(achieved_level_current_value_) /
                                        static_cast<float>(achieved_level_max_value_);

    // Has to follow the level calculation, since the level is what selects the tier.
    tier_ = ManagerLevelConfigTierDataContainer::OfLevel(config, achieved_level_);
}

// Counts the partial level: level 2 with half of the next, against unlock level 5, gives 0.5. The
// result is not capped, so it exceeds 1 beyond the unlock level. Both default gates have level 0
// and give 1, so this value does not tell whether the feature is unlocked.
float ManagerLevelUnlockDataContainer::UnlockProgress() const noexcept {
    if (unlock_manager_level_ < 1) return 1.0f;
    return (manager_level_progress_.ProgressToNextLevel() +
            static_cast<float>(manager_level_progress_.AchievedLevel())) /
           static_cast<float>(unlock_manager_level_);
}

}  // namespace client_data::rewards::progress
