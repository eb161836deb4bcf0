// The league calendar on a manual clock: the table of seasons and rounds at
// every instant that matters, with and without a server offset; the
// overloads that take an interval; one clock reading per round; season
// bounds, the interval errors, lengths that are not whole milliseconds; the
// league look-ups and the onboarding test.

#include "network/config/league/league_extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/messages/message_checks.h"
#include "testing/time/stepping_clock.h"

namespace Config {
namespace {

namespace LE = LeagueExtensions;
using network::core::time::RepeatingTimeInterval;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// All instants in these tests are given relative to this one, and its UTC kind matches the server
// time they are compared with.
const DateTime kT0 = DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, DateTimeKind::Utc);

TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }

// T0 = 2024-03-04 12:00 UTC, rounds of 60 minutes, 10 rounds a season, match
// planning 10 and margin 5 minutes.
std::shared_ptr<const SeasonValues> Calendar(double roundLengthMinutes = 60) {
    // A season takes 10 + 1 = 11 rounds, that is 660 minutes. In each round the match window opens
    // at minute 60 - 10 - 5 = 45 and closes at minute 60 - 5 = 55. The round length is a parameter
    // so that tests can pass lengths that make no valid interval.
    return New<SeasonValues>([&](auto& s) {
        s.StartTime = kT0;
        s.RoundLengthMinutes = roundLengthMinutes;
        s.SeasonLengthRounds = 10;
        s.MatchPlanningIntervalMinutes = 10;
        s.MatchPlanningMarginMinutes = 5;
    });
}

class LeagueCalendarTest : public ::testing::Test {
protected:
    // The server offset outlives a test, so it is put back to zero here; otherwise the next test
    // would start with the offset left by this one.
    ~LeagueCalendarTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The device clock set so that the server time is `serverNow`.
    void SetServerNow(DateTime serverNow) { clock.SetUtcNow(serverNow - ServerTime::ServerOffset()); }

    // The clock is declared before the override that is given it, so it is built first and
    // destroyed last.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
};

// One instant with everything expected of it. roundOfMatchWindow is the round computed from the
// interval of window starts, so it lags behind round until minute 45 of each round.
struct CalendarRow {
    const char* at;
    TimeSpan fromT0;
    std::int32_t season;
    std::int32_t round;
    std::int32_t roundOfMatchWindow;
    bool hasMatch;
};

// The rows sit on both sides of each boundary. At T0 + 660 min the round count is 11 and season 2
// has 11 rounds before it, giving round 0, while the window count is still 10 and gives -1. At T0
// - 1 ms the round count is -1 and season 0 has -11 rounds before it, giving round 10. hasMatch
// stays true at the start of season 2 because it looks at the count since T0 and not at the round
// within the season.
const std::vector<CalendarRow> kCalendar = {
    {"T0", TimeSpan::Zero(), 1, 0, -1, false},
    {"T0 + 44 min", Minutes(44), 1, 0, -1, false},
    {"T0 + 45 min", Minutes(45), 1, 0, 0, false},
    {"T0 + 60 min", Minutes(60), 1, 1, 0, true},
    {"T0 + 105 min", Minutes(105), 1, 1, 1, true},
    {"T0 + 645 min", Minutes(645), 1, 10, 10, true},
    {"T0 + 659 min 59.999 s", Minutes(660) - TimeSpan::FromMilliseconds(1), 1, 10, 10, true},
    {"T0 + 660 min", Minutes(660), 2, 0, -1, true},
    {"T0 + 705 min", Minutes(705), 2, 0, 0, true},
    {"T0 - 1 ms", -TimeSpan::FromMilliseconds(1), 0, 10, 10, false},
    {"T0 - 660 min", -Minutes(660), 0, 0, -1, false},
    {"T0 - 661 min", -Minutes(661), -1, 10, 10, false},
};

