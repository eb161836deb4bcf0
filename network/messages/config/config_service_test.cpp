// Configuration-service messages: the contract checks of every class, the
// diagnostics report and the settings environment.

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/settings/settings.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/config/config_service.h"
#include "network/messages/config/diagnostics_test_nodes.h"
#include "network/messages/config/diagnostics_time_interval_node.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Config {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using common::settings::SettingsEnvironment;
using Enum::Services::Config::DiagnosticsSourceType;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using Nodes = common::reflection::Array<std::shared_ptr<DiagnosticsTimeIntervalNode>>;
using test_support::Node;

// The day is fixed and the hour is the caller's: March(13) is 1 March 2024, 13:05:09.007 UTC,
// written on the wire as 03012024130509007, month first and milliseconds last.
DateTime March(int hour) { return DateTime::FromCivil(2024, 3, 1, hour, 5, 9, 7, DateTimeKind::Utc); }

std::shared_ptr<DiagnosticsDeviceInfo> Device() {
    auto device = std::make_shared<DiagnosticsDeviceInfo>();
    device->DeviceModel = "Pixel 8";
    device->OperatingSystem = "Android 14";
    return device;
}

// Works for the event request and the event response, which have these members in common.
// EVENT_MEMBERS holds the same values as text, so a change here needs the matching change there.
template <class T>
void FillEvent(T& m) {
    m.Identifier = "e1";
    m.SourceType = DiagnosticsSourceType::USER_ID;
    m.Source = "u1";
    m.Message = "slow \"load\"";
    m.Date = March(13);
    m.DeviceInfo = Device();
    // The trees hold a nested null, a node without a name and a null at the end. Null slots stay
    // in the text as null, while an absent name just leaves out its key.
    m.TimeIntervalTrees = Nodes(Vec<std::shared_ptr<DiagnosticsTimeIntervalNode>>(
        {Node("load", 12.5, Vec<std::shared_ptr<DiagnosticsTimeIntervalNode>>({nullptr, Node(std::nullopt, -1)})),
         nullptr}));
    m.LogText = "line1\nline2";
}

// The id is left out because the rows put it before and after this text. The pieces join into one
// literal without a comma at either end, so the rows supply those commas too.
#define EVENT_MEMBERS                                                                                    \
    R"("sourcetype":1,"source":"u1","message":"slow \"load\"","date":"03012024130509007",)"             \
    R"("deviceinfo":{"devicemodel":"Pixel 8","operatingsystem":"Android 14"},)"                       \
    R"("timeintervaltrees":[{"n":"load","t":12.5,"c":[null,{"t":-1}]},null],"logtext":"line1\nline2")"

// The child's zero time is not written, so it comes out as {"n":"draw"}, while the null after it
// keeps its place in the array.
template <class T>
void FillNode(T& m) {
    m.Name = "frame";
    m.TimeElapsedMilliseconds = 1234.5678;
    m.Children = Vec<std::shared_ptr<DiagnosticsTimeIntervalNode>>({Node("draw", 0), nullptr});
}

std::shared_ptr<Message::Shared::TranslationContent> Content() {
    auto content = std::make_shared<Message::Shared::TranslationContent>();
    content->Link = std::make_shared<Message::Shared::TranslationLink>();
    content->Link->Key = "menu.title";
    return content;
}

// A row takes the class name, a filler, the text of an object left at its defaults and the text
// after filling. A class is checked by this suite through its row here.
std::vector<MessageRow> ConfigServiceRows() {
    using NMC = NetworkMessageContent;
    std::vector<MessageRow> rows;
    rows.push_back(WithPair<DiagnosticsDeviceInfo, Text, Text>(
        Row<DiagnosticsDeviceInfo, NMC>(
            "DiagnosticsDeviceInfo", [](auto& m) { m = *Device(); }, "{}",
            R"({"devicemodel":"Pixel 8","operatingsystem":"Android 14"})"),
        &DiagnosticsDeviceInfo::DeviceModel, &DiagnosticsDeviceInfo::OperatingSystem, std::nullopt, Text("iOS")));
    rows.push_back(Row<DiagnosticsTimeIntervalNodeBase, NMC>(
        "DiagnosticsTimeIntervalNodeBase", [](auto& m) { FillNode(m); }, "{}",
        R"({"n":"frame","t":1234.5678,"c":[{"n":"draw"},null]})"));
    // The derived node adds conversions but no wire members, so it must give the same text as its
    // base.
    rows.push_back(Row<DiagnosticsTimeIntervalNode, NMC>(
        "DiagnosticsTimeIntervalNode", [](auto& m) { FillNode(m); }, "{}",
        R"({"n":"frame","t":1234.5678,"c":[{"n":"draw"},null]})"));
    // The id and the date are written even when unset, as null and ZERO_DATE; the other event
    // members are absent from the default text.
    rows.push_back(Row<DiagnosticsEventRequest, NetworkDatabaseRequest>(
        "DiagnosticsEventRequest", [](auto& m) { FillEvent(m); }, R"({"id":null,"date":)" ZERO_DATE R"(,"id":null})",
        R"({"id":"e1",)" EVENT_MEMBERS R"(,"id":"e1"})"));
    rows.push_back(Row<DiagnosticsEventResponse, NetworkDatabaseResponse>(
        "DiagnosticsEventResponse", [](auto& m) { FillEvent(m); }, "{" TS R"(,"id":null,"date":)" ZERO_DATE R"(,"id":null,)" TS "}",
        "{" TS R"(,"id":"e1",)" EVENT_MEMBERS R"(,"id":"e1",)" TS "}"));
    rows.push_back(Row<SettingsEnvironmentResponse, NetworkResponse>(
        "SettingsEnvironmentResponse", [](auto& m) { m.SettingsEnvironment = SettingsEnvironment::PRODUCTION; },
        "{" TS "," TS "}", "{" TS R"(,"settingsenvironment":2,)" TS "}"));
    // A null prefix and an empty one must stay distinct: they appear as null and "" in the array,
    // neither dropped nor merged.
    rows.push_back(Row<TranslationRequest, NetworkRequest>(
        "TranslationRequest", [](auto& m) { m.KeyPrefixes = Vec<Text>({"menu.\"a\"", std::nullopt, ""}); }, "{}",
        R"({"keyprefixes":["menu.\"a\"",null,""]})"));
    rows.push_back(Row<TranslationEntryRequest, NetworkDatabaseRequest>(
        "TranslationEntryRequest",
        [](auto& m) {
            m.Identifier = "t1";
            m.Content = Content();
        },
        R"({"id":null,"id":null})", R"({"id":"t1","content":{"link":{"key":"menu.title"}},"id":"t1"})"));
    rows.push_back(Row<TranslationEntryResponse, NetworkDatabaseResponse>(
        "TranslationEntryResponse",
        [](auto& m) {
            m.Identifier = "t1";
            m.Content = Content();
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"t1","content":{"link":{"key":"menu.title"}},"id":"t1",)" TS "}"));
    return rows;
}

