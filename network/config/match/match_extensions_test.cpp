// MatchExtensions: main-match lengths by round and challenge type, the outcome
// inversion, the state order and the end and error tests on the server clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "network/config/match/match_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace Config {
namespace {

using namespace MatchExtensions;
using network::core::time::ServerTime;
using platform::errors::ArgumentNullError;
using platform::errors::ArgumentOutOfRangeError;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;

// A negative count gives a negative span. The tables below subtract these spans from kNow, so
// -Minutes(10) stands for a time ten minutes ahead.
TimeSpan Minutes(std::int64_t n) { return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMinute); }
// The smallest step a TimeSpan can hold. Adding it to a limit tells a strict "later than" from "at
// or later than".
constexpr TimeSpan kTick = TimeSpan::FromTicks(1);
// Lets the tables hold numbers such as -1, 7 and 9, so the tests can check how values beyond the
// named states compare.
MatchState State(std::int32_t n) { return static_cast<MatchState>(n); }

// Returns a fresh document on each call, so a test may damage its own. All the minutes differ, so
// a returned length shows which entry or default it came from: 10 is the plain league default, 7
// the onboarding one, 12 the challenge one. Round 3 is entered twice, 4.5 before 5.5, to show up a
// look-up that takes the last match, and round 2 has no entry. The entries are pushed without
// creating the arrays, so a new MatchTimingValues must already hold them.
std::shared_ptr<MatchTimingValues> Timing() {
    auto timing = std::make_shared<MatchTimingValues>();
    timing->LeagueMainMatchDurationRealMinutesDefault = 10;
    timing->LeagueMainMatchDurationRealMinutesOnboardingDefault = 7;
    for (const auto& [round, minutes] : std::vector<std::pair<std::uint32_t, double>>{{3, 4.5}, {3, 5.5}, {1, 6}}) {
        auto entry = std::make_shared<LeagueOnboardingMatchTimingValues>();
        entry->Round = round;
        entry->TimeRealMinutes = minutes;
        timing->LeagueMainMatchDurationRealMinutesOnboarding->push_back(entry);
    }
    timing->ChallengeMainMatchDurationRealMinutesDefault = 12;
    // BLITZ stands between the two CUP entries. The test of absent elements relies on this order:
    // a null put at index 1 lies behind the first CUP but in front of BLITZ.
    for (const auto& [type, minutes] :
         std::vector<std::pair<ChallengeType, double>>{{ChallengeType::CUP, 8}, {ChallengeType::BLITZ, 9},
                                                       {ChallengeType::CUP, 11}}) {
        auto entry = std::make_shared<ChallengeMatchTimingValues>();
        entry->ChallengeType = type;
        entry->TimeRealMinutes = minutes;
        timing->ChallengeMainMatchDurationRealMinutesType->push_back(entry);
    }
    return timing;
}

TEST(MatchLengthTest, LeagueRoundsTakeTheFirstOnboardingEntryOnlyForOnboardingMatches) {
    struct Case {
        std::uint32_t round;
        bool onboarding;
        double minutes;
    };
    const auto timing = Timing();
    // Rounds 3 and 2 both give 10 with onboarding off, so the round has no effect there. With it
    // on, round 2 finds no entry and must give 7.
    for (const Case& c : {
             Case{3, false, 10},  // onboarding off: the default, though round 3 has entries
             Case{2, false, 10},
             Case{3, true, 4.5},  // the first of two entries
             Case{1, true, 6},
             Case{2, true, 7},    // no entry: the onboarding default, not the other
         }) {
        EXPECT_EQ(LeagueMainMatchDurationRealMinutes(timing, c.round, c.onboarding), c.minutes)
            << "round " << c.round << " onboarding " << c.onboarding;
    }
}

TEST(MatchLengthTest, ChallengeTypesTakeTheFirstEntryOrTheDefault) {
    const auto timing = Timing();
    EXPECT_EQ(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::CUP), 8);
    EXPECT_EQ(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::BLITZ), 9);
    EXPECT_EQ(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::FRIEND), 12);
    // No entry carries this number, so the look-up runs through the whole array and ends at the
    // default of 12 instead of raising.
    EXPECT_EQ(ChallengeMainMatchDurationRealMinutes(timing, static_cast<ChallengeType>(7)), 12);
}

