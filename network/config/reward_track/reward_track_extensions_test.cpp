// The reward-track rules: levels from counts as one table, the look-ups of
// activation sets and definitions with their log line, expiry and activity of
// activation sets on a server clock, level resets, spinner segments by streak,
// feature unlocks with their level walkers, and level copies.

#include "network/config/reward_track/reward_track_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/values/curves.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"
#include "testing/time/civil_time.h"
#include "testing/time/stepping_clock.h"

namespace Config {
namespace {

namespace RT = RewardTrackExtensions;
using ::Enum::Services::Club::FacilityType;
using ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
using ::Enum::Services::Team::TacticsType;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using RT::Array;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::messages::New;
using test_kit::messages::Vec;
using test_kit::time::Utc;
using Text = std::optional<std::string>;

// Where a list holds a bare nullptr, E can't be deduced from the braces, so such calls name it, as
// in Of<RewardTrackLevel>. Lists made up only of typed pointers, such as Of({broken}), can leave
// it out.
template <class E>
Array<E> Of(std::initializer_list<std::shared_ptr<E>> elements) {
    return Vec(std::vector<std::shared_ptr<E>>(elements));
}

// The message of the error `run` raises, or "" without one.
template <class E>
std::string Raised(const std::function<void()>& run) {
    // Only an E is caught here. An error of another type leaves this function and fails the
    // calling test, so a comparison with the returned text checks the error's type as well as its
    // message.
    try {
        run();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

// ---- levels ----

std::shared_ptr<ConfigSegmentedLinear> Curve(double startY, std::vector<std::pair<double, double>> segments = {}) {
    // Segments are steps relative to the point before, starting from startY at x = 0. With startY
    // 0, the steps {1, 0} and {1, 5} give 0 at x = 0, 0 at x = 1 and 5 at x = 2. A single step
    // {10, 100} from 100 rises by 10 per level, hence 100, 110, 120.
    return New<ConfigSegmentedLinear>([&](auto& c) {
        c.StartY = startY;
        for (const auto& [dx, dy] : segments) {
            c.Segments->push_back(New<ConfigLinearSegment>([&](auto& s) {
                s.DeltaX = dx;
                s.DeltaY = dy;
            }));
        }
    });
}

// The levels are default objects, because the counts come from the curve, read at the level's
// index, and the list only sets how many levels there are. A null curve is allowed here, so that
// the tests can reach that case.
std::shared_ptr<const RewardTrackDefinition> Track(std::shared_ptr<ConfigSegmentedLinear> curve, std::size_t levels) {
    return New<RewardTrackDefinition>([&](auto& d) {
        d.CountAtLevel = curve;
        for (std::size_t i = 0; i < levels; ++i) d.Levels->push_back(std::make_shared<RewardTrackLevel>());
    });
}

TEST(RewardTrackRulesTest, LevelsFromCounts) {
    // Level counts 100, 110, 120.
    const auto example = Track(Curve(100, {{10, 100}}), 3);
    // Level counts 0, 0, 5.
    const auto freeFirst = Track(Curve(0, {{1, 0}, {1, 5}}), 3);
    struct Case {
        const char* name;
        std::shared_ptr<const RewardTrackDefinition> definition;
        std::uint32_t total;
        std::int32_t level;
        std::uint32_t progress;
        std::uint32_t count;
    };
    // A total is spent level by level. For 250, level 0 takes 100 and leaves 150, level 1 takes
    // 110 and leaves 40, and 40 doesn't reach 120, so the result is level 2 with progress 40 of
    // 120. Once the last level is passed, the count stays that of the last level: 400 - 330 leaves
    // 70 of 120. The curve value is narrowed to single precision before its fraction is dropped,
    // so 2.9999999 becomes 3 while 2.99999 becomes 2. Values too large for 32 bits stop at
    // 4294967295.
    const std::vector<Case> cases = {
        {"the example, 250", example, 250, 2, 40, 120},
        {"the example, 330", example, 330, 3, 0, 120},
        {"the example, 0", example, 0, 0, 0, 100},
        {"the first count exactly", example, 100, 1, 0, 110},
        {"one less", example, 99, 0, 99, 100},
        {"the first two counts exactly", example, 210, 2, 0, 120},
        {"one less than two", example, 209, 1, 109, 110},
        {"beyond the last level: the surplus kept", example, 400, 3, 70, 120},
        {"levels of count 0 pass with a total of 0", freeFirst, 0, 2, 0, 5},
        {"levels of count 0, then the count", freeFirst, 5, 3, 0, 5},
        {"no levels", Track(nullptr, 0), 42, 0, 42, 0},
        {"2.9999999 rounds to 3 in single precision", Track(Curve(2.9999999), 1), 2, 0, 2, 3},
        {"2.99999 stays below 3", Track(Curve(2.99999), 1), 2, 1, 0, 2},
        {"a negative curve value counts 0", Track(Curve(-5), 2), 7, 2, 7, 0},
        {"a curve value that is not a number counts 0", Track(Curve(std::numeric_limits<double>::quiet_NaN()), 1), 7,
         1, 7, 0},
        {"a curve value beyond 32 bits", Track(Curve(1e10), 1), 4294967295u, 1, 0, 4294967295u},
    };
    for (const Case& c : cases) {
        // No case expects 1234, so a call that left either output unwritten would fail, including
        // in the rows where the right answer is 0.
        std::uint32_t progress = 1234;
        std::uint32_t count = 1234;
        EXPECT_EQ(RT::GetLevel(c.definition, c.total, progress, count), c.level) << c.name;
        EXPECT_EQ(progress, c.progress) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // The short overload must agree with the long one on the level, so the same table covers
        // both.
        EXPECT_EQ(RT::GetLevel(c.definition, c.total), c.level) << c.name;
    }
    // Completion means that the level equals the number of levels. A level of 4 on a track of
    // three isn't complete, so callers can't pass a number beyond the end and expect true. A track
    // with no levels is complete at level 0.
    EXPECT_TRUE(RT::HasCompleted(example, 3));
    EXPECT_FALSE(RT::HasCompleted(example, 2));
    EXPECT_FALSE(RT::HasCompleted(example, 4));
    EXPECT_TRUE(RT::HasCompleted(Track(nullptr, 0), 0));
    // One level is enough to need the curve, so a null curve raises here. The "no levels" row
    // above passes the same null curve without an error, because no count is ever read.
    EXPECT_EQ(Raised<platform::errors::ArgumentNullError>([] { RT::GetLevel(Track(nullptr, 1), 1); }),
              "Value cannot be null. (Parameter 'definition.CountAtLevel')");
    EXPECT_THROW(RT::GetLevel(nullptr, 1), platform::errors::ArgumentNullError);
    EXPECT_THROW(RT::HasCompleted(nullptr, 1), platform::errors::ArgumentNullError);
}

// ---- activation sets and definitions ----

std::shared_ptr<RewardTrackActivationSet> Set(Text id, RewardTrackActivationSetType type) {
    return New<RewardTrackActivationSet>([&](auto& s) {
        s.Identifier = id;
        s.Type = type;
    });
}

// The fixture's sets and definitions are compared by pointer, so a test proves which object was
// found and not merely one with the same identifier. The identifier "shared" is in both the reward
// tracks and the season passes, which shows which of the two lists a look-up has read.
class RewardTrackLookUpTest : public ::testing::Test {
protected:
    // The capture is one shared instance, so lines logged by an earlier test would otherwise show
    // up in Errors() and break the checks for an empty or exact list.
    RewardTrackLookUpTest() { LogCapture::Instance().Clear(); }

    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }

    const std::shared_ptr<RewardTrackActivationSet> defaults = Set("d", RewardTrackActivationSetType::DEFAULT);
    const std::shared_ptr<RewardTrackActivationSet> onboarding = Set("o", RewardTrackActivationSetType::ONBOARDING);
    const std::shared_ptr<RewardTrackActivationSet> pass = Set("p", RewardTrackActivationSetType::SEASON_PASS);
    const std::shared_ptr<RewardTrackDefinition> daily = New<RewardTrackDefinition>([](auto& d) { d.Identifier = "daily"; });
    const std::shared_ptr<RewardTrackDefinition> sharedTrack =
        New<RewardTrackDefinition>([](auto& d) { d.Identifier = "shared"; });
    const std::shared_ptr<SeasonPassDefinition> summer = New<SeasonPassDefinition>([](auto& d) { d.Identifier = "summer"; });
    const std::shared_ptr<SeasonPassDefinition> sharedPass =
        New<SeasonPassDefinition>([](auto& d) { d.Identifier = "shared"; });
    // This member has to stay below the sets and tracks it lists. Members are initialized in
    // declaration order, and the lambda reads them through `this`; placed higher, it would copy
    // pointers that aren't constructed yet.
    const std::shared_ptr<RewardTrackDefinitions> definitions = New<RewardTrackDefinitions>([this](auto& d) {
        d.ManagerLevelTrack->Identifier = "manager";
        // The null entries in these lists make the look-ups step over an absent element before
        // they read its identifier. Here the null comes first, so the search for "daily" or
        // "shared" has to get past it.
        d.RewardTracks = Of<RewardTrackDefinition>({nullptr, daily, sharedTrack});
        d.SeasonPasses = Of<SeasonPassDefinition>({summer, nullptr, sharedPass});
        d.ActivationSets = Of<RewardTrackActivationSet>({nullptr, defaults, onboarding, pass});
    });
};

TEST_F(RewardTrackLookUpTest, DefinitionsBySetType) {
    const std::shared_ptr<RewardTrackDefinition> manager = definitions->ManagerLevelTrack;
    struct Case {
        const char* name;
        std::shared_ptr<RewardTrackActivationSet> set;
        Text id;
        std::shared_ptr<RewardTrackDefinition> found;
    };
    // The manager-level track is matched by its identifier before the set matters, so it's found
    // with a null set or a season-pass set alike. For other identifiers the set's type picks one
    // list and the other is not tried: "summer" exists, yet an onboarding set gives null for it.
    const std::vector<Case> cases = {
        {"the manager level without a set", nullptr, "manager", manager},
        {"the manager level with a season-pass set", pass, "manager", manager},
        {"a season-pass set reads the season passes", pass, "shared", sharedPass},
        {"a default set reads the reward tracks", defaults, "shared", sharedTrack},
        {"an onboarding set reads the reward tracks", onboarding, "daily", daily},
        {"an onboarding set never finds a season pass", onboarding, "summer", nullptr},
        {"a season-pass set finds no reward track", pass, "daily", nullptr},
        {"an unknown id", defaults, "weekly", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RT::GetDefinition(definitions, c.set, c.id), c.found) << c.name;
    }
    // An identifier that isn't found, such as "weekly" with a default set, returns null without an
    // error line. Only a missing set is logged.
    EXPECT_THAT(Errors(), ::testing::IsEmpty()) << "every case had a set or the manager level";

    // Not required to be listed in the set's identifiers.
    defaults->DefinitionIdSet = Vec<Text>({"weekly"});
    EXPECT_EQ(RT::GetDefinition(definitions, defaults, "daily"), daily);

    // With no set there is no way to choose a list, so the result is null even though "daily"
    // exists, and one error is logged. The call doesn't throw.
    EXPECT_EQ(RT::GetDefinition(definitions, nullptr, "daily"), nullptr);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Activation set is null"));

    EXPECT_EQ(RT::GetNormalDefinition(definitions, "shared"), sharedTrack);
    EXPECT_EQ(RT::GetSeasonPassDefinition(definitions, "shared"), sharedPass);
    // Identifiers are compared with case, so "Summer" doesn't match "summer".
    EXPECT_EQ(RT::GetSeasonPassDefinition(definitions, "Summer"), nullptr);
}

TEST_F(RewardTrackLookUpTest, ActivationSetsByIdentifier) {
    EXPECT_EQ(RT::ActivationSet(definitions, "o"), onboarding);
    EXPECT_EQ(RT::ActivationSet(definitions, "x"), nullptr);
    EXPECT_EQ(RT::ActivationSet(definitions, std::nullopt), nullptr);

    // The handle starts out non-null so that the later check for null proves the overload writes
    // it when the set is unknown, rather than leaving the caller's old value in place.
    RT::ActivationSetHandle found = defaults;
    EXPECT_EQ(RT::GetDefinition(definitions, "p", "summer", found), summer);
    EXPECT_EQ(found, pass);
    // The set "missing" doesn't exist, so the handle becomes null, but the manager-level track
    // needs no set and is still returned, without a log line. The same unknown set with "daily"
    // below returns null and logs the error.
    EXPECT_EQ(RT::GetDefinition(definitions, "missing", "manager", found), definitions->ManagerLevelTrack);
    EXPECT_EQ(found, nullptr);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
    EXPECT_EQ(RT::GetDefinition(definitions, "missing", "daily", found), nullptr);
    EXPECT_THAT(Errors(), ::testing::ElementsAre("Activation set is null"));

    // Absent sections count as empty; an absent manager-level track matches nothing.
    const auto bare = New<RewardTrackDefinitions>([](auto& d) {
        d.ManagerLevelTrack = nullptr;
        d.RewardTracks = nullptr;
        d.SeasonPasses = nullptr;
        d.ActivationSets = nullptr;
    });
    EXPECT_EQ(RT::ActivationSet(bare, "d"), nullptr);
    EXPECT_EQ(RT::GetDefinition(bare, defaults, "manager"), nullptr);
    EXPECT_EQ(RT::GetDefinition(bare, pass, "summer"), nullptr);
    // The definitions argument itself must be present. Null sections inside it are tolerated, as
    // the checks above show, but a null container raises an error that names the parameter.
    for (const auto& run : std::vector<std::function<void()>>{
             [] { RT::ActivationSet(nullptr, "d"); }, [&] { RT::GetDefinition(nullptr, defaults, "daily"); },
             [] { RT::GetNormalDefinition(nullptr, "daily"); }, [] { RT::GetSeasonPassDefinition(nullptr, "x"); }}) {
        EXPECT_EQ(Raised<platform::errors::ArgumentNullError>(run), "Value cannot be null. (Parameter 'definitions')");
    }
}

// ---- expiry and activity ----

class ActivationSetTimeTest : public ::testing::Test {
protected:
    // Server time is the local UTC clock plus the offset. With an offset of -2 hours the clock is
    // set to 15:00 + 2:00 = 17:00, so the server reads 15:00. Code that used the raw clock in
    // place of server time would be two hours off.
    ActivationSetTimeTest() {
        ServerTime::SetServerOffset(TimeSpan::FromHours(-2));
        clock.SetUtcNow(kServerNow - ServerTime::ServerOffset());
    }
    // The offset is static state that outlives the fixture, so it's put back to zero to keep the
    // two-hour shift out of tests that run later in the same process.
    ~ActivationSetTimeTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    static std::shared_ptr<RewardTrackActivationSet> Timed(const char* id, DateTime start, std::int32_t days,
                                                           bool repeating = false) {
        return New<RewardTrackActivationSet>([&](auto& s) {
            s.Identifier = id;
            s.StartTime = start;
            s.DurationDays = days;
            s.Repeating = repeating;
        });
    }
    // The handles are dereferenced unchecked, so the lists passed in must hold no null; the
    // results of the activity filters meet this because they drop null sets. Order is kept, which
    // makes the comparison with the expected list sensitive to it.
    static std::vector<Text> Ids(const std::vector<RT::ActivationSetHandle>& sets) {
        std::vector<Text> ids;
        for (const auto& s : sets) ids.push_back(s->Identifier);
        return ids;
    }

    const DateTime kServerNow = Utc(2024, 5, 7, 15);
    platform::time::ManualClock clock;
    // The override refers to `clock`, so it must be declared after it. Members are destroyed in
    // reverse order, which ends the override while the clock still exists.
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(ActivationSetTimeTest, ExpiryAndActivity) {
    const DateTime now = kServerNow;
    struct Case {
        const char* name;
        std::shared_ptr<RewardTrackActivationSet> set;
        DateTime expiration;
        bool active;
    };
    // A set is active from its start to its expiration, both ends included: "ending" began on 4
    // May at 15:00, and three days later is exactly now. TimeSpan(1) is a single tick, the
    // smallest step past either end. Repeating periods also run backwards from the start: "later"
    // begins on 9 May with one-day periods, so the period holding 7 May 15:00 ends on 8 May,
    // before the set has even started, and it's not active.
    const std::vector<Case> cases = {
        {"-1 days never expires", Timed("never", Utc(2024, 5, 1), -1), DateTime::MaxValue(), true},
        {"0 days, starting now: active at exactly its start", Timed("instant", now, 0), now, true},
        {"0 days, started before", Timed("gone", now - TimeSpan(1), 0), now - TimeSpan(1), false},
        {"3 days, running", Timed("running", Utc(2024, 5, 5), 3), Utc(2024, 5, 8), true},
        {"3 days, expiring now", Timed("ending", now - TimeSpan::FromDays(3), 3), now, true},
        {"3 days, over", Timed("over", Utc(2024, 5, 1), 3), Utc(2024, 5, 4), false},
        {"repeating weekly: its current period's end", Timed("weekly", Utc(2024, 5, 1), 7, true), Utc(2024, 5, 8), true},
        {"starting a tick after now", Timed("soon", now + TimeSpan(1), -1), DateTime::MaxValue(), false},
        {"repeating, starting later", Timed("later", Utc(2024, 5, 9), 1, true), Utc(2024, 5, 8), false},
    };
    // The null at the front must be skipped by both filters, since neither the expected list nor
    // Ids() allows for it.
    Array<RewardTrackActivationSet> all = Vec<std::shared_ptr<RewardTrackActivationSet>>({nullptr});
    std::vector<Text> active;
    // The expected active list is gathered in table order, so the checks below also hold the
    // filters to the order of their input.
    for (const Case& c : cases) {
        EXPECT_EQ(RT::ExpirationTime(c.set), c.expiration) << c.name;
        all->push_back(c.set);
        if (c.active) active.push_back(c.set->Identifier);
    }
    EXPECT_EQ(Ids(RT::ActiveActivationSets(all, now)), active);
    const auto paired = RT::ActiveActivationSetsWithExpirationTime(all, now);
    std::vector<RT::ActivationSetHandle> pairedSets;
    for (const auto& [set, expiration] : paired) {
        pairedSets.push_back(set);
        EXPECT_EQ(expiration, RT::ExpirationTime(set)) << *set->Identifier;
    }
    EXPECT_EQ(Ids(pairedSets), active);
    // Index 6 is the "weekly" row, here and below; inserting a row above it shifts the index. Its
    // period of 7 days from 1 May holds 7 May 15:00, so the interval still starts on 1 May.
    EXPECT_EQ(RT::GetRepeatingTimeInterval(cases[6].set).CurrentIntervalStart(), Utc(2024, 5, 1));

    // A repeating set's expiration follows the server clock, not `now`: two
    // days on it has expired for the paired form, not for the other.
    const Array<RewardTrackActivationSet> weekly = Of({cases[6].set});
    // The plain form keeps a repeating set once it has started, without working out an expiration.
    // The paired form takes the end from the server clock, 8 May, and compares it with the 9 May
    // passed in, so it drops the set.
    EXPECT_EQ(RT::ActiveActivationSets(weekly, Utc(2024, 5, 9)).size(), 1u);
    EXPECT_TRUE(RT::ActiveActivationSetsWithExpirationTime(weekly, Utc(2024, 5, 9)).empty());
    EXPECT_TRUE(RT::ActiveActivationSets(nullptr, now).empty());
    EXPECT_TRUE(RT::ActiveActivationSetsWithExpirationTime(nullptr, now).empty());
}

TEST_F(ActivationSetTimeTest, SetsWithoutAPeriodOrBeyondTheDates) {
    const std::string rule = "Interval must be > 0 seconds";
    // A repeating set needs a period longer than zero, so both a zero and a negative duration are
    // refused. The error also comes out of the paired filter, where one such set makes the whole
    // call fail instead of being skipped.
    for (const std::int32_t days : {0, -3}) {
        const auto broken = Timed("broken", Utc(2024, 5, 1), days, true);
        EXPECT_EQ(Raised<platform::errors::ArgumentError>([&] { RT::GetRepeatingTimeInterval(broken); }), rule);
        EXPECT_EQ(Raised<platform::errors::ArgumentError>([&] { RT::ExpirationTime(broken); }), rule);
        EXPECT_EQ(Raised<platform::errors::ArgumentError>(
                      [&] { RT::ActiveActivationSetsWithExpirationTime(Of({broken}), kServerNow); }),
                  rule);
        EXPECT_EQ(RT::ActiveActivationSets(Of({broken}), kServerNow).size(), 1u) << "never computed here";
    }
    // The start is one day before the last date that can be represented, so adding 10 days
    // overflows. The error is raised and the end is not capped at the maximum.
    const auto lastDays = Timed("last", DateTime::MaxValue() - TimeSpan::FromDays(1), 10);
    EXPECT_THROW(RT::ExpirationTime(lastDays), platform::errors::ArgumentOutOfRangeError);
    // The last date is passed as the current time so that the set counts as started and its end is
    // needed, which lets the overflow reach the caller through the filter.
    EXPECT_THROW(RT::ActiveActivationSets(Of({lastDays}), DateTime::MaxValue()),
                 platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(RT::ExpirationTime(nullptr), platform::errors::ArgumentNullError);
    EXPECT_THROW(RT::GetRepeatingTimeInterval(nullptr), platform::errors::ArgumentNullError);
}

TEST_F(ActivationSetTimeTest, ThePairedSetsExpireFromOneReadingOfTheClock) {
    // The clock moves a millisecond on every read, starting one before a day's
    // end: two readings would put the sets' ends a day apart.
    test_kit::time::SteppingClock stepping(Utc(2024, 5, 8) - TimeSpan::FromMilliseconds(1) - ServerTime::ServerOffset(),
                                           TimeSpan::FromMilliseconds(1));
    // This override takes the place of the fixture's fixed clock until the test's scope ends.
    platform::time::ScopedClockOverride useStepping(stepping);
    const auto first = Timed("first", Utc(2024, 5, 1), 1, true);
    const auto second = Timed("second", Utc(2024, 5, 1), 1, true);
    // The first reading, a millisecond before 8 May in server time, falls in the period that ends
    // on 8 May. A second reading would land on 8 May itself, in the period ending on 9 May. The
    // time passed in is noon on 7 May, so both sets are active whichever end they get, and a
    // difference shows in the ends, not in the size.
    const auto paired = RT::ActiveActivationSetsWithExpirationTime(Of({first, second}), Utc(2024, 5, 7, 12));
    // The size is asserted because the next lines index both elements, and reading past the end of
    // a shorter vector is undefined.
    ASSERT_EQ(paired.size(), 2u);
    EXPECT_EQ(paired[0].second, Utc(2024, 5, 8));
    EXPECT_EQ(paired[1].second, Utc(2024, 5, 8));
    EXPECT_EQ(stepping.Reads(), 1);
}

TEST_F(ActivationSetTimeTest, LevelResets) {
    auto reset = [](bool enabled, std::uint32_t minutes) {
        return New<RewardTrackLevelResetValues>([&](auto& r) {
            r.ResetEnabled = enabled;
            r.IntervalMinutes = minutes;
        });
    };
    // 1440 minutes is one day. The anchor of 10 May lies after the server's 7 May 15:00, so the
    // daily steps are carried back from it, and the current interval runs from 7 to 8 May.
    const auto daily = RT::ResetInterval(reset(true, 1440), Utc(2024, 5, 10));
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->CurrentIntervalEnd(), Utc(2024, 5, 8)) << "the next reset";
    EXPECT_EQ(RT::ResetInterval(reset(false, 1440), Utc(2024, 5, 10)), std::nullopt);
    // An interval of 0 minutes means no reset and gives an empty result, as a disabled reset does.
    // A repeating set with a zero period raises an error instead, so the two can't be handled
    // alike.
    EXPECT_EQ(RT::ResetInterval(reset(true, 0), Utc(2024, 5, 10)), std::nullopt);
    EXPECT_THROW(RT::ResetInterval(nullptr, Utc(2024, 5, 10)), platform::errors::ArgumentNullError);
}

// ---- spinner segments ----

TEST(RewardTrackRulesTest, SpinnerSegmentsByStreak) {
    auto conversion = [](std::uint32_t streak, std::string id) {
        return New<RewardSpinnerSegmentConversionData>([&](auto& c) {
            c.StreakRequired = streak;
            c.NewSegmentId = id;
        });
    };
    const auto segment = New<RewardSpinnerSegment>([&](auto& s) {
        s.SegmentId = "base";
        // The thresholds are listed high to low on purpose. Were they ascending, taking the last
        // match and taking the highest threshold would give the same answer.
        s.Conversions = Of<RewardSpinnerSegmentConversionData>({conversion(5, "five"), nullptr, conversion(3, "three")});
    });
    const auto fromZero = New<RewardSpinnerSegment>([&](auto& s) {
        s.SegmentId = "base";
        s.Conversions = Of({conversion(0, "zero")});
    });
    const auto bare = New<RewardSpinnerSegment>([](auto& s) {
        s.SegmentId = "base";
        s.Conversions = nullptr;
    });
    struct Case {
        const char* name;
        std::shared_ptr<RewardSpinnerSegment> segment;
        std::int32_t streak;
        Text id;
    };
    // The last conversion in the list whose threshold is reached wins, not the one with the
    // highest threshold: a streak of 6 reaches 5 and 3, and "three" comes later. The threshold is
    // unsigned and the streak signed, so -1 must not be compared as an unsigned number; it would
    // become 4294967295 and reach every threshold, including 0.
    const std::vector<Case> cases = {
        {"above both: the later in the list", segment, 6, "three"},
        {"at the higher threshold", segment, 5, "three"},
        {"between them", segment, 4, "three"},
        {"below both", segment, 2, "base"},
        {"a negative streak", segment, -1, "base"},
        {"a threshold of 0 at streak 0", fromZero, 0, "zero"},
        {"a threshold of 0 at a negative streak", fromZero, -1, "base"},
        {"no conversions", bare, 100, "base"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RT::GetSegmentDefinitionId(c.segment, c.streak), c.id) << c.name;
    }

    const auto baseDefinition = New<RewardSpinnerSegmentDefinition>([](auto& d) { d.Identifier = "base"; });
    const auto threeDefinition = New<RewardSpinnerSegmentDefinition>([](auto& d) { d.Identifier = "three"; });
    const auto spinner = New<RewardSpinnerDefinition>([&](auto& s) {
        s.SegmentDefinitions = Of<RewardSpinnerSegmentDefinition>({nullptr, baseDefinition, threeDefinition});
    });
    // The streak is first turned into an identifier, and that is then looked up among the
    // spinner's definitions: 6 gives "three", 1 gives "base". The null first entry has to be
    // skipped.
    EXPECT_EQ(RT::GetSegmentDefinition(segment, spinner, 6), threeDefinition);
    EXPECT_EQ(RT::GetSegmentDefinition(segment, spinner, 1), baseDefinition);
    // "five" is a valid conversion target but has no definition in this spinner, so the look-up
    // returns null without throwing, and callers have to handle that.
    EXPECT_EQ(RT::GetSegmentDefinition(Text("five"), spinner), nullptr) << "the prize is missing";
    EXPECT_EQ(RT::GetSegmentDefinition(segment, spinner, 5), threeDefinition);
    EXPECT_THROW(RT::GetSegmentDefinitionId(nullptr, 1), platform::errors::ArgumentNullError);
    EXPECT_THROW(RT::GetSegmentDefinition(Text("base"), nullptr), platform::errors::ArgumentNullError);
}

// ---- feature unlocks ----

std::shared_ptr<FeatureUnlockData> Unlocking(std::vector<FacilityType> facilities, std::uint32_t matchCards = 0,
                                             std::vector<std::pair<TacticsType, std::vector<std::uint32_t>>> tactics = {}) {
    // The three sections are filled in through their pointers, so this relies on a new
    // FeatureUnlockData already holding them. With the default arguments they are present but
    // empty, which is a different case from the null sections tested separately.
    return New<FeatureUnlockData>([&](auto& u) {
        u.UnlockedFacilities->UnlockedFacilities = Vec(facilities);
        u.UnlockedMatchCards->AdditionalMatchCardSlots = matchCards;
        for (const auto& [type, values] : tactics) {
            u.UnlockedTactics->GenericTactics->push_back(New<Team::GenericTacticsData>([&](auto& t) {
                t.Type = type;
                t.Unlocked = Vec(values);
            }));
        }
    });
}

TEST(RewardTrackRulesTest, WhatUnlockDataUnlocks) {
    using Facility = std::shared_ptr<const Club::FacilityFeatureUnlockData>;
    using Tactics = std::shared_ptr<const Team::TacticsFeatureUnlockData>;
    using MatchCards = std::shared_ptr<const Team::MatchCardFeatureUnlockData>;
    // Sections that are present but empty unlock nothing. The null inner lists below must give the
    // same answer as empty ones and not raise.
    const auto none = Unlocking({});
    EXPECT_FALSE(RT::UnlocksFeature(Facility(none->UnlockedFacilities)));
    EXPECT_TRUE(RT::UnlocksFeature(Facility(Unlocking({FacilityType::ARENA})->UnlockedFacilities)));
    EXPECT_FALSE(RT::UnlocksFeature(Facility(New<Club::FacilityFeatureUnlockData>([](auto& f) {
        f.UnlockedFacilities = nullptr;
    }))));
    EXPECT_FALSE(RT::UnlocksFeature(Tactics(none->UnlockedTactics)));
    // The tactic type comes with no values at all, and still counts. TryGetUnlockLevel is
    // stricter, as it looks for one given value within the entry.
    EXPECT_TRUE(RT::UnlocksFeature(Tactics(Unlocking({}, 0, {{TacticsType::PASS, {}}})->UnlockedTactics)))
        << "an entry unlocks whatever its values";
    EXPECT_FALSE(RT::UnlocksFeature(Tactics(New<Team::TacticsFeatureUnlockData>([](auto& t) {
        t.GenericTactics = nullptr;
    }))));
    EXPECT_FALSE(RT::UnlocksFeature(MatchCards(none->UnlockedMatchCards)));
    EXPECT_TRUE(RT::UnlocksFeature(MatchCards(Unlocking({}, 2)->UnlockedMatchCards)));

    using Whole = std::shared_ptr<const FeatureUnlockData>;
    EXPECT_FALSE(RT::UnlocksFeature(Whole(none)));
    EXPECT_TRUE(RT::UnlocksFeature(Whole(Unlocking({FacilityType::TRAINING}))));
    EXPECT_TRUE(RT::UnlocksFeature(Whole(Unlocking({}, 0, {{TacticsType::PASS, {1}}}))));
    EXPECT_TRUE(RT::UnlocksFeature(Whole(Unlocking({}, 1))));
    const auto empty = New<FeatureUnlockData>([](auto& u) {
        u.UnlockedFacilities = nullptr;
        u.UnlockedTactics = nullptr;
        u.UnlockedMatchCards = nullptr;
    });
    // Null sections within the data are read as nothing unlocked, but the data itself must be
    // present: the typed null below raises an error.
    EXPECT_FALSE(RT::UnlocksFeature(Whole(empty)));
    EXPECT_THROW(RT::UnlocksFeature(Whole()), platform::errors::ArgumentNullError);
}

std::shared_ptr<RewardTrackReward> Reward(std::shared_ptr<FeatureUnlockData> unlocks) {
    return New<RewardTrackReward>([&](auto& r) { r.UnlockedFeatures = unlocks; });
}

class UnlockLevelTest : public ::testing::Test {
protected:
    static std::shared_ptr<RewardTrackLevel> Level(std::vector<std::shared_ptr<RewardTrackReward>> rewards) {
        return New<RewardTrackLevel>([&](auto& l) { l.Rewards = Vec(rewards); });
    }

    // Level 0: a reward without unlock data, then one unlocking the arena and
    // a match-card slot; 1: a tactic; 2: absent; 3: an absent reward, two
    // match-card slots and the training ground; 4: nothing unlocked.
    const std::shared_ptr<const RewardTrackDefinition> track = New<RewardTrackDefinition>([](auto& d) {
        // The level numbers in the tests are positions in this list, and the absent level keeps
        // its own number 2. Adding or moving a level changes the expected indexes, and 5, the
        // size, is what a failed search from the start reports.
        d.Levels = Of<RewardTrackLevel>({
            Level({Reward(nullptr), Reward(Unlocking({FacilityType::ARENA}, 1))}),
            Level({Reward(Unlocking({}, 0, {{TacticsType::PASS, {1}}, {TacticsType::MENTALITY, {2, 3}}}))}),
            nullptr,
            Level({nullptr, Reward(Unlocking({}, 2)), Reward(Unlocking({FacilityType::TRAINING}))}),
            Level({Reward(Unlocking({}))}),
        });
    });
};

TEST_F(UnlockLevelTest, FacilityAndTacticLevels) {
    struct Case {
        const char* name;
        std::function<bool(std::int32_t&)> run;
        bool found;
        std::int32_t index;
    };
    // A search that finds nothing leaves the index at 5, the number of levels, so the index alone
    // is no sign of success. The tactic searches need type and value in the same entry: 1 is
    // unlocked for PASS but not for TACKLE, and 2 for MENTALITY but not for PASS.
    const std::vector<Case> cases = {
        {"the arena, by the level's second reward", [&](auto& i) { return RT::TryGetUnlockLevel(track, FacilityType::ARENA, i); },
         true, 0},
        {"the training ground, past an absent level and reward",
         [&](auto& i) { return RT::TryGetUnlockLevel(track, FacilityType::TRAINING, i); }, true, 3},
        {"the academy nowhere", [&](auto& i) { return RT::TryGetUnlockLevel(track, FacilityType::ACADEMY, i); },
         false, 5},
        {"a mentality value", [&](auto& i) { return RT::TryGetUnlockLevel(track, TacticsType::MENTALITY, 3u, i); },
         true, 1},
        {"a value of another type",
         [&](auto& i) { return RT::TryGetUnlockLevel(track, TacticsType::TACKLE, 1u, i); }, false, 5},
        {"a value not unlocked", [&](auto& i) { return RT::TryGetUnlockLevel(track, TacticsType::PASS, 2u, i); },
         false, 5},
    };
    for (const Case& c : cases) {
        // -7 is never a valid result, so a search that didn't set the index would be noticed, also
        // when it returns false.
        std::int32_t index = -7;
        EXPECT_EQ(c.run(index), c.found) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST_F(UnlockLevelTest, MatchCardLevelsListedFromTheStart) {
    std::vector<std::int32_t> listed;
    std::int32_t index = 0;
    // Each search begins one past the last hit, since the start itself is included; starting at
    // the index again would find the same level without end. From 0 it finds 0, from 1 it passes
    // the tactic level and the absent one to find 3, and from 4 it finds nothing and stops with
    // the index at 5.
    for (std::int32_t start = 0; RT::TryGetMatchCardUnlockLevel(track, index, start); start = index + 1) {
        listed.push_back(index);
    }
    EXPECT_EQ(listed, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(index, 5);

    // A start at or past the end is not an error: the search is over at once and the index equals
    // the start, 9 included, so it isn't pulled back to the number of levels.
    for (const std::int32_t start : {5, 9}) {
        EXPECT_FALSE(RT::TryGetMatchCardUnlockLevel(track, index, start)) << start;
        EXPECT_EQ(index, start) << "left at the start";
    }
    // A negative start does raise, and it does so before the index is written, which the unchanged
    // 42 shows.
    index = 42;
    EXPECT_THROW(RT::TryGetMatchCardUnlockLevel(track, index, -1), platform::errors::IndexOutOfRangeError);
    EXPECT_EQ(index, 42);
}

TEST_F(UnlockLevelTest, TheWalkerAsksOnlyAboutRewardsWithUnlockData) {
    std::int32_t calls = 0;
    std::int32_t index = 0;
    // The predicate counts its calls and returns false each time, so the walk can't stop early and
    // visits the full track.
    EXPECT_FALSE(RT::TryGetUnlockLevel(
        track, [&calls](const FeatureUnlockData&) { return ++calls < 0; }, index, 0));
    // The five rewards with unlock data are one on level 0, one on level 1, two on level 3 and one
    // on level 4. The reward without data and the absent reward are not passed on, which is why a
    // predicate can take its argument by reference.
    EXPECT_EQ(calls, 5);
    // The pointers are followed unchecked, which works because Unlocking fills in the facilities
    // for the rewards on this track. The walker checks only that the unlock data exists, so a
    // predicate for other data must test the sections itself.
    auto anyFacility = [](const FeatureUnlockData& d) { return !d.UnlockedFacilities->UnlockedFacilities->empty(); };
    // Starting at 1 skips the arena on level 0. Level 1 has an empty facility list, level 2 is
    // absent, and the training ground makes level 3 the first match.
    EXPECT_TRUE(RT::TryGetUnlockLevel(track, anyFacility, index, 1));
    EXPECT_EQ(index, 3) << "from the given start";
    EXPECT_THROW(RT::TryGetUnlockLevel(nullptr, FacilityType::ARENA, index), platform::errors::ArgumentNullError);
}

// ---- copies ----

TEST(RewardTrackRulesTest, ACloneHasNewRewardsOverSharedChildren) {
    const auto reward = Reward(Unlocking({FacilityType::ARENA}));
    reward->Pack = "pack";
    reward->RewardTracks->push_back("next");
    const auto level = New<RewardTrackLevel>([&](auto& l) {
        l.PassColor = ::Enum::Services::RewardTrack::SeasonPassColorType::GOLD;
        l.Rewards = Of<RewardTrackReward>({reward, nullptr});
    });
    // The copy goes two levels deep: the level, its list and the rewards in it are new objects,
    // while what a reward points to is shared. Replacing a field of a copied reward leaves the
    // source alone, but adding to its RewardTracks would also change the source's list.
    const auto clone = RT::Clone(level);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, level);
    EXPECT_EQ(clone->PassColor, level->PassColor);
    EXPECT_EQ(clone->Reset, level->Reset);
    ASSERT_TRUE(clone->Rewards);
    EXPECT_NE(clone->Rewards, level->Rewards);
    // The null reward is copied as null and keeps its place, so positions in the clone match those
    // in the source.
    ASSERT_EQ(clone->Rewards->size(), 2u);
    const auto& copied = clone->Rewards->at(0);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, reward);
    EXPECT_EQ(copied->Pack, "pack");
    EXPECT_EQ(copied->UnlockedFeatures, reward->UnlockedFeatures);
    EXPECT_EQ(copied->Resources, reward->Resources);
    EXPECT_EQ(copied->ClaimTriggers, reward->ClaimTriggers);
    EXPECT_EQ(copied->RewardTracks, reward->RewardTracks);
    EXPECT_EQ(clone->Rewards->at(1), nullptr);

    // An absent list stays absent in the clone and doesn't turn into an empty one, so code that
    // reads a clone must expect null rewards just as for the source.
    level->Rewards = nullptr;
    EXPECT_EQ(RT::Clone(level)->Rewards, nullptr);
    EXPECT_THROW(RT::Clone(nullptr), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config
