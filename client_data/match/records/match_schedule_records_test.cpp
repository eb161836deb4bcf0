// The records around a match's play: the analysis price on the server
// clock, round matches, history entries (from a record and the general
// form, error entries included) and the small type records.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/records/match_schedule_records.h"
#include "network/config/match/match.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/match_data/match_makers.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace client_data::match::records {
namespace {

namespace md = test_kit::match_data;
using ::Enum::Services::Team::EmblemShape;
using network::core::time::ServerTime;
using platform::time::TimeSpan;
using MatchStateValue = ::Enum::Services::Match::MatchState;
using MatchTypeValue = ::Enum::Services::Match::MatchType;
using State = player::containers::AnalysisState;

// A manual device clock with the server two hours ahead of it.
class ServerClockTest : public ::testing::Test {
protected:
    // The offset is set through a static call and outlives the fixture object, so each test that
    // shifts it has to put it back. Two hours is large enough to change an hourly price if the
    // device and server clocks are mixed up.
    void SetUp() override { ServerTime::SetServerOffset(kOffset); }
    // Without this reset, tests that run later in the same process would still see a server two
    // hours ahead.
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The manual clock is not advanced in these tests, so repeated calls give the same instant:
    // 09:30 on the device plus two hours is 11:30 on the server. The exact comparisons of times
    // below rely on that.
    DateTime ServerNow() const { return clock_.UtcNow() + kOffset; }

    static constexpr TimeSpan kOffset = TimeSpan::FromTicks(2 * TimeSpan::kTicksPerHour);
    platform::time::ManualClock clock_{test_kit::time::Utc(2025, 5, 10, 9, 30)};
    // Must stay declared after clock_, which it refers to. Members are built in order and
    // destroyed in reverse, so the override ends while the clock still exists.
    platform::time::ScopedClockOverride clockOverride_{clock_};
};

// Builds a match document in which only the price per hour is filled in, the one configured value
// the finishing price depends on.
std::shared_ptr<const ::Config::MatchConfig> MatchDocument(std::uint32_t coinsPerHour) {
    auto document = std::make_shared<::Config::MatchConfig>();
    document->AnalyseOpponent = std::make_shared<::Config::AnalyseOpponentValues>();
    document->AnalyseOpponent->FinishAnalysisCoinPerHourCost = coinsPerHour;
    return document;
}

using AnalysisPriceTest = ServerClockTest;

// Each row fixes the time left on the server clock, the state and the hourly price. The loop then
// checks the computed price and that the other constructor arguments come back unchanged.
TEST_F(AnalysisPriceTest, PriceIsTheHoursComponentOfTheTimeLeftOnTheServerClock) {
    struct Case {
        std::string name;
        State state;
        TimeSpan left;  // end minus the server's now
        std::uint32_t coinsPerHour;
        std::uint32_t price;
    };
    constexpr std::int64_t kMinute = TimeSpan::kTicksPerMinute;
    constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;
    // Started hours are not charged: 2 h 59 min counts as 2, so 2 * 10 = 20. Whole days drop out
    // as well: 26 h is one day and 2 h, which gives 20 and not 260. Negative spans must give 0
    // instead of wrapping in the unsigned result. In the saturated row, 5 * 4294967295 does not
    // fit 32 bits and would wrap to 4294967291, so the row tells clamping from wrapping.
    const std::vector<Case> cases = {
        {"less than an hour", State::IN_PROGRESS, TimeSpan(59 * kMinute), 10, 0},
        {"2 h 59 min", State::IN_PROGRESS, TimeSpan(2 * kHour + 59 * kMinute), 10, 20},
        {"23 h 59 min", State::IN_PROGRESS, TimeSpan(23 * kHour + 59 * kMinute), 10, 230},
        {"26 h: the hours beyond the day", State::IN_PROGRESS, TimeSpan(26 * kHour), 10, 20},
        {"ends now", State::IN_PROGRESS, TimeSpan::Zero(), 10, 0},
        {"ended an hour and a half ago", State::IN_PROGRESS, TimeSpan(-(kHour + 30 * kMinute)), 10, 0},
        {"ended three days ago", State::IN_PROGRESS, TimeSpan(-(3 * 24 * kHour + 5 * kHour)), 10, 0},
        {"saturated", State::IN_PROGRESS, TimeSpan(5 * kHour), std::numeric_limits<std::uint32_t>::max(),
         std::numeric_limits<std::uint32_t>::max()},
        {"not started", State::NOT_STARTED, TimeSpan(5 * kHour), 10, 0},
        {"claimable", State::CLAIMABLE, TimeSpan(5 * kHour), 10, 0},
        {"claimed", State::CLAIMED, TimeSpan(5 * kHour), 10, 0},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        const DateTime start = ServerNow() - TimeSpan(kHour);
        // The opponent's state is CLAIMABLE in every row while the own state varies, so swapping
        // the two neighbouring state arguments would show in the rows where they differ.
        const AnalyzeOpponentDataContainer analysis(MatchDocument(c.coinsPerHour), start, ServerNow() + c.left, true,
                                                    c.state, State::CLAIMABLE);
        EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), c.price);
        EXPECT_EQ(analysis.OpponentAnalysisStart(), start);
        EXPECT_EQ(analysis.OpponentAnalysisEnd(), ServerNow() + c.left);
        EXPECT_TRUE(analysis.OpponentAnalysisFinished());
        EXPECT_EQ(analysis.AnalysisState(), c.state);
        EXPECT_EQ(analysis.OpponentAnalysisState(), State::CLAIMABLE);
    }
    // Three and a half hours on the device clock are an hour and a half on the server's.
    const AnalyzeOpponentDataContainer analysis(MatchDocument(10), ServerNow(),
                                                clock_.UtcNow() + TimeSpan(3 * kHour + 30 * kMinute), false,
                                                State::IN_PROGRESS, State::NOT_STARTED);
    // The end is 09:30 + 3 h 30 min = 13:00 and the server's now is 11:30. That leaves 1 h 30 min,
    // one whole hour, at a price of 10. Measured from the device clock it would be three hours and
    // 30.
    EXPECT_EQ(analysis.CurrentAnalysisFinishCoinCost(), 10u);
}