TEST(MatchLengthTest, AbsentSectionsArraysAndReachedElementsRaise) {
    EXPECT_THROW(LeagueMainMatchDurationRealMinutes(nullptr, 1, false), ArgumentNullError);
    EXPECT_THROW(ChallengeMainMatchDurationRealMinutes(nullptr, ChallengeType::CUP), ArgumentNullError);

    auto timing = Timing();
    // The rounds now stand as 3, null, 3, 1. A search for round 3 stops at index 0, while one for
    // round 1 has to pass the null at index 1.
    timing->LeagueMainMatchDurationRealMinutesOnboarding->insert(
        timing->LeagueMainMatchDurationRealMinutesOnboarding->begin() + 1, nullptr);
    // The types now stand as CUP, null, BLITZ, CUP, so CUP is found before the null and BLITZ only
    // behind it.
    timing->ChallengeMainMatchDurationRealMinutesType->insert(
        timing->ChallengeMainMatchDurationRealMinutesType->begin() + 1, nullptr);
    // An element after the match is never read; one before it raises.
    EXPECT_EQ(LeagueMainMatchDurationRealMinutes(timing, 3, true), 4.5);
    EXPECT_THROW(LeagueMainMatchDurationRealMinutes(timing, 1, true), ArgumentNullError);
    EXPECT_EQ(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::CUP), 8);
    EXPECT_THROW(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::BLITZ), ArgumentNullError);

    // From here the arrays themselves are absent, not just one element.
    timing->LeagueMainMatchDurationRealMinutesOnboarding = nullptr;
    timing->ChallengeMainMatchDurationRealMinutesType = nullptr;
    EXPECT_EQ(LeagueMainMatchDurationRealMinutes(timing, 3, false), 10);  // the array is not looked at
    // An absent array is not treated as an empty one: the call raises and does not fall back to
    // the onboarding default of 7.
    EXPECT_THROW(LeagueMainMatchDurationRealMinutes(timing, 3, true), ArgumentNullError);
    // The challenge look-up has no flag that avoids its array, so an absent array raises even
    // though a default of 12 is set.
    EXPECT_THROW(ChallengeMainMatchDurationRealMinutes(timing, ChallengeType::CUP), ArgumentNullError);
}

TEST(MatchOutcomeTest, InvertedSwapsWinAndLossAndTiesEverythingElse) {
    EXPECT_EQ(Inverted(MatchOutcome::WIN), MatchOutcome::LOSS);
    EXPECT_EQ(Inverted(MatchOutcome::LOSS), MatchOutcome::WIN);
    EXPECT_EQ(Inverted(MatchOutcome::TIE), MatchOutcome::TIE);
    // 7 and -1 lie on either side of the named outcomes. Both must come back as TIE, so the
    // inversion can't be plain arithmetic on the number.
    EXPECT_EQ(Inverted(static_cast<MatchOutcome>(7)), MatchOutcome::TIE);
    EXPECT_EQ(Inverted(static_cast<MatchOutcome>(-1)), MatchOutcome::TIE);
}

TEST(MatchStateTest, ReachingFollowsTheSignedNumbers) {
    struct Case {
        MatchState state;
        MatchState other;
        bool reached;
    };
    // Equal states count as reached. The -1 rows fix the signed comparison: read as unsigned
    // 32-bit, -1 would be 4294967295 and would wrongly count as having reached PLANNED.
    for (const Case& c : {
             Case{MatchState::PLANNED, MatchState::PLANNED, true},
             Case{MatchState::PLANNED, MatchState::READY_TO_START, false},
             Case{MatchState::READY_TO_START, MatchState::STARTED, false},
             Case{MatchState::STARTED, MatchState::READY_TO_START, true},
             Case{MatchState::RECEIVED_RESULT, MatchState::FORWARD_RESULT, false},
             Case{MatchState::FORWARD_RESULT, MatchState::RECEIVED_RESULT, true},
             Case{MatchState::FORWARD_RESULT, MatchState::PLANNED, true},
             Case{State(7), MatchState::FORWARD_RESULT, true},  // beyond the enumeration
             Case{State(-1), MatchState::PLANNED, false},       // signed, not unsigned
             Case{MatchState::PLANNED, State(-1), true},
         }) {
        EXPECT_EQ(HasReachedState(c.state, c.other), c.reached)
            << static_cast<int>(c.state) << " vs " << static_cast<int>(c.other);
    }
    // For one pair exactly one of the two holds.
    for (std::int32_t a = -1; a <= 6; ++a) {
        // Covers 64 pairs, equal ones included. For an equal pair HasReachedState holds and
        // HasNotReachedState does not, so the shared boundary belongs to one side only.
        for (std::int32_t b = -1; b <= 6; ++b) {
            EXPECT_NE(HasReachedState(State(a), State(b)), HasNotReachedState(State(a), State(b))) << a << " vs " << b;
        }
    }
}

