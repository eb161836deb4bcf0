#pragma once
// A user's reward track and its tracked levels over their generated bases;
// the rules on them live here as they are added.

#include "network/messages/reward_track/reward_track.h"

namespace Message::Services::RewardTrack {

// One user's reward track; Identifier is the track.
class RewardTrackResponse : public RewardTrackResponseBase {
public:
    RewardTrackResponse() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The state of one level of a track.
class RewardTrackTrackedLevel : public RewardTrackTrackedLevelBase {
public:
    RewardTrackTrackedLevel() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
