// The region document: its two section types and messages through the
// per-class contract, the document rules, and one fetch through the
// config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/config/region/region.h"
#include "network/config/region/region_document.h"
#include "testing/config/document_checks.h"
#include "testing/config/document_fetch_test.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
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
using Level = Enum::Services::Player::NationalityRegionLevel;
using Nationality = Enum::Services::Player::Nationality;
using Regions = std::shared_ptr<NationalityRegionValues>;
using Levels = std::shared_ptr<NationalityRegionLevelValues>;

// JSON of a newly made region. It is a macro so that it can be joined to neighbouring string
// literals at compile time, which a constant could not do.
#define NEW_REGION R"({"identifier":"","regionname":{"key":""},"nationalities":[]})"

// Derives the name key from the identifier, so "world" gets the key "region.world". Writing
// through RegionName relies on a new region already having its name object.
Regions Region(std::string id, std::vector<Nationality> nationalities) {
    return New<NationalityRegionValues>([&](auto& r) {
        r.Identifier = id;
        r.RegionName->Key = "region." + id;
        r.Nationalities = Vec<Nationality>(nationalities);
    });
}

// Each row gives a class name, a function that fills a message, the JSON of a new message and the
// JSON of the filled one. When a member is added to a class, both texts need to follow.
std::vector<MessageRow> RegionRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<NationalityRegionValues, void>(
        "NationalityRegionValues",
        [](auto& m) {
            m.Identifier = "nordic";
            m.RegionName->Key = "region.nordic";
            // Nationalities are written as numbers, and 77 must come out unchanged like 3.
            m.Nationalities = Vec<Nationality>({static_cast<Nationality>(3), static_cast<Nationality>(77)});
        },
        NEW_REGION, R"({"identifier":"nordic","regionname":{"key":"region.nordic"},"nationalities":[3,77]})"));
    // This row also names the two members and a value for each: a level and a null region array.
    rows.push_back(WithPair<NationalityRegionLevelValues, Level, Array<Regions>>(
        Row<NationalityRegionLevelValues, void>(
            "NationalityRegionLevelValues",
            [](auto& m) {
                // Written as 2 in the filled text; the new entry's text has no level key at all.
                m.Level = Level::SINGLE_NATIONALITY;
                // Covers both kinds of element: an absent region is written as null and keeps its
                // place, while a new one is written with its defaults.
                m.NationalityRegions = Vec<Regions>({nullptr, std::make_shared<NationalityRegionValues>()});
            },
            R"({"nationalityregions":[]})", R"({"level":2,"nationalityregions":[null,)" NEW_REGION "]}"),
        &NationalityRegionLevelValues::Level, &NationalityRegionLevelValues::NationalityRegions,
        Level::MULTIPLE_NATIONALITIES, Array<Regions>()));
    rows.push_back(Row<RegionConfigResponse, void>(
        "RegionConfigResponse",
        [](auto& m) {
            // The new entry comes before the absent one, and the text must keep that order.
            m.RegionLevels = Vec<Levels>({std::make_shared<NationalityRegionLevelValues>(), nullptr});
            m.Identifier = "RegionConfig";
        },
        R"({"regionlevels":[],"abtags":null,"id":null,)" TS "}",
        R"({"regionlevels":[{"nationalityregions":[]},null],"abtags":null,"id":"RegionConfig",)" TS "}"));
    // The request carries the same region levels as the response, but its text ends after the id,
    // without the part that TS adds to the response.
    rows.push_back(Row<RegionConfigRequest, void>(
        "RegionConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"x"}); },
        R"({"regionlevels":[],"abtags":null,"id":null})", R"({"regionlevels":[],"abtags":["x"],"id":null})"));
    return rows;
}

class RegionRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(RegionRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The class name becomes the test name, so it must be unique within the suite and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Region, RegionRowTest, ::testing::ValuesIn(RegionRows()),
                         [](const auto& info) { return info.param.name; });

