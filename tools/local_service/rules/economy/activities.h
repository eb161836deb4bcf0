#pragma once
// What the user did, reported by the rules that saw it: each of the
// account's unexpired reward tracks (missions, the manager level, season
// passes) whose definition in the reward-track document counts that trigger
// advances by the amount times the trigger's multiplier, and each level its
// count reaches unlocks all its rewards (a pass's own rewards too: the claim
// asks for the pass).

#include <cstdint>
#include <memory>
#include <vector>

#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/reward_track.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

using RewardTrackTriggerType = ::Enum::Services::RewardTrack::RewardTrackTriggerType;

class Activities {
public:
    Activities() = default;  // counts nothing
    explicit Activities(std::shared_ptr<const ::Config::RewardTrackConfig> config) : config_(std::move(config)) {}

    // In the request's transaction, at `now`; the tracks it advanced.
    std::vector<std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>> Report(
        world::Transaction& world, RewardTrackTriggerType trigger, std::uint32_t amount,
        platform::time::DateTime now) const;
    // The same for work the user did not ask for (the clock's): the
    // advanced tracks are pushed to the account.
    void ReportAndPush(world::Transaction& world, RewardTrackTriggerType trigger, std::uint32_t amount,
                       platform::time::DateTime now) const;

    // The track's definition in the document; null without one (or without a document).
    std::shared_ptr<::Config::RewardTrackDefinition> DefinitionOf(
        const ::Message::Services::RewardTrack::RewardTrackResponse& track) const;
    // Gives the track a tracked level per defined level and unlocks the
    // rewards of each level its count reaches for the first time, stamped
    // `now`; whether any was.
    bool Unlock(::Message::Services::RewardTrack::RewardTrackResponse& track, platform::time::DateTime now) const;
    // The account's unexpired track of a season-pass activation set; null
    // when there is none.
    std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse> SeasonPass(const world::Transaction& world,
                                                                                      platform::time::DateTime now) const;
    const std::shared_ptr<const ::Config::RewardTrackConfig>& Document() const { return config_; }

private:
    std::shared_ptr<const ::Config::RewardTrackConfig> config_;
};

}  // namespace tools::local_service::rules
