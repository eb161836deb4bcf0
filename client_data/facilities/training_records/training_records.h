#pragma once
// The value records of the training screens: the facility's slot counts, one
// training slot, an assigned (not yet performed) training with the
// process-wide list of them, one entry of the training log and one line of
// the daily challenge progress. The team's development after a training or a
// match is in team_development.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/inventory/records/card_data_containers.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/player/player_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/reward_track/reward_track_trigger.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
using TrainingCardDataContainer = inventory::TrainingCardDataContainer;
using TrainingSessionSnapshot = ::Message::Services::Club::TrainingSessionSnapshot;
using TrainingFacilityData = ::Message::Services::Club::TrainingFacilityData;
using TrainingPlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
using TrainingClubConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>>;
using TrainingTranslations = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TranslationMapDataResult>>;

// The slots of the facility's current level per target: all, free (the
// level's free slots) and locked (all less unlocked). A locked facility
// counts as level 1.
class TrainingFacilityLevelDataContainer {
public:
    // All counts 0.
    TrainingFacilityLevelDataContainer() = default;
    TrainingFacilityLevelDataContainer(const TrainingClubConfigs& config,
                                       const std::shared_ptr<const TrainingFacilityData>& facility);

    std::int32_t TeamSlots() const noexcept { return teamSlots_; }
    std::int32_t TeamSlotsFree() const noexcept { return teamSlotsFree_; }
    std::int32_t TeamSlotsLocked() const noexcept { return teamSlotsLocked_; }
    std::int32_t AcademySlots() const noexcept { return academySlots_; }
    std::int32_t AcademySlotsFree() const noexcept { return academySlotsFree_; }
    std::int32_t AcademySlotsLocked() const noexcept { return academySlotsLocked_; }
    std::int32_t IndividualSlots() const noexcept { return individualSlots_; }
    std::int32_t IndividualSlotsFree() const noexcept { return individualSlotsFree_; }
    std::int32_t IndividualSlotsLocked() const noexcept { return individualSlotsLocked_; }

private:
    std::int32_t teamSlots_ = 0;
    std::int32_t teamSlotsFree_ = 0;
    std::int32_t teamSlotsLocked_ = 0;
    std::int32_t academySlots_ = 0;
    std::int32_t academySlotsFree_ = 0;
    std::int32_t academySlotsLocked_ = 0;
    std::int32_t individualSlots_ = 0;
    std::int32_t individualSlotsFree_ = 0;
    std::int32_t individualSlotsLocked_ = 0;
};

// A training the user put in a slot and has not performed yet. TargetGUID
// names the player of a PLAYER target.
class AssignedTrainingDataContainer {
public:
    using List = std::vector<AssignedTrainingDataContainer>;

    AssignedTrainingDataContainer(TrainingCardDataContainer card, std::string targetGUID,
                                  TrainingCardTargetType targetType)
        : card_(std::move(card)), targetGUID_(std::move(targetGUID)), targetType_(targetType) {}

    const TrainingCardDataContainer& Card() const noexcept { return card_; }
    const std::string& TargetGUID() const noexcept { return targetGUID_; }
    TrainingCardTargetType TargetType() const noexcept { return targetType_; }

    // The process-wide list of assigned trainings, reached only through these
    // two: each holds the list's own re-entrant lock for exactly the call, so
    // a nested call on the same thread re-enters; an error of `action` reaches
    // the caller after the lock is released. The function must not keep a
    // reference to the list, must not await, and must not take the cache lock
    // (a logout's clearing pass holds the cache lock and then takes this one).
    //
    // The list registers itself with the cache registry when first used, so
    // a logout's ClearAllCaches empties it: the next user of the device must
    // not see the previous one's assignments.
    static void LockedAction(const std::function<void(List&)>& action);
    template <class F>
    static auto LockedFunc(F&& function) -> decltype(function(std::declval<List&>())) {
        State& state = Assigned();
        std::lock_guard lock(state.mutex);
        return function(state.list);
    }

private:
    struct State {
        std::recursive_mutex mutex;
        List list;
    };
    static State& Assigned();

    TrainingCardDataContainer card_;
    std::string targetGUID_;
    TrainingCardTargetType targetType_;
};

