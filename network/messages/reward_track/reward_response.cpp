/*
 * Merges one reward into another and decides whether a spin streak still holds. AddFrom sums the
 * currencies, then either shares the other reward's pack object or hands both packs to
 * MergeOpenResult, which joins their arrays through CombinePackOpenArray. The sharing paths copy
 * pointers, not contents, so a later merge can write into a pack that an earlier reward still
 * holds.
 */
#include "network/messages/reward_track/reward_response.h"

#include <optional>
#include <string>

#include "network/core/time/repeating_time_interval.h"
#include "network/messages/hand_written_desc.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"

namespace Message::Services::RewardTrack {
namespace {

// 32-bit sums that wrap instead of overflowing.
std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, while unsigned addition wraps: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool IsAbsentOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

void RewardResponse::AddFrom(const RewardResponse& other) {
    Cash = WrappingSum(Cash, other.Cash);
    Coins = WrappingSum(Coins, other.Coins);
    if (other.OpenedPack) {
        if (OpenedPack) {
            MergeOpenResult(*OpenedPack, *other.OpenedPack);
        } else {
            OpenedPack = other.OpenedPack;
        }
    }
    // An empty id counts as absent on both sides, so "" here gives way to "pack2", while an
    // incoming "" changes nothing.
    if (IsAbsentOrEmpty(GivenPackId) && !IsAbsentOrEmpty(other.GivenPackId))
        GivenPackId = other.GivenPackId;
}

void RewardResponse::MergeOpenResult(PackOpenResponse& to, const PackOpenResponse& from) {
    to.AddedCoins += from.AddedCoins;
    to.AddedCash += from.AddedCash;
    to.OpenedPlayers = CombinePackOpenArray(to.OpenedPlayers, from.OpenedPlayers);
    to.OpenedCards = CombinePackOpenArray(to.OpenedCards, from.OpenedCards);
    to.OpenedCardsRandom = to.OpenedCardsRandom || from.OpenedCardsRandom;
}

template <class E>
std::shared_ptr<std::vector<E>> RewardResponse::CombinePackOpenArray(
    const std::shared_ptr<std::vector<E>>& to, const std::shared_ptr<std::vector<E>>& from) {
    if (!from || from->empty())
        return to;
    if (!to || to->empty())
        return from;
    // Joined in a fresh vector because either input may still be held by another reward.
    auto joined = std::make_shared<std::vector<E>>();
    joined->reserve(to->size() + from->size());
    joined->insert(joined->end(), to->begin(), to->end());
    joined->insert(joined->end(), from->begin(), from->end());
    return joined;
}

const ::common::reflection::ClassDesc& RewardResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardResponse, RewardResponseBase>(
        "RewardResponse");
}

std::int32_t RewardSpinnerResponse::GetStreak(
    const ::network::core::time::RepeatingTimeInterval& streakInterval,
    ::platform::time::DateTime now, ::platform::time::DateTime lastSpinTime, std::int32_t streak) {
    const std::int64_t current = streakInterval.GetIntervalCountLong(now);
    const std::int64_t last = streakInterval.GetIntervalCountLong(lastSpinTime);
    // Interval counts 10 and 9 differ by 1 and keep the streak; 10 and 8 differ by 2 and give 0. A
    // last spin after `now` gives a negative difference, which also keeps it.
    return current - last < 2 ? streak : 0;
}

const ::common::reflection::ClassDesc& RewardSpinnerResponse::Desc() {
    return ::network::messages::HandWrittenDesc<RewardSpinnerResponse, RewardSpinnerResponseBase>(
        "RewardSpinnerResponse");
}

}  // namespace Message::Services::RewardTrack
