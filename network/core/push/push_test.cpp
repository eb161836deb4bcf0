#include "network/core/push/push_receiver.h"

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/serializer.h"
#include "platform/time/clock.h"

namespace network::core::push {
namespace {

using common::json::Serializer;

std::shared_ptr<PushRequest> MakePush(PushType type, std::string message) {
    auto push = std::make_shared<PushRequest>();
    push->MessageType = static_cast<std::int32_t>(type);
    push->Message = std::move(message);
    return push;
}

// Records what the handlers receive.
class RecordingPush : public Push {
public:
    std::vector<std::string> calls;
    std::function<void()> onMatchStarting;

protected:
    void OnPushMatchStarting(DatabaseResponse response) override {
        calls.push_back("match " + response->Identifier.value_or("-"));
        if (onMatchStarting)
            onMatchStarting();
    }
    void OnPushFriendRemoved(DatabaseResponses ids) override {
        std::string text = "removed";
        for (const auto& id : *ids)
            text += " " + id->Identifier.value_or("-");
        calls.push_back(text);
    }
};

TEST(PushTypesTest, TableHoldsTwentyThreeDistinctNumbers) {
    std::set<std::int32_t> numbers;
    for (const auto& entry : kPushTypes)
        numbers.insert(static_cast<std::int32_t>(entry.type));
    EXPECT_EQ(numbers.size(), 23u);
    EXPECT_EQ(static_cast<std::int32_t>(kPushTypes[6].type), 665698);
    EXPECT_EQ(kPushTypes[6].handler, "OnPushMatchStarting");
}

TEST(PushTest, DispatchesByTypeNumber) {
    RecordingPush push;
    EXPECT_TRUE(push.HandleMessage(*MakePush(PushType::PushMatchStarting, R"({"id":"m7","ts":"01012024000000000"})")));
    EXPECT_TRUE(push.HandleMessage(*MakePush(PushType::PushFriendRemoved, R"([{"id":"a"},{"id":"b"}])")));
    EXPECT_EQ(push.calls, (std::vector<std::string>{"match m7", "removed a b"}));
}

TEST(PushTest, UnregisteredTypeReturnsFalse) {
    RecordingPush push;
    EXPECT_FALSE(push.HandleMessage(*MakePush(static_cast<PushType>(42), "{}")));
    EXPECT_TRUE(push.calls.empty());
}

TEST(PushTest, ReaderErrorReachesTheCaller) {
    RecordingPush push;
    auto request = MakePush(PushType::PushMatchStarting, "");
    request->Message.reset();
    EXPECT_ANY_THROW(push.HandleMessage(*request));
}

TEST(PushTest, DelayedQueueHandlesWhatWasQueuedWhenItStarted) {
    RecordingPush push;
    for (const char* id : {"1", "2", "3"})
        push.HandleMessageDelayed(MakePush(PushType::PushMatchStarting, std::string(R"({"id":")") + id + "\"}"));
    bool queued = false;
    push.onMatchStarting = [&] {
        if (!queued) {
            queued = true;
            push.HandleMessageDelayed(MakePush(PushType::PushMatchStarting, R"({"id":"4"})"));
        }
    };
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls, (std::vector<std::string>{"match 1", "match 2", "match 3"}));
    push.onMatchStarting = nullptr;
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls.back(), "match 4");
    EXPECT_EQ(push.calls.size(), 4u);
}

TEST(PushTest, DelayedRequestOfUnknownTypeIsDropped) {
    RecordingPush push;
    push.HandleMessageDelayed(MakePush(static_cast<PushType>(42), "{}"));
    push.HandleMessageDelayed(MakePush(PushType::PushMatchStarting, R"({"id":"x"})"));
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls, (std::vector<std::string>{"match x"}));
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls.size(), 1u);
}

TEST(PushTest, QueueFilledOnOneThreadDrainedOnAnother) {
    RecordingPush push;
    constexpr int kCount = 200;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i)
            push.HandleMessageDelayed(MakePush(PushType::PushMatchStarting, R"({"id":"p"})"));
    });
    while (push.calls.size() < static_cast<std::size_t>(kCount))
        push.HandleDelayedMessages();
    producer.join();
    push.HandleDelayedMessages();
    EXPECT_EQ(push.calls.size(), static_cast<std::size_t>(kCount));
}

TEST(PushRequestTest, CopyKeepsTypeMessageAndTheSameQueue) {
    auto original = MakePush(PushType::PushChatChange, R"({"id":"chat"})");
    original->UserIds = std::make_shared<std::vector<std::optional<std::string>>>(1, "u1");
    original->Queue = std::make_shared<PushRequestQueue>();
    original->AddPatchOperationSet({"message"});
    auto copy = original->Copy(std::make_shared<std::vector<std::optional<std::string>>>(1, "u2"));
    EXPECT_EQ((*copy->UserIds)[0], "u2");
    EXPECT_EQ(copy->MessageType, original->MessageType);
    EXPECT_EQ(copy->Message, original->Message);
    EXPECT_EQ(copy->Queue, original->Queue);
    EXPECT_FALSE(copy->PatchOperations);
}

TEST(PushRequestTest, WrittenFromItsDescription) {
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    auto push = MakePush(PushType::PushMatchStarting, R"({"id":"m"})");
    push->UserIds = std::make_shared<std::vector<std::optional<std::string>>>(1, "u1");
    EXPECT_EQ(Serializer::Serialize(push),
              R"({"userids":["u1"],"messagetype":665698,"message":"{\"id\":\"m\"}"})");
    push->Queue = std::make_shared<PushRequestQueue>();
    push->Queue->MaxCount = 3;
    EXPECT_EQ(Serializer::Serialize(push->Queue), R"({"maxcount":3,"ts":"01012024000000000"})");
    const auto read = common::json::Deserializer::Deserialize<PushRequest>(Serializer::Serialize(push));
    EXPECT_EQ(read->Message, push->Message);
    EXPECT_EQ(read->Queue->MaxCount, 3);
}

}  // namespace
}  // namespace network::core::push
