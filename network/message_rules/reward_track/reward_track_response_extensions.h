#pragma once
// The track and trigger rules that read the reward-track document: a track's
// definition and completion, and a trigger made from a configuration
// trigger. `config` is a Swizzle that holds the document once (read through
// its picker); an absent document or definitions section raises
// ArgumentNullError.

#include <memory>

#include "network/config/reward_track/reward_track_definitions.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/reward_track_trigger.h"

namespace Message::Services::RewardTrack {

using RewardTrackRecord = ::Config::RewardTrackExtensions::RewardTrackRecord;

namespace RewardTrackResponseExtensions {

// The manager-level track when DefinitionId is its id, else the season pass
// or normal track of that id by the type of the set ActivationSetId names;
// null when nothing matches (without a set "Activation set is null" is
// logged).
std::shared_ptr<::Config::RewardTrackDefinition> GetDefinition(const RewardTrackResponse& track,
                                                               const RewardTrackRecord& config);
bool HasDefinition(const RewardTrackResponse& track, const RewardTrackRecord& config);
// The count reaches the last level of the definition and no unlocked reward
// is left to claim; false without a definition.
bool IsCompleted(const RewardTrackResponse& track, const RewardTrackRecord& config);

}  // namespace RewardTrackResponseExtensions

namespace RewardTrackTriggerExtensions {

// A trigger with the configuration trigger's type, count type and count; an
// absent one raises ArgumentNullError.
std::shared_ptr<RewardTrackTrigger> Create(
    const std::shared_ptr<const ::Config::RewardTrack::RewardTrackTrigger>& configurationTrigger);

}  // namespace RewardTrackTriggerExtensions

}  // namespace Message::Services::RewardTrack
