#pragma once
// A trigger of a track and the change one trigger type made over their
// generated bases. A trigger made from a configuration trigger is
// RewardTrackTriggerExtensions::Create (network/message_rules/reward_track),
// so this class does not depend on the configuration.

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
    explicit RewardTrackTrigger(
        Enum::Services::RewardTrack::RewardTrackTriggerType triggerType,
        std::uint32_t count = DEFAULT_COUNT,
        Enum::Services::RewardTrack::RewardTrackCountType countType = DEFAULT_COUNT_TYPE);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// How much one trigger type changed a track.
class RewardTrackTriggerChange : public RewardTrackTriggerChangeBase {
public:
    RewardTrackTriggerChange() = default;

    // -1, 0 or 1 as TriggerType is below, equal to or above the other's, as
    // integers; Count plays no part.
    std::int32_t CompareTo(const RewardTrackTriggerChange& other) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
