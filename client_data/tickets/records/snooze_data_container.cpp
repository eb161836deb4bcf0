/*
 * Makes snoozes from tickets and their configuration, writes and reads them as text, decides which
 * tickets they hold back, and gives tickets their weights. Default snoozes and array-based weights
 * use the same first-match lookup by ticket type; a missing type is a returned status for the
 * first and an exception for the second. The methods that fill an output snooze empty it before
 * their own checks and assign the result as the last step, so a refusal never leaves a half-filled
 * one. Expiry reads the clock at each call, so the answer changes with time alone.
 */
#include "client_data/tickets/records/snooze_data_container.h"

#include "common/logging/logger.h"
#include "network/config/economy/ticket.h"
#include "network/config/economy/ticket_document.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/errors/errors.h"
#include "platform/text/number_text.h"
#include "platform/time/time_span.h"

namespace client_data::tickets::records {

namespace {

using ::Enum::Services::Inbox::TicketType;
using common::logging::Logger;
using network::core::enums::EnumExtensions;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

// Tickets that one snooze holds back for their whole type.
bool IsSnoozedByType(TicketType type) {
    return type == TicketType::PLAYER_LOW_ENERGY || type == TicketType::PLAYER_LOW_MORALE ||
           type == TicketType::RECOMMEND_FACILITY_UPGRADE || type == TicketType::RECOMMEND_GET_JUNIOR_PLAYER;
}

std::shared_ptr<const ::Config::TicketValues> FirstOfType(const TicketValuesArray& tickets, TicketType type) {
    if (!tickets) return nullptr;
    for (const auto& entry : *tickets) {
        // The first match wins: with entries of 24 and then 1 hours for one type, 24 is used. Null
        // entries are skipped.
        if (entry && entry->Type == type) return entry;
    }
    return nullptr;
}

DateTime Latest() { return DateTime::MaxValue().WithKind(DateTimeKind::Utc); }

// now + hours; past the last representable time, that time.
DateTime HoursFrom(DateTime now, std::int32_t hours) {
    // Whole hours left, rounded down. Comparing before multiplying keeps the product within 64
    // bits: 2147483647 hours in ticks would overflow.
    const std::int64_t room = (DateTime::kMaxTicks - now.Ticks()) / TimeSpan::kTicksPerHour;
    if (hours > room) return Latest();
    return now + TimeSpan(std::int64_t{hours} * TimeSpan::kTicksPerHour);
}

}  // namespace

// Strictly before: a snooze ending at this very tick still holds.
bool SnoozeDataContainer::SnoozeExpired() const { return snooze_end_ < DateTime::UtcNow(); }

bool SnoozeDataContainer::Snoozes(const TicketDataContainer& ticket) const {
    if (ticket_.Type() != ticket.Type()) return false;
    // Answers before the end is looked at; this order is what lets an ended snooze keep holding
    // back these types.
    if (IsSnoozedByType(ticket.Type())) return true;
    return ticket_.InternalIdentifier() == ticket.InternalIdentifier() && !SnoozeExpired();
}

RequestStatus SnoozeDataContainer::TryCreateDefault(const TicketDataContainer& ticket,
                                                    const TicketConfigRecord& config, SnoozeDataContainer& data) {
    const auto& document = config.Value1();
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    return TryCreateDefault(ticket, document->Tickets, data);
}

RequestStatus SnoozeDataContainer::TryCreateDefault(const TicketDataContainer& ticket, const TicketValuesArray& config,
                                                    SnoozeDataContainer& data) {
    data = SnoozeDataContainer();
    const auto values = FirstOfType(config, ticket.Type());
    if (!values) {
        Logger::LogError("Couldn't find config for ticket with type {0}", EnumExtensions::MemberName(ticket.Type()));
        return RequestStatusCode::InvalidData;
    }
    if (values->SnoozeHours == 0) {
        Logger::LogWarning("Can't snooze ticket with 0 snoozeHours configed (type: {0})",
                           EnumExtensions::MemberName(ticket.Type()));
        return RequestStatusCode::InvalidData;
    }
    // Zero is already refused, so HoursFrom gets only positive hours.
    const DateTime end = values->SnoozeHours < 0 ? Latest() : HoursFrom(DateTime::UtcNow(), values->SnoozeHours);
    data = SnoozeDataContainer(ticket, end);
    return RequestStatus::SUCCESS;
}

std::string SnoozeDataContainer::Serialize() const {
    std::string text = platform::text::FormatInteger(ToStoredSeconds(snooze_end_));
    text += SERIALIZE_SEPARATOR;
    text += ticket_.InternalIdentifier();
    return text;
}

bool SnoozeDataContainer::TryDeserialize(std::string_view serialized, SnoozeDataContainer& data) {
    data = SnoozeDataContainer();
    const std::size_t at = serialized.find(SERIALIZE_SEPARATOR);
    // The npos test must come first, because npos + 1 wraps to 0. A ticket identifier that itself
    // holds the separator is refused too.
    if (at == std::string_view::npos || serialized.find(SERIALIZE_SEPARATOR, at + 1) != std::string_view::npos) {
        return false;
    }
    const auto seconds = platform::text::ParseNumber<std::int64_t>(serialized.substr(0, at));
    // Checked before the conversion, so FromStoredSeconds gets only values from 0 to the maximum.
    if (!seconds || *seconds < 0 || *seconds > kMaxStoredSeconds) return false;
    TicketDataContainer ticket;
    // Parsed into a local, so data stays empty on refusal. For "5#", at + 1 equals the length and
    // substr gives an empty view.
    if (!TicketDataContainer::TryDeserialize(serialized.substr(at + 1), ticket)) return false;
    data = SnoozeDataContainer(std::move(ticket), FromStoredSeconds(*seconds));
    return true;
}

// ---- weighted tickets ----

WeightedTicketDataContainer::WeightedTicketDataContainer(TicketDataContainer ticket, const TicketValuesArray& config)
    : ticket_(std::move(ticket)) {
    // Looks up by ticket_, since the parameter has already been moved from.
    const auto values = FirstOfType(config, ticket_.Type());
    if (!values) throw platform::errors::InvalidOperationError("Sequence contains no matching element");
    weight_ = values->Weight;
}

WeightedTicketDataContainer::WeightedTicketDataContainer(TicketDataContainer ticket,
                                                         const std::shared_ptr<const ::Config::TicketValues>& config)
    : ticket_(std::move(ticket)) {
    // The entry's type is not compared with the ticket's; picking the matching entry is up to the
    // caller.
    if (!config) throw platform::errors::MakeArgumentNullError("config");
    weight_ = config->Weight;
}

}  // namespace client_data::tickets::records
