#pragma once
// What the user did, reported by the rules that saw it: each of the
// account's unexpired reward tracks (missions, the manager level, season
// passes) whose definition in the reward-track document counts that trigger
// advances by the amount times the trigger's multiplier.

#include <cstdint>
#include <memory>

#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/reward_track.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

using RewardTrackTriggerType = ::Enum::Services::RewardTrack::RewardTrackTriggerType;

class Activities {
public:
    Activities() = default;  // counts nothing
    explicit Activities(std::shared_ptr<const ::Config::RewardTrackConfig> config) : config_(std::move(config)) {}

    // In the request's transaction, at `now`.
    void Report(world::Transaction& world, RewardTrackTriggerType trigger, std::uint32_t amount,
                platform::time::DateTime now) const;

private:
    std::shared_ptr<const ::Config::RewardTrackConfig> config_;
};

}  // namespace tools::local_service::rules
