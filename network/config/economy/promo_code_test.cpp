// The promo-code document: its definition and messages through the
// per-class contract, absent definitions, escaped texts and full counters.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/economy/promo_code.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using CodeType = Enum::Services::GameAccount::PromoCodeType;
using Definitions = std::shared_ptr<PromoCodeDefinition>;

// 2^64 - 1, or 18446744073709551615, the largest value a counter can hold.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// The rows cover a definition alone, a response with a mixed list and a request with one counter
// set.
std::vector<MessageRow> PromoCodeRows() {
    std::vector<MessageRow> rows;
    // The two texts are written even when empty, while a type of 0 and a false flag are left out.
    // The enum goes out as its number, here 10, not as its name.
    rows.push_back(Row<PromoCodeDefinition, void>(
        "PromoCodeDefinition",
        [](auto& m) {
            m.Name = "SPRING";
            m.Type = CodeType::GENERATED_SINGLE_USE;
            m.OpenPack = true;
            m.RewardPack = "pack.spring";
        },
        R"({"name":"","rewardpack":""})", R"({"name":"SPRING","type":10,"openpack":true,"rewardpack":"pack.spring"})"));
    rows.push_back(Row<PromoCodeConfigResponse, void>(
        "PromoCodeConfigResponse",
        [](auto& m) {
            // An absent entry is written as null and keeps its place, so the new definition after
            // it stays second in the array.
            m.Definitions = Vec<Definitions>({nullptr, std::make_shared<PromoCodeDefinition>()});
            m.CounterHigh = kMax;
            m.CounterLow = 1;
        },
        R"({"definitions":[],"abtags":null,"id":null,)" TS "}",
        R"({"definitions":[null,{"name":"","rewardpack":""}],"counterhigh":18446744073709551615,"counterlow":1,)"
        R"("abtags":null,"id":null,)" TS "}"));
    // 18446744073709551614 differs from the maximum in its last digit only; a double would round
    // both to 2^64. The other counter is 0 and gets no key.
    rows.push_back(Row<PromoCodeConfigRequest, void>(
        "PromoCodeConfigRequest", [](auto& m) { m.CounterLow = kMax - 1; },
        R"({"definitions":[],"abtags":null,"id":null})",
        R"({"definitions":[],"counterlow":18446744073709551614,"abtags":null,"id":null})"));
    return rows;
}

// An empty fixture, so that the promo-code rows form a suite of their own.
class PromoCodeRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PromoCodeRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

INSTANTIATE_TEST_SUITE_P(PromoCode, PromoCodeRowTest, ::testing::ValuesIn(PromoCodeRows()),
                         [](const auto& info) { return info.param.name; });

// Of these forms only a null list is reported; what the list contains, null entries included,
// raises nothing.
TEST(PromoCodeTest, RuleForms) {
    const std::vector<RuleCase> cases = {
        {"a new response", Made<PromoCodeConfigResponse>([](auto&) {}), {}},
        {"absent definitions pass",
         Made<PromoCodeConfigResponse>([](auto& m) { m.Definitions = Vec<Definitions>({nullptr, nullptr}); }), {}},
        {"no definitions", Made<PromoCodeConfigResponse>([](auto& m) { m.Definitions = nullptr; }),
         {"PromoCodeConfigResponse: 'this.Definitions' is null"}},
        {"no definitions, in the twin", Made<PromoCodeConfigRequest>([](auto& m) { m.Definitions = nullptr; }),
         {"PromoCodeConfigRequest: 'this.Definitions' is null"}},
        {"two definitions of one name", Made<PromoCodeConfigResponse>([](auto& m) {
             // Two definitions named "A" pass, so code that looks up a definition by name cannot
             // take a validated list as proof that names are unique.
             m.Definitions = Vec<Definitions>({New<PromoCodeDefinition>([](auto& d) { d.Name = "A"; }),
                                               New<PromoCodeDefinition>([](auto& d) { d.Name = "A"; })});
         }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(PromoCodeTest, AbsentDefinitionsAndTheirRepair) {
    // Null entries on both sides of a real one are read without failing the document or its
    // validation.
    auto response = Deserializer::Deserialize<PromoCodeConfigResponse>(R"({"definitions":[null,{"name":"X"},null]})");
    ASSERT_TRUE(response);
    EXPECT_TRUE(ValidationTexts(*response).empty());
    response = Deserializer::Deserialize<PromoCodeConfigResponse>(R"({"counterlow":3})");
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Definitions && response->Definitions->empty()) << "an absent key keeps the constructor's";
    // An explicit null differs from an absent key: it replaces the constructor's empty list with
    // no list, and that is what validation reports.
    response = Deserializer::Deserialize<PromoCodeConfigResponse>(R"({"definitions":null})");
    ASSERT_TRUE(response);
    EXPECT_EQ(ValidationTexts(*response), std::vector<std::string>{"PromoCodeConfigResponse: 'this.Definitions' is null"});
    // The repair supplies an empty list, which is enough to pass.
    response->AssertNoNull();
    ASSERT_TRUE(response->Definitions);
    EXPECT_TRUE(response->Definitions->empty());
    EXPECT_TRUE(ValidationTexts(*response).empty());
}

TEST(PromoCodeTest, ADefaultTypeDefinitionWritesItsTextsOnly) {
    PromoCodeDefinition definition;
    definition.Name = "WELCOME";
    EXPECT_EQ(Written(definition), R"({"name":"WELCOME","rewardpack":""})");
    EXPECT_EQ(Written(definition, true), R"({"name":"WELCOME","type":0,"openpack":false,"rewardpack":""})");
    // The short text carries neither type nor flag, so both come back from the constructor.
    // Leaving them out loses nothing only while the constructor's values equal the omitted ones:
    // type 0, which is UNIVERSAL_SINGLE_USE, and false.
    auto read = Deserializer::Deserialize<PromoCodeDefinition>(Written(definition));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Type, CodeType::UNIVERSAL_SINGLE_USE);
    EXPECT_FALSE(read->OpenPack);
    EXPECT_EQ(read->RewardPack, "");
}

TEST(PromoCodeTest, TextsAreEscapedAndReadBack) {
    PromoCodeDefinition definition;
    // The string holds a real quote, backslash, tab, line feed and carriage return; the expected
    // raw string holds their two-character JSON escapes.
    definition.Name = "a\"b\\c\td\ne\rf";
    definition.RewardPack = std::string("x\x01y");
    EXPECT_EQ(Written(definition), R"({"name":"a\"b\\c\td\ne\rf","rewardpack":"x\u0001y"})");
    auto read = Deserializer::Deserialize<PromoCodeDefinition>(Written(definition));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, definition.Name);
    EXPECT_EQ(read->RewardPack, definition.RewardPack);
}

// 9007199254740993 is 2^53 + 1. Read through a double it would come back as 9007199254740992, so
// the counters must be parsed as integers.
TEST(PromoCodeTest, CountersKeepAllSixtyFourBits) {
    auto response = Deserializer::Deserialize<PromoCodeConfigResponse>(
        R"({"counterhigh":18446744073709551615,"counterlow":9007199254740993})");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->CounterHigh, kMax);
    EXPECT_EQ(response->CounterLow, 9007199254740993u) << "above the exact range of a double";
    // Searching for both keys in one piece also fixes their order, high before low, with nothing
    // between them.
    EXPECT_NE(Written(*response).find(R"("counterhigh":18446744073709551615,"counterlow":9007199254740993)"),
              std::string::npos);
}

}  // namespace
}  // namespace Config