TEST_F(AnalysisPriceTest, OnlyARunningAnalysisNeedsTheAnalysisSection) {
    // The end equals the server's now, so the price would be 0 anyway. The section is still
    // demanded, because the state alone decides whether it is needed.
    EXPECT_THROW(AnalyzeOpponentDataContainer(std::shared_ptr<const ::Config::MatchConfig>(std::make_shared<::Config::MatchConfig>()), ServerNow(), ServerNow(),
                                              false, State::IN_PROGRESS, State::NOT_STARTED),
                 ::platform::errors::ArgumentNullError);
    // Even a config record holding no document is accepted here, as a state other than IN_PROGRESS
    // gets price 0 without needing the section.
    EXPECT_EQ(AnalyzeOpponentDataContainer(MatchConfigRecord(), ServerNow(), ServerNow(), false, State::CLAIMABLE,
                                           State::NOT_STARTED)
                  .CurrentAnalysisFinishCoinCost(),
              0u);
}

// ---- round matches ----

std::shared_ptr<::Message::Services::Team::TeamResponse> Side(const std::string& id, EmblemShape shape) {
    // The name is derived from the identifier but differs from it, so a record that mixed up GUID
    // and name would fail the checks. Tests rely on this form, for example "home" giving "home
    // FC".
    auto team = test_kit::player_data::Team(id, id + " FC");
    team->Emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    team->Emblem->Shape = shape;
    return team;
}

