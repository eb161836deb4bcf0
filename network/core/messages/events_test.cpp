#include "network/core/messages/event_list.h"

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"

namespace Message::Shared {
namespace {

using common::json::Serializer;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

const DateTime kDue = DateTime::FromCivil(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);

TEST(EventDataTest, RetryAddsTheDelayAndOneAttemptUpTo255) {
    EXPECT_EQ(EventUtils::EVENT_TRIGGER_RETRY_DELAY, TimeSpan::FromSeconds(5));
    EXPECT_EQ(EventUtils::MAX_EVENT_RETRIES, 10);
    for (const auto& [attempt, expected] : {std::pair<int, int>{0, 1}, {254, 255}, {255, 255}}) {
        const EventData e("x", kDue, static_cast<std::uint8_t>(attempt));
        const auto retry = e.Retry();
        EXPECT_EQ(retry->Attempt, expected) << attempt;
        EXPECT_EQ(retry->Time, kDue + TimeSpan::FromSeconds(5));
        EXPECT_EQ(retry->Identifier, "x");
        EXPECT_EQ(e.Attempt, attempt) << "the event itself is unchanged";
    }
}

TEST(EventDataTest, LastAttemptFromNine) {
    EXPECT_FALSE(EventData("x", kDue, 8).IsLastAttempt());
    EXPECT_TRUE(EventData("x", kDue, 9).IsLastAttempt());
    EXPECT_TRUE(EventData("x", kDue, 255).IsLastAttempt());
}

TEST(EventDataTest, NextStartsAFreshEvent) {
    const EventData e("x", kDue, 7);
    const auto at = e.Next(kDue + TimeSpan::FromHours(1));
    EXPECT_EQ(at->Attempt, 0);
    EXPECT_EQ(at->Identifier, "x");
    EXPECT_EQ(at->Time, kDue + TimeSpan::FromHours(1));
    EXPECT_EQ(e.Next(TimeSpan::FromMinutes(2))->Time, kDue + TimeSpan::FromMinutes(2));
}

TEST(EventDataTest, IncrementAttemptStopsAt255) {
    EventData e("x", kDue, 254);
    e.IncrementAttempt();
    EXPECT_EQ(e.Attempt, 255);
    e.IncrementAttempt();
    EXPECT_EQ(e.Attempt, 255);
}

TEST(EventDataTest, CompareIgnoresAttempts) {
    EXPECT_TRUE(EventData::Compare(EventData("x", kDue, 1), EventData("x", kDue, 2)));
    EXPECT_FALSE(EventData::Compare(EventData("x", kDue, 1), EventData("X", kDue, 1)));
    EXPECT_FALSE(EventData::Compare(EventData("x", kDue, 1), EventData("x", kDue + TimeSpan::FromTicks(1), 1)));
}

TEST(EventDataTest, WrittenWithoutDefaults) {
    EXPECT_EQ(Serializer::Serialize(EventData()), "{}");
    EXPECT_EQ(Serializer::Serialize(EventData("x", kDue, 3)), R"({"i":"x","t":"05012024120000000","a":3})");
}

TEST(EventListTest, AbsentEventsBecomeAnEmptyList) {
    const EventList list(0, 0, nullptr, EventList::SingletonType::NOT_SINGLETON);
    ASSERT_TRUE(list.Events);
    EXPECT_TRUE(list.Events->empty());
    EXPECT_EQ(Serializer::Serialize(list), R"({"events":[]})");
    ASSERT_TRUE(EventList().Events);
    const auto read = common::json::Deserializer::Deserialize<EventList>(R"({"singleton":1,"events":[{"i":"a"}]})");
    EXPECT_EQ(read->Singleton, EventList::SingletonType::SINGLETON_PER_IDENTIFIER);
    EXPECT_EQ((*read->Events)[0]->Identifier, "a");
}

TEST(EventListTest, OneEventListAndCompare) {
    const EventList one(std::make_shared<EventData>("a", kDue, 0), 4, 2, EventList::SingletonType::SINGLETON);
    ASSERT_EQ(one.Events->size(), 1u);
    EXPECT_EQ((*one.Events)[0]->Identifier, "a");
    EXPECT_TRUE(EventList::Compare(one, EventList(4, 2, nullptr, EventList::SingletonType::NOT_SINGLETON)));
    EXPECT_FALSE(EventList::Compare(one, EventList(4, 3, nullptr, EventList::SingletonType::SINGLETON)));
}

TEST(EventListTest, RequestAndResponseStartWithAnEmptyList) {
    EventListRequest request;
    ASSERT_TRUE(request.List);
    EXPECT_EQ(Serializer::Serialize(request), R"({"list":{"events":[]}})");
    EXPECT_FALSE(EventListRequest(nullptr).List);
    EXPECT_EQ(Serializer::Serialize(EventListRequest(nullptr)), "{}");
    ASSERT_TRUE(EventListResponse().List);
}

TEST(EventExtensionsTest, IdsAndFind) {
    const std::vector<std::shared_ptr<EventData>> none;
    EXPECT_FALSE(EventExtensions::Find(none, "a"));
    EXPECT_TRUE(EventExtensions::ToIds(none)->empty());
    const std::vector<std::shared_ptr<EventData>> events{std::make_shared<EventData>("a", kDue, 0), nullptr,
                                                          std::make_shared<EventData>("b", kDue, 1),
                                                          std::make_shared<EventData>("b", kDue, 2)};
    EXPECT_EQ(*EventExtensions::ToIds(events),
              (std::vector<std::optional<std::string>>{"a", std::nullopt, "b", "b"}));
    EXPECT_EQ(EventExtensions::Find(events, "b"), events[2]);
    EXPECT_FALSE(EventExtensions::Find(events, "B"));
}

}  // namespace
}  // namespace Message::Shared
