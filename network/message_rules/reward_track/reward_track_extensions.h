#pragma once
// The reward-track rules that read a reward-track message or the document out
// of a record of documents, beside those of the
// reward-track document (network/config/reward_track/reward_track_extensions.h),
// in one namespace.

#include <memory>

#include "common/swizzle/swizzle.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/messages/reward_track/reward_track_response.h"

namespace Config::RewardTrackExtensions {

using RewardTrackRecord = common::swizzle::Swizzle<std::shared_ptr<const RewardTrackConfig>>;

// The definitions section of the document in `config`; an absent document or
// section raises ArgumentNullError ("config", "config.Definitions").
Definitions DefinitionsOf(const RewardTrackRecord& config);

// The activation set the track names (ActivationSetId) among the document's
// definitions, or null. An absent track, document or definitions section
// raises ArgumentNullError.
ActivationSetHandle ActivationSet(
    const std::shared_ptr<const ::Message::Services::RewardTrack::RewardTrackResponse>& rewardTrack,
    const RewardTrackRecord& config);

}  // namespace Config::RewardTrackExtensions
