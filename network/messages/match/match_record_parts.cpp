/*
 * Builds, trims and reads the optional extras of a match. CreateIfNeeded is Add on a null pointer,
 * and Add allocates only at the first setting really asked for, so null keeps standing for an
 * ordinary match. ReturnIfNeeded yields the same null for an object that ended up holding nothing
 * special. The static getters take the pointer as it is, turn null into the ordinary answer and
 * otherwise hand on to the member getters.
 */
#include "network/messages/match/match_record_parts.h"

#include <algorithm>

#include "network/messages/hand_written_desc.h"

namespace Message::Services::Match {

const ::common::reflection::ClassDesc& TeamInfo::Desc() {
    return ::network::messages::HandWrittenDesc<TeamInfo, TeamInfoBase>("TeamInfo");
}

const ::common::reflection::ClassDesc& SpecialMatchParameters::Desc() {
    return ::network::messages::HandWrittenDesc<SpecialMatchParameters, SpecialMatchParametersBase>(
        "SpecialMatchParameters");
}

std::shared_ptr<SpecialMatchParameters> SpecialMatchParameters::CreateIfNeeded(
    bool clientControlledStart, bool allowSimulationPause, const std::optional<std::string>& forcedWinner) {
    return Add(nullptr, clientControlledStart, allowSimulationPause, forcedWinner);
}

std::shared_ptr<SpecialMatchParameters> SpecialMatchParameters::Add(std::shared_ptr<SpecialMatchParameters> param,
                                                                    bool clientControlledStart,
                                                                    bool allowSimulationPause,
                                                                    const std::optional<std::string>& forcedWinner) {
    // Creates the object at the first call and gives the same one afterwards. The capture is by
    // reference, so the final return sees the new object; with (false, true, "") only the pause
    // line creates it.
    const auto slot = [&param]() -> SpecialMatchParameters& {
        if (!param) param = std::make_shared<SpecialMatchParameters>();
        return *param;
    };
    if (clientControlledStart) slot().ClientControlledStart = true;
    if (allowSimulationPause) slot().AllowSimulationPause = true;
    // An empty winner counts as absent: it neither creates an object nor wipes a stored winner.
    if (forcedWinner && !forcedWinner->empty()) slot().ForcedWinner = forcedWinner;
    return param;
}

std::shared_ptr<SpecialMatchParameters> SpecialMatchParameters::ReturnIfNeeded() {
    const bool needed = ClientControlledStart || AllowSimulationPause || HasForcedWinner() ||
                        (DisabledBonusScoreContributions && !DisabledBonusScoreContributions->empty());
    // Shares ownership with the present holders; with no shared_ptr owner it throws
    // std::bad_weak_ptr.
    return needed ? shared_from_this() : nullptr;
}

bool SpecialMatchParameters::IsBonusScoreContributionEnabled(Contribution contribution) const {
    // An absent list disables nothing, and neither does an empty one, where find gives end at
    // once.
    if (!DisabledBonusScoreContributions) return true;
    const auto& disabled = *DisabledBonusScoreContributions;
    return std::find(disabled.begin(), disabled.end(), contribution) == disabled.end();
}

bool SpecialMatchParameters::GetClientControlledStart(const std::shared_ptr<const SpecialMatchParameters>& param) {
    return param && param->GetClientControlledStart();
}

bool SpecialMatchParameters::GetAllowSimulationPause(const std::shared_ptr<const SpecialMatchParameters>& param) {
    return param && param->GetAllowSimulationPause();
}

bool SpecialMatchParameters::HasForcedWinner(const std::shared_ptr<const SpecialMatchParameters>& param) {
    return param && param->HasForcedWinner();
}

std::optional<std::string> SpecialMatchParameters::GetForcedWinner(
    const std::shared_ptr<const SpecialMatchParameters>& param) {
    // Gives a copy, so the text outlives the parameters, unlike the member getter's reference.
    return param ? param->GetForcedWinner() : std::nullopt;
}

bool SpecialMatchParameters::IsBonusScoreContributionEnabled(
    const std::shared_ptr<const SpecialMatchParameters>& param, Contribution contribution) {
    return !param || param->IsBonusScoreContributionEnabled(contribution);
}

}  // namespace Message::Services::Match
