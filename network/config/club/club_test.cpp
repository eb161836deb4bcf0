// The club document: both messages through the per-class contract, absent
// and repaired sections, shared section objects, and the accessor through
// the config-service double.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/club/club.h"
#include "network/config/club/club_document.h"
#include "network/config/club/academy_values.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/training_values.h"
#include "network/config/club/transfer_values.h"
#include "testing/config/document_checks.h"
#include "testing/config/document_fetch_test.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// Gives the six sections as a run of JSON members without the outer braces, so each caller can add
// them and its own trailing members. The texts come from each section's own default, and the order
// here must match the order in which the messages are written.
std::string DefaultSections() {
    return R"("upgrades":)" + DefaultOf<FacilityUpgradeValues>() + R"(,"arenafacility":)" +
           DefaultOf<ArenaFacilityValues>() + R"(,"trainingfacility":)" + DefaultOf<TrainingFacilityValues>() +
           R"(,"academyfacility":)" + DefaultOf<AcademyFacilityValues>() + R"(,"boardroomfacility":)" +
           DefaultOf<BoardroomFacilityValues>() + R"(,"transferfacility":)" + DefaultOf<TransferFacilityValues>();
}

// Each row pairs a message as constructed with the same message after its setter has run, along
// with the JSON expected for both. Each setter touches one member, so the two texts differ only
// there.
std::vector<MessageRow> ClubRows() {
    std::vector<MessageRow> rows;
    const std::string sections = DefaultSections();
    rows.push_back(Row<ClubConfigResponse, void>(
        "ClubConfigResponse", [](auto& m) { m.Identifier = "ClubConfig"; },
        "{" + sections + R"(,"abtags":null,"id":null,)" TS "}",
        "{" + sections + R"(,"abtags":null,"id":"ClubConfig",)" TS "}"));
    // The request writes the same sections and the same abtags and id, but ends after id, without
    // the TS part that closes the response.
    rows.push_back(Row<ClubConfigRequest, void>(
        "ClubConfigRequest", [](auto& m) { m.ABTags = Vec<Text>({"x"}); },
        "{" + sections + R"(,"abtags":null,"id":null})", "{" + sections + R"(,"abtags":["x"],"id":null})"));
    return rows;
}

// An empty subclass gives these rows a suite name of their own.
class ClubRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ClubRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes part of the test name, so it must be unique within the list and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Club, ClubRowTest, ::testing::ValuesIn(ClubRows()),
                         [](const auto& info) { return info.param.name; });

// Works on both messages, since they have the same six members. A new message starts with its
// sections filled, so they have to be cleared to test absence.
template <class M>
void DropSections(M& m) {
    m.Upgrades = nullptr;
    m.ArenaFacility = nullptr;
    m.TrainingFacility = nullptr;
    m.AcademyFacility = nullptr;
    m.BoardroomFacility = nullptr;
    m.TransferFacility = nullptr;
}
std::vector<std::string> NullTexts(const std::string& cls) {
    std::vector<std::string> texts;
    // The list follows the member order, which is also the order expected of the reported texts; a
    // new section belongs at its place here and in DropSections.
    for (const char* member :
         {"Upgrades", "ArenaFacility", "TrainingFacility", "AcademyFacility", "BoardroomFacility", "TransferFacility"})
        texts.push_back(cls + ": 'this." + member + "' is null");
    return texts;
}

TEST(ClubDocumentTest, AbsentSectionsInMemberOrder) {
    const std::vector<RuleCase> cases = {
        {"a response without sections", Made<ClubConfigResponse>(DropSections<ClubConfigResponse>),
         NullTexts("ClubConfigResponse")},
        {"a request without sections", Made<ClubConfigRequest>(DropSections<ClubConfigRequest>),
         NullTexts("ClubConfigRequest")},
    };
    test_kit::messages::CheckRuleCases(cases);
}

