// The training facility rules over a small club document on a set server
// clock: the sessions of the current cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/config/club/training_values.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/skills.h"
#include "network/message_rules/club/training_rules.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Club {
namespace {

namespace TE = TrainingFacilityDataExtensions;
using ::network::core::time::ServerTime;
using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using ::platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Snapshot = std::shared_ptr<TrainingSessionSnapshot>;

// Cycles of a day from 1970 start at midnight: the current one at kCycleStart.
const DateTime kCycleStart = DateTime::FromCivil(2025, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc);
const DateTime kNow = kCycleStart + TimeSpan::FromHours(2);

std::shared_ptr<::Config::ClubConfig> Club(std::uint32_t cycleHours = 24) {
    auto club = std::make_shared<::Config::ClubConfig>();
    club->TrainingFacility = New<::Config::TrainingFacilityValues>([&](auto& t) { t.CycleLengthHours = cycleHours; });
    return club;
}

ClubRecord Record(const std::shared_ptr<::Config::ClubConfig>& club) {
    return ClubRecord(std::shared_ptr<const ::Config::ClubConfig>(club));
}

Snapshot Session(DateTime at, std::string player = "p") {
    return New<TrainingSessionSnapshot>([&](auto& s) {
        s.Timestamp = at;
        s.TrainedPlayers = Vec<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>(
            {New<::Message::Services::Player::PlayerDevelopResponse>([&](auto& p) { p.Identifier = player; })});
    });
}

std::shared_ptr<TrainingFacilityData> WithHistory(std::vector<Snapshot> history, std::uint32_t level = 1) {
    auto training = std::make_shared<TrainingFacilityData>();
    training->FacilityLevel = level;
    training->TrainingHistory = Vec(std::move(history));
    return training;
}

// The device runs 3 hours behind the server, so only the server clock puts
// now 2 hours into the cycle.
class TrainingRulesTest : public ::testing::Test {
protected:
    TrainingRulesTest() { ServerTime::SetServerOffset(TimeSpan::FromHours(3)); }
    ~TrainingRulesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    platform::time::ManualClock clock{kNow - TimeSpan::FromHours(3)};
    platform::time::ScopedClockOverride useClock{clock};
};

// ---- cycles and sessions ----

TEST_F(TrainingRulesTest, SessionsOfTheCurrentCycleStopAtTheFirstOlderOne) {
    const auto first = Session(kNow - TimeSpan::FromHours(1));
    const auto second = Session(kNow - TimeSpan::FromMinutes(90));
    struct Case {
        const char* name;
        std::vector<Snapshot> history;
        std::vector<Snapshot> expected;
    };
    const std::vector<Case> cases = {
        {"the walk stops at the older one",
         {first, Session(kCycleStart - TimeSpan::FromHours(1)), Session(kNow - TimeSpan::FromMinutes(30))},
         {first}},
        {"history order kept", {first, second, Session(kCycleStart)}, {first, second}},
        {"a session at the start is not in the cycle", {Session(kCycleStart), first}, {}},
        {"an absent snapshot ends the walk", {first, nullptr, second}, {first}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        const auto training = WithHistory(c.history);
        const auto sessions = TE::GetSessionsInCurrentCycle(training, Record(Club()));
        ASSERT_TRUE(sessions) << c.name;
        EXPECT_EQ(*sessions, c.expected) << c.name;
        EXPECT_NE(sessions, training->TrainingHistory) << c.name;  // a new list
    }
    auto absent = std::make_shared<TrainingFacilityData>();
    EXPECT_TRUE(TE::GetSessionsInCurrentCycle(absent, Record(Club()))->empty());
}

TEST_F(TrainingRulesTest, CyclesFollowTheirLengthOnTheServerClock) {
    // 485762 hours after 1970 now: cycles of 13 hours started at 22:00 of the
    // day before, cycles of a day at midnight.
    const auto older = Session(kCycleStart - TimeSpan::FromHours(1));
    const auto newer = Session(kCycleStart + TimeSpan::FromHours(1));
    const auto training = WithHistory({newer, older});
    EXPECT_EQ(*TE::GetSessionsInCurrentCycle(training, Record(Club(13))), (std::vector<Snapshot>{newer, older}));
    EXPECT_EQ(*TE::GetSessionsInCurrentCycle(training, Record(Club(24))), (std::vector<Snapshot>{newer}));
}

TEST_F(TrainingRulesTest, AbsentInputsAndAZeroCycleAreRefused) {
    const auto training = WithHistory({Session(kNow)});
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(nullptr, Record(Club())), ::platform::errors::ArgumentNullError);
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, ClubRecord(nullptr)), ::platform::errors::ArgumentNullError);
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, Record(std::make_shared<::Config::ClubConfig>())),
                 ::platform::errors::ArgumentNullError);
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, Record(Club(0))), ::platform::errors::ArgumentError);
}

}  // namespace
}  // namespace Message::Services::Club