TEST(RoundMatchDataContainerTest, SidesGoalsAndOutcomesWithAndWithoutAResult) {
    const DateTime start = test_kit::time::Utc(2025, 1, 2, 18);
    const auto home = Side("home", EmblemShape::SHAPE_3);
    const auto away = Side("away", EmblemShape::SHAPE_4);

    // The error flag is set here and there is no result. The flag is only carried along: the sides
    // still get their identifiers, names and emblems, with 0 goals and TIE.
    const RoundMatchDataContainer unplayed("m-1", MatchStateValue::PLANNED, true, start, home, away, true, nullptr);
    EXPECT_EQ(unplayed.MatchGUID(), "m-1");
    EXPECT_EQ(unplayed.MatchState(), MatchStateValue::PLANNED);
    EXPECT_TRUE(unplayed.IsViewpointHomeTeam());
    EXPECT_EQ(unplayed.StartTime(), start);
    EXPECT_TRUE(unplayed.HasError());
    EXPECT_EQ(unplayed.HomeTeamGUID(), "home");
    EXPECT_EQ(unplayed.HomeTeamName(), "home FC");
    EXPECT_EQ(unplayed.HomeTeamEmblem().Shape, EmblemShape::SHAPE_3);
    EXPECT_EQ(unplayed.AwayTeamGUID(), "away");
    EXPECT_EQ(unplayed.AwayTeamName(), "away FC");
    EXPECT_EQ(unplayed.AwayTeamEmblem().Shape, EmblemShape::SHAPE_4);
    EXPECT_EQ(unplayed.HomeTeamGamePoints(), 0);
    EXPECT_EQ(unplayed.AwayTeamGamePoints(), 0);
    EXPECT_EQ(unplayed.HomeTeamOutcome(), MatchOutcome::TIE);
    EXPECT_EQ(unplayed.AwayTeamOutcome(), MatchOutcome::TIE);
    EXPECT_FALSE(unplayed.IsFakeMatch());

    // Goals count the side's shots and the opponent's own goals.
    const auto result = md::Result(md::Report("home", MatchOutcome::LOSS, 1, 1), md::Report("away", MatchOutcome::WIN, 2));
    const RoundMatchDataContainer played("m-2", MatchStateValue::RECEIVED_RESULT, false, start, home, away, false,
                                         result);
    // Home has one goal and one own goal, away two goals and no own goal. Home therefore gets 1 +
    // 0 = 1 and away 2 + 1 = 3.
    EXPECT_EQ(played.HomeTeamGamePoints(), 1);
    EXPECT_EQ(played.AwayTeamGamePoints(), 3);
    EXPECT_EQ(played.HomeTeamOutcome(), MatchOutcome::LOSS);
    EXPECT_EQ(played.AwayTeamOutcome(), MatchOutcome::WIN);
    // The viewpoint flag does not swap the sides: home and away keep their places above although
    // the match is seen from the away team.
    EXPECT_FALSE(played.IsViewpointHomeTeam());
}

TEST(RoundMatchDataContainerTest, FakeIdentifiersAndMissingRecords) {
    const auto home = Side("home", EmblemShape::DEFAULT);
    const auto away = Side("away", EmblemShape::DEFAULT);
    const DateTime start = test_kit::time::Utc(2025, 1, 2);
    // The constructor has no parameter for a fake match. These two calls differ only in the GUID,
    // so the flag has to come from its text, and a match without a GUID counts as real.
    EXPECT_FALSE(RoundMatchDataContainer(std::nullopt, MatchStateValue::PLANNED, true, start, home, away, false,
                                         nullptr)
                     .IsFakeMatch());
    EXPECT_TRUE(RoundMatchDataContainer("FAKEMATCH-3-1", MatchStateValue::PLANNED, true, start, home, away, false,
                                        nullptr)
                    .IsFakeMatch());
    // Both team records are required even for a planned match without a result, unlike in the
    // history entries below, where a side can be built without one.
    EXPECT_THROW(RoundMatchDataContainer("m", MatchStateValue::PLANNED, true, start, nullptr, away, false, nullptr),
                 ::platform::errors::ArgumentNullError);
    EXPECT_THROW(RoundMatchDataContainer("m", MatchStateValue::PLANNED, true, start, home, nullptr, false, nullptr),
                 ::platform::errors::ArgumentNullError);
}

// ---- history entries ----

std::shared_ptr<const ::Config::LeagueConfig> LeagueDocument() {
    auto document = std::make_shared<::Config::LeagueConfig>();
    // The three outcomes have different point values, so a wrong outcome also shows up as a wrong
    // league point change.
    document->Points = md::OutcomeTable({{MatchOutcome::WIN, 3}, {MatchOutcome::TIE, 1}, {MatchOutcome::LOSS, 0}});
    return document;
}

using HistoryEntryTest = ServerClockTest;

