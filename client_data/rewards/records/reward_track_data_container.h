#pragma once
// A reward track as the screens see it (a mission, the onboarding missions,
// the manager-level track or a season pass): every level with its rewards,
// the state of the track, the progress numbers, the first level with a
// claimable reward and the final level when it resets. Computed once from the
// track's record and its definition; an immutable value whose level lists and
// record maps are shared by copies.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/records/level_data_container.h"
#include "client_data/rewards/records/record_maps.h"
#include "network/config/translation/translation_map_data_result.h"
#include "platform/time/date_time.h"

namespace Config {
class RewardTrackDefinition;
}

namespace client_data::rewards::records {

// The state of a whole track.
enum class RewardState : std::int32_t {
    REWARD_AVAILABLE = 0,  // some reward can be claimed now
    IN_PROGRESS = 1,
    COMPLETED = 2,
};

class RewardTrackDataContainer {
public:
    using Configs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>,
                                             std::shared_ptr<const ::Config::AccountConfig>>;
    using CardPackDataContainer = RewardDataContainer::CardPackDataContainer;
    using TeamTrophyDataContainer = RewardDataContainer::TeamTrophyDataContainer;
    using Levels = std::vector<LevelDataContainer>;

    static constexpr std::int32_t kNoUnclaimedLevel = std::numeric_limits<std::int32_t>::max();

    // No levels, no maps.
    RewardTrackDataContainer() = default;
    // Salary-based rewards are paid at salaryCashMult. Packs are keyed by
    // GUID, spinners by definition id, trophies by identifier; an absent
    // sequence gives an absent map. A tracked-level count that differs from
    // the definition's logs an error and the shorter count is used; a
    // resetting level that is not the last logs an error and counts as an
    // ordinary one. An absent definition, record or account document raises
    // ArgumentNullError.
    RewardTrackDataContainer(const Configs& config,
                             const std::shared_ptr<const ::Config::RewardTrackDefinition>& definition,
                             const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& response,
                             double salaryCashMult, std::optional<std::vector<CardPackDataContainer>> packs,
                             std::optional<std::vector<RewardSpinnerDataContainer>> spinners,
                             std::optional<std::vector<TeamTrophyDataContainer>> trophies);

    const std::string& TrackIdentifier() const noexcept { return track_identifier_; }
    const std::string& DefinitionIdentifier() const noexcept { return definition_identifier_; }
    // Device clock.
    platform::time::DateTime ExpirationTime() const noexcept { return expiration_time_; }
    RewardState State() const noexcept { return state_; }
    bool BoughtPass() const noexcept { return bought_pass_; }
    const std::string& Name() const noexcept { return name_; }
    const std::string& Description() const noexcept { return description_; }
    // Values the screens insert into Description.
    const std::vector<std::optional<std::string>>& CopyParameters() const noexcept { return copy_parameters_; }
    const std::optional<std::string>& LinkedSceneName() const noexcept { return linked_scene_name_; }
    std::int32_t LinkedScenePageNumber() const noexcept { return linked_scene_page_number_; }
    // The track's count, capped at MaxCount.
    std::int32_t TotalProgress() const noexcept { return total_progress_; }
    std::int32_t LevelAchieved() const noexcept { return level_achieved_; }
    // Progress within the next level.
    std::int32_t CurrentProgress() const noexcept { return current_progress_; }
    // 1-based; kNoUnclaimedLevel when no reached level has a claimable reward.
    std::int32_t FirstUnclaimedLevel() const noexcept { return first_unclaimed_level_; }
    const Levels& AllLevels() const noexcept;
    // AllLevels without the final resetting level.
    const Levels& NonResettingLevels() const noexcept;
    const std::optional<ResettingLevelDataContainer>& ResettingLevel() const noexcept { return resetting_level_; }
    const RecordMap<CardPackDataContainer>& Packs() const noexcept { return packs_; }
    const RecordMap<RewardSpinnerDataContainer>& Spinners() const noexcept { return spinners_; }
    const RecordMap<TeamTrophyDataContainer>& Trophies() const noexcept { return trophies_; }

    // The progress needed to finish the track, and its number of levels,
    // both without the resetting level.
    std::int32_t MaxCount() const noexcept;
    std::int32_t MaxLevel() const noexcept { return static_cast<std::int32_t>(NonResettingLevels().size()); }

    // Each answers false with the empty record when there is none.
    bool TryGetPack(const std::optional<std::string>& id, CardPackDataContainer& pack) const;
    bool TryGetSpinner(const std::optional<std::string>& id, RewardSpinnerDataContainer& spinner) const;
    bool TryGetTrophy(const std::optional<std::string>& id, TeamTrophyDataContainer& trophy) const;
    // The last level reached.
    bool TryGetAchievedLevel(LevelDataContainer& level) const;
    // The next level to reach; false at the end of the track.
    bool TryGetNextNonResettingLevel(LevelDataContainer& level) const;
    bool TryGetResettingLevel(ResettingLevelDataContainer& level) const;
    // The reward at the reference's level and index of this track.
    bool TryGetReward(const ClaimReferenceDataContainer& claimReference, RewardDataContainer& reward) const;

private:
    std::shared_ptr<const Levels> SetupLevels(
        const AccountConfigRecord& config,
        const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& response,
        const std::shared_ptr<const ::Config::RewardTrackDefinition>& definition, double salaryCashMult) const;

    std::string track_identifier_;
    std::string definition_identifier_;
    platform::time::DateTime expiration_time_;
    RewardState state_ = RewardState::COMPLETED;
    bool bought_pass_ = false;
    std::string name_;
    std::string description_;
    std::vector<std::optional<std::string>> copy_parameters_;
    std::optional<std::string> linked_scene_name_;
    std::int32_t linked_scene_page_number_ = 0;
    std::int32_t total_progress_ = 0;
    std::int32_t level_achieved_ = 0;
    std::int32_t current_progress_ = 0;
    std::int32_t first_unclaimed_level_ = kNoUnclaimedLevel;
    std::shared_ptr<const Levels> all_levels_;
    std::shared_ptr<const Levels> non_resetting_levels_;
    std::optional<ResettingLevelDataContainer> resetting_level_;
    RecordMap<CardPackDataContainer> packs_;
    RecordMap<RewardSpinnerDataContainer> spinners_;
    RecordMap<TeamTrophyDataContainer> trophies_;
};

}  // namespace client_data::rewards::records
