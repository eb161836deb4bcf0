#include "network/messages/reward_track/reward_track_trigger.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::RewardTrack {

const ::common::reflection::ClassDesc& RewardTrackTrigger::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTrigger, RewardTrackTriggerBase>(
        "RewardTrackTrigger");
}

const ::common::reflection::ClassDesc& RewardTrackTriggerChange::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTriggerChange,
                                                RewardTrackTriggerChangeBase>(
        "RewardTrackTriggerChange");
}

}  // namespace Message::Services::RewardTrack
