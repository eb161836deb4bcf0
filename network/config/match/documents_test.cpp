// The accessors of the match and shared simulator documents: their
// constants, a fetch of each from the config service, and the pickers out of
// one record of both.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/config/match/match_document.h"
#include "network/config/match/match_sections.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/core/requests/request_factory.h"
#include "testing/config/document_fetch_test.h"

namespace Config {
namespace {

using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using ::testing::ElementsAre;

// Pins strings that other parties depend on, such as the request path and the cache name, so that
// renaming a type cannot change them unnoticed.
TEST(MatchAccessorTest, TheDocumentConstants) {
    EXPECT_EQ(MatchConfig::CACHE_NAME, "Config.MatchConfig");
    EXPECT_EQ(MatchConfig::TIMING_SCOPE, "GetMatchConfigResponse");
    EXPECT_EQ(MatchConfig::PATH, "/getconfig/MatchConfig");
    EXPECT_EQ(SimulatorSharedConfig::CACHE_NAME, "Config.SimulatorSharedConfig");
    EXPECT_EQ(SimulatorSharedConfig::TIMING_SCOPE, "GetSimulatorSharedConfigResponse");
    EXPECT_EQ(SimulatorSharedConfig::PATH, "/getconfig/SimulatorSharedConfig");
    // A variant's id is the document name followed by the tag string, so "B" becomes
    // "MatchConfigB". NameFromId goes the other way by taking the document name off.
    EXPECT_EQ(MatchConfig::Variants::IdFromName("B"), "MatchConfigB");
    EXPECT_EQ(SimulatorSharedConfig::Variants::NameFromId("SimulatorSharedConfigB"), "B");

    const MatchConfig match;
    // The sections are pointers joined with ||, so the check passes only if every one listed is
    // null.
    EXPECT_FALSE(match.SkillUp || match.AnalyseOpponent) << "a fresh value holds no sections";
    const SimulatorSharedConfig shared;
    EXPECT_FALSE(shared.Tickrate || shared.ExpectedTime || shared.SimulatorReporting);
}

using MatchFetchTest = test_kit::config::DocumentFetchTest<MatchConfig, SimulatorSharedConfig>;

// Runs both documents through one combined request and takes each out of the shared record by its
// type. Distinct values, 12 and 6, show that neither is mistaken for the other.
TEST_F(MatchFetchTest, BothDocumentsComeInOneRecordAndThePickersTakeThemOut) {
    // The sections are dereferenced straight after construction, so the response type creates them
    // itself, unlike the empty accessor objects in the test above.
    auto match = std::make_shared<MatchConfigResponse>();
    match->AnalyseOpponent->FinishAnalysisCoinPerHourCost = 12;
    match->MatchTiming->LeagueMainMatchDurationRealMinutesDefault =
        -1;  // fetching does not validate
    config.Answer<MatchConfig>(match);
    auto shared = std::make_shared<SimulatorSharedConfigResponse>();
    shared->Tickrate->TicksUntilPositionUpdate = 6;
    config.Answer<SimulatorSharedConfig>(shared);

    const auto [status, record] =
        RequestFactory::Swizzle::Create(MatchConfig::Request(), SimulatorSharedConfig::Request())
            .Get();
    ASSERT_EQ(status, RequestStatusCode::HttpOK);
    const auto matchValue = MatchConfigExtensions::MatchConfig(record);
    const auto sharedValue = SimulatorSharedConfigExtensions::SimulatorSharedConfig(record);
    // Fatal, because the checks below dereference both values.
    ASSERT_TRUE(matchValue && sharedValue);
    EXPECT_EQ(matchValue->AnalyseOpponent->FinishAnalysisCoinPerHourCost, 12u);
    EXPECT_EQ(matchValue->MatchTiming->LeagueMainMatchDurationRealMinutesDefault, -1)
        << "an invalid document is handed out as it came";
    EXPECT_EQ(sharedValue->Tickrate->TicksUntilPositionUpdate, 6);

    // Both pairs have the same type, a request list and a C string, which the braced list needs in
    // order to be iterated.
    for (const auto& [requests, target] :
         {std::pair{config.RequestsFor<MatchConfig>(), "/api/config/getconfig/MatchConfig"},
          std::pair{config.RequestsFor<SimulatorSharedConfig>(),
                    "/api/config/getconfig/SimulatorSharedConfig"}}) {
        SCOPED_TRACE(target);
        // Guards the requests[0] accesses and shows that the combined request fetched each
        // document just once.
        ASSERT_EQ(requests.size(), 1u);
        // The target is the accessor's PATH with the service prefix "/api/config" in front.
        EXPECT_EQ(requests[0].target, target);
        EXPECT_THAT(requests[0].Values("Authorization"), ElementsAre(std::string("Bearer ") + TOKEN));
        // Request() was called without tags here, so the header carries the fixture's TAGS.
        // ElementsAre also demands that it appears exactly once.
        EXPECT_THAT(requests[0].Values("KLD-AB-Tags"), ElementsAre(TAGS));
    }
}

// The reply is a list with no elements. That must surface as BadResponse with a null value, not as
// a success that the caller would then dereference.
TEST_F(MatchFetchTest, AReplyWithoutContentIsABadResponse) {
    config.Answer<MatchConfig>(std::vector<std::shared_ptr<MatchConfigResponse>>{});
    const auto [status, value] = MatchConfig::Get().Get();
    EXPECT_EQ(status, RequestStatusCode::BadResponse);
    EXPECT_FALSE(value);
}

}  // namespace
}  // namespace Config
