// The reward-track document: the definitions section and both messages
// through the per-class contract, absent sections and entries, and one
// fetch through the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/config/reward_track/reward_track.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/manager_level.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/reward_track/spinner.h"
#include "testing/config/document_checks.h"
#include "testing/config/document_fetch_test.h"
#include "network/config/platform/account.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using common::json::Deserializer;
using network::core::status::RequestStatusCode;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using Text = std::optional<std::string>;

// Builds the expected text of a newly made definitions section. The four lists come out as empty
// arrays, so a new object holds empty lists rather than null ones. The manager-level track is
// already present in a new object, and its text is taken from DefaultOf so that a change to that
// class's keys needs no edit here.
std::string NewDefinitions() {
    return R"({"rewardtracks":[],"seasonpasses":[],"managerleveltrack":)" + DefaultOf<ManagerLevelDefinition>() +
           R"(,"activationsets":[],"spinners":[]})";
}
// Has no outer braces, because the response and request rows both put this fragment first and then
// append their own trailing keys. The key order is the order in which the sections are written, so
// a new section must be inserted at its written position.
std::string NewSections() {
    return R"("definitions":)" + NewDefinitions() + R"(,"trackspecificconfig":{},"mission":{},"seasonpassshared":)" +
           DefaultOf<SharedSeasonPassValues>();
}

// A row pairs a change with two texts: the text of an untouched object and the text after the
// change has been applied to it.
std::vector<MessageRow> RewardTrackRows() {
    std::vector<MessageRow> rows;
    rows.push_back(Row<RewardTrackDefinitions, void>(
        "RewardTrackDefinitions",
        [](auto& m) {
            // A null list entry is written as null and keeps its position. A null member behaves
            // differently: its key is left out, as the last body in
            // BodiesWithoutAndWithNullDefinitions shows for the manager-level track.
            m.RewardTracks = Vec<std::shared_ptr<RewardTrackDefinition>>({nullptr});
            // An untouched spinner writes its empty identifier and its three empty lists, but its
            // streak reset time is missing from the text because an unset number is left out.
            m.Spinners = Vec<std::shared_ptr<RewardSpinnerDefinition>>({std::make_shared<RewardSpinnerDefinition>()});
        },
        NewDefinitions(),
        R"({"rewardtracks":[null],"seasonpasses":[],"managerleveltrack":)" + DefaultOf<ManagerLevelDefinition>() +
            R"(,"activationsets":[],"spinners":[{"identifier":"","spintriggers":[],"segmentdefinitions":[],"segments":[]}]})"));
    // Here "abtags" and "id" appear as null when unset, unlike a null manager-level track, whose
    // key disappears. The TS fragment ends the response body; the request row below has no such
    // tail.
    rows.push_back(Row<RewardTrackConfigResponse, void>(
        "RewardTrackConfigResponse",
        [](auto& m) {
            // Works through the pointer without creating a mission first, since a new response
            // already holds one. Its text goes from {} to {"abortmissioncostcoins":20}, while the
            // neighbouring sections stay as they were.
            m.Mission->AbortMissionCostCoins = 20;
            m.Identifier = "RewardTrackConfig";
        },
        "{" + NewSections() + R"(,"abtags":null,"id":null,)" TS "}",
        R"({"definitions":)" + NewDefinitions() + R"(,"trackspecificconfig":{},"mission":{"abortmissioncostcoins":20},)"
            R"("seasonpassshared":)" + DefaultOf<SharedSeasonPassValues>() +
            R"(,"abtags":null,"id":"RewardTrackConfig",)" TS "}"));
    // The request carries the same sections as the response, so a new request is not an empty
    // body. Setting the tags turns null into ["x"] and leaves the id null.
    rows.push_back(Row<RewardTrackConfigRequest, void>(
        "RewardTrackConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"x"}); },
        "{" + NewSections() + R"(,"abtags":null,"id":null})", "{" + NewSections() + R"(,"abtags":["x"],"id":null})"));
    return rows;
}

// GoogleTest uses the fixture's name as the suite name, so a separate class keeps these rows apart
// from the row tests of other documents.
class RewardTrackRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(RewardTrackRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name, so it has to be unique within the list and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RewardTrack, RewardTrackRowTest, ::testing::ValuesIn(RewardTrackRows()),
                         [](const auto& info) { return info.param.name; });

