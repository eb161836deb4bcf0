/*
 * Checks the reading side of envelopes and responses. One test feeds hand-written JSON to the
 * deserializer to pin down how missing, null and reordered keys end up in the envelope. The other
 * writes objects with the serializer, reads the text back, and compares both fields and text, so
 * the two directions must agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_response.h"
#include "network/core/message/test_messages.h"
#include "platform/time/clock.h"

namespace network::core::message {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using OperationType = PatchOperation::OperationType;
using Services::Sample::Player;
using Services::Sample::TeamRequest;

TEST(EnvelopeReadTest, KeysInAnyOrderAndTheLocalVersionWhenMissing) {
    struct Case {
        const char* json;
        std::optional<std::string> version;
        int elements;  // -1: no content
    } cases[] = {
        {R"({"v":"1.2","c":[{"energy":0.5},null]})", "1.2", 2},
        {R"({"c":[{"energy":0.5}]})", "1.2.0", 1},
        {R"({"c":null,"v":null})", std::nullopt, -1},
        {R"({})", "1.2.0", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A missing "v" keeps the text that the envelope's constructor took from the local
        // version, while an explicit null clears it. So {} gives "1.2.0" and "v":null gives an
        // absent version.
        const auto envelope = Deserializer::Deserialize<NetworkMessage<Player>>(c.json);
        ASSERT_TRUE(envelope);
        EXPECT_EQ(envelope->Version, c.version);
        NetworkMessage<Player>::ContentArray content;
        EXPECT_EQ(envelope->TryGetContent(content), c.elements >= 0);
        if (c.elements > 0) {
            ASSERT_EQ(content->size(), static_cast<std::size_t>(c.elements));
            // Only the front element is dereferenced, because the second element of the first case
            // is null.
            EXPECT_FLOAT_EQ(content->front()->Energy, 0.5f);
        }
    }
}

TEST(EnvelopeReadTest, RequestsAndResponsesReadBackWhatTheyWrite) {
    auto request = std::make_shared<TeamRequest>();
    request->Identifier = "t1";
    request->Goals = 4;
    request->AddPatchOperationSet({"contract", "salary"});
    request->AddPatchOperationIncrement({"goals"});
    const std::string json = Serializer::Serialize(NetworkMessage<TeamRequest>(request));

    const auto envelope = Deserializer::Deserialize<NetworkMessage<TeamRequest>>(json);
    std::shared_ptr<TeamRequest> read;
    // The argument's type picks the single-element overload. It succeeds because the constructor
    // wrapped the request in an array of exactly one element.
    ASSERT_TRUE(envelope->TryGetContent(read));
    EXPECT_EQ(read->Identifier, "t1");
    EXPECT_EQ(read->Goals, 4);
    ASSERT_EQ(read->NumPatchOperations(), 2u);
    EXPECT_TRUE(read->HasPatchOperationSet({"contract", "salary"}));
    EXPECT_TRUE(read->HasPatchOperationIncrement({"goals"}));
    // Writing the envelope again must give the same text, which also covers members the checks
    // above don't name.
    EXPECT_EQ(Serializer::Serialize(envelope), json);

    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    auto version = VersionResponse::FromVersion(platform::version::Version(1, 2, 0));
    const auto readVersion =
        Deserializer::Deserialize<VersionResponse>(Serializer::Serialize(version));
    EXPECT_EQ(readVersion->ToVersion(), platform::version::Version(1, 2, 0));
    EXPECT_EQ(readVersion->Timestamp, version->Timestamp);
}

}  // namespace
}  // namespace network::core::message