// Each case lists the exact messages expected, and an empty list means the message passes. A
// missing level list is reported under the name of the class that holds it, so response and
// request give different texts.
TEST(RegionDocumentTest, RuleForms) {
    const std::string name = "NationalityRegionValues: 'this.RegionName' is null";
    const std::vector<RuleCase> cases = {
        {"a new response", Made<RegionConfigResponse>([](auto&) {}), {}},
        {"no region levels", Made<RegionConfigResponse>([](auto& m) { m.RegionLevels = nullptr; }),
         {"RegionConfigResponse: 'this.RegionLevels' is null"}},
        {"no region levels, in the twin", Made<RegionConfigRequest>([](auto& m) { m.RegionLevels = nullptr; }),
         {"RegionConfigRequest: 'this.RegionLevels' is null"}},
        {"an empty level list", Made<RegionConfigResponse>([](auto& m) { m.RegionLevels = Vec<Levels>({}); }), {}},
        {"absent levels and absent nationality lists pass",
         Made<RegionConfigResponse>([](auto& m) {
             auto level = std::make_shared<NationalityRegionLevelValues>();
             level->NationalityRegions = nullptr;
             // Neither the null level nor the level with a null region list may produce a message;
             // the document requires the outer list alone.
             m.RegionLevels = Vec<Levels>({nullptr, level});
         }),
         {}},
        {"a region without its name, through the document",
         Made<RegionConfigResponse>([](auto& m) {
             auto level = std::make_shared<NationalityRegionLevelValues>();
             // Of the three regions only the middle one breaks a rule: an absent region and an
             // absent nationality list both pass. The single expected message also shows that the
             // rules reach regions nested two lists deep.
             level->NationalityRegions = Vec<Regions>(
                 {nullptr, New<NationalityRegionValues>([](auto& r) { r.RegionName = nullptr; }),
                  New<NationalityRegionValues>([](auto& r) { r.Nationalities = nullptr; })});
             m.RegionLevels = Vec<Levels>({level});
         }),
         {name}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(RegionDocumentTest, AssertNoNullFillsListsAndNamesButNoIdentifier) {
    // An explicit null in the JSON replaces the empty list a new response starts with, which gives
    // AssertNoNull something to fill.
    auto response = common::json::Deserializer::Deserialize<RegionConfigResponse>(R"({"regionlevels":null})");
    ASSERT_TRUE(response);
    response->AssertNoNull();
    ASSERT_TRUE(response->RegionLevels);
    EXPECT_TRUE(response->RegionLevels->empty());

    // Three levels in one text: an absent one, one without a region list, and one whose region has
    // all its members null.
    response = common::json::Deserializer::Deserialize<RegionConfigResponse>(
        R"({"regionlevels":[null,{"nationalityregions":null},{"nationalityregions":[)"
        R"({"identifier":null,"regionname":null,"nationalities":null}]}]})");
    ASSERT_TRUE(response);
    response->AssertNoNull();
    // Null elements stay null; filling applies to the members of elements that exist.
    EXPECT_FALSE(response->RegionLevels->at(0));
    EXPECT_EQ(Written(*response->RegionLevels->at(1)), R"({"nationalityregions":[]})");
    // The name and the nationality list have been made new, while the identifier is still absent
    // and so is left out of the text.
    EXPECT_EQ(Written(*response->RegionLevels->at(2)->NationalityRegions->at(0)),
              R"({"regionname":{"key":""},"nationalities":[]})");
}

TEST(RegionDocumentTest, TheAccessorsNamesAndPicker) {
    test_kit::config::CheckDocumentNames<RegionConfig>("RegionConfig");
    test_kit::config::CheckPickerAtEveryPosition<RegionConfig>(
        [](const auto& record) { return RegionConfigExtensions::RegionConfig(record); });
    // A new RegionConfig has a null level list, unlike a new response, whose list is present and
    // empty.
    EXPECT_FALSE(RegionConfig().RegionLevels) << "sections come from a response";
}

using RegionFetchTest = test_kit::config::DocumentFetchTest<RegionConfig>;

// Follows one document from the prepared answer to the unwrapped value, then looks at the request
// that was sent.
TEST_F(RegionFetchTest, OneFetchOfTheDocument) {
    auto response = std::make_shared<RegionConfigResponse>();
    auto all = New<NationalityRegionLevelValues>(
        [](auto& l) { l.NationalityRegions = Vec<Regions>({Region("world", {static_cast<Nationality>(0)})}); });
    response->RegionLevels = Vec<Levels>({all});
    // The answer has to be in place before the request below is sent.
    config.Answer<RegionConfig>(response);

    const auto [status, value] = RegionConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // Asserts rather than expects, because the lines below dereference the value and index into
    // its list.
    ASSERT_TRUE(value && value->RegionLevels);
    ASSERT_EQ(value->RegionLevels->size(), 1u);
    EXPECT_EQ(value->RegionLevels->at(0)->NationalityRegions->at(0)->Identifier, "world");
    // Compares the array pointers, so the response built from the value must share its level list
    // and not hold a copy.
    EXPECT_EQ(RegionConfig::GetResponseFromValue(value)->RegionLevels, value->RegionLevels);

    const auto requests = config.RequestsFor<RegionConfig>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/RegionConfig");
    // Matches the complete list of header values, so a second Authorization value would fail as
    // well as a wrong one.
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
}

}  // namespace
}  // namespace Config

#undef NEW_REGION
