#pragma once
// A home ticket put aside until a given time, with the text form the
// home-ticket screen stores its snoozes in: the end in stored seconds (see
// ticket_data_container.h), "#", the ticket's identifier. The text keeps
// whole seconds, so a snooze read back ends up to one second earlier than the
// one written. Ends are compared with the device's UTC clock.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/tickets/records/ticket_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/core/status/request_status.h"
#include "platform/time/date_time.h"

namespace Config {
class TicketConfig;
class TicketValues;
}  // namespace Config

namespace client_data::tickets::records {

using TicketValuesArray = std::shared_ptr<std::vector<std::shared_ptr<::Config::TicketValues>>>;
using TicketConfigRecord = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TicketConfig>>;

class SnoozeDataContainer {
public:
    static constexpr char SERIALIZE_SEPARATOR = '#';

    // The empty snooze: the empty ticket, ending at the first stored second.
    SnoozeDataContainer() = default;
    SnoozeDataContainer(TicketDataContainer ticket, platform::time::DateTime snoozeEnd)
        : ticket_(std::move(ticket)), snooze_end_(snoozeEnd) {}

    const TicketDataContainer& Ticket() const noexcept { return ticket_; }
    platform::time::DateTime SnoozeEnd() const noexcept { return snooze_end_; }

    // The end lies before now.
    bool SnoozeExpired() const;
    // Low energy, low morale, facility-upgrade and junior-player
    // recommendations are held back by any snooze of their type, ended or not;
    // every other ticket only by a live snooze of its type and identifier.
    bool Snoozes(const TicketDataContainer& ticket) const;

    // A snooze of the ticket for its type's SnoozeHours from now, for good
    // when they are negative. InvalidData, logged, with the empty snooze when
    // the type has no entry or 0 hours. An absent document raises
    // ArgumentNullError; absent arrays and entries count as none.
    static network::core::status::RequestStatus TryCreateDefault(const TicketDataContainer& ticket,
                                                                 const TicketConfigRecord& config,
                                                                 SnoozeDataContainer& data);
    static network::core::status::RequestStatus TryCreateDefault(const TicketDataContainer& ticket,
                                                                 const TicketValuesArray& config,
                                                                 SnoozeDataContainer& data);

    std::string Serialize() const;
    // Exactly one "#", stored seconds from 0 to 315537897599 and a ticket
    // identifier; otherwise false with the empty snooze.
    static bool TryDeserialize(std::string_view serialized, SnoozeDataContainer& data);

private:
    TicketDataContainer ticket_;
    platform::time::DateTime snooze_end_ = platform::time::DateTime::MinValue();
};

// A ticket with its configured weight, while the ticket list is sorted.
class WeightedTicketDataContainer {
public:
    WeightedTicketDataContainer() = default;
    // The weight of the first entry of the ticket's type, which must exist
    // (InvalidOperationError otherwise).
    WeightedTicketDataContainer(TicketDataContainer ticket, const TicketValuesArray& config);
    // The entry's weight (ArgumentNullError for none).
    WeightedTicketDataContainer(TicketDataContainer ticket, const std::shared_ptr<const ::Config::TicketValues>& config);
    WeightedTicketDataContainer(TicketDataContainer ticket, std::uint32_t weight)
        : ticket_(std::move(ticket)), weight_(weight) {}

    const TicketDataContainer& Ticket() const noexcept { return ticket_; }
    std::uint32_t Weight() const noexcept { return weight_; }

private:
    TicketDataContainer ticket_;
    std::uint32_t weight_ = 0;
};

}  // namespace client_data::tickets::records