TEST_F(LeagueCalendarTest, TheCalendarTableOnServerTime) {
    const auto season = Calendar();
    // The second offset is negative and not a whole number of minutes, so a result computed from
    // the device clock would miss the table.
    for (const TimeSpan offset : {TimeSpan::Zero(), TimeSpan::FromHours(-7) + TimeSpan::FromMilliseconds(3)}) {
        // The offset has to be set before SetServerNow, which subtracts the offset in force at
        // that moment.
        ServerTime::SetServerOffset(offset);
        for (const CalendarRow& row : kCalendar) {
            SetServerNow(kT0 + row.fromT0);
            const std::string at = std::string(row.at) + ", offset " + offset.ToString();
            EXPECT_EQ(LE::CurrentSeason(season), row.season) << at;
            EXPECT_EQ(LE::CurrentRound(season), row.round) << at;
            // This takes more than one clock reading, which is harmless because the manual clock
            // stands still between calls.
            EXPECT_EQ(LE::CurrentRound(season, LE::RepeatingRoundMatchIntervalStart(season)), row.roundOfMatchWindow)
                << at;
            EXPECT_EQ(LE::CurrentRoundHasMatch(season), row.hasMatch) << at;
        }
    }
}

TEST_F(LeagueCalendarTest, TheOverloadsAgreeWithTheOnesThatBuildTheirIntervals) {
    const auto season = Calendar();
    for (const CalendarRow& row : kCalendar) {
        SetServerNow(kT0 + row.fromT0);
        // Both intervals are built after the clock is set, since an interval carries the instant
        // it was built at.
        const RepeatingTimeInterval seasons = LE::RepeatingSeasons(season);
        const RepeatingTimeInterval rounds = LE::RepeatingRounds(season);
        // A null season is accepted here only because the interval already holds all that is
        // needed.
        EXPECT_EQ(LE::CurrentSeason(nullptr, seasons), row.season) << row.at << ": the season is not read";
        EXPECT_EQ(LE::CurrentRound(season, row.season), row.round) << row.at;
        // This overload works out the season itself from the clock, while the next line passes it
        // in; both have to reach the same round.
        EXPECT_EQ(LE::CurrentRound(season, rounds), row.round) << row.at;
        EXPECT_EQ(LE::CurrentRound(season, rounds, row.season), row.round) << row.at;
        EXPECT_EQ(LE::CurrentRoundHasMatch(nullptr, rounds), row.hasMatch) << row.at;
    }
}

TEST_F(LeagueCalendarTest, TheClientSeasonEndIsTheCurrentSeasonsEndPlusThePadding) {
    // Seasons of 11 rounds of 60 minutes from T0.
    auto padded = std::const_pointer_cast<SeasonValues>(Calendar());
    padded->ClientSeasonEndPaddingSeconds = 300;
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    // Minute 780 lies in the second season, which runs from hour 11 to hour 22, so the padded end
    // is hour 22 plus 5 minutes.
    SetServerNow(kT0 + Minutes(13 * 60));
    EXPECT_EQ(LE::ClientSeasonEnd(padded), kT0 + Minutes(22 * 60) + TimeSpan::FromSeconds(300)) << "in the second season";
    // The smallest step before hour 22 still belongs to the second season, so the result does not
    // change yet.
    SetServerNow(kT0 + Minutes(22 * 60) - TimeSpan(1));
    EXPECT_EQ(LE::ClientSeasonEnd(padded), kT0 + Minutes(22 * 60) + TimeSpan::FromSeconds(300));
    EXPECT_THROW(LE::ClientSeasonEnd(nullptr), platform::errors::ArgumentNullError);
}

