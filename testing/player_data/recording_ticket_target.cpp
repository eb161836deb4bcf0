/*
 * Captures what player ticket code offers, so a test can inspect it afterwards. Script has to run
 * for a type before Config is asked for it. The low-energy, low-morale and analysis updates call
 * their ticket factory at once and keep every proposal, without choosing the best one.
 */
#include "testing/player_data/recording_ticket_target.h"

#include <utility>

#include "platform/errors/errors.h"

namespace test_kit::player_data {

void RecordingTicketTarget::Script(TicketType type, double reminderHours) {
    auto values = std::make_shared<::Config::TicketValues>();
    values->Type = type;
    values->Enabled = true;
    values->ReminderPopRemainingTimeHours = reminderHours;
    // Scripting a type again replaces its values, while a pointer Config returned earlier keeps
    // the old ones.
    values_[type] = std::move(values);
}

std::shared_ptr<const ::Config::TicketValues> RecordingTicketTarget::Config(TicketType type) {
    const auto found = values_.find(type);
    if (found == values_.end()) throw platform::errors::InvalidOperationError("No ticket values scripted for the type");
    return found->second;
}

bool RecordingTicketTarget::TryAdd(Ticket ticket) {
    added.push_back(std::move(ticket));
    return true;
}

void RecordingTicketTarget::UpdateLowEnergy(double energy, TicketFactory ticket) {
    lowEnergy.push_back(Candidate{energy, ticket()});
}

void RecordingTicketTarget::UpdateLowMorale(double morale, TicketFactory ticket) {
    lowMorale.push_back(Candidate{morale, ticket()});
}

void RecordingTicketTarget::UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) {
    recommendAnalysis.push_back(Candidate{static_cast<double>(step), ticket()});
}

platform::async::Task<network::core::status::RequestStatus> RecordingTicketTarget::UpdateAssignAbility(
    AbilityWish wish, float skill, CardTicketFactory ticket) {
    // The card ticket factory is stored without being called; a test that wants the ticket calls
    // it itself. The returned task carries assignStatus as it stands now, so set that before the
    // call.
    assignments.push_back(Assignment{std::move(wish), skill, std::move(ticket)});
    return platform::async::Task<network::core::status::RequestStatus>::FromResult(assignStatus);
}

}  // namespace test_kit::player_data
