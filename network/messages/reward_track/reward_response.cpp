#include "network/messages/reward_track/reward_response.h"

#include "network/messages/hand_written_desc.h"

namespace Message::Services::RewardTrack {

const ::common::reflection::ClassDesc& RewardResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardResponse, RewardResponseBase>("RewardResponse");
}

const ::common::reflection::ClassDesc& RewardSpinnerResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardSpinnerResponse, RewardSpinnerResponseBase>(
        "RewardSpinnerResponse");
}

}  // namespace Message::Services::RewardTrack