// One slot of the training screen: a performed session (occupied and
// completed), an assigned training (occupied) or an empty slot of a target.
// Cost, lock and unlock level are the caller's.
class TrainingSlotDataContainer {
public:
    // The session's card (no GUID) and its first trained player, if any.
    TrainingSlotDataContainer(const TrainingPlayerConfigs& config, const TrainingSessionSnapshot& session,
                              std::int64_t cost, bool isLocked, std::int32_t unlockLevel);
    TrainingSlotDataContainer(const AssignedTrainingDataContainer& assigned, std::int64_t cost, bool isLocked,
                              std::int32_t unlockLevel);
    // With the empty card and no player.
    TrainingSlotDataContainer(TrainingCardTargetType targetType, std::int64_t cost, bool isLocked,
                              std::int32_t unlockLevel);

    TrainingCardTargetType GetTrainingCardTargetType() const noexcept { return targetType_; }
    std::int64_t Cost() const noexcept { return cost_; }
    bool IsLocked() const noexcept { return isLocked_; }
    std::int32_t UnlockLevel() const noexcept { return unlockLevel_; }
    bool IsOccupied() const noexcept { return isOccupied_; }
    bool IsCompleted() const noexcept { return isCompleted_; }
    const TrainingCardDataContainer& Card() const noexcept { return card_; }
    const std::optional<std::string>& PlayerGUID() const noexcept { return playerGUID_; }

private:
    TrainingCardTargetType targetType_;
    std::int64_t cost_;
    bool isLocked_;
    std::int32_t unlockLevel_;
    bool isOccupied_;
    bool isCompleted_;
    TrainingCardDataContainer card_;
    std::optional<std::string> playerGUID_;
};

// One performed session of a training history. Index is its position in the
// whole history given; the time is on the device's clock.
class TrainingLogEntryDataContainer {
public:
    using History = ::common::reflection::List<std::shared_ptr<TrainingSessionSnapshot>>;
    using Filter = std::function<bool(const TrainingSessionSnapshot&)>;
    using Entries = std::shared_ptr<const std::vector<TrainingLogEntryDataContainer>>;

    // The energy change in whole hundredths, truncated toward zero; the
    // server's time turned into the device's.
    TrainingLogEntryDataContainer(const TrainingPlayerConfigs& config, std::int32_t index,
                                  const TrainingSessionSnapshot& session);
    TrainingLogEntryDataContainer(const TrainingPlayerConfigs& config, std::int32_t index,
                                  TrainingCardType trainingCardType, TrainingCardTargetType targetType,
                                  CardRarity rarityUsed, float skillDifference, std::int32_t energyDifference,
                                  platform::time::DateTime trainingDateTime);

    // One entry per session the filter keeps (every session without one), in
    // history order; absent sessions are skipped. None for an absent history.
    static Entries CreateMany(const TrainingPlayerConfigs& config, const History& trainingHistory,
                              const Filter& filter = nullptr);

    std::int32_t Index() const noexcept { return index_; }
    const TrainingCardDataContainer& Card() const noexcept { return card_; }
    TrainingCardTargetType TargetType() const noexcept { return targetType_; }
    float SkillDifference() const noexcept { return skillDifference_; }
    std::int32_t EnergyDifference() const noexcept { return energyDifference_; }
    platform::time::DateTime TrainingDateTime() const noexcept { return trainingDateTime_; }

private:
    std::int32_t index_;
    TrainingCardDataContainer card_;
    TrainingCardTargetType targetType_;
    float skillDifference_;
    std::int32_t energyDifference_;
    platform::time::DateTime trainingDateTime_;
};

// One line of the daily challenge progress a training made.
class TrainingRewardTrackProgressDataContainer {
public:
    TrainingRewardTrackProgressDataContainer(std::string text, std::int32_t count)
        : text_(std::move(text)), count_(count) {}
    // The trigger's text in the current interface language ("" without one)
    // and the change's count (saturated at the int range).
    TrainingRewardTrackProgressDataContainer(const TrainingTranslations& config,
                                             const ::Message::Services::RewardTrack::RewardTrackTriggerChange& change);

    // a's text with both counts (saturated).
    static TrainingRewardTrackProgressDataContainer Combine(const TrainingRewardTrackProgressDataContainer& a,
                                                            const TrainingRewardTrackProgressDataContainer& b);

    const std::string& Text() const noexcept { return text_; }
    std::int32_t Count() const noexcept { return count_; }

private:
    std::string text_;
    std::int32_t count_;
};

}  // namespace client_data::facilities
