/*
 * Checks the manager's two outputs, the log text and the recorder's lists, for typed parameters,
 * marks, property refreshes and nested recorders. Each test creates its recorder before it logs,
 * because an event reaches only the recorder that is current at that moment.
 */
#include "game/services/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "network/core/enums/club.h"
#include "platform/time/date_time.h"
#include "testing/logging/log_capture.h"

namespace game::services::analytics {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Texts = std::vector<std::string>;

// Captures from before the test's first line.
class AnalyticsManagerTest : public ::testing::Test {
public:
    LogCapture& log = LogCapture::Instance();
};

TEST_F(AnalyticsManagerTest, AnEventWithTwoParametersIsOneDebugLineAndOneRecord) {
    const AnalyticsRecorder recorder;
    const CustomIdentifier<std::int32_t, std::string> event("match_startMatch");
    const CustomIdentifier<std::int32_t> preparation("preparation");
    const CustomIdentifier<std::string> gameType("gameType");

    AnalyticsManager::LogEvent(event, preparation.Parameter(2), gameType.Parameter("LEAGUE"));

    // All() shows that nothing else was logged at any level; the next check then pins the level of
    // that single line.
    EXPECT_EQ(log.All(),
              Texts{"Analytics - Event match_startMatch (preparation: 2, gameType: LEAGUE)"});
    EXPECT_EQ(log.At(LogLevel::DEBUG).size(), 1U);
    const std::vector<AnalyticsEvent> expected{{"match_startMatch", {{"preparation", "2"}, {"gameType", "LEAGUE"}}}};
    EXPECT_EQ(recorder.Events(), expected);
}

TEST_F(AnalyticsManagerTest, ParameterValuesAreWrittenByTheirType) {
    const AnalyticsRecorder recorder;
    using Enum::Services::Club::FacilityType;
    // The type list must match the parameters one by one, in order, or the LogEvent call does not
    // compile.
    const CustomIdentifier<bool, float, FacilityType, std::vector<std::string>> event("four");
    // 0.25 has an exact binary form, so the expected text does not hang on rounding.
    AnalyticsManager::LogEvent(event, CustomIdentifier<bool>("flag").Parameter(true),
                               CustomIdentifier<float>("share").Parameter(0.25F),
                               CustomIdentifier<FacilityType>("facility").Parameter(FacilityType::ARENA),
                               CustomIdentifier<std::vector<std::string>>("positions").Parameter({"ST", "GK"}));
    // An empty element still takes its place in the list.
    AnalyticsManager::LogEvent(CustomIdentifier<std::vector<std::string>>("gaps"),
                               CustomIdentifier<std::vector<std::string>>("names").Parameter({"", "", "GK"}));
    AnalyticsManager::LogEvent(CustomIdentifier<>("league_Viewed"));
    using platform::time::DateTime;
    // The 10 before the kind is milliseconds, hence .0100000 in the seven-digit fraction, and the
    // Utc kind gives the closing Z.
    AnalyticsManager::LogEvent(
        CustomIdentifier<DateTime>("dated"),
        CustomIdentifier<DateTime>("date").Parameter(
            DateTime::FromCivil(2024, 3, 5, 7, 8, 9, 10, platform::time::DateTimeKind::Utc)));

    // {"", "", "GK"} must become ",,GK": the comma depends on whether an element is the first, not
    // on whether the text so far is empty.
    EXPECT_EQ(recorder.Events(),
              (std::vector<AnalyticsEvent>{
                  {"four", {{"flag", "True"}, {"share", "0.25"}, {"facility", "ARENA"}, {"positions", "ST,GK"}}},
                  {"gaps", {{"names", ",,GK"}}},
                  {"league_Viewed", {}},
                  {"dated", {{"date", "2024-03-05T07:08:09.0100000Z"}}}}));
    const auto lines = log.At(LogLevel::DEBUG);
    // With fewer than two lines, size() - 2 would wrap around to a huge index, so the test has to
    // stop here.
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2], "Analytics - Event league_Viewed");
    EXPECT_EQ(lines.back(), "Analytics - Event dated (date: 2024-03-05T07:08:09.0100000Z)");
}

TEST_F(AnalyticsManagerTest, MarkedEventsAreLoggedOnceAfterTheirMark) {
    const AnalyticsRecorder recorder;
    const CustomIdentifier<> marked("marked");
    // Nothing is marked yet, so this call logs nothing. Of the two calls after Mark, the first
    // logs and removes the mark, and the second finds none. The test thus also leaves the shared
    // set without its name.
    AnalyticsManager::LogMarked(marked);
    AnalyticsManager::Mark(marked);
    AnalyticsManager::LogMarked(marked);
    AnalyticsManager::LogMarked(marked);
    EXPECT_EQ(recorder.Events(), (std::vector<AnalyticsEvent>{{"marked", {}}}));
}

TEST_F(AnalyticsManagerTest, UserPropertyRefreshesAreRecorded) {
    const AnalyticsRecorder recorder;
    AnalyticsManager::RefreshUserProperties({CustomIdentifier<>("prop_ManagerLevel"), CustomIdentifier<>("prop_TeamAVG")});
    // Refreshed names go to their own list, in the order given, and not to Events().
    EXPECT_EQ(recorder.RefreshedUserProperties(), (Texts{"prop_ManagerLevel", "prop_TeamAVG"}));
    EXPECT_EQ(log.At(LogLevel::DEBUG),
              Texts{"Analytics - Refreshing user properties prop_ManagerLevel, prop_TeamAVG"});
}

TEST_F(AnalyticsManagerTest, AnInnerRecorderHandsBackToTheOuterOne) {
    const AnalyticsRecorder outer;
    {
        const AnalyticsRecorder inner;
        AnalyticsManager::LogEvent(CustomIdentifier<>("inner"));
        EXPECT_EQ(inner.Events().size(), 1U);
    }
    // The inner recorder's destructor has made the outer one current again. The outer list must
    // hold "outer" alone, because an event goes to one recorder and is not passed up the chain.
    AnalyticsManager::LogEvent(CustomIdentifier<>("outer"));
    EXPECT_EQ(outer.Events(), (std::vector<AnalyticsEvent>{{"outer", {}}}));
}

}  // namespace
}  // namespace game::services::analytics