// The device clock stands still at kDeviceNow; the server clock runs offset
// ahead of it (0 unless a case sets one).
class MatchClockTest : public ::testing::Test {
protected:
    // The server offset is static and outlives the fixture. Without this reset, a test that sets
    // an offset would shift the server clock for the tests run after it.
    ~MatchClockTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Every start and end time in the clock tests is counted from this fixed moment, which lets
    // the boundary rows be exact to one tick.
    static inline const DateTime kNow = DateTime::FromCivil(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);

    // Must be declared before useClock_, which is built from it. Members are destroyed in reverse
    // order, so the clock also outlives the override.
    platform::time::ManualClock clock_{kNow};
    platform::time::ScopedClockOverride useClock_{clock_};
};

TEST_F(MatchClockTest, EndedByStateOrWithErrorMatchesByTheEndTime) {
    struct Case {
        MatchState state;
        bool includeErrorMatches;
        TimeSpan startAgo;
        double minutes;
        bool ended;
    };
    // The 10.5 row keeps the fraction of the length honest: a start 11 minutes ago ended 30
    // seconds ago, whereas a length rounded up to 11 would end exactly now and give false. The row
    // at 600 minutes without includeErrorMatches shows that time alone doesn't end a match.
    for (const Case& c : {
             Case{MatchState::RECEIVED_RESULT, false, Minutes(0), 10, true},
             Case{MatchState::FORWARD_RESULT, true, -Minutes(60), 10, true},  // not started yet, ended by state
             Case{State(9), false, Minutes(0), 10, true},
             Case{MatchState::STARTED, false, Minutes(600), 10, false},       // long after the end
             Case{MatchState::STARTED, true, Minutes(600), 10, true},
             Case{MatchState::STARTED, true, Minutes(10), 10, false},         // exactly at the end
             Case{MatchState::STARTED, true, Minutes(10) + kTick, 10, true},
             Case{MatchState::PLANNED, true, Minutes(11), 10.5, true},
             Case{MatchState::READY_TO_START, true, Minutes(5), 10, false},
         }) {
        EXPECT_EQ(HasEnded(c.state, c.includeErrorMatches, kNow - c.startAgo, c.minutes), c.ended)
            << static_cast<int>(c.state) << " include " << c.includeErrorMatches << " ago " << c.startAgo.ToString();
    }
}

TEST_F(MatchClockTest, PassedEndTimeFollowsTheServerClock) {
    // With a length of 10 the end lies two minutes back by the device clock. An offset of -3
    // minutes moves it one minute ahead.
    const DateTime start = kNow - Minutes(12);
    EXPECT_TRUE(HasPassedEndTime(start, 10));
    ServerTime::SetServerOffset(-Minutes(3));  // the server is 3 minutes behind: 9 minutes in
    EXPECT_FALSE(HasPassedEndTime(start, 10));
    EXPECT_FALSE(HasEnded(MatchState::STARTED, true, start, 10));
    // A length that is not a number raises. It does not slip through as a comparison that is
    // merely false.
    EXPECT_THROW(HasPassedEndTime(start, std::numeric_limits<double>::quiet_NaN()), ArgumentOutOfRangeError);
}

