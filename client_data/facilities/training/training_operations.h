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

#include <cstdint>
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
#include "network/core/status/request_status.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "platform/async/task.h"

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

class TrainingRequests {
public:
    TrainingRequests() = delete;

    // The players of the current cycle's individual sessions, newest session
    // first, once per session (absent ids skipped); team and academy sessions
    // add nobody.
    static std::vector<std::string> GetIndividualPlayersGUIDsTrainedToday(
        const TrainingClubConfigs& config, const std::shared_ptr<const TrainingFacilityData>& facility);
};

}  // namespace client_data::facilities
