// Every generated class of this folder through the checks of the test kit.

#include <gtest/gtest.h>

#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/event_list.h"
#include "network/core/messages/events.h"
#include "network/core/messages/shared.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"

namespace Message::Shared {
namespace {

using network::core::message::NetworkMessageContent;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;

// The clock of every row: responses stamp "ts" with it.
#define TS "\"ts\":\"01012024000000000\""

DateTime March(int hour) {
    return DateTime::FromCivil(2024, 3, 1, hour, 5, 9, 7, DateTimeKind::Utc);
}

std::shared_ptr<TranslationLink> Link(std::string key) {
    auto link = std::make_shared<TranslationLink>();
    link->Key = std::move(key);
    return link;
}

std::vector<MessageRow> SharedRows() {
    using NMC = NetworkMessageContent;
    std::vector<MessageRow> rows;
    rows.push_back(Row<ColorGradientRotated, NMC>(
        "ColorGradientRotated",
        [](auto& m) {
            m.ColorStart = "ff0000";
            m.ColorEnd = "00\"ff";
            m.Rotation = 45.5;
        },
        "{}", R"({"colorstart":"ff0000","colorend":"00\"ff","rotation":45.5})"));
    rows.push_back(WithPair(Row<ContentPage, NMC>(
                                "ContentPage",
                                [](auto& m) {
                                    m.Count = 20;
                                    m.Page = 3;
                                },
                                "{}", R"({"count":20,"page":3})"),
                            &ContentPage::Count, &ContentPage::Page, 7, -1));
    rows.push_back(WithPair<DateTimeDuration, DateTime, DateTime>(
        Row<DateTimeDuration, NMC>(
            "DateTimeDuration",
            [](auto& m) {
                m.Start = March(13);
                m.End = March(14);
            },
            R"({"start":"01010001000000000","end":"01010001000000000"})",
            R"({"start":"03012024130509007","end":"03012024140509007"})"),
        &DateTimeDuration::Start, &DateTimeDuration::End, March(1), March(2)));
    rows.push_back(WithPair(Row<EnabledFloat, NMC>(
                                "EnabledFloat",
                                [](auto& m) {
                                    m.Enabled = true;
                                    m.Value = 0.25;
                                },
                                "{}", R"({"enabled":true,"value":0.25})"),
                            &EnabledFloat::Enabled, &EnabledFloat::Value, false, 2.0));
    rows.push_back(Row<GeneralCondition, NMC>(
        "GeneralCondition",
        [](auto& m) {
            m.Comparison = Enum::Shared::GeneralUserComparison::GREATER;
            m.LeftOperand = std::make_shared<GeneralConditionOperand>();
            m.LeftOperand->GeneralType = Enum::Shared::GeneralUserCondition::TOTAL_COINS;
            m.LeftOperand->Number = 100;
            m.RightOperand = std::make_shared<GeneralConditionOperand>();
            m.RightOperand->Number = 5;
        },
        "{}", R"({"comparison":4,"leftoperand":{"generaltype":1,"number":100},"rightoperand":{"number":5}})"));
    rows.push_back(WithPair(Row<GeneralConditionOperand, NMC>(
                                "GeneralConditionOperand",
                                [](auto& m) {
                                    m.GeneralType = Enum::Shared::GeneralUserCondition::HIGHEST_SPEND_TIER_DURING_DAYS;
                                    m.Number = -1.5;
                                },
                                "{}", R"({"generaltype":80,"number":-1.5})"),
                            &GeneralConditionOperand::GeneralType, &GeneralConditionOperand::Number,
                            static_cast<Enum::Shared::GeneralUserCondition>(999), 3.0));
    rows.push_back(Row<NullableFloat, NMC>(
        "NullableFloat", [](auto& m) { m.Value = 0.00001; }, "{}", R"({"value":1E-05})"));
    rows.push_back(WithPair(Row<RangeFloat, NMC>(
                                "RangeFloat",
                                [](auto& m) {
                                    m.Min = 0.1;
                                    m.Max = 1.0 / 3;
                                },
                                "{}", R"({"min":0.1,"max":0.333333333333333})"),
                            &RangeFloat::Min, &RangeFloat::Max, -1.0, 1.0));
    rows.push_back(WithPair(Row<RangeInt, NMC>(
                                "RangeInt",
                                [](auto& m) {
                                    m.Min = -5;
                                    m.Max = 5;
                                },
                                "{}", R"({"min":-5,"max":5})"),
                            &RangeInt::Min, &RangeInt::Max, 1, 2));
    rows.push_back(WithPair(Row<RangeUInt, NMC>(
                                "RangeUInt",
                                [](auto& m) {
                                    m.Min = 1;
                                    m.Max = 4294967295u;
                                },
                                "{}", R"({"min":1,"max":4294967295})"),
                            &RangeUInt::Min, &RangeUInt::Max, 0u, 9u));
    rows.push_back(WithPair<StringKeyValue, Text, Text>(
        Row<StringKeyValue, NMC>(
            "StringKeyValue",
            [](auto& m) {
                m.Key = "name";
                m.Value = "tab\tline\n\\";
            },
            "{}", R"({"key":"name","value":"tab\tline\n\\"})"),
        &StringKeyValue::Key, &StringKeyValue::Value, Text("k"), std::nullopt));
    rows.push_back(Row<TokenResponse, NetworkResponse>(
        "TokenResponse", [](auto& m) { m.Token = "abc"; }, "{" TS "," TS "}",
        "{" TS R"(,"token":"abc",)" TS "}"));
    rows.push_back(WithPair<TranslationContent, std::shared_ptr<TranslationLink>,
                            common::reflection::Array<std::shared_ptr<TranslationLanguageText>>>(
        Row<TranslationContent, NMC>(
            "TranslationContent",
            [](auto& m) {
                m.Link = Link("title");
                auto text = std::make_shared<TranslationLanguageText>();
                text->Language = Enum::Shared::TranslationLanguage::ENGLISH;
                text->Text = "Hello";
                m.Text = std::make_shared<std::vector<std::shared_ptr<TranslationLanguageText>>>();
                m.Text->push_back(text);
                m.Text->push_back(nullptr);
            },
            "{}", R"({"link":{"key":"title"},"text":[{"language":2,"text":"Hello"},null]})"),
        &TranslationContent::Link, &TranslationContent::Text, Link("other"), nullptr));
    rows.push_back(WithPair<TranslationLanguageText, Enum::Shared::TranslationLanguage, Text>(
        Row<TranslationLanguageText, NMC>(
            "TranslationLanguageText",
            [](auto& m) {
                m.Language = Enum::Shared::TranslationLanguage::DANISH;
                m.Text = "";
            },
            "{}", R"({"language":3,"text":""})"),
        &TranslationLanguageText::Language, &TranslationLanguageText::Text, Enum::Shared::TranslationLanguage::NONE,
        Text("x")));
    rows.push_back(Row<TranslationLink, NMC>(
        "TranslationLink", [](auto& m) { m.Key = "k"; }, "{}", R"({"key":"k"})"));
    rows.push_back(Row<ServiceEventListResponse, EventListResponse>(
        "ServiceEventListResponse",
        [](auto& m) {
            m.Service = "club";
            m.List = std::make_shared<EventList>(std::make_shared<EventData>("u1", March(13), 2), 3, 1,
                                                 EventList::SingletonType::SINGLETON);
        },
        "{" TS R"(,"list":{"events":[]},)" TS "}",
        "{" TS R"(,"service":"club","list":{"type":3,"state":1,"events":[{"i":"u1","t":"03012024130509007","a":2}],"singleton":2},)" TS "}"));
    return rows;
}

class GeneratedMessageTest : public test_kit::messages::MessageRowTest {};

TEST_P(GeneratedMessageTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shared, GeneratedMessageTest, ::testing::ValuesIn(SharedRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Message::Shared

#undef TS
