#include "network/message_rules/reward_track/reward_spinner_response_extensions.h"

#include <string>

#include "network/core/time/repeating_time_interval.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace Message::Services::RewardTrack::RewardSpinnerResponseExtensions {

namespace RT = ::Config::RewardTrackExtensions;
using ::network::core::time::RepeatingTimeInterval;
using ::network::core::time::ServerTime;

std::shared_ptr<::Config::RewardSpinnerDefinition> GetDefinition(
    const RewardSpinnerResponse& spinner, const RewardTrackRecord& config) {
    const auto definitions = RT::DefinitionsOf(config);
    if (definitions->Spinners) {
        for (const auto& definition : *definitions->Spinners) {
            if (definition && definition->Identifier == spinner.DefinitionId)
                return definition;
        }
    }
    throw ::platform::errors::InvalidOperationError(
        "No reward spinner definition with identifier '" + spinner.DefinitionId.value_or("") + "'");
}

std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const RewardTrackRecord& config) {
    return GetStreak(spinner, config, ServerTime::UtcNow());
}

std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const RewardTrackRecord& config,
                       DateTime now) {
    return GetStreak(spinner, GetDefinition(spinner, config), now);
}

std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const SpinnerDefinition& definition) {
    return GetStreak(spinner, definition, ServerTime::UtcNow());
}

std::int32_t GetStreak(const RewardSpinnerResponse& spinner, const SpinnerDefinition& definition,
                       DateTime now) {
    return GetStreak(definition, now, spinner.LastSpinTime, spinner.Streak);
}

std::int32_t GetStreak(const SpinnerDefinition& definition, DateTime now, DateTime lastSpinTime,
                       std::int32_t streak) {
    if (!definition)
        throw ::platform::errors::MakeArgumentNullError("definition");
    if (definition->StreakResetTimeMinutes < 1)
        return streak;
    return RewardSpinnerResponse::GetStreak(
        RepeatingTimeInterval::FromMinutes(definition->StreakResetTimeMinutes), now, lastSpinTime,
        streak);
}

}  // namespace Message::Services::RewardTrack::RewardSpinnerResponseExtensions