TEST(RewardTrackDocumentTest, RuleForms) {
    // One object causes these four texts. The list of reward tracks is empty in a new section, so
    // the three RewardTrackDefinition texts come from the manager-level track, which is checked
    // against the base definition's rules after its own.
    const std::vector<std::string> newDefinitions = {
        "ManagerLevelDefinition: 'this.LevelTiers' is less than minimum of 1, or is null",
        "RewardTrackDefinition: 'this.Identifier' is less than minimum of 1, or is null",
        "RewardTrackDefinition: 'this.Triggers' is less than minimum of 1, or is null",
        "RewardTrackDefinition: 'this.Levels' is less than minimum of 1, or is null"};
    // A new response fails on everything its definitions fail on, and then on the buyout price in
    // the shared season-pass section. Definitions come first, so the price text is appended at the
    // end.
    std::vector<std::string> newResponse = newDefinitions;
    newResponse.push_back("SeasonPassLevelBuyoutValues: 'this.CostCoins' is less than minimum of 1, or is null");
    using D = RewardTrackDefinitions;
    const std::vector<RuleCase> cases = {
        {"new definitions fail through the manager-level track", Made<D>([](auto&) {}), newDefinitions},
        {"a new response", Made<RewardTrackConfigResponse>([](auto&) {}), newResponse},
        {"no manager-level track and null list entries",
         Made<D>([](auto& m) {
             // Removing the track replaces its four texts with a single one about the missing
             // member. The null entries in the four lists add nothing, so these lists accept
             // absent entries, whereas a spinner reports a null among its own segments.
             m.ManagerLevelTrack = nullptr;
             m.RewardTracks = Vec<std::shared_ptr<RewardTrackDefinition>>({nullptr});
             m.SeasonPasses = Vec<std::shared_ptr<SeasonPassDefinition>>({nullptr});
             m.ActivationSets = Vec<std::shared_ptr<RewardTrackActivationSet>>({nullptr});
             m.Spinners = Vec<std::shared_ptr<RewardSpinnerDefinition>>({nullptr});
         }),
         {"RewardTrackDefinitions: 'this.ManagerLevelTrack' is null"}},
        {"no lists",
         Made<D>([](auto& m) {
             // A null list is an error although an empty one passes. The expected texts follow the
             // order rewardtracks, seasonpasses, managerleveltrack, activationsets, spinners.
             m.RewardTracks = nullptr;
             m.SeasonPasses = nullptr;
             m.ManagerLevelTrack = nullptr;
             m.ActivationSets = nullptr;
             m.Spinners = nullptr;
         }),
         {"RewardTrackDefinitions: 'this.RewardTracks' is null", "RewardTrackDefinitions: 'this.SeasonPasses' is null",
          "RewardTrackDefinitions: 'this.ManagerLevelTrack' is null",
          "RewardTrackDefinitions: 'this.ActivationSets' is null", "RewardTrackDefinitions: 'this.Spinners' is null"}},
        {"a response without sections",
         Made<RewardTrackConfigResponse>([](auto& m) {
             // With the sections gone, their children have nothing to report: the five texts of a
             // new response give way to four, one for each missing section.
             m.Definitions = nullptr;
             m.TrackSpecificConfig = nullptr;
             m.Mission = nullptr;
             m.SeasonPassShared = nullptr;
         }),
         {"RewardTrackConfigResponse: 'this.Definitions' is null",
          "RewardTrackConfigResponse: 'this.TrackSpecificConfig' is null",
          "RewardTrackConfigResponse: 'this.Mission' is null",
          "RewardTrackConfigResponse: 'this.SeasonPassShared' is null"}},
        {"a request without definitions", Made<RewardTrackConfigRequest>([](auto& m) {
             m.Definitions = nullptr;
             // A price of 1 just meets the minimum, which removes the buyout text and leaves the
             // missing definitions as the single failure.
             m.SeasonPassShared->Buyout->CostCoins = 1;
         }),
         {"RewardTrackConfigRequest: 'this.Definitions' is null"}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(RewardTrackDocumentTest, BodiesWithoutAndWithNullDefinitions) {
    // The body names only the mission, so the definitions must come from the object's own
    // construction and match a new section exactly.
    auto response = Deserializer::Deserialize<RewardTrackConfigResponse>(R"({"mission":{"abortmissioncostcoins":5}})");
    ASSERT_TRUE(response && response->Definitions) << "an absent key keeps the new section";
    EXPECT_EQ(Written(*response->Definitions), NewDefinitions());

    // An explicit null overwrites the section that construction supplied, which is how it differs
    // from a missing key.
    response = Deserializer::Deserialize<RewardTrackConfigResponse>(R"({"definitions":null})");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Definitions);
    // Looks at the first text alone, because the default buyout price in the untouched shared
    // section fails as well and is reported later.
    EXPECT_EQ(ValidationTexts(*response).front(), "RewardTrackConfigResponse: 'this.Definitions' is null");
    // Repair puts back a complete section, including its manager-level track, so the text is again
    // that of a new one.
    response->AssertNoNull();
    EXPECT_EQ(Written(*response->Definitions), NewDefinitions());

    // Null entries survive reading and writing in place, while the null track is read as null and
    // then omitted from the output.
    auto definitions = Deserializer::Deserialize<RewardTrackDefinitions>(
        R"({"rewardtracks":[null],"seasonpasses":[],"managerleveltrack":null,"activationsets":[],"spinners":[null]})");
    ASSERT_TRUE(definitions);
    const std::string written = Written(*definitions);
    EXPECT_EQ(written, R"({"rewardtracks":[null],"seasonpasses":[],"activationsets":[],"spinners":[null]})");
}

TEST(RewardTrackDocumentTest, TheAccessorsNamesAndPicker) {
    test_kit::config::CheckDocumentNames<RewardTrackConfig>("RewardTrackConfig");
    test_kit::config::CheckPickerAtEveryPosition<RewardTrackConfig>(
        [](const auto& record) { return RewardTrackConfigExtensions::RewardTrackConfig(record); });
    // A bare document has null sections, in contrast to a bare response, which is made with them
    // filled in.
    EXPECT_FALSE(RewardTrackConfig().Definitions) << "sections come from a response";
}

using RewardTrackFetchTest = test_kit::config::DocumentFetchTest<RewardTrackConfig>;

TEST_F(RewardTrackFetchTest, OneFetchReadsTheDeclaredClasses) {
    auto response = std::make_shared<RewardTrackConfigResponse>();
    // The emblem's path can be set directly because a new pass already holds an emblem object.
    response->Definitions->SeasonPasses = Vec<std::shared_ptr<SeasonPassDefinition>>({New<SeasonPassDefinition>([](auto& p) {
        p.Identifier = "season-1";
        p.Emblem->Path = "emblem.png";
    })});
    // Edits the track that the new response already contains instead of assigning another one.
    response->Definitions->ManagerLevelTrack->Identifier = "manager";
    response->Definitions->ManagerLevelTrack->LevelTiers =
        Vec<std::shared_ptr<ManagerLevelTierValues>>({New<ManagerLevelTierValues>([](auto& t) { t.LevelThreshold = 3; })});
    response->Definitions->Spinners = Vec<std::shared_ptr<RewardSpinnerDefinition>>(
        {New<RewardSpinnerDefinition>([](auto& s) { s.Identifier = "daily"; })});
    // The double needs its answer before the request below is sent. The values set above are what
    // must come back.
    config.Answer<RewardTrackConfig>(response);

    const auto [status, value] = RewardTrackConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // Stops the test here if there is no document, since the lines below dereference both
    // pointers.
    ASSERT_TRUE(value && value->Definitions);
    const auto& definitions = *value->Definitions;
    ASSERT_EQ(definitions.SeasonPasses->size(), 1u);
    const auto& pass = definitions.SeasonPasses->at(0);
    // Checks the run-time class as well as the values, so an entry read back as its base
    // definition would fail here even with the right identifier.
    EXPECT_EQ(pass->GetClassDesc().Name(), "SeasonPassDefinition");
    EXPECT_EQ(pass->Identifier, "season-1");
    EXPECT_EQ(pass->Emblem->Path, "emblem.png");
    EXPECT_EQ(definitions.ManagerLevelTrack->GetClassDesc().Name(), "ManagerLevelDefinition");
    EXPECT_EQ(definitions.ManagerLevelTrack->Identifier, "manager");
    EXPECT_EQ(definitions.ManagerLevelTrack->LevelTiers->at(0)->LevelThreshold, 3u);
    EXPECT_EQ(definitions.Spinners->at(0)->GetClassDesc().Name(), "RewardSpinnerDefinition");
    EXPECT_EQ(definitions.Spinners->at(0)->Identifier, "daily");

    const auto requests = config.RequestsFor<RewardTrackConfig>();
    // Must be an ASSERT, as indexing an empty vector on the next line would be undefined. One send
    // has to produce exactly one request, with the document's name as the last part of its target.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/RewardTrackConfig");
}

}  // namespace
}  // namespace Config
