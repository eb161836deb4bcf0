#include "network/messages/reward_track/reward_track_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::RewardTrack {

const ::common::reflection::ClassDesc& RewardTrackResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackResponse, RewardTrackResponseBase>(
        "RewardTrackResponse");
}

const ::common::reflection::ClassDesc& RewardTrackTrackedLevel::Desc() {
    return ::network::messages::HandWrittenDesc<RewardTrackTrackedLevel,
                                                RewardTrackTrackedLevelBase>(
        "RewardTrackTrackedLevel");
}

}  // namespace Message::Services::RewardTrack
