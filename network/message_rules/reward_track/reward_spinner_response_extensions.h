#pragma once
// The spinner rules that read the reward-track document: a spinner's
// definition and its streak. `config` is a Swizzle that holds the document
// once; an absent document or definitions section raises ArgumentNullError.
//
// The forms without a time judge the streak at the server clock
// (ServerTime::UtcNow(), read once per call): LastSpinTime is a time the
// reward-track service wrote, so a device clock that is off must not reset or
// keep a streak the service judges otherwise.

#include <cstdint>
#include <memory>

#include "network/config/reward_track/spinner.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/messages/reward_track/reward_response.h"
#include "platform/time/date_time.h"

namespace Message::Services::RewardTrack::RewardSpinnerResponseExtensions {

using RewardTrackRecord = ::Config::RewardTrackExtensions::RewardTrackRecord;
using SpinnerDefinition = std::shared_ptr<const ::Config::RewardSpinnerDefinition>;
using DateTime = ::platform::time::DateTime;

// The first spinner definition whose Identifier equals DefinitionId (exact
// comparison); none raises InvalidOperationError naming the id.
std::shared_ptr<::Config::RewardSpinnerDefinition> GetDefinition(
    const RewardSpinnerResponse& spinner, const RewardTrackRecord& config);

// The spinner's Streak as it stands at `now` (or at the server clock's now)
// after its LastSpinTime. The definition forms raise ArgumentNullError for an
// absent definition; the configuration forms fail as GetDefinition does.
std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const RewardTrackRecord& config);
std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const RewardTrackRecord& config,
                       DateTime now);
std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const SpinnerDefinition& definition);
std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const SpinnerDefinition& definition,
                       DateTime now);

// `streak` when StreakResetTimeMinutes is below 1; otherwise over periods of
// that many minutes from 1970-01-01 as RewardSpinnerResponse::GetStreak.
std::int32_t GetStreak(const SpinnerDefinition& definition, DateTime now, DateTime lastSpinTime,
                       std::int32_t streak);

}  // namespace Message::Services::RewardTrack::RewardSpinnerResponseExtensions
