#include "network/message_rules/reward_track/reward_track_extensions.h"

#include "platform/errors/errors.h"

namespace Config::RewardTrackExtensions {

Definitions DefinitionsOf(const RewardTrackRecord& config) {
    const auto document = RewardTrackConfigExtensions::RewardTrackConfig(config);
    if (!document)
        throw platform::errors::MakeArgumentNullError("config");
    if (!document->Definitions)
        throw platform::errors::MakeArgumentNullError("config.Definitions");
    return document->Definitions;
}

ActivationSetHandle ActivationSet(
    const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& rewardTrack,
    const RewardTrackRecord& config) {
    if (!rewardTrack)
        throw platform::errors::MakeArgumentNullError("rewardTrack");
    return ActivationSet(DefinitionsOf(config), rewardTrack->ActivationSetId);
}

}  // namespace Config::RewardTrackExtensions
