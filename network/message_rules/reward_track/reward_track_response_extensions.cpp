#include "network/message_rules/reward_track/reward_track_response_extensions.h"

#include <cstddef>
#include <cstdint>

#include "platform/errors/errors.h"

namespace Message::Services::RewardTrack {

namespace RT = ::Config::RewardTrackExtensions;

namespace RewardTrackResponseExtensions {

std::shared_ptr<::Config::RewardTrackDefinition> GetDefinition(const RewardTrackResponse& track,
                                                               const RewardTrackRecord& config) {
    RT::ActivationSetHandle activationSet;
    return RT::GetDefinition(RT::DefinitionsOf(config), track.ActivationSetId, track.DefinitionId,
                             activationSet);
}

bool HasDefinition(const RewardTrackResponse& track, const RewardTrackRecord& config) {
    return GetDefinition(track, config) != nullptr;
}

bool IsCompleted(const RewardTrackResponse& track, const RewardTrackRecord& config) {
    const auto definition = GetDefinition(track, config);
    if (!definition)
        return false;
    const std::int64_t level = RT::GetLevel(definition, track.Count);
    const std::size_t levels = definition->Levels ? definition->Levels->size() : 0;
    return level >= static_cast<std::int64_t>(levels) && !track.HasReward();
}

}  // namespace RewardTrackResponseExtensions

namespace RewardTrackTriggerExtensions {

std::shared_ptr<RewardTrackTrigger> Create(
    const std::shared_ptr<const ::Config::RewardTrack::RewardTrackTrigger>& configurationTrigger) {
    if (!configurationTrigger)
        throw ::platform::errors::MakeArgumentNullError("configurationTrigger");
    return std::make_shared<RewardTrackTrigger>(configurationTrigger->TriggerType,
                                                configurationTrigger->Count,
                                                configurationTrigger->CountType);
}

}  // namespace RewardTrackTriggerExtensions

}  // namespace Message::Services::RewardTrack