TEST_F(HistoryEntryTest, FromALeagueRecord) {
    const DateTime start = ServerNow() - TimeSpan::FromHours(3);
    auto match = md::MatchRecord("m-1", MatchStateValue::RECEIVED_RESULT, start);
    match->League = md::LeagueRound(7);
    match->MatchStart = md::Start(Side("home", EmblemShape::SHAPE_1), Side("away", EmblemShape::SHAPE_2));
    match->MatchResult = md::Score("home", 2, "away", 1);

    // The viewpoint flag is false, so the away side must come out as the viewpoint team.
    const MatchHistoryEntryDataContainer entry(*match, false, LeagueDocument());
    EXPECT_EQ(entry.MatchGUID(), "m-1");
    EXPECT_EQ(entry.MatchType(), MatchTypeValue::LEAGUE);
    // The record's start is 08:30 on the server clock. The constructor itself moves it back by the
    // offset, to 06:30 on the device clock.
    EXPECT_EQ(entry.StartTime(), start - kOffset);
    EXPECT_EQ(entry.MatchNumber(), 7);
    EXPECT_FALSE(entry.IsViewpointHomeTeam());
    // The match began three hours ago, but it has its result and is neither planned nor started
    // any more, so the overdue test does not apply.
    EXPECT_FALSE(entry.IsError());
    EXPECT_FALSE(entry.IsFake());
    EXPECT_TRUE(entry.HasDetails());
    EXPECT_EQ(entry.HomeTeam().Name(), "home FC");
    EXPECT_EQ(entry.HomeTeam().Emblem().Shape, EmblemShape::SHAPE_1);
    EXPECT_EQ(entry.HomeTeam().GamePoints(), 2);
    EXPECT_EQ(entry.HomeTeam().Outcome(), MatchOutcome::WIN);
    EXPECT_EQ(entry.HomeTeam().LeaguePointChange(), 3);
    EXPECT_EQ(entry.AwayTeam().Name(), "away FC");
    EXPECT_EQ(entry.AwayTeam().GamePoints(), 1);
    EXPECT_EQ(entry.AwayTeam().Outcome(), MatchOutcome::LOSS);
    EXPECT_EQ(entry.AwayTeam().LeaguePointChange(), 0);
    // Compares whole sides, name, emblem, goals, outcome and points. Home and away differ here, so
    // a swapped viewpoint cannot pass.
    EXPECT_EQ(entry.ViewpointTeam(), entry.AwayTeam());
    EXPECT_EQ(entry.OtherTeam(), entry.HomeTeam());
}

TEST_F(HistoryEntryTest, AChallengeRecordWithoutMatchStartHasNoNumberAndEmptySides) {
    auto match = md::MatchRecord("c-1", MatchStateValue::FORWARD_RESULT, ServerNow() - TimeSpan::FromHours(1), 90,
                                 MatchTypeValue::CHALLENGE);
    // A round is set on purpose although this is a challenge. The match number must still be 0,
    // since the match type decides and not the presence of league data.
    match->League = md::LeagueRound(4);
    match->MatchResult = md::Score("home", 1, "away", 1);

    const MatchHistoryEntryDataContainer entry(*match, true, LeagueDocument());
    EXPECT_EQ(entry.MatchType(), MatchTypeValue::CHALLENGE);
    EXPECT_EQ(entry.MatchNumber(), 0);
    EXPECT_EQ(entry.HomeTeam().Name(), "");
    EXPECT_EQ(entry.HomeTeam().Emblem(), TeamEmblemDataContainer());
    EXPECT_EQ(entry.AwayTeam().Emblem(), TeamEmblemDataContainer());
    // Only the name and emblem depend on the match start. Goals and outcome come from the result,
    // so they are present on a side without a team record.
    EXPECT_EQ(entry.HomeTeam().GamePoints(), 1);
    EXPECT_EQ(entry.AwayTeam().Outcome(), MatchOutcome::TIE);
    // League point values apply to challenge matches too.
    EXPECT_EQ(entry.HomeTeam().LeaguePointChange(), 1);
    EXPECT_EQ(entry.ViewpointTeam(), entry.HomeTeam());
}

TEST_F(HistoryEntryTest, AnOverdueRecordWithoutResultIsAnErrorEntryWithoutGoals) {
    // Started two hours ago on the server clock for 90 minutes: 30 minutes past its end.
    auto match = md::MatchRecord("m-late", MatchStateValue::STARTED, ServerNow() - TimeSpan::FromHours(2));
    match->MatchStart = md::Start(Side("home", EmblemShape::SHAPE_1), Side("away", EmblemShape::SHAPE_2));

    // No result was set. The entry can be built only because the overdue test makes it an error
    // entry: 120 minutes since the start less 90 of play is 30, beyond the 4 allowed.
    const MatchHistoryEntryDataContainer entry(*match, true, LeagueDocument());
    EXPECT_TRUE(entry.IsError());
    EXPECT_FALSE(entry.HasDetails());
    for (const auto* side : {&entry.HomeTeam(), &entry.AwayTeam()}) {
        EXPECT_EQ(side->GamePoints(), 0);
        EXPECT_EQ(side->Outcome(), MatchOutcome::TIE);
        EXPECT_EQ(side->LeaguePointChange(), 0);
    }
    // An error entry still takes names and emblems from the match start; it lacks only what a
    // result would supply.
    EXPECT_EQ(entry.HomeTeam().Name(), "home FC");
    EXPECT_EQ(entry.AwayTeam().Emblem().Shape, EmblemShape::SHAPE_2);

    // A pausable match is never overdue by its end, so without a result it cannot be built.
    match->Special = md::Special(false, true);
    // Apart from the special flags this is the record that was accepted above. Once it no longer
    // counts as overdue it is not an error entry, and the missing result is refused.
    EXPECT_THROW(MatchHistoryEntryDataContainer(*match, true, LeagueDocument()), ::platform::errors::ArgumentNullError);
}