TEST_F(LeagueCalendarTest, TheMatchWindowEndsStepMMinutesBeforeEachRoundEnds) {
    const auto season = Calendar();
    struct Step {
        TimeSpan fromT0;
        std::int32_t round;
    };
    // The margin of 5 minutes puts the boundaries at minutes 55 and 115. Each is tried one
    // smallest step early and exactly on time, which shows that a boundary belongs to the period
    // it opens.
    for (const Step& step : {Step{Minutes(55) - TimeSpan(1), -1}, Step{Minutes(55), 0},
                             Step{Minutes(115) - TimeSpan(1), 0}, Step{Minutes(115), 1}}) {
        SetServerNow(kT0 + step.fromT0);
        EXPECT_EQ(LE::CurrentRound(season, LE::RepeatingRoundMatchIntervalEnd(season)), step.round)
            << step.fromT0.ToString();
    }
    SetServerNow(kT0);
    // Interval 0 of each kind starts inside round 0, at 60 - 15 = 45 and 60 - 5 = 55 minutes, and
    // not at T0.
    EXPECT_EQ(LE::RepeatingRoundMatchIntervalStart(season).GetStartTime(0), kT0 + Minutes(45));
    EXPECT_EQ(LE::RepeatingRoundMatchIntervalEnd(season).GetStartTime(0), kT0 + Minutes(55));
}

TEST_F(LeagueCalendarTest, TheLastMillisecondOfASeasonIsNeverRoundMinusOne) {
    // Every read of the clock moves it by a millisecond: built one after the
    // other, the round and season intervals would straddle the season's end.
    const auto season = Calendar();
    // The clock starts one millisecond before the season ends, so a single step is enough to reach
    // the next season.
    test_kit::time::SteppingClock stepping(kT0 + Minutes(660) - TimeSpan::FromMilliseconds(1),
                                           TimeSpan::FromMilliseconds(1));
    // This inner override takes the place of the fixture's clock until the end of the test.
    platform::time::ScopedClockOverride useStepping(stepping);
    const std::int32_t round = LE::CurrentRound(season);
    // The count of readings is the real check: with a single reading, round and season cannot
    // belong to different instants.
    EXPECT_EQ(stepping.Reads(), 1);
    // Either side of the season's end is accepted, round 10 before it or round 0 on it. A mixed
    // pair would give 10 - 11 = -1.
    EXPECT_TRUE(round == 10 || round == 0) << round;
}

TEST_F(LeagueCalendarTest, SeasonBoundsAndLengths) {
    const auto season = Calendar();
    // Minute 5000 falls in season 8. The bounds below are those of the numbers asked for and do
    // not depend on the current season.
    SetServerNow(kT0 + Minutes(5000));
    EXPECT_EQ(LE::SeasonIntervalRounds(season), 11u);
    EXPECT_EQ(LE::SeasonIntervalTimeSpan(season), TimeSpan::FromHours(11));
    struct Bounds {
        std::int32_t number;
        DateTime start;
        DateTime end;
    };
    const std::vector<Bounds> cases = {
        {1, kT0, kT0 + Minutes(660)},
        {2, kT0 + Minutes(660), kT0 + Minutes(1320)},
        {0, kT0 - Minutes(660), kT0},
        {-3, kT0 - Minutes(4 * 660), kT0 - Minutes(3 * 660)},
    };
    // Season n covers interval n - 1, so 0 ends where season 1 starts, and -3 is interval -4, from
    // 4 to 3 season lengths before T0.
    for (const Bounds& c : cases) {
        const auto [start, end] = LE::SeasonStartEnd(season, c.number);
        EXPECT_EQ(start, c.start) << c.number;
        EXPECT_EQ(end, c.end) << c.number;
    }

    // The lowest season number: one season before the first the 32-bit count names.
    const auto tiny = New<SeasonValues>([](auto& s) {
        s.StartTime = kT0;
        s.RoundLengthMinutes = 0.001 / 60;  // a millisecond
        s.SeasonLengthRounds = 0;
    });
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    const auto [start, end] = LE::SeasonStartEnd(tiny, kLowest);
    // The end is the start of the interval with the lowest 32-bit index, 2147483648 ms before T0.
    EXPECT_EQ(end, kT0 + TimeSpan::FromMilliseconds(double(kLowest)));
    EXPECT_EQ(start, end - TimeSpan::FromMilliseconds(1));
    // With seasons of 11 hours the same number lies millions of years back, beyond the range of
    // date-times.
    EXPECT_THROW(LE::SeasonStartEnd(season, kLowest), platform::errors::ArgumentOutOfRangeError);

    // The sum of rounds saturates rather than wrapping to no rounds.
    const auto longest = New<SeasonValues>([](auto& s) { s.SeasonLengthRounds = 4294967295u; });
    EXPECT_EQ(LE::SeasonIntervalRounds(longest), 4294967295u);
}

