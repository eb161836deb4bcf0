/*
 * Builds one state per configured step, plus an overall state, from the index of the current step
 * and an optional running analysis. The list is first filled from the index alone. A running
 * analysis then overwrites one entry and decides the overall state; without one, the last entry
 * decides it.
 */
#include "client_data/player/containers/analysis_state.h"

#include "network/config/player/skills.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace client_data::player::containers {

std::pair<AnalysisState, AnalysisStates> GetAnalysisStates(
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>& config, std::int32_t currentStepIndex,
    const std::shared_ptr<const ::Message::Services::Player::AnalysisProgressData>& analysisProgress) {
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    if (!document->Skills || !document->Skills->Analysis) {
        throw platform::errors::InvalidOperationError("PlayerConfig has no Skills.Analysis section");
    }
    const auto& steps = document->Skills->Analysis->Steps;
    const std::size_t count = steps ? steps->size() : 0;

    AnalysisStates states(count, AnalysisState::NOT_STARTED);
    for (std::size_t i = 0; i < count; ++i) {
        // The index is compared as a signed 64-bit value, so a negative currentStepIndex claims
        // nothing and one past the end claims every step.
        if (static_cast<std::int64_t>(i) < currentStepIndex) states[i] = AnalysisState::CLAIMED;
    }
    if (!analysisProgress) {
        // With 3 steps, index 2 leaves the last step, and so the whole, NOT_STARTED; index 3 makes
        // both CLAIMED.
        const AnalysisState overall = states.empty() ? AnalysisState::NOT_STARTED : states.back();
        return {overall, std::move(states)};
    }
    const std::uint32_t target = analysisProgress->TargetStage;
    // TargetStage counts from 1. With no configured steps every target is rejected, which keeps
    // the write to states[target - 1] in bounds.
    if (target < 1 || target > count) {
        throw platform::errors::MakeArgumentOutOfRangeError(
            "analysisProgress", platform::text::Format("TargetStage {0} is outside 1 to {1}", target, count));
    }
    // The end is the server's time.
    const AnalysisState overall = network::core::time::ServerTime::UtcNow() < analysisProgress->End
                                      ? AnalysisState::IN_PROGRESS
                                      : AnalysisState::CLAIMABLE;
    states[target - 1] = overall;
    return {overall, std::move(states)};
}

}  // namespace client_data::player::containers
