// Behaviour of the shared message contents beyond the contract checks.

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/location_messages.h"
#include "network/core/message/network_message.h"
#include "network/core/messages/shared.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Message::Shared {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

std::vector<std::string> Messages(const network::core::message::NetworkMessageContent& m) {
    std::vector<std::string> out;
    m.Validate([&](std::string_view e) { out.emplace_back(e); });
    return out;
}

class SharedMessagesTest : public ::testing::Test {
protected:
    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(SharedMessagesTest, RangeIntWithMinimumZeroWritesOnlyMax) {
    RangeInt range;
    range.Max = 5;
    const std::string text = Serializer::Serialize(range);
    EXPECT_EQ(text, R"({"max":5})");
    const auto read = Deserializer::Deserialize<RangeInt>(text);
    EXPECT_EQ(read->Min, 0);
    EXPECT_EQ(read->Max, 5);
}

TEST_F(SharedMessagesTest, TokenResponseWritesTimestampThenToken) {
    TokenResponse token;
    token.Token = "abc";
    EXPECT_EQ(Serializer::Serialize(token),
              R"({"ts":"01012024000000000","token":"abc","ts":"01012024000000000"})");
}

// The token is a credential: its class and the envelopes and classes that hold
// it are never logged with their content.
TEST_F(SharedMessagesTest, TheTokenIsMarkedSecret) {
    const auto* token = TokenResponse::Desc().FindByKey(TokenResponse::TOKEN_ID);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->secret);
    EXPECT_TRUE(common::reflection::HoldsSecrets(TokenResponse::Desc()));
    EXPECT_TRUE(common::reflection::HoldsSecrets(
        network::core::message::NetworkMessage<TokenResponse>::Desc()));
    EXPECT_FALSE(common::reflection::HoldsSecrets(RangeInt::Desc()));
}

TEST_F(SharedMessagesTest, RotationFrom0To360) {
    const std::string text = "ColorGradientRotated: 'this.Rotation' is outside range of 0 to 360, or is null";
    for (const double rotation : {0.0, 360.0, 180.5}) {
        ColorGradientRotated m;
        m.Rotation = rotation;
        EXPECT_TRUE(Messages(m).empty()) << rotation;
    }
    for (const double rotation : {360.5, -1.0}) {
        ColorGradientRotated m;
        m.Rotation = rotation;
        EXPECT_EQ(Messages(m), std::vector<std::string>{text}) << rotation;
    }
    ColorGradientRotated m;
    m.Rotation = 400;
    EXPECT_FALSE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                   PatchOperationSelection("rotation"), {}));
    EXPECT_TRUE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                  PatchOperationSelection("colorstart"), {}));
}

TEST_F(SharedMessagesTest, GeneralConditionNeedsBothOperands) {
    GeneralCondition m;
    m.LeftOperand = std::make_shared<GeneralConditionOperand>();
    EXPECT_EQ(Messages(m), std::vector<std::string>{"GeneralCondition: 'this.RightOperand' is null"});
    EXPECT_FALSE(m.Validate()) << "without a callback it still fails";
    m.LeftOperand = nullptr;
    EXPECT_EQ(Messages(m), (std::vector<std::string>{"GeneralCondition: 'this.LeftOperand' is null",
                                                     "GeneralCondition: 'this.RightOperand' is null"}))
        << "every rule runs after a failure";
    std::string joined;
    EXPECT_FALSE(m.Validate(joined));
    EXPECT_EQ(joined, "GeneralCondition: 'this.LeftOperand' is null; GeneralCondition: 'this.RightOperand' is null");
    EXPECT_FALSE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                   PatchOperationSelection("rightoperand"), {}));
    EXPECT_TRUE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET,
                                                  PatchOperationSelection("comparison"), {}));
}

TEST_F(SharedMessagesTest, DefaultConditionIsLessThanNumberAndWritesNothing) {
    GeneralCondition m;
    m.LeftOperand = std::make_shared<GeneralConditionOperand>();
    EXPECT_EQ(Serializer::Serialize(m), R"({"leftoperand":{}})");
    const auto read = Deserializer::Deserialize<GeneralCondition>(R"({"leftoperand":{}})");
    EXPECT_EQ(read->Comparison, Enum::Shared::GeneralUserComparison::LESS);
    EXPECT_EQ(read->LeftOperand->GeneralType, Enum::Shared::GeneralUserCondition::NUMBER);
}

TEST_F(SharedMessagesTest, TranslationContentAllowsAbsentTexts) {
    TranslationContent m;
    m.Text = std::make_shared<std::vector<std::shared_ptr<TranslationLanguageText>>>(1, nullptr);
    EXPECT_TRUE(m.Validate());
    m.Link = std::make_shared<TranslationLink>();
    EXPECT_TRUE(m.Validate());
    EXPECT_TRUE(m.ValidatePatchOperationSelection(PatchOperation::OperationType::SET, PatchOperationSelection("text"),
                                                  {}));
}

TEST_F(SharedMessagesTest, DurationFromStartAndSpan) {
    const DateTime start = DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 7, DateTimeKind::Utc);
    const DateTimeDuration d(start, TimeSpan::FromHours(1));
    EXPECT_EQ(d.Duration(), TimeSpan::FromHours(1));
    EXPECT_TRUE(d.IsInDuration(start));
    EXPECT_TRUE(d.IsInDuration(start + TimeSpan::FromMinutes(59)));
    EXPECT_FALSE(d.IsInDuration(d.End));
    EXPECT_FALSE(d.IsInDuration(start - TimeSpan::FromTicks(1)));
    EXPECT_EQ(Serializer::Serialize(d), R"({"start":"03012024130509007","end":"03012024140509007"})");
    const DateTimeDuration other(start, d.End);
    EXPECT_EQ(other.End, d.End);
}

TEST_F(SharedMessagesTest, LookUpErrorTexts) {
    EXPECT_EQ(RangeInt::SerializationIdToFieldName("min"), "Min");
    EXPECT_EQ(ColorGradientRotated::FieldNameToSerializationId("ColorStart"), "colorstart");
    try {
        RangeInt::SerializationIdToFieldName("Min");
        ADD_FAILURE();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Min is not a valid serialization id for message RangeInt");
    }
    try {
        TokenResponse::FieldNameToSerializationId("Timestamp");
        ADD_FAILURE();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Timestamp is not a valid field name for message TokenResponse");
    }
}

TEST_F(SharedMessagesTest, LocationRepliesUseTheLookupServicesKeys) {
    const auto ip = Deserializer::Deserialize<IpAddressResponse>(R"({"ip":"203.0.113.7"})");
    EXPECT_EQ(ip->IpAddress, "203.0.113.7");
    EXPECT_EQ(ip->Timestamp, clock_.UtcNow()) << "no \"ts\": the time of reading stays";
    const auto geo = Deserializer::Deserialize<GeoInfoResponse>(
        R"({"ip":"1.2.3.4","location":{"country":"DK","region":"Capital","city":"Copenhagen","lat":55.68,)"
        R"("lng":12.57,"postalCode":"1050","timezone":"+01:00"}})");
    ASSERT_TRUE(geo->Location);
    EXPECT_EQ(geo->Location->CountryCode, "DK");
    EXPECT_EQ(geo->Location->PostalCode, "1050");
    EXPECT_DOUBLE_EQ(geo->Location->Longitude, 12.57);
    GeoInfoResponse empty;
    EXPECT_EQ(Serializer::Serialize(empty), R"({"ip":null,"location":null,"ts":"01012024000000000"})")
        << "every key is written";
}

}  // namespace
}  // namespace Message::Shared
