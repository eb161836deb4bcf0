/*
 * Tracks one loop's progress as a single position in a step list that is rebuilt from the optional
 * and required lists at each use. Availability() derives FINISHED from that position, so
 * TryFinishSubState only moves it by one and then asks whether the loop has ended, which triggers
 * the closing event and the server request. FinishPreviousOptionalSubStates moves the same
 * position with neither. Changing the lists while a loop runs shifts what the position means.
 */
#include "game/screens/guided_content/tutorial/tutorial_state.h"

#include <algorithm>
#include <cstddef>

#include "client_data/onboarding/requests/tutorial_requests.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/time/date_time.h"

namespace game::screens::guided_content::tutorial {

namespace {

using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using services::analytics::AnalyticsManager;

bool Contains(const SubStateList& list, const Identifier& subState) {
    return std::find(list.begin(), list.end(), subState) != list.end();
}

// "tsf_<suffix>" with the date of now.
void LogFinished(const std::string& suffix) {
    AnalyticsManager::LogEvent(AnalyticsIdentifiers::Tutorial::TUTORIAL_STATE_FINISHED().WithSuffix(suffix),
                               AnalyticsIdentifiers::Tutorial::Parameters::DATE().Parameter(
                                   platform::time::DateTime::UtcNow()));
}

}  // namespace

SubStateList TutorialState::SubStates() const {
    SubStateList steps;
    steps.reserve(OptionalSubStates.size() + RequiredSubStates.size());
    for (const SubStateList* part : {&OptionalSubStates, &RequiredSubStates}) {
        for (const Identifier& step : *part) {
            // Optional {a, b} and required {b, c} give a, b, c, so index 2 is c; positions count
            // in this merged list.
            if (!Contains(steps, step)) steps.push_back(step);
        }
    }
    return steps;
}

Identifier TutorialState::SubStateAt(int index) const {
    const SubStateList steps = SubStates();
    // Must come before the cast and the subtraction below: -1 would become a huge index and clamp
    // to the last step, and 0 - 1 would wrap around.
    if (index < 0 || steps.empty()) return TutorialStateIdentifiers::DEFAULT();
    return steps[std::min(static_cast<std::size_t>(index), steps.size() - 1)];
}

bool TutorialState::IsActiveAvailability(TutorialLoopState availability) noexcept {
    return availability == TutorialLoopState::ACTIVE || availability == TutorialLoopState::FORCED_ACTIVE;
}

TutorialLoopState TutorialState::Availability() const {
    if (startAvailability_ == TutorialLoopState::INACTIVE || startAvailability_ == TutorialLoopState::FINISHED) {
        return startAvailability_;
    }
    // Compared as int, so a negative position does not read as past the end.
    return SubStateIndex >= static_cast<int>(SubStates().size()) ? TutorialLoopState::FINISHED : startAvailability_;
}

bool TutorialState::IsActive() const { return activated_ && IsActiveAvailability(Availability()); }

bool TutorialState::IsInProgress() const {
    return SubStateIndex >= 1 && SubStateIndex < static_cast<int>(SubStates().size());
}

int TutorialState::GetIndexOfSubState(const Identifier& subState) const {
    const SubStateList steps = SubStates();
    const auto found = std::find(steps.begin(), steps.end(), subState);
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

bool TutorialState::IsOptional(const Identifier& subState) const { return Contains(OptionalSubStates, subState); }

bool TutorialState::IsFinished(const Identifier& subState) const {
    const int index = GetIndexOfSubState(subState);
    // An unknown step has index -1 and is unfinished even in a FINISHED loop.
    return index >= 0 && (index < SubStateIndex || Availability() == TutorialLoopState::FINISHED);
}

bool TutorialState::TryFinishSubState(const Identifier& finishedSubState) {
    // SubState() still gives the last step past the end, so it is the availability check that
    // stops that step from finishing twice.
    if (!IsActiveAvailability(Availability()) || finishedSubState != SubState()) return false;
    // Logged before the position moves, as SubState() would then name the next step.
    if (LogSubStates) LogFinished(SubState().GetIdentifierName());
    ++SubStateIndex;
    if (Availability() == TutorialLoopState::FINISHED) {
        LogFinished(network::core::enums::EnumExtensions::MemberName(Type));
        client_data::onboarding::TutorialRequests::RequestFinishTutorialLoop(Type, nullptr);
    }
    return true;
}

void TutorialState::FinishPreviousOptionalSubStates(const Identifier& upcomingSubState) {
    const int index = GetIndexOfSubState(upcomingSubState);
    if (index < 0 || IsFinished(upcomingSubState)) return;
    // Only the step directly before counts, and index 0 has none. Availability is not required to
    // be active, so an INACTIVE loop moves too.
    if (index == 0 || !IsOptional(SubStates()[static_cast<std::size_t>(index - 1)])) return;
    // Bounded by the step's place: the position only moves forward.
    while (SubStateIndex < index && Availability() != TutorialLoopState::FINISHED) ++SubStateIndex;
}

}  // namespace game::screens::guided_content::tutorial
