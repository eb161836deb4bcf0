#include "network/core/messages/event_list.h"

#include "network/core/messages/message_support.h"

namespace Message::Shared {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::ListOf;
using network::core::messages::kOmitDefault;

EventData::EventData(std::optional<std::string> identifier, platform::time::DateTime time, std::uint8_t attempt)
    : Identifier(std::move(identifier)), Time(time), Attempt(attempt) {}

std::shared_ptr<EventData> EventData::Next(platform::time::DateTime time) const {
    return std::make_shared<EventData>(Identifier, time, 0);
}

std::shared_ptr<EventData> EventData::Next(platform::time::TimeSpan span) const {
    return Next(Time + span);
}

std::shared_ptr<EventData> EventData::Retry() const {
    auto next = std::make_shared<EventData>(Identifier, Time + EventUtils::EVENT_TRIGGER_RETRY_DELAY, Attempt);
    next->IncrementAttempt();
    return next;
}

void EventData::IncrementAttempt() {
    if (Attempt < kMaxAttempt)
        ++Attempt;
}

bool EventData::Compare(const EventData& a, const EventData& b) {
    return a.Time == b.Time && a.Identifier == b.Identifier;
}

const ClassDesc& EventData::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<EventData>("EventData")
                                      .DataContract()
                                      .Base<NetworkMessageContent>()
                                      .Member<&EventData::Identifier>("Identifier", IDENTIFIER_ID, kOmitDefault)
                                      .Member<&EventData::Time>("Time", TIME_ID, kOmitDefault)
                                      .Member<&EventData::Attempt>("Attempt", ATTEMPT_ID, kOmitDefault)
                                      .Build());
    return desc;
}

EventList::EventList() : EventList(0, 0, nullptr, SingletonType::NOT_SINGLETON) {}

EventList::EventList(std::int32_t type, std::int32_t state, common::reflection::List<std::shared_ptr<EventData>> events,
                     SingletonType singleton)
    : Type(type),
      State(state),
      Events(events ? std::move(events) : std::make_shared<std::vector<std::shared_ptr<EventData>>>()),
      Singleton(singleton) {}

EventList::EventList(std::shared_ptr<EventData> event, std::int32_t type, std::int32_t state,
                     SingletonType singleton)
    : EventList(type, state,
                std::make_shared<std::vector<std::shared_ptr<EventData>>>(1, std::move(event)), singleton) {}

bool EventList::Compare(const EventList& a, const EventList& b) {
    return a.Type == b.Type && a.State == b.State;
}

const ClassDesc& EventList::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<EventList>("EventList")
            .DataContract()
            .Base<NetworkMessageContent>()
            .Member<&EventList::Type>("Type", TYPE_ID, kOmitDefault)
            .Member<&EventList::State>("State", STATE_ID, kOmitDefault)
            .Member<&EventList::Events, ListOf<std::shared_ptr<EventData>>>("Events", EVENTS_ID, kOmitDefault)
            .Member<&EventList::Singleton>("Singleton", SINGLETON_ID, kOmitDefault)
            .Build());
    return desc;
}

EventListRequest::EventListRequest() : List(std::make_shared<EventList>()) {}

const ClassDesc& EventListRequest::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<EventListRequest>("EventListRequest")
                                      .DataContract()
                                      .Base<NetworkRequest>()
                                      .Member<&EventListRequest::List>("List", LIST_ID, kOmitDefault)
                                      .Build());
    return desc;
}

EventListResponse::EventListResponse() : List(std::make_shared<EventList>()) {}

const ClassDesc& EventListResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<EventListResponse>("EventListResponse")
                                      .DataContract()
                                      .Base<NetworkResponse>()
                                      .Member<&EventListResponse::List>("List", LIST_ID, kOmitDefault)
                                      .Build());
    return desc;
}

}  // namespace Message::Shared

const common::reflection::EnumDesc&
common::reflection::EnumTraits<Message::Shared::EventList::SingletonType>::Desc() {
    static constexpr EnumMember kMembers[] = {
        {"NOT_SINGLETON", 0}, {"SINGLETON_PER_IDENTIFIER", 1}, {"SINGLETON", 2}};
    static constexpr EnumDesc kDesc{"SingletonType", kMembers};
    return kDesc;
}