// A class of its own gives the suite its own set of parameters, apart from other suites built on
// MessageRowTest.
class ConfigServiceRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ConfigServiceRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row's name becomes part of the test name, so it must be unique among the rows and hold just
// letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(ConfigService, ConfigServiceRowTest, ::testing::ValuesIn(ConfigServiceRows()),
                         [](const auto& info) { return info.param.name; });

// The report of a signed-in user without device information and trees.
TEST(DiagnosticsEventTest, AReportWithoutDeviceAndTrees) {
    // The identifier stays unset, yet validation has nothing to report, and the id is still
    // written as null at both ends.
    DiagnosticsEventRequest m;
    m.SourceType = DiagnosticsSourceType::USER_ID;
    m.Source = "u1";
    m.Message = "report";
    m.Date = March(13);
    EXPECT_EQ(ValidationTexts(m), std::vector<std::string>{});
    EXPECT_EQ(Serializer::Serialize(m),
              R"({"id":null,"sourcetype":1,"source":"u1","message":"report","date":"03012024130509007","id":null})");
    // Nobody signed in: NAME is the default and no source is sent.
    DiagnosticsEventRequest anonymous;
    anonymous.Message = "report";
    anonymous.Date = March(13);
    EXPECT_EQ(Serializer::Serialize(anonymous), R"({"id":null,"message":"report","date":"03012024130509007","id":null})");
}

TEST(SettingsEnvironmentTest, DevelopmentIsTheWireFormOfAnAbsentKey) {
    // The manual clock is in place before the response is created, so a time read through the
    // platform clock while building or writing it is not the real one; the expected texts have
    // fixed TS parts.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    SettingsEnvironmentResponse m;
    m.SettingsEnvironment = SettingsEnvironment::DEVELOPMENT;
    EXPECT_EQ(Serializer::Serialize(m), "{" TS "," TS "}");
    // EmitAllFields turns off the leaving out of defaults, so DEVELOPMENT shows up as 0.
    SerializationArguments all;
    all.EmitAllFields = true;
    EXPECT_EQ(Serializer::Serialize(m, all), "{" TS R"(,"settingsenvironment":0,)" TS "}");
    m.SettingsEnvironment = SettingsEnvironment::PRODUCTION;
    EXPECT_EQ(Serializer::Serialize(m), "{" TS R"(,"settingsenvironment":2,)" TS "}");
    // Reading mirrors the writing: a missing key gives DEVELOPMENT back, so the value survives
    // although it was not sent.
    EXPECT_EQ(Deserializer::Deserialize<SettingsEnvironmentResponse>("{}")->SettingsEnvironment,
              SettingsEnvironment::DEVELOPMENT);
    EXPECT_EQ(Deserializer::Deserialize<SettingsEnvironmentResponse>(R"({"settingsenvironment":1})")->SettingsEnvironment,
              SettingsEnvironment::TEST);
}

TEST(DiagnosticsEventTest, ReadTreesHoldTheConvertingNodes) {
    const auto read =
        Deserializer::Deserialize<DiagnosticsEventRequest>(R"({"timeintervaltrees":[{"n":"a","c":[{"t":2.5}]},null]})");
    ASSERT_TRUE(read->TimeIntervalTrees);
    ASSERT_EQ(read->TimeIntervalTrees->size(), 2u);
    const auto& tree = read->TimeIntervalTrees->at(0);
    ASSERT_TRUE(tree);
    // Desc() returns one object per class, so equal addresses prove that the reader created the
    // derived node and not its base. The conversion below takes the derived type.
    EXPECT_EQ(&tree->GetClassDesc(), &DiagnosticsTimeIntervalNode::Desc());
    const auto back = DiagnosticsTimeIntervalNode::ToStopwatchHierarchy(*tree);
    ASSERT_EQ(back.Children()->size(), 1u);
    // The child's 2.5 milliseconds round away from zero to 3.
    EXPECT_EQ(back.Children()->at(0).TimeElapsed().Ticks(), 3 * platform::time::TimeSpan::kTicksPerMillisecond);
    // A null tree in the list does not make the request invalid, nor do the message and date that
    // the text leaves out.
    EXPECT_TRUE(read->Validate());
}

}  // namespace
}  // namespace Message::Services::Config

#undef EVENT_MEMBERS
