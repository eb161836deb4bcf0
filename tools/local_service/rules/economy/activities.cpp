#include "tools/local_service/rules/economy/activities.h"

#include <algorithm>
#include <limits>

#include "network/message_rules/reward_track/reward_track_response_extensions.h"
#include "network/messages/reward_track/reward_track_response.h"

namespace tools::local_service::rules {

void Activities::Report(world::Transaction& world, RewardTrackTriggerType trigger, std::uint32_t amount,
                        platform::time::DateTime now) const {
    if (!config_ || amount == 0) return;
    using ::Message::Services::RewardTrack::RewardTrackResponse;
    const ::Message::Services::RewardTrack::RewardTrackRecord config(config_);
    for (auto& record : world.OwnedBy(RewardTrackResponse::Desc(), world.Account())) {
        auto track = std::dynamic_pointer_cast<RewardTrackResponse>(record);
        // A track without an expiry keeps counting.
        if (!track || (track->ExpirationTime != platform::time::DateTime::MinValue() && track->ExpirationTime <= now))
            continue;
        const auto definition = ::Message::Services::RewardTrack::RewardTrackResponseExtensions::GetDefinition(*track, config);
        if (!definition || !definition->Triggers) continue;
        std::uint64_t added = 0;
        for (const auto& counted : *definition->Triggers) {
            if (counted && counted->Type == trigger) added += std::uint64_t{amount} * counted->Multiplier;
        }
        if (added == 0) continue;
        track->Count = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(track->Count + added, std::numeric_limits<std::uint32_t>::max()));
        world.Put(*track);
    }
}

}  // namespace tools::local_service::rules
