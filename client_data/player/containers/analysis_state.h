#pragma once
// Where a player's analysis stands, step by step and as a whole.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/messages/player/analysis.h"

namespace client_data::player::containers {

enum class AnalysisState : std::int32_t {
    NOT_STARTED = 0,  // step not begun
    IN_PROGRESS = 1,  // analysis running, its end still ahead
    CLAIMABLE = 2,    // analysis end reached, result not claimed
    CLAIMED = 3,      // step completed
};

using AnalysisStates = std::vector<AnalysisState>;

// One state per configured analysis step: the first `currentStepIndex`
// CLAIMED, the rest NOT_STARTED. Without progress the overall state is the
// last step's (NOT_STARTED for no steps). With progress it is IN_PROGRESS
// while the server clock is before its End, else CLAIMABLE, and step
// TargetStage - 1 takes it; a TargetStage outside 1 to the step count raises
// ArgumentOutOfRangeError.
std::pair<AnalysisState, AnalysisStates> GetAnalysisStates(
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>& config, std::int32_t currentStepIndex,
    const std::shared_ptr<const ::Message::Services::Player::AnalysisProgressData>& analysisProgress);

}  // namespace client_data::player::containers
