#pragma once
// The reward and the reward spinner over their generated bases; the rules on
// them (merging rewards, the spinner's definition and streak) live here as
// they are added.

#include "network/messages/reward_track/rewards.h"

namespace Message::Services::RewardTrack {

// What a reward gave; the base of the claim and spin answers.
class RewardResponse : public RewardResponseBase {
public:
    RewardResponse() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A user's reward spinner; Identifier is the spinner.
class RewardSpinnerResponse : public RewardSpinnerResponseBase {
public:
    RewardSpinnerResponse() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
