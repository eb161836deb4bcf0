#include "network/message_rules/reward_track/reward_track_extensions.h"

#include "platform/errors/errors.h"

namespace Config::RewardTrackExtensions {

ActivationSetHandle ActivationSet(
    const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& rewardTrack,
    const RewardTrackRecord& config) {
    if (!rewardTrack) throw platform::errors::MakeArgumentNullError("rewardTrack");
    const auto document = RewardTrackConfigExtensions::RewardTrackConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->Definitions) throw platform::errors::MakeArgumentNullError("config.Definitions");
    return ActivationSet(document->Definitions, rewardTrack->ActivationSetId);
}

}  // namespace Config::RewardTrackExtensions
