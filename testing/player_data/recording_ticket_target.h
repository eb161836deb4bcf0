#pragma once
// A home ticket builder for player ticket tests: answers the ticket values
// the test scripts per type (raising for any other, as the builder does),
// takes every offered ticket, and records each call in order with the
// tickets its factories make.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/extensions/player_ticket_target.h"
#include "network/core/status/request_status.h"

namespace test_kit::player_data {

class RecordingTicketTarget final : public ::client_data::player::extensions::IPlayerTicketTarget {
public:
    // A candidate proposed for a kind: its value (energy, morale or step) and ticket.
    struct Candidate {
        double value = 0;
        Ticket ticket;
    };
    // A proposed ability assignment: the player's wish, skill and card ticket factory.
    struct Assignment {
        AbilityWish wish;
        float skill = 0;
        CardTicketFactory ticket;
    };

    // The values of `type`: shown within `reminderHours` of the end.
    void Script(TicketType type, double reminderHours);

    std::shared_ptr<const ::Config::TicketValues> Config(TicketType type) override;
    bool TryAdd(Ticket ticket) override;
    void UpdateLowEnergy(double energy, TicketFactory ticket) override;
    void UpdateLowMorale(double morale, TicketFactory ticket) override;
    void UpdateRecommendAnalysis(std::int32_t step, TicketFactory ticket) override;
    platform::async::Task<network::core::status::RequestStatus> UpdateAssignAbility(AbilityWish wish, float skill,
                                                                                    CardTicketFactory ticket) override;

    // What the assignment answers.
    network::core::status::RequestStatus assignStatus = network::core::status::RequestStatus::SUCCESS;

    std::vector<Ticket> added;
    std::vector<Candidate> lowEnergy;
    std::vector<Candidate> lowMorale;
    std::vector<Candidate> recommendAnalysis;
    std::vector<Assignment> assignments;

private:
    std::map<TicketType, std::shared_ptr<const ::Config::TicketValues>> values_;
};

}  // namespace test_kit::player_data
