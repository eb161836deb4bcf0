#pragma once
// Service events: identifiers that are due at given times, with an attempt
// counter, grouped by an event type and a state into event lists; and the
// request and response that carry a list. Written from their descriptions,
// members left out while they hold their defaults.

#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Message::Shared {

// Of the event utilities of the game rules.
struct EventUtils {
    // How often a failing service event is tried before it is given up.
    static constexpr std::int32_t MAX_EVENT_RETRIES = 10;
    // How much later a failed event is tried again.
    static constexpr platform::time::TimeSpan EVENT_TRIGGER_RETRY_DELAY{5 * platform::time::TimeSpan::kTicksPerSecond};
};

class EventData : public network::core::message::NetworkMessageContent {
public:
    static constexpr std::string_view IDENTIFIER_ID = "i";
    static constexpr std::string_view TIME_ID = "t";
    static constexpr std::string_view ATTEMPT_ID = "a";
    // The attempt count stops here.
    static constexpr std::uint8_t kMaxAttempt = 255;

    std::optional<std::string> Identifier;  // what the event concerns
    platform::time::DateTime Time;          // when it is due
    std::uint8_t Attempt = 0;               // earlier attempts; 0 for a fresh event

    EventData() = default;
    EventData(std::optional<std::string> identifier, platform::time::DateTime time, std::uint8_t attempt);

    // Attempt is 9 or more.
    bool IsLastAttempt() const { return Attempt >= 9; }
    // A fresh event (attempt 0) of the same identifier at `time`, or Time + `span`.
    std::shared_ptr<EventData> Next(platform::time::DateTime time) const;
    std::shared_ptr<EventData> Next(platform::time::TimeSpan span) const;
    // The same identifier after the retry delay, with one attempt more (at most 255).
    std::shared_ptr<EventData> Retry() const;
    // One attempt more, in place, unless at 255.
    void IncrementAttempt();

    // Same Time and Identifier (ordinal); the attempts are not compared.
    static bool Compare(const EventData& a, const EventData& b);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class EventList : public network::core::message::NetworkMessageContent {
public:
    // How many events the list may hold; the owning service enforces it.
    enum class SingletonType : std::int32_t {
        NOT_SINGLETON = 0,             // any number
        SINGLETON_PER_IDENTIFIER = 1,  // one per identifier
        SINGLETON = 2,                 // one
    };

    static constexpr std::string_view TYPE_ID = "type";
    static constexpr std::string_view STATE_ID = "state";
    static constexpr std::string_view EVENTS_ID = "events";
    static constexpr std::string_view SINGLETON_ID = "singleton";

    std::int32_t Type = 0;   // defined by the owning service
    std::int32_t State = 0;  // defined by the owning service
    // Never absent after construction.
    common::reflection::List<std::shared_ptr<EventData>> Events;
    SingletonType Singleton = SingletonType::NOT_SINGLETON;

    // Type 0, state 0, no events, NOT_SINGLETON.
    EventList();
    // An absent `events` becomes a new empty list.
    EventList(std::int32_t type, std::int32_t state, common::reflection::List<std::shared_ptr<EventData>> events,
              SingletonType singleton);
    // A list holding `event`.
    EventList(std::shared_ptr<EventData> event, std::int32_t type, std::int32_t state, SingletonType singleton);

    // Same Type and State; the events are not compared.
    static bool Compare(const EventList& a, const EventList& b);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class EventListRequest : public network::core::message::NetworkRequest {
public:
    static constexpr std::string_view LIST_ID = "list";

    std::shared_ptr<EventList> List;

    // A new empty list.
    EventListRequest();
    explicit EventListRequest(std::shared_ptr<EventList> list) : List(std::move(list)) {}

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class EventListResponse : public network::core::message::NetworkResponse {
public:
    static constexpr std::string_view LIST_ID = "list";

    std::shared_ptr<EventList> List;

    // A new empty list.
    EventListResponse();
    explicit EventListResponse(std::shared_ptr<EventList> list) : List(std::move(list)) {}

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Over any sized collection of events (absent elements are passed over).
struct EventExtensions {
    // The identifiers in order; an absent event gives an absent identifier.
    template <std::ranges::sized_range R>
    static common::reflection::Array<std::optional<std::string>> ToIds(const R& events) {
        auto ids = std::make_shared<std::vector<std::optional<std::string>>>();
        ids->reserve(std::ranges::size(events));
        for (const auto& e : events)
            ids->push_back(e ? e->Identifier : std::nullopt);
        return ids;
    }
    // The first event whose Identifier equals `identifier` (ordinal); null when none.
    template <std::ranges::range R>
    static std::shared_ptr<EventData> Find(const R& events, std::string_view identifier) {
        for (const auto& e : events) {
            if (e && e->Identifier && *e->Identifier == identifier)
                return e;
        }
        return nullptr;
    }
};

}  // namespace Message::Shared

template <>
struct common::reflection::EnumTraits<Message::Shared::EventList::SingletonType> {
    static const EnumDesc& Desc();
};
