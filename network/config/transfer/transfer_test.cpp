// The transfer-generator document: the entry and both messages through the
// per-class contract, the entry's date always written, the rules of the
// entries, the pair on the messages only, and one fetch through the
// config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/network_message_content.h"
#include "common/swizzle/swizzle.h"
#include "network/config/transfer/transfer.h"
#include "network/config/transfer/transfer_document.h"
#include "network/config/values/curves.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
template <class E>
using Array = common::reflection::Array<E>;
using Entries = Array<std::shared_ptr<TransferGenerationEntry>>;

// A default entry: the date and the four children, whatever else is zero.
std::string DefaultEntry() {
    // ZERO_DATE stands between two literals without a plus sign, so it must itself be a string
    // literal for the pieces to join at compile time. Numbers and enumerations at zero are missing
    // from the text, but a zero date is written.
    return R"({"lastcreatetime":)" ZERO_DATE R"(,"agerange":{},"skillstartrange":{},"skillpotentialdistribution":)" +
           DefaultOf<ConfigPolynomial>() + R"(,"jerseynumberrange":{}})";
}

// The polynomial text is long and belongs to another class, so it is taken from a default object;
// a change there does not have to be copied here.
std::vector<MessageRow> TransferRows() {
    std::vector<MessageRow> rows;
    const std::string polynomial = DefaultOf<ConfigPolynomial>();
    rows.push_back(Row<TransferGenerationEntry, void>(
        "TransferGenerationEntry",
        [](auto& m) {
            m.AuctionCreateIntervalMinutes = 90;
            // The date is written as month, day, year, hour, minute, second and milliseconds
            // without separators: 03 04 2024 12 30 15 250. March 4 makes a swap of month and day
            // visible.
            m.LastCreateTime = platform::time::DateTime::FromCivil(2024, 3, 4, 12, 30, 15, 250, platform::time::DateTimeKind::Utc);
            // Enumerations go out as numbers: BUY_NOW as 1 here, and GOALKEEPER below as 10.
            m.AuctionType = Enum::Services::Club::TransferAuctionType::BUY_NOW;
            m.AuctionDurationHours = 24;
            m.StartingPriceFactor = 1.25;
            m.Position = Enum::Services::Player::PlayingPosition::GOALKEEPER;
            // A negative bound shows that the sign survives writing.
            m.AgeRange->Min = -1;
            m.AgeRange->Max = 30;
            // The minimum stays 0 and is left out, so the range is written with max alone.
            m.SkillStartRange->Max = 60;
            m.JerseyNumberRange->Min = 1;
            m.ContractDurationDays = 365;
        },
        DefaultEntry(),
        R"({"auctioncreateintervalminutes":90,"lastcreatetime":"03042024123015250","auctiontype":1,)"
        R"("auctiondurationhours":24,"startingpricefactor":1.25,"position":10,"agerange":{"min":-1,"max":30},)"
        R"("skillstartrange":{"max":60},"skillpotentialdistribution":)" +
            polynomial + R"(,"jerseynumberrange":{"min":1},"contractdurationdays":365})"));
    // The pair consists of the skill difference and the entry list, in that order. The 3u and the
    // Entries() value at the end are the sample values for its two halves.
    rows.push_back(WithPair<TransferGeneratorConfigResponse, std::uint32_t, Entries>(
        Row<TransferGeneratorConfigResponse, void>(
            "TransferGeneratorConfigResponse",
            [](auto& m) {
                m.Identifier = "TransferGeneratorConfig";
                m.BotTeamMaxSkillDifference = 7;
                // A new response already owns an empty list, so an element can be added at once.
                // An absent entry is written as null and keeps its place.
                m.Entries->push_back(nullptr);
            },
            R"({"entries":[],"abtags":null,"id":null,)" TS "}",
            R"({"botteammaxskilldifference":7,"entries":[null],"abtags":null,"id":"TransferGeneratorConfig",)" TS "}"),
        &TransferGeneratorConfigResponse::BotTeamMaxSkillDifference, &TransferGeneratorConfigResponse::Entries, 3u,
        Entries()));
    rows.push_back(WithPair<TransferGeneratorConfigRequest, std::uint32_t, Entries>(
        Row<TransferGeneratorConfigRequest, void>(
            "TransferGeneratorConfigRequest",
            [](auto& m) {
                // The tags are null by default; this row shows them as a list, while the response
                // row leaves them null.
                m.ABTags = Vec<Text>({"x"});
                // A present default entry is written in full. The skill difference stays 0, so it
                // does not appear in this row's text, unlike the 7 in the response row.
                m.Entries->push_back(std::make_shared<TransferGenerationEntry>());
            },
            R"({"entries":[],"abtags":null,"id":null})",
            R"({"entries":[)" + DefaultEntry() + R"(],"abtags":["x"],"id":null})"),
        &TransferGeneratorConfigRequest::BotTeamMaxSkillDifference, &TransferGeneratorConfigRequest::Entries, 3u,
        Entries()));
    return rows;
}

class TransferRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(TransferRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name in the row labels the test, so two rows for the same class would clash and a name
// with spaces or punctuation would be rejected.
INSTANTIATE_TEST_SUITE_P(Transfer, TransferRowTest, ::testing::ValuesIn(TransferRows()),
                         [](const auto& info) { return info.param.name; });

// Given for a polynomial with no components. A default entry contains one, so a new entry does not
// pass validation until a component is added.
const std::string kComponents = "ConfigPolynomial: 'this.Components' is less than minimum of 1, or is null";

// An entry that passes: its polynomial has a component.
std::shared_ptr<TransferGenerationEntry> ValidEntry() {
    // Builds a new entry on each call, so a test may change what it receives without affecting
    // another.
    return New<TransferGenerationEntry>([](auto& e) {
        // The minimum is one, and a default component is enough to meet it.
        e.SkillPotentialDistribution->Components->push_back(std::make_shared<ConfigPolynomialComponent>());
    });
}

TEST(TransferDocumentTest, RuleForms) {
    using R = TransferGeneratorConfigResponse;
    // As the contrast in the first cases shows, an empty entry list passes but an absent one does
    // not.
    const std::vector<RuleCase> cases = {
        {"a default response: no entries", Made<R>([](auto&) {}), {}},
        {"absent entries", Made<R>([](auto& m) { m.Entries = nullptr; }),
         {"TransferGeneratorConfigResponse: 'this.Entries' is null"}},
        {"the request's own name", Made<TransferGeneratorConfigRequest>([](auto& m) { m.Entries = nullptr; }),
         {"TransferGeneratorConfigRequest: 'this.Entries' is null"}},
        {"an absent entry after a valid one", Made<R>([](auto& m) {
             // The valid entry in front gives no text, so the single one expected comes from the
             // null after it. Its [i] is literal and does not tell the position.
             m.Entries = Vec<std::shared_ptr<TransferGenerationEntry>>({ValidEntry(), nullptr});
         }),
         {"TransferGeneratorConfigResponse: 'this.Entries[i]' is null"}},
        {"a default entry is validated", Made<R>([](auto& m) {
             // The text names the polynomial, two levels below the response: validation runs
             // through the list into the entry and on into its children.
             m.Entries->push_back(std::make_shared<TransferGenerationEntry>());
         }),
         {kComponents}},
        {"a default entry", Made<TransferGenerationEntry>([](auto&) {}), {kComponents}},
        {"an age range upside down", Made<TransferGenerationEntry>([](auto& e) {
             // Starting from a valid entry removes the component text, so anything reported would
             // come from the ranges. The source entry is a temporary that is gone by the next
             // line.
             e = *ValidEntry();
             // A minimum of 40 above a maximum of 16 is accepted, since no rule compares the
             // bounds.
             e.AgeRange->Min = 40;
             e.AgeRange->Max = 16;
         }),
         {}},
        {"every child absent", Made<TransferGenerationEntry>([](auto& e) {
             // All four children are required, and the texts follow member order. The
             // missing-component text does not appear, because the polynomial that would report it
             // has been removed.
             e.AgeRange = nullptr;
             e.SkillStartRange = nullptr;
             e.SkillPotentialDistribution = nullptr;
             e.JerseyNumberRange = nullptr;
         }),
         {"TransferGenerationEntry: 'this.AgeRange' is null", "TransferGenerationEntry: 'this.SkillStartRange' is null",
          "TransferGenerationEntry: 'this.SkillPotentialDistribution' is null",
          "TransferGenerationEntry: 'this.JerseyNumberRange' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(TransferDocumentTest, TheEntryWritesItsDateAlwaysAndRepairsItsChildren) {
    TransferGenerationEntry entry;
    EXPECT_EQ(Written(entry), DefaultEntry()) << "every number 0: the date and the four children";
    // Matching at position 0 tests for a prefix. With zero members included, the interval now
    // stands in front of the date, which opens the shorter text above.
    EXPECT_EQ(Written(entry, true).rfind(R"({"auctioncreateintervalminutes":0,"lastcreatetime":)" ZERO_DATE, 0), 0u);

    entry.AgeRange = nullptr;
    // The polynomial is removed whole, so repair has to create it and then supply the parts inside
    // it.
    entry.SkillPotentialDistribution = nullptr;
    entry.AssertNoNull();
    ASSERT_TRUE(entry.AgeRange && entry.SkillPotentialDistribution);
    ASSERT_TRUE(entry.SkillPotentialDistribution->RangeX) << "repair goes into the new child";

    TransferGeneratorConfigResponse response;
    response.Entries = nullptr;
    response.AssertNoNull();
    ASSERT_TRUE(response.Entries);
    // Repair creates the list but puts no entries in it, and by the first case of RuleForms an
    // empty list passes validation.
    EXPECT_TRUE(response.Entries->empty());
}

TEST(TransferDocumentTest, TheAccessorsConstantsNamesPickerAndNoPairOnTheValue) {
    // Both static checks run at compile time. They keep the pair interface on the message side:
    // code that works on pairs accepts the request but cannot be handed the document.
    static_assert(!std::is_base_of_v<network::core::message::IPair<std::uint32_t, Entries>, TransferGeneratorConfig>,
                  "the value has no pair");
    static_assert(std::is_base_of_v<network::core::message::IPair<std::uint32_t, Entries>, TransferGeneratorConfigRequest>);
    EXPECT_EQ(TransferGeneratorConfig::DOCUMENT_NAME, "TransferGeneratorConfig");
    EXPECT_EQ(TransferGeneratorConfig::CACHE_NAME, "Config.TransferGeneratorConfig");
    EXPECT_EQ(TransferGeneratorConfig::TIMING_SCOPE, "GetTransferGeneratorConfigResponse");
    EXPECT_EQ(TransferGeneratorConfig::PATH, "/getconfig/TransferGeneratorConfig");
    using V = TransferGeneratorConfig::Variants;
    // A name consisting of a space counts as no name, so it yields the base id rather than an id
    // with a trailing space.
    EXPECT_EQ(V::IdFromName(" "), "TransferGeneratorConfig");
    EXPECT_EQ(V::IdFromName("B"), "TransferGeneratorConfigB");
    // The bare id has no variant part, which is reported as absent.
    EXPECT_EQ(V::NameFromId("TransferGeneratorConfig"), std::nullopt);
    EXPECT_EQ(V::NameFromId("TransferGeneratorConfigB"), "B") << "exactly the 23-character name dropped";
    // The 25 characters of this id lose the 23 of the base name, leaving two.
    EXPECT_EQ(V::NameFromId("TransferGeneratorConfigXY"), "XY");
    // One character short of the base name, so there is no prefix to remove and the id comes back
    // unchanged.
    EXPECT_EQ(V::NameFromId("TransferGeneratorConfi"), "TransferGeneratorConfi");

    const TransferGeneratorConfig fresh;
    EXPECT_EQ(fresh.BotTeamMaxSkillDifference, 0u);
    // The list of a new document is null, whereas a new response has an empty one; readers of a
    // document must check before iterating.
    EXPECT_FALSE(fresh.Entries);

    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const TransferGeneratorConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<TransferGeneratorConfig>();
    const O other = std::make_shared<int>(1);
    EXPECT_EQ(TransferGeneratorConfigExtensions::TransferGeneratorConfig(Swizzle<Document>(doc)), doc);
    // The document sits in the third of three slots behind fillers of another pointer type, so it
    // must be found by type and not by position.
    EXPECT_EQ(TransferGeneratorConfigExtensions::TransferGeneratorConfig(Swizzle<O, O, Document>(other, other, doc)),
              doc);
}

using TransferFetchTest = test_kit::config::DocumentFetchTest<TransferGeneratorConfig>;

TEST_F(TransferFetchTest, OneFetchOfTheDocument) {
    auto response = std::make_shared<TransferGeneratorConfigResponse>();
    response->BotTeamMaxSkillDifference = 12;
    // The entry carries a component and so meets the rules. Its duration of 48 is set below to
    // give a value that can be recognised after the fetch.
    response->Entries->push_back(ValidEntry());
    response->Entries->at(0)->AuctionDurationHours = 48;
    // Has to come before the fetch, which is served from this answer.
    config.Answer<TransferGeneratorConfig>(response);

    // Two different calls share a name: the first is the document's static shortcut that starts
    // the fetch, the second takes the result from what it returns.
    const auto [status, value] = TransferGeneratorConfig::Get().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    ASSERT_TRUE(value && value->Entries);
    EXPECT_EQ(value->BotTeamMaxSkillDifference, 12u);
    // Fatal, since the next line reads element 0.
    ASSERT_EQ(value->Entries->size(), 1u);
    EXPECT_EQ(value->Entries->at(0)->AuctionDurationHours, 48u);
    EXPECT_EQ(TransferGeneratorConfig::GetResponseFromValue(value)->Entries, value->Entries) << "shared by reference";

    const auto requests = config.RequestsFor<TransferGeneratorConfig>();
    // Fatal for the same reason, and proof that the shortcut sends a single request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/TransferGeneratorConfig");
    // ElementsAre demands exactly one Authorization value, so a header added twice would fail as
    // well as a missing one.
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
}

}  // namespace
}  // namespace Config