TEST_F(LeagueCalendarTest, RoundLengthsThatMakeNoInterval) {
    const std::string rule = "Interval must be > 0 seconds";
    struct Bad {
        const char* name;
        double roundLength;
        TimeSpan seasonSpan;
    };
    // The third length is 0.04 ms. Even eleven such rounds make only 0.44 ms, which rounds to
    // zero, so the season interval fails just as the round interval does. The negative one gives
    // 11 x -30 = -330 minutes.
    for (const Bad& bad : {Bad{"zero", 0, TimeSpan::Zero()}, Bad{"negative", -30, -Minutes(330)},
                           Bad{"below half a millisecond", 0.04 / 60000, TimeSpan::Zero()}}) {
        const auto season = Calendar(bad.roundLength);
        // The number of rounds does not involve the round length, and the plain span is returned
        // as it is; an error comes only once an interval is built.
        EXPECT_EQ(LE::SeasonIntervalRounds(season), 11u) << bad.name;
        EXPECT_EQ(LE::SeasonIntervalTimeSpan(season), bad.seasonSpan) << bad.name;
        // The lambdas hold season by reference, so they have to run within the same pass of the
        // loop. The list has one entry for each operation that builds an interval from the season.
        const std::vector<std::function<void()>> building = {
            [&] { LE::RepeatingSeasons(season); },
            [&] { LE::RepeatingRounds(season); },
            [&] { LE::RepeatingRoundMatchIntervalStart(season); },
            [&] { LE::RepeatingRoundMatchIntervalEnd(season); },
            [&] { LE::CurrentSeason(season); },
            [&] { LE::SeasonStartEnd(season, 1); },
            [&] { LE::CurrentRound(season); },
            [&] { LE::CurrentRound(season, 1); },
            [&] { LE::CurrentRoundHasMatch(season); },
        };
        for (std::size_t i = 0; i < building.size(); ++i) {
            // The out-of-range error is caught ahead of the general argument error, whose handler
            // would otherwise take it too and report a different text instead of a wrong kind.
            try {
                building[i]();
                ADD_FAILURE() << bad.name << ": operation " << i << " built an interval";
            } catch (const platform::errors::ArgumentOutOfRangeError&) {
                ADD_FAILURE() << bad.name << ": operation " << i << " raised the wrong kind";
            } catch (const platform::errors::ArgumentError& e) {
                // The text is compared in full, so an argument error raised for some other reason
                // does not pass.
                EXPECT_EQ(e.what(), rule) << bad.name << ", operation " << i;
            }
        }
    }

    // A length that is not a number fails earlier, when it is converted to a time span, and thus
    // raises the out-of-range kind and not the interval rule. 1e300 minutes fails in the same way
    // for being too long.
    const auto notANumber = Calendar(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(LE::SeasonIntervalRounds(notANumber), 11u);
    EXPECT_THROW(LE::SeasonIntervalTimeSpan(notANumber), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(LE::RepeatingRounds(notANumber), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(LE::CurrentRound(notANumber), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(LE::RepeatingSeasons(Calendar(1e300)), platform::errors::ArgumentOutOfRangeError);
    // A window start before the first date-time.
    const auto early = New<SeasonValues>([](auto& s) {
        s.RoundLengthMinutes = 60;
        s.MatchPlanningIntervalMinutes = 120;
    });
    EXPECT_THROW(LE::RepeatingRoundMatchIntervalStart(early), platform::errors::ArgumentOutOfRangeError);
}

TEST_F(LeagueCalendarTest, ALengthOfNoWholeMillisecondsIsRoundedOncePerInterval) {
    // 0.0000125 minutes is 0.75 ms: a round of 1 ms, a season of 11 x 0.75 =
    // 8.25 ms rounded to 8, so a season ends 3 ms before the 11th round does.
    const auto season = Calendar(0.0000125);
    // The instant does not affect the lengths; it fixes the clock for the intervals built below.
    SetServerNow(kT0);
    EXPECT_EQ(LE::SeasonIntervalTimeSpan(season), TimeSpan::FromMilliseconds(8));
    // A round of 0.75 ms is rounded up to 1 ms when its own interval is built.
    EXPECT_EQ(LE::RepeatingRounds(season).GetEndTime(0), kT0 + TimeSpan::FromMilliseconds(1));
    const auto [start, end] = LE::SeasonStartEnd(season, 1);
    EXPECT_EQ(end, kT0 + TimeSpan::FromMilliseconds(8));
    // Eleven rounds of 1 ms reach 11 ms, against 8 ms for the season above, because each interval
    // rounds its own length.
    EXPECT_EQ(LE::RepeatingRounds(season).GetStartTime(11), kT0 + TimeSpan::FromMilliseconds(11));
}

TEST_F(LeagueCalendarTest, AnAbsentSeasonIsNamed) {
    // The last entry passes a valid round interval and a season number and still has to fail,
    // since the rounds per season are read from the season. The two overloads that ignore the
    // season are not listed, as they accept null.
    const std::vector<std::function<void()>> reading = {
        [] { LE::SeasonIntervalRounds(nullptr); },
        [] { LE::SeasonIntervalTimeSpan(nullptr); },
        [] { LE::RepeatingSeasons(nullptr); },
        [] { LE::RepeatingRounds(nullptr); },
        [] { LE::RepeatingRoundMatchIntervalStart(nullptr); },
        [] { LE::RepeatingRoundMatchIntervalEnd(nullptr); },
        [] { LE::CurrentSeason(nullptr); },
        [] { LE::SeasonStartEnd(nullptr, 1); },
        [] { LE::CurrentRound(nullptr); },
        [] { LE::CurrentRound(nullptr, 1); },
        [] { LE::CurrentRoundHasMatch(nullptr); },
        [] { LE::CurrentRound(nullptr, LE::RepeatingRounds(Calendar()), 1); },
    };
    for (std::size_t i = 0; i < reading.size(); ++i) {
        try {
            reading[i]();
            ADD_FAILURE() << "operation " << i << " read an absent season";
        } catch (const platform::errors::ArgumentNullError& e) {
            // The parameter name in the text shows that the season handle itself was checked,
            // whichever operation was called.
            EXPECT_EQ(e.what(), std::string("Value cannot be null. (Parameter 'season')")) << i;
        }
    }
}

// The name plays no part in the look-up; it tells apart two leagues that share an identifier.
std::shared_ptr<LeagueValues> League(Text id, std::string name = "") {
    return New<LeagueValues>([&](auto& l) {
        l.Identifier = id;
        l.Name = name;
    });
}

using Leagues = common::reflection::Array<std::shared_ptr<LeagueValues>>;
Leagues Of(std::vector<std::shared_ptr<LeagueValues>> leagues) { return Vec(std::move(leagues)); }

TEST(LeagueLookUpTest, FindIndexWithIdAndFindWithId) {
    const auto gold = League("gold", "first gold");
    const auto silver = League("silver");
    const auto nameless = League(std::nullopt);
    struct Case {
        const char* name;
        Leagues leagues;
        Text id;
        std::int32_t index;
    };
    // The cases separate an absent text from an empty one: "" does not match an absent identifier,
    // while an absent id does. The last one has its hole behind the match, where the search never
    // arrives.
    const std::vector<Case> cases = {
        {"an empty array", Of({}), "gold", -1},
        {"a match", Of({silver, gold}), "gold", 1},
        {"two of one identifier: the first", Of({gold, League("gold", "second gold")}), "gold", 0},
        {"a case difference", Of({gold}), "Gold", -1},
        {"an empty id matches no absent one", Of({nameless}), "", -1},
        {"an absent id matches an absent identifier", Of({gold, nameless}), std::nullopt, 1},
        {"an absent id matches nothing else", Of({gold, silver}), std::nullopt, -1},
        {"an absent element after the match", Of({gold, std::shared_ptr<LeagueValues>()}), "gold", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LE::FindIndexWithId(c.leagues, c.id), c.index) << c.name;
        const auto found = LE::FindWithId(c.leagues, c.id);
        // Handles are compared, not contents, so with two golds the first object itself has to
        // come back.
        EXPECT_EQ(found, c.index < 0 ? nullptr : c.leagues->at(static_cast<std::size_t>(c.index))) << c.name;
    }

    // The hole sits at index 1, between the two leagues, so a search for gold must cross it while
    // one for silver ends before it.
    const Leagues holed = Of({silver, std::shared_ptr<LeagueValues>(), gold});
    for (const auto& run : std::vector<std::function<void()>>{[&] { LE::FindIndexWithId(holed, "gold"); },
                                                              [&] { LE::FindWithId(holed, "gold"); }}) {
        try {
            run();
            ADD_FAILURE() << "passed an absent element before the match";
        } catch (const platform::errors::ArgumentNullError& e) {
            // The text carries the index of the hole, not just the name of the array.
            EXPECT_EQ(e.what(), std::string("Value cannot be null. (Parameter 'leagueValues[1]')"));
        }
    }
    EXPECT_EQ(LE::FindIndexWithId(holed, "silver"), 0) << "the absent element is not examined";
    EXPECT_THROW(LE::FindIndexWithId(nullptr, "gold"), platform::errors::ArgumentNullError);
    EXPECT_THROW(LE::FindWithId(nullptr, "gold"), platform::errors::ArgumentNullError);
}

TEST(LeagueLookUpTest, IsOnboardingInBothForms) {
    // Builds a document in which only the onboarding league is set and hands it out as a const
    // handle, the type that the rule's one-value bundle takes.
    auto document = [](Text onboarding) {
        auto config = std::make_shared<LeagueConfig>();
        config->OnboardingLeague = onboarding;
        return std::shared_ptr<const LeagueConfig>(config);
    };
    struct Case {
        const char* name;
        Text onboarding;
        Text id;
        bool result;
    };
    // Absent and empty are tried against each other in both directions, since only two absent
    // texts or two equal ones count as a match.
    const std::vector<Case> cases = {
        {"equal", "start", "start", true},
        {"another league", "start", "gold", false},
        {"a case difference", "start", "Start", false},
        {"both absent", std::nullopt, std::nullopt, true},
        {"an absent id", "start", std::nullopt, false},
        {"an absent onboarding league", std::nullopt, "start", false},
        {"both empty", "", "", true},
        {"an empty one against an absent id", "", std::nullopt, false},
        {"an absent one against an empty id", std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        const auto config = document(c.onboarding);
        // The document handle converts to the bundle by itself. Both forms get the same
        // identifier, once as a text and once inside a league, and have to agree.
        EXPECT_EQ(LE::IsOnboarding(config, c.id), c.result) << c.name;
        EXPECT_EQ(LE::IsOnboarding(League(c.id), config), c.result) << c.name;
    }
    // A null document raises even with an id given, because there is no onboarding league to
    // compare with.
    EXPECT_THROW(LE::IsOnboarding(std::shared_ptr<const LeagueConfig>(), "start"), platform::errors::ArgumentNullError);
    // Here the document is present and the league is missing, so the error can only come from the
    // league check.
    EXPECT_THROW(LE::IsOnboarding(nullptr, document("start")), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config
