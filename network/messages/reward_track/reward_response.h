#pragma once
// The reward and the reward spinner over their generated bases, with the
// rules that read no configuration: merging rewards and the streak over a
// streak interval. The spinner's definition and the streak forms that read
// it are in network/message_rules/reward_track.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/messages/reward_track/rewards.h"
#include "platform/time/date_time.h"

namespace network::core::time {
class RepeatingTimeInterval;
}  // namespace network::core::time

namespace Message::Services::RewardTrack {

// What a reward gave; the base of the claim and spin answers.
class RewardResponse : public RewardResponseBase {
public:
    RewardResponse() = default;

    // Adds `other` into this reward: Cash and Coins (32-bit, wrapping), the
    // opened pack and the given-pack id when this has none;
    // NewOrUpdatedRewardTracks and derived members stay as they are. Without
    // an opened pack of its own this takes other's pack object itself, and a
    // merged array may be other's own array, so `other` must not be used
    // afterwards.
    void AddFrom(const RewardResponse& other);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    using PackOpenResponse = ::Message::Services::InventoryItem::PackOpenResponse;

    // Adds `from` into `to`, which keeps its Identifier.
    static void MergeOpenResult(PackOpenResponse& to, const PackOpenResponse& from);
    // `to` when `from` is absent or empty, else `from` itself when `to` is,
    // else a new array of both in order.
    template <class E>
    static std::shared_ptr<std::vector<E>> CombinePackOpenArray(
        const std::shared_ptr<std::vector<E>>& to, const std::shared_ptr<std::vector<E>>& from);
};

// A user's reward spinner; Identifier is the spinner.
class RewardSpinnerResponse : public RewardSpinnerResponseBase {
public:
    RewardSpinnerResponse() = default;

    // `streak` while lastSpinTime lies in the period of `now` or the one
    // before (or later than now), else 0.
    static std::int32_t GetStreak(
        const ::network::core::time::RepeatingTimeInterval& streakInterval,
        ::platform::time::DateTime now, ::platform::time::DateTime lastSpinTime,
        std::int32_t streak);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::RewardTrack