TEST(ClubDocumentTest, RepairedSectionsFailTheirOwnMinimums) {
    ClubConfigResponse response;
    DropSections(response);
    // Fills the cleared sections with default objects, so the validation that follows can look
    // inside them.
    response.AssertNoNull();
    const auto texts = ValidationTexts(response);
    // The minimum texts end in "or is null" but do not contain the searched piece with its closing
    // quote, "' is null", so this loop rejects only reports of a missing member.
    for (const auto& text : texts)
        EXPECT_EQ(text.find("' is null"), std::string::npos) << text;
    EXPECT_THAT(texts, ::testing::Contains(
                           "FacilityUpgradeValues: 'this.FinishUpgradeHourCost' is less than minimum of 1, or is null"));
    // The scout values are nested inside the transfer section, so this text shows that validation
    // goes below the top level of a repaired section.
    EXPECT_THAT(texts, ::testing::Contains(
                           "TransferScoutValues: 'this.FinishScoutHourCost' is less than minimum of 1, or is null"));
    // A repaired section brings its arrays at full length, here 12 facility levels and 3 scouting
    // times.
    EXPECT_EQ(response.ArenaFacility->FacilityLevels->size(), 12u);
    EXPECT_EQ(response.TransferFacility->Scout->ScoutingTime->size(), 3u);
}

TEST(ClubDocumentTest, TheAccessorsNamesAndPicker) {
    test_kit::config::CheckDocumentNames<ClubConfig>("ClubConfig");
    test_kit::config::CheckPickerAtEveryPosition<ClubConfig>(
        [](const auto& record) { return ClubConfigExtensions::ClubConfig(record); });
    // Unlike the response, a plain ClubConfig starts without sections, so code that builds one by
    // hand must set those it needs.
    const ClubConfig value;
    EXPECT_FALSE(value.Upgrades || value.ArenaFacility || value.TransferFacility) << "sections come from a response";
}

using ClubFetchTest = test_kit::config::DocumentFetchTest<ClubConfig>;

TEST_F(ClubFetchTest, OneFetchOfAFullDocument) {
    auto response = std::make_shared<ClubConfigResponse>();
    // One field is set in each of the six sections, some deep inside arrays, so a section that is
    // lost or replaced by a default on the way to the value shows up below.
    response->Upgrades->FinishUpgradeHourCost = 12;
    response->ArenaFacility->FacilityLevels->at(3)->FreeUpgrade = true;
    response->TrainingFacility->CycleLengthHours = 24;
    response->AcademyFacility->RecruitRetirementViewCount = 2;
    response->BoardroomFacility->InventoryCardsMax = Vec<std::uint32_t>({40, 60});
    response->TransferFacility->Scout->ScoutingTime->at(2)->ScoutingTimeMinutes = 720;
    // The answer has to be in place before the request is sent.
    config.Answer<ClubConfig>(response);

    const auto [status, value] = ClubConfig::Request()->SendUnwrapAsync().Get();
    EXPECT_EQ(status, RequestStatusCode::HttpOK);
    // Stops the test if the value or a section is absent, since the checks below dereference all
    // of them.
    ASSERT_TRUE(value && value->Upgrades && value->ArenaFacility && value->TrainingFacility &&
                value->AcademyFacility && value->BoardroomFacility && value->TransferFacility);
    EXPECT_EQ(value->Upgrades->FinishUpgradeHourCost, 12u);
    EXPECT_TRUE(value->ArenaFacility->FacilityLevels->at(3)->FreeUpgrade);
    EXPECT_EQ(value->TrainingFacility->CycleLengthHours, 24u);
    EXPECT_EQ(value->AcademyFacility->RecruitRetirementViewCount, 2u);
    EXPECT_THAT(*value->BoardroomFacility->InventoryCardsMax, ::testing::ElementsAre(40u, 60u));
    EXPECT_EQ(value->TransferFacility->Scout->ScoutingTime->at(2)->ScoutingTimeMinutes, 720u);

    // Value and response share their sections.
    const auto back = ClubConfig::GetResponseFromValue(value);
    // The write goes through value after back was made; seeing it in back shows that both hold the
    // same section object and not a copy. Changing a fetched value therefore changes each response
    // built from it.
    value->Upgrades->FacilityLevelDifferenceMax = 4;
    EXPECT_EQ(back->Upgrades->FacilityLevelDifferenceMax, 4u);

    const auto requests = config.RequestsFor<ClubConfig>();
    // Fatal on a mismatch because the next lines index the list; it also confirms that the fetch
    // sent exactly one request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/config/getconfig/ClubConfig");
    EXPECT_THAT(requests[0].Values("Authorization"), ::testing::ElementsAre(std::string("Bearer ") + TOKEN));
}

}  // namespace
}  // namespace Config
