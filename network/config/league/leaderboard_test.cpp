// The leaderboard document: its sections, the placement trophy and both
// messages through the per-class contract, the texts for absent sections,
// the written forms, and one fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/swizzle/swizzle.h"
#include "network/config/league/leaderboard.h"
#include "network/config/league/leaderboard_document.h"
#include "testing/config/document_fetch_test.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
using Estimation = std::shared_ptr<PlacementEstimationValues>;
using Changelog = std::shared_ptr<ChangelogValues>;

// Both message classes carry the same two sections, so one template builds their rows. The tail is
// spliced in front of the closing brace of both expected texts, and therefore has to bring its own
// leading comma or be empty.
template <class T>
MessageRow DocumentRow(std::string name, std::string tail) {
    return WithPair<T, Estimation, Changelog>(
        Row<T, void>(
            std::move(name),
            [](auto& m) {
                // The lambda dereferences both sections at once, which works because a newly made
                // message already holds them. Only one number of each section is set; the other
                // stays zero and so does not appear in the second text.
                m.PlacementEstimation->NoPointsPart = 0.2;
                m.Changelog->MaxLogEntryAgeMinutes = 90;
                m.ABTags = Vec<Text>({"a"});
            },
            R"({"placementestimation":{},"changelog":{},"abtags":null,"id":null)" + tail + "}",
            R"({"placementestimation":{"nopointspart":0.2},"changelog":{"maxlogentryageminutes":90},"abtags":["a"],)"
            R"("id":null)" + tail + "}"),
        &T::PlacementEstimation, &T::Changelog, std::make_shared<PlacementEstimationValues>(),
        std::make_shared<ChangelogValues>());
}

// Each row pairs a message class with the text of a new object and the text after its lambda has
// run. The sample values handed to WithPair differ from the members' initial values.
std::vector<MessageRow> LeaderboardRows() {
    std::vector<MessageRow> rows;
    // The first text shows two treatments of a default: the empty identifier is written, while the
    // zero Placement is left out.
    rows.push_back(WithPair<PlacementTrophy, Text, std::uint32_t>(
        Row<PlacementTrophy, void>(
            "PlacementTrophy",
            [](auto& m) {
                m.TrophyIdentifier = "league_gold_1";
                m.Placement = 1;
            },
            R"({"trophyidentifier":""})", R"({"trophyidentifier":"league_gold_1","placement":1})"),
        &PlacementTrophy::TrophyIdentifier, &PlacementTrophy::Placement, Text(), 3u));
    // Both members are numbers that start at zero, so the new object's text is an empty object.
    // 1.5 and 0.2 then appear in the order the members are written.
    rows.push_back(WithPair<PlacementEstimationValues, double, double>(
        Row<PlacementEstimationValues, void>(
            "PlacementEstimationValues",
            [](auto& m) {
                m.PlacementByPointsExponent = 1.5;
                m.NoPointsPart = 0.2;
            },
            "{}", R"({"placementbypointsexponent":1.5,"nopointspart":0.2})"),
        &PlacementEstimationValues::PlacementByPointsExponent, &PlacementEstimationValues::NoPointsPart, 2.0, 0.5));
    rows.push_back(WithPair<ChangelogValues, std::uint32_t, std::uint32_t>(
        Row<ChangelogValues, void>(
            "ChangelogValues",
            [](auto& m) {
                m.MaxLogEntryAgeMinutes = 90;
                m.ActivityIndicatorDurationMinutes = 15;
            },
            "{}", R"({"maxlogentryageminutes":90,"activityindicatordurationminutes":15})"),
        &ChangelogValues::MaxLogEntryAgeMinutes, &ChangelogValues::ActivityIndicatorDurationMinutes, 1u, 2u));
    // The response passes a tail with its own comma, because it follows "id":null directly. The
    // request ends at id and passes an empty one.
    rows.push_back(DocumentRow<LeaderboardConfigResponse>("LeaderboardConfigResponse", "," TS));
    rows.push_back(DocumentRow<LeaderboardConfigRequest>("LeaderboardConfigRequest", ""));
    return rows;
}

class LeaderboardRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(LeaderboardRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// ValuesIn turns each row into its own test, and the lambda names that test after the row. The
// names must therefore be unique and made of letters, digits and underscores, or the suite is
// refused.
INSTANTIATE_TEST_SUITE_P(Leaderboard, LeaderboardRowTest, ::testing::ValuesIn(LeaderboardRows()),
                         [](const auto& info) { return info.param.name; });

TEST(LeaderboardDocumentTest, RuleForms) {
    using R = LeaderboardConfigResponse;
    // Each case holds a label, a message and the exact rule texts expected for it; an empty list
    // means that no rule is broken. The first and last cases are of that kind: a new response
    // already has its sections, and a trophy may lack its identifier.
    const std::vector<RuleCase> cases = {
        {"a new response", Made<R>([](auto&) {}), {}},
        {"no estimation", Made<R>([](auto& m) { m.PlacementEstimation = nullptr; }),
         {"LeaderboardConfigResponse: 'this.PlacementEstimation' is null"}},
        {"no change log", Made<LeaderboardConfigRequest>([](auto& m) { m.Changelog = nullptr; }),
         {"LeaderboardConfigRequest: 'this.Changelog' is null"}},
        {"neither", Made<R>([](auto& m) {
             // With both sections gone, two texts are expected, the estimation before the change
             // log, so the check does not stop at the first null.
             m.PlacementEstimation = nullptr;
             m.Changelog = nullptr;
         }),
         {"LeaderboardConfigResponse: 'this.PlacementEstimation' is null",
          "LeaderboardConfigResponse: 'this.Changelog' is null"}},
        {"a trophy without identifier", Made<PlacementTrophy>([](auto& m) { m.TrophyIdentifier = std::nullopt; }), {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(LeaderboardDocumentTest, WrittenFormsAndRepair) {
    // Without the second argument, numbers that are zero are left out; with true they are written
    // as 0. The empty identifier of a trophy shows up in both forms.
    EXPECT_EQ(Written(PlacementEstimationValues()), "{}");
    EXPECT_EQ(Written(PlacementEstimationValues(), true), R"({"placementbypointsexponent":0,"nopointspart":0})");
    EXPECT_EQ(Written(ChangelogValues()), "{}");
    EXPECT_EQ(Written(ChangelogValues(), true), R"({"maxlogentryageminutes":0,"activityindicatordurationminutes":0})");
    EXPECT_EQ(Written(PlacementTrophy()), R"({"trophyidentifier":""})") << "the empty identifier is written";
    EXPECT_EQ(Written(PlacementTrophy(), true), R"({"trophyidentifier":"","placement":0})");

    LeaderboardConfigResponse response;
    // Only one section is removed, so a single text shows both outcomes: the kept section is
    // written with its zeros, the removed one as null and not skipped.
    response.Changelog = nullptr;
    EXPECT_EQ(Written(response, true),
              R"({"placementestimation":{"placementbypointsexponent":0,"nopointspart":0},"changelog":null})");
    // The call does not raise on the null section here; it puts an object back, which the next
    // line confirms.
    response.AssertNoNull();
    ASSERT_TRUE(response.Changelog);
}

TEST(LeaderboardDocumentTest, TheAccessorsConstantsNamesAndPicker) {
    EXPECT_EQ(LeaderboardConfig::DOCUMENT_NAME, "LeaderboardConfig");
    EXPECT_EQ(LeaderboardConfig::CACHE_NAME, "Config.LeaderboardConfig");
    EXPECT_EQ(LeaderboardConfig::TIMING_SCOPE, "GetLeaderboardConfigResponse");
    EXPECT_EQ(LeaderboardConfig::PATH, "/getconfig/LeaderboardConfig");
    using V = LeaderboardConfig::Variants;
    // An id is the document name followed by the variant name, so an empty name gives the plain
    // document name.
    EXPECT_EQ(V::IdFromName(""), "LeaderboardConfig");
    EXPECT_EQ(V::IdFromName("Cup"), "LeaderboardConfigCup");
    // The plain document name has no variant and gives an absent name, not an empty one. The
    // mapping is therefore not symmetric for "".
    EXPECT_EQ(V::NameFromId("LeaderboardConfig"), std::nullopt);
    EXPECT_EQ(V::NameFromId("LeaderboardConfigCup"), "Cup");
    // An id that does not start with this document's name comes back unchanged.
    EXPECT_EQ(V::NameFromId("LeagueConfigCup"), "LeagueConfigCup");

    // A document made directly has neither section, unlike a new response message, so a reader has
    // to test the handles first.
    const LeaderboardConfig fresh;
    EXPECT_FALSE(fresh.PlacementEstimation || fresh.Changelog);

    using common::swizzle::Swizzle;
    using Document = std::shared_ptr<const LeaderboardConfig>;
    using O = std::shared_ptr<int>;
    const Document doc = std::make_shared<LeaderboardConfig>();
    const O other = std::make_shared<int>(4);
    // The picker finds the document by its type. It is tried alone, in the middle of three and as
    // the last of five, with handles to int filling the other places. Comparing handles shows that
    // the very same object comes back.
    EXPECT_EQ(LeaderboardConfigExtensions::LeaderboardConfig(Swizzle<Document>(doc)), doc);
    EXPECT_EQ(LeaderboardConfigExtensions::LeaderboardConfig(Swizzle<O, Document, O>(other, doc, other)), doc);
    EXPECT_EQ(LeaderboardConfigExtensions::LeaderboardConfig(Swizzle<O, O, O, O, Document>(other, other, other, other, doc)),
              doc);
}

using LeaderboardFetchTest = test_kit::config::DocumentFetchTest<LeaderboardConfig>;

// The full path of a fetch: the double is given a response, the request is sent, the resulting
// document is compared field by field, and finally the recorded requests are counted.
TEST_F(LeaderboardFetchTest, OneFetchOfAFullDocument) {
    auto response = std::make_shared<LeaderboardConfigResponse>();
    response->PlacementEstimation->PlacementByPointsExponent = 2;
    response->PlacementEstimation->NoPointsPart = 0.2;
    response->Changelog->MaxLogEntryAgeMinutes = 90;
    response->Changelog->ActivityIndicatorDurationMinutes = 30;
    // The answer is registered before the request is sent, so that it is there when the request
    // arrives.
    config.Answer<LeaderboardConfig>(response);

    const auto [status, value] = LeaderboardConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // ASSERT leaves the test here if a handle is null; the lines below dereference all three.
    ASSERT_TRUE(value && value->PlacementEstimation && value->Changelog);
    EXPECT_EQ(value->PlacementEstimation->PlacementByPointsExponent, 2.0);
    // The comparison is exact, so 0.2 has to arrive as the same double.
    EXPECT_EQ(value->PlacementEstimation->NoPointsPart, 0.2);
    EXPECT_EQ(value->Changelog->MaxLogEntryAgeMinutes, 90u);
    EXPECT_EQ(value->Changelog->ActivityIndicatorDurationMinutes, 30u);

    const auto requests = config.RequestsFor<LeaderboardConfig>();
    // The size is asserted before requests[0] is read, and it also shows that one send made one
    // request.
    ASSERT_EQ(requests.size(), 1u);
    // Only the end of the target is compared, which leaves open whatever stands in front of the
    // path.
    EXPECT_THAT(requests[0].target, ::testing::EndsWith("/getconfig/LeaderboardConfig"));
}

}  // namespace
}  // namespace Config
