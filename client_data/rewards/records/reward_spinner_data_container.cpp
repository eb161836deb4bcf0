/*
 * Resolves a spinner's configured segments at one streak into display segments with converted
 * rewards and colours. In the same pass over the wheel it carries along the highest streak at
 * which a conversion yields a jackpot, which does not depend on the current streak. The spinner's
 * currency is derived last, from the finished segments. Any absent or unknown piece throws out of
 * the constructor, so no partly filled record exists.
 */
#include "client_data/rewards/records/reward_spinner_data_container.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "network/config/platform/account.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/config/reward_track/spinner.h"
#include "platform/errors/errors.h"

namespace client_data::rewards::records {

namespace {

namespace RT = ::Config::RewardTrackExtensions;
using SegmentDefinition = std::shared_ptr<const ::Config::RewardSpinnerSegmentDefinition>;

// Reads an absent array as an empty one, so callers can loop without a null check. The result is a
// reference into the given array or to a shared static, so the array must stay alive while it is
// used.
template <class E>
const std::vector<std::shared_ptr<E>>& Elements(const std::shared_ptr<std::vector<std::shared_ptr<E>>>& array) {
    static const std::vector<std::shared_ptr<E>> kNone;
    return array ? *array : kNone;
}

// The highest streak above `jackpotStreak` at which one of the segment's
// conversions turns it into a jackpot, else jackpotStreak.
std::int64_t JackpotStreak(const ::Config::RewardSpinnerSegment& segment,
                           const std::shared_ptr<const ::Config::RewardSpinnerDefinition>& spinner,
                           std::int64_t jackpotStreak) {
    // The list may be in any order, since only a larger streak replaces the best so far. With Z, a
    // jackpot, at 8 and again at 2, the first raises 0 to 8 and the second is skipped.
    for (const auto& conversion : Elements(segment.Conversions)) {
        if (!conversion || conversion->StreakRequired <= jackpotStreak) continue;
        // A target id without a definition is passed over here; it raises in the constructor only
        // when the current streak selects it.
        const auto converted = RT::GetSegmentDefinition(conversion->NewSegmentId, spinner);
        if (converted && converted->IsJackpot) jackpotStreak = conversion->StreakRequired;
    }
    return jackpotStreak;
}

}  // namespace

RewardSpinnerDataContainer::Segment::Segment(GameCurrencyType rewardType, std::uint32_t rewardAmount,
                                             std::optional<std::string> textColor,
                                             std::optional<std::string> innerColor,
                                             std::optional<std::string> outerColor)
    : reward_type_(rewardType),
      reward_amount_(rewardAmount),
      text_color_(std::move(textColor)),
      inner_color_(std::move(innerColor)),
      outer_color_(std::move(outerColor)) {}

// Without a definition the three colours stay nullopt, while the reward is still kept.
RewardSpinnerDataContainer::Segment::Segment(GameCurrencyType rewardType, std::uint32_t rewardAmount,
                                             const SegmentDefinition& definition)
    : reward_type_(rewardType), reward_amount_(rewardAmount) {
    if (!definition) return;
    text_color_ = definition->TextColor;
    inner_color_ = definition->CenterColor;
    outer_color_ = definition->EdgeColor;
}

RewardSpinnerDataContainer::RewardSpinnerDataContainer(
    const ConversionConfig& config, const std::shared_ptr<const ::Config::RewardSpinnerDefinition>& spinnerDefinition,
    const std::optional<std::string>& leagueId, std::int32_t streak)
    : jackpot_chance_(streak) {
    if (!spinnerDefinition) throw platform::errors::MakeArgumentNullError("spinnerDefinition");
    definition_id_ = spinnerDefinition->Identifier;
    // Kept in 64 bits so that the + 1 below cannot overflow for a 32-bit streak.
    std::int64_t jackpotStreak = 0;
    for (const auto& segment : Elements(spinnerDefinition->Segments)) {
        if (!segment) throw platform::errors::MakeArgumentNullError("segment");
        // The id can differ from the segment's initial one, because conversions reached at this
        // streak replace it.
        const std::optional<std::string> id = RT::GetSegmentDefinitionId(segment, streak);
        const auto definition = RT::GetSegmentDefinition(id, spinnerDefinition);
        if (!definition) {
            throw platform::errors::KeyNotFoundError("The segment definition '" + id.value_or("") +
                                                     "' is not in the spinner '" + definition_id_.value_or("") +
                                                     "'.");
        }
        // The running best passes from segment to segment: jackpots at 4 in the first and 9 in the
        // second take it from 0 to 4 to 9, for a maximum chance of 10.
        jackpotStreak = JackpotStreak(*segment, spinnerDefinition, jackpotStreak);
        if (!definition->CurrencyReward) throw platform::errors::MakeArgumentNullError("CurrencyReward");
        const auto [type, amount] =
            ::network::rules::GameAccountUtils::ToGameCurrency(config, leagueId, *definition->CurrencyReward);
        segments_.emplace_back(type, amount, definition);
    }
    // A jackpot needing a streak beyond the 32-bit range stays at its top.
    jackpot_max_chance_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(jackpotStreak + 1, std::numeric_limits<std::int32_t>::max()));
    // Must follow the loop, as it reads the converted reward types.
    spinner_type_ = GetSpinnerType(segments_);
}

RewardSpinnerDataContainer::GameCurrencyType RewardSpinnerDataContainer::GetSpinnerType(
    const std::vector<Segment>& segments) {
    // any_of is false for an empty list, so a spinner without segments is CASH, unlike a
    // default-constructed record, which is COIN.
    const bool anyCoins =
        std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return s.RewardType() == GameCurrencyType::COIN; });
    return anyCoins ? GameCurrencyType::COIN : GameCurrencyType::CASH;
}

}  // namespace client_data::rewards::records
