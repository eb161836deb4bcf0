#pragma once
// A trigger of a track and the change one trigger type made over their
// generated bases; the rules on them live here as they are added.

#include <cstdint>

#include "network/messages/reward_track/reward_track.h"

namespace Message::Services::RewardTrack {

// One trigger: the game event, how it changes the count and by how much.
// A trigger made without arguments keeps the zero values; the constants are
// the defaults of one made from a trigger type.
class RewardTrackTrigger : public RewardTrackTriggerBase {
public:
    static constexpr Enum::Services::RewardTrack::RewardTrackCountType DEFAULT_COUNT_TYPE =
        Enum::Services::RewardTrack::RewardTrackCountType::DEFAULT;
    static constexpr std::uint32_t DEFAULT_COUNT = 1;

    RewardTrackTrigger() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// How much one trigger type changed a track.
class RewardTrackTriggerChange : public RewardTrackTriggerChangeBase {
public:
    RewardTrackTriggerChange() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
