// Reads any text as a stored snooze, as a ticket identifier and through the
// four identifier readers; nothing raises. Every accepted snooze writes back
// to a text that reads as the same snooze, and that text writes back
// unchanged. A refused text leaves the empty records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/tickets/records/snooze_data_container.h"
#include "client_data/tickets/records/ticket_data_container.h"

namespace {

using client_data::tickets::records::SnoozeDataContainer;
using client_data::tickets::records::TicketDataContainer;

// Aborting, unlike assert, still works in builds that define NDEBUG, and the fuzzer reports the
// abort as a crash on the current input.
void Check(bool condition) {
    if (!condition) std::abort();
}

bool Empty(const TicketDataContainer& ticket) {
    return ticket.Type() == TicketDataContainer::TicketType{} && ticket.InternalIdentifier().empty();
}

// One `id` passes through three of the readers without being reset in between, so each reader
// meets what the one before it left there.
void ReadIdentifier(const TicketDataContainer& ticket) {
    std::optional<std::string> id;
    const bool item = ticket.TryGetItemIdentifier(id);
    // Reads as item ? (id && !id->empty()) : (!id || id->empty()): a refusal may leave either no
    // value or an empty string, which is looser than the two checks on `id` below.
    Check(item ? id && !id->empty() : !id || id->empty());

    TicketDataContainer::FacilityType facility{};
    std::int32_t level = 0;
    TicketDataContainer::ArenaUpgradeType arena{};
    if (!ticket.TryGetFacilityData(facility, level, arena)) {
        // The outputs start at their zero values, so this catches a reader that fills some of them
        // and then refuses.
        Check(facility == TicketDataContainer::FacilityType{} && level == 0 &&
              arena == TicketDataContainer::ArenaUpgradeType{});
    }

    bool owned = false;
    if (ticket.TryGetAuctionData(id, owned)) {
        Check(id && !id->empty());
    } else {
        // If the item reader left "x" in `id`, a refusal here must have cleared it, since even an
        // empty string fails this check.
        Check(!id && !owned);
    }

    TicketDataContainer::TrainingCardType card{};
    if (ticket.TryGetIndividualTrainingData(id, card)) {
        Check(id && !id->empty());
    } else {
        Check(!id && card == TicketDataContainer::TrainingCardType{});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TicketDataContainer ticket;
    if (TicketDataContainer::TryDeserialize(text, ticket)) {
        Check(ticket.InternalIdentifier() == text);
    } else {
        Check(Empty(ticket));
    }
    // Built directly from the raw text, so the readers also meet identifiers that TryDeserialize
    // refuses.
    ReadIdentifier(TicketDataContainer(TicketDataContainer::TicketType{}, std::string(text)));

    SnoozeDataContainer snooze;
    if (!SnoozeDataContainer::TryDeserialize(text, snooze)) {
        Check(Empty(snooze.Ticket()) && snooze.SnoozeEnd().Ticks() == 0);
        return 0;
    }
    const std::string written = snooze.Serialize();
    SnoozeDataContainer again;
    Check(SnoozeDataContainer::TryDeserialize(written, again));
    Check(again.Ticket().Type() == snooze.Ticket().Type());
    Check(again.Ticket().InternalIdentifier() == snooze.Ticket().InternalIdentifier());
    Check(again.SnoozeEnd() == snooze.SnoozeEnd());
    // Compared with the first written form and not with `text`, which may spell the same snooze
    // differently.
    Check(again.Serialize() == written);
    return 0;
}
