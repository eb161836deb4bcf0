#pragma once
// A user's reward track and its tracked levels over their generated bases,
// with the rules that read no configuration. The rules that read the
// reward-track document are in network/message_rules/reward_track.

#include <cstdint>

#include "network/messages/reward_track/reward_track.h"

namespace Message::Services::RewardTrack {

// One user's reward track; Identifier is the track.
class RewardTrackResponse : public RewardTrackResponseBase {
public:
    RewardTrackResponse() = default;

    // Some level holds an unlocked, unclaimed reward. An absent Levels array,
    // or an absent level in it, counts as levels without one.
    bool HasReward() const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// The state of one level of a track.
class RewardTrackTrackedLevel : public RewardTrackTrackedLevelBase {
public:
    RewardTrackTrackedLevel() = default;

    // Appends the index to UnlockedRewards (made when absent) unless it is
    // there already, and stamps UnlockedAt with the local UTC clock either way.
    void AddReward(std::int32_t rewardDefinitionIndex);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
