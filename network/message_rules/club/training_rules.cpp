#include "network/message_rules/club/training_rules.h"

#include <vector>

#include "network/config/club/training_values.h"
#include "network/message_rules/club/rule_inputs.h"
#include "network/rules/club/club_utils.h"
#include "platform/errors/errors.h"

namespace Message::Services::Club::TrainingFacilityDataExtensions {

namespace {

using rule_inputs::Club;
using rule_inputs::Need;

// The section, or ArgumentNullError naming what is absent.
std::shared_ptr<const ::Config::TrainingFacilityValues> Section(const ClubRecord& config) {
    const auto& section = Club(config).TrainingFacility;
    if (!section) throw ::platform::errors::MakeArgumentNullError("TrainingFacility");
    return section;
}

// The start of the cycle that holds the server's now.
::platform::time::DateTime CurrentCycleStart(const ClubRecord& config) {
    return ::network::rules::ClubUtils::Cycle(Section(config)).CurrentIntervalStart();
}

}  // namespace

Sessions GetSessionsInCurrentCycle(const Training& training, const ClubRecord& config) {
    const TrainingFacilityData& record = Need(training, "training");
    const auto start = CurrentCycleStart(config);
    auto sessions = std::make_shared<std::vector<std::shared_ptr<TrainingSessionSnapshot>>>();
    if (!record.TrainingHistory) return sessions;
    for (const auto& session : *record.TrainingHistory) {
        if (!session || !(session->Timestamp > start)) break;
        sessions->push_back(session);
    }
    return sessions;
}

}  // namespace Message::Services::Club::TrainingFacilityDataExtensions