// Needs no clock fixture: the general form takes the error flag and the start as arguments instead
// of working them out from a record.
TEST(HistoryEntryGeneralTest, ViewpointDetailsAndAMissingResult) {
    const DateTime start = test_kit::time::Utc(2025, 3, 1, 15);
    const auto result = md::Score("home", 0, "away", 4);
    const auto home = Side("home", EmblemShape::SHAPE_1);
    const auto away = Side("away", EmblemShape::SHAPE_2);

    struct Case {
        bool isError;
        bool isFake;
        bool hasDetails;
    };
    // Covers all four combinations of the two flags; either one alone is enough to take the
    // details away.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "error " << c.isError << ", fake " << c.isFake);
        for (const bool viewpointHome : {true, false}) {
            const MatchHistoryEntryDataContainer entry("m", MatchTypeValue::LEAGUE, c.isError, c.isFake, viewpointHome,
                                                       start, 2, home, away, result, LeagueDocument());
            EXPECT_EQ(entry.HasDetails(), c.hasDetails);
            EXPECT_EQ(entry.StartTime(), start);
            EXPECT_EQ(entry.MatchNumber(), 2);
            // With a score of 0 to 4 the goals alone tell which side was picked, for both
            // viewpoints.
            EXPECT_EQ(entry.ViewpointTeam().GamePoints(), viewpointHome ? 0 : 4);
            EXPECT_EQ(entry.OtherTeam().GamePoints(), viewpointHome ? 4 : 0);
            EXPECT_EQ(entry.ViewpointTeam().Name(), viewpointHome ? "home FC" : "away FC");
        }
    }
    // The fake flag is set and the error flag is not. Being fake does not waive the need for a
    // result; only an error entry may go without one.
    EXPECT_THROW(MatchHistoryEntryDataContainer("m", MatchTypeValue::LEAGUE, false, true, true, start, 1, home, away,
                                                nullptr, LeagueDocument()),
                 ::platform::errors::ArgumentNullError);
    const MatchHistoryEntryDataContainer errorEntry("m", MatchTypeValue::LEAGUE, true, false, true, start, 1, nullptr,
                                                    away, nullptr, LeagueDocument());
    // A missing team record is accepted in an error entry. The side equals one built from a null
    // record: empty name and emblem, 0 goals, TIE and 0 points.
    EXPECT_EQ(errorEntry.HomeTeam(), MatchHistoryEntryDataContainer::Team(nullptr));
    EXPECT_EQ(errorEntry.HomeTeam().Name(), "");
    EXPECT_EQ(errorEntry.AwayTeam().Name(), "away FC");
}

TEST(SmallMatchRecordsTest, DefaultsAndPassedValues) {
    const OngoingMatchDataContainer ongoing("m", MatchTypeValue::CHALLENGE, ::Enum::Services::Match::ChallengeType::CUP);
    EXPECT_EQ(ongoing.GUID(), "m");
    EXPECT_EQ(ongoing.MatchType(), MatchTypeValue::CHALLENGE);
    EXPECT_EQ(ongoing.ChallengeType(), ::Enum::Services::Match::ChallengeType::CUP);
    const MatchTypeDataContainer type(MatchTypeValue::LEAGUE, ::Enum::Services::Match::ChallengeType::BLITZ, true);
    EXPECT_TRUE(type.AllowSimulationPause());
    EXPECT_FALSE(MatchTypeDataContainer().AllowSimulationPause());
    // The comparison is defaulted, so it covers the times, the finished flag, both states and the
    // price of the nested analysis.
    EXPECT_EQ(UpcomingMatchDataContainer().AnalyzeOpponentDataContainer(), AnalyzeOpponentDataContainer());
    EXPECT_TRUE(UpcomingMatchDataContainer().OpponentLastFiveMatches().empty());
    // The name is a plain string and not an optional, so a default entry has an empty name; its
    // size of 0 converts to false.
    EXPECT_FALSE(MatchHistoryEntryDataContainer().HomeTeam().Name().size());
}

}  // namespace
}  // namespace client_data::match::records