TEST_F(MatchClockTest, ErrorAfterTheGraceUnlessAFlagOrTheStateRulesItOut) {
    struct Case {
        MatchState state;
        TimeSpan startAgo;
        TimeSpan endAgo;
        bool ignorePlanned;
        bool ignoreEnd;
        bool error;
    };
    // One minute more than the four-minute grace, so an overdue time in the rows is clearly beyond
    // it.
    const TimeSpan late = Minutes(5);    // past the grace
    const TimeSpan soon = -Minutes(10);  // still ahead
    const TimeSpan grace = Minutes(4);
    constexpr auto PLANNED = MatchState::PLANNED;
    constexpr auto READY = MatchState::READY_TO_START;
    constexpr auto STARTED = MatchState::STARTED;
    // Read the flag rows with care, as each flag reaches further than one time. Every row with
    // ignoreEnd set gives false, even for PLANNED and READY where only the start is overdue. Every
    // PLANNED row with ignorePlanned set also gives false, even with the end 600 minutes past. For
    // READY and STARTED, ignorePlanned changes nothing.
    for (const Case& c : {
             // Overdue start, end ahead.
             Case{PLANNED, late, soon, false, false, true},
             Case{PLANNED, late, soon, true, false, false},
             Case{PLANNED, Minutes(600), Minutes(600), true, false, false},  // however late
             Case{PLANNED, late, soon, false, true, false},
             Case{READY, late, soon, false, false, true},
             Case{READY, late, soon, true, false, true},  // the planned flag covers PLANNED only
             Case{READY, late, soon, false, true, false},
             Case{STARTED, late, soon, false, false, false},  // a started match ignores its start
             Case{MatchState::RECEIVED_RESULT, late, soon, false, false, false},
             // Overdue end.
             Case{PLANNED, late, late, true, false, false},
             Case{READY, soon, late, false, false, true},
             Case{STARTED, Minutes(600), late, false, false, true},
             Case{STARTED, Minutes(600), late, true, false, true},
             Case{STARTED, Minutes(600), late, false, true, false},
             Case{MatchState::RECEIVED_RESULT, late, late, false, false, false},
             Case{MatchState::FORWARD_RESULT, Minutes(600), Minutes(600), false, false, false},
             Case{State(7), late, late, false, false, false},
             Case{State(-1), late, soon, false, false, true},  // below PLANNED counts as waiting
             // At the grace and one tick past it.
             Case{READY, grace, soon, false, false, false},
             Case{READY, grace + kTick, soon, false, false, true},
             Case{PLANNED, grace + kTick, soon, false, false, true},
             Case{STARTED, Minutes(600), grace, false, false, false},
             Case{STARTED, Minutes(600), grace + kTick, false, false, true},
             Case{READY, grace, grace, false, false, false},
         }) {
        // Both times are made by subtracting from kNow, so a negative span such as soon lands in
        // the future.
        EXPECT_EQ(HasError(c.state, kNow - c.startAgo, kNow - c.endAgo, c.ignorePlanned, c.ignoreEnd), c.error)
            << static_cast<int>(c.state) << " start " << c.startAgo.ToString() << " end " << c.endAgo.ToString()
            << " flags " << c.ignorePlanned << c.ignoreEnd;
    }
}

TEST_F(MatchClockTest, TheServerClockDecidesTheGrace) {
    struct Case {
        TimeSpan offset;
        MatchState state;
        TimeSpan startAgo;  // of the device clock
        TimeSpan endAgo;
        bool error;
    };
    // Server time is device time plus the offset. The rows sit one minute on either side of the
    // grace: 5 - 2 = 3 is within four minutes, 3 + 2 = 5 is beyond. Reading the device clock would
    // turn all four results round.
    for (const Case& c : {
             // The device is 5 minutes past the start, the server only 3.
             Case{-Minutes(2), MatchState::READY_TO_START, Minutes(5), -Minutes(10), false},
             // The device is 3 minutes past the start, the server 5.
             Case{Minutes(2), MatchState::READY_TO_START, Minutes(3), -Minutes(10), true},
             Case{Minutes(2), MatchState::STARTED, Minutes(30), Minutes(3), true},
             Case{-Minutes(2), MatchState::STARTED, Minutes(30), Minutes(5), false},
         }) {
        // Each row replaces the offset of the row before. The last one stays set until the
        // fixture's destructor clears it.
        ServerTime::SetServerOffset(c.offset);
        EXPECT_EQ(HasError(c.state, kNow - c.startAgo, kNow - c.endAgo, false, false), c.error)
            << "offset " << c.offset.ToString();
    }
}

TEST_F(MatchClockTest, AnEndTimeAtTheRangesEndRaises) {
    // Four minutes past DateTime::MaxValue can't be represented, so the largest date can't serve
    // as "no end" for a match that is not beyond STARTED: the call raises instead of giving false.
    EXPECT_THROW(HasError(MatchState::STARTED, kNow, DateTime::MaxValue(), false, false), ArgumentOutOfRangeError);
    // A match beyond STARTED is not looked at.
    EXPECT_FALSE(HasError(MatchState::RECEIVED_RESULT, DateTime::MaxValue(), DateTime::MaxValue(), false, false));
}

}  // namespace
}  // namespace Config
