#pragma once
// Performing trainings, as companions of the club record: they read the
// user, inventory, reward-track, player and team caches, which sit above the
// club record (the inventory reads it), so members would make a cycle.
//
// - CalculateTrainingCost: each planned training uses one of its target's
//   free trainings left in the current cycle (from the cached club record);
//   every further one costs its category's coins. The 64-bit sum is answered
//   saturated at the int maximum. A target other than PLAYER, TEAM_SENIORS
//   and TEAM_JUNIORS raises KeyNotFoundError.
// - PerformTrainings: the cost, the user's coins (703 with "currency_amount"
//   when short; nothing is sent), the training call through the alias step,
//   then the trained players refetched in one grouped call (on failure their
//   cached records are cleared), the changed reward tracks stored, the spent
//   cards removed, the club refetched in the background, each session's
//   developments, the team's skills, the combined result stored as the
//   latest performed training. A logout during the call stores nothing and
//   answers the call's status with the empty record; later stores go through
//   the store guard. A run whose developments cannot be combined (no
//   sessions, or sessions without players) raises InvalidOperationError
//   after the cache updates, the latest training left as it was. Cost and
//   affordability are not atomic with the call: the service decides.
// - GetTrainingResult: a past session of the cached history (0 the newest;
//   704 outside it) against the signed-in team's current skills; changes no
//   cache and not the latest training.
//
// They run inside a request body on a worker and never call back.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/club/club_data.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/training_records/training_records.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

using TrainingRunConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>,
                                                    std::shared_ptr<const ::Config::PlayerConfig>,
                                                    std::shared_ptr<const ::Config::TeamConfig>>;
using TrainingCardUses =
    common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::TrainingCardUseRequest>>;

class ClubDataExtensions {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Development = std::pair<RequestStatus, TeamDevelopmentDataContainer>;

    ClubDataExtensions() = delete;

    static platform::async::Task<std::pair<RequestStatus, std::int32_t>> CalculateTrainingCost(
        club::ClubData& club, TrainingClubConfigs config, std::vector<TrainingCardTargetType> targetTypes);
    static platform::async::Task<Development> PerformTrainings(club::ClubData& club, TrainingRunConfigs config,
                                                               TrainingCardUses trainingCards);
    static platform::async::Task<Development> GetTrainingResult(club::ClubData& club, TrainingRunConfigs config,
                                                                std::int32_t trainingHistoryIndex);
};

// The training screens' requests. Each answers once on the main thread with
// a status first; the tracked ones run as a task named after the request
// (team and academy trainings as "RequestPerformGroupTraining") after the
// documents they need. A failed read or run answers its status with its
// named values ("currency_amount" of a 703 among them) and default results;
// an error in a body answers FAIL. The views read the signed-in user's club
// and answer FAIL signed out; the requests that change something answer 401.
//
// The assigned list is read and changed only under its lock, for the one
// read or change: nothing is awaited or fetched under it.
class TrainingRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    template <class... T>
    using Callback = std::function<void(RequestStatus, T...)>;
    using StatusCallback = Callback<>;
    using Slots = std::vector<TrainingSlotDataContainer>;
    using LogEntries = TrainingLogEntryDataContainer::Entries;
    // Current cycle, previous cycle, older.
    using SegmentedLog = std::shared_ptr<const std::array<std::vector<TrainingLogEntryDataContainer>, 3>>;
    using Assigned = AssignedTrainingDataContainer::List;

    TrainingRequests() = delete;

    // ---- views ----

    // The target's slots at the current level: the cycle's sessions of it
    // first (oldest first), then for PLAYER the assignments in list order,
    // then empty ones; free ones first, then priced; locked ones last, each
    // with the level number that unlocks it. FAIL for a target without slots.
    static void RequestGetTrainingSlots(TrainingCardTargetType trainingCardTargetType, Callback<Slots> callback);
    // The cycle's sessions, newest first.
    static void RequestGetTrainingsCompletedToday(Callback<LogEntries> callback);
    static void RequestGetIndividualPlayersGUIDsTrainedToday(Callback<std::vector<std::string>> callback);
    // The whole history, newest first; FAIL and none without a facility or history.
    static void RequestGetRawTrainingLog(Callback<LogEntries> callback);
    // The whole history by the cycle of its device time: after the cycle's
    // start, after the previous one's, the rest (a time at a start is the
    // older); FAIL and none without a facility.
    static void RequestGetSegmentedTrainingLog(Callback<SegmentedLog> callback);
    static void RequestGetTrainingFacilityLevel(Callback<TrainingFacilityLevelDataContainer> callback);
    // The category's price, saturated at the int maximum.
    static void RequestGetTeamTrainingCoinCost(Callback<std::int32_t> callback);
    static void RequestGetAcademyTrainingCoinCost(Callback<std::int32_t> callback);
    static void RequestGetIndividualTrainingCoinCost(Callback<std::int32_t> callback);
    // The end of the current cycle on the device clock.
    static void RequestGetTrainingResetTime(Callback<platform::time::DateTime> callback);

    // ---- the assigned list ----

    // 704 when the card's GUID is already assigned.
    static void RequestAddAssignedIndividualTraining(TrainingCardDataContainer card, std::string targetGUID,
                                                     TrainingCardTargetType targetType, StatusCallback callback);
    // Every entry of the card; FAIL when there was none.
    static void RequestRemoveAssignedTraining(std::string trainingCardGUID, StatusCallback callback);
    // These two run on the caller's thread; the answer still comes queued.
    static void RequestClearAssignedTrainings(StatusCallback callback);
    // A copy; 704 with the empty copy when empty.
    static void RequestGetAssignedTrainings(Callback<Assigned> callback);
    // Replaces the list with the coach's picks, as many as individual slots
    // are unlocked and left this cycle: from the highest expected development
    // down, among the players one of whose GOOD positions plays
    // `filteredRole` (any player for DEFAULT), skipping those who trained
    // this cycle or have no card left, one card each. A failure (FAIL when
    // more were used than unlocked) leaves the list as it was.
    static void RequestCoachPickAssignedTrainings(::Enum::Services::Player::Role filteredRole,
                                                  Callback<Assigned> callback);
    // What performing the list now would cost.
    static void RequestGetCurrentTotalAssignedTrainingCost(Callback<std::int32_t> callback);

    // ---- performing ----

    // The configured basic training card on the signed-in team.
    static void RequestPerformTeamTraining(Callback<TeamDevelopmentDataContainer> callback);
    static void RequestPerformAcademyTraining(Callback<TeamDevelopmentDataContainer> callback);
    static void RequestPerformGroupTraining(TrainingCardTargetType targetType,
                                            Callback<TeamDevelopmentDataContainer> callback);
    // One run of the whole list; on success the entries sent leave it
    // (entries added meanwhile stay), on failure it is kept.
    static void RequestPerformAssignedTrainings(Callback<TeamDevelopmentDataContainer> callback);
    // A past session's result (0 the newest); raises OnCheckTeamSkillUp on success.
    static void RequestGetTrainingResult(std::int32_t trainingHistoryIndex,
                                         Callback<TeamDevelopmentDataContainer> callback);
    // The latest run of this process; 704 and the empty record before one.
    static void RequestGetLatestPerformedTraining(Callback<TeamDevelopmentDataContainer> callback);

    // The players of the current cycle's individual sessions, newest session
    // first, once per session (absent ids skipped); team and academy sessions
    // add nobody.
    static std::vector<std::string> GetIndividualPlayersGUIDsTrainedToday(
        const TrainingClubConfigs& config, const std::shared_ptr<const TrainingFacilityData>& facility);
};

}  // namespace client_data::facilities
