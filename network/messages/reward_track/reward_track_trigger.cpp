/*
 * Builds a trigger from its type, count and count type, and orders trigger changes by the integer
 * value of their type.
 */
#include "network/messages/reward_track/reward_track_trigger.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::RewardTrack {

RewardTrackTrigger::RewardTrackTrigger(
    Enum::Services::RewardTrack::RewardTrackTriggerType triggerType, std::uint32_t count,
    Enum::Services::RewardTrack::RewardTrackCountType countType) {
    // Set in the body because a constructor's initializer list cannot name members inherited from
    // the base.
    TriggerType = triggerType;
    CountType = countType;
    Count = count;
}

const ::common::reflection::ClassDesc& RewardTrackTrigger::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTrigger, RewardTrackTriggerBase>(
        "RewardTrackTrigger");
}

std::int32_t RewardTrackTriggerChange::CompareTo(const RewardTrackTriggerChange& other) const {
    // Compared rather than subtracted, so the result cannot overflow: type 2 against type 5 gives
    // -1, and 5 against 2 gives 1.
    const auto mine = static_cast<std::int32_t>(TriggerType);
    const auto theirs = static_cast<std::int32_t>(other.TriggerType);
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

const ::common::reflection::ClassDesc& RewardTrackTriggerChange::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTriggerChange,
                                                RewardTrackTriggerChangeBase>(
        "RewardTrackTriggerChange");
}

}  // namespace Message::Services::RewardTrack
