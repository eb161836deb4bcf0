// The training facility rules over a small club document on a set server
// clock: the slot counts and the shared slot table's refresh, the levels that
// unlock slots, the sessions of the current cycle and the slots left in it,
// and the history upkeep. Each test runs in its own process, so the shared
// table starts empty in each.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "network/config/club/training_values.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/club_rules_test_support.h"
#include "network/messages/player/skills.h"
#include "network/message_rules/club/training_rules.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/logging/log_capture.h"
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
using test_support::Record;
using Snapshot = std::shared_ptr<TrainingSessionSnapshot>;
using Target = TE::TargetType;
using U = std::vector<std::uint32_t>;
using Positions = std::vector<std::int32_t>;

// Cycles of a day from 1970 start at midnight: the current one at kCycleStart.
const DateTime kCycleStart = DateTime::FromCivil(2025, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc);
// Two hours into the day, which leaves room for sessions that are earlier than now and still
// inside the cycle.
const DateTime kInCycle = kCycleStart + TimeSpan::FromHours(2);

// Positions of one level: {individual max, free, team max, free, academy max, free}.
struct LevelPositions {
    // These are indexes from 0 into a category's MaxSlots and FreeSlots, not slot counts: an
    // individualMax of 1 reads 3 out of [2, 3, 5].
    std::uint32_t individualMax, individualFree, teamMax, teamFree, academyMax, academyFree;
};

std::shared_ptr<::Config::TrainingCategoryValues> SlotCategory(U max, U free) {
    return New<::Config::TrainingCategoryValues>([&](auto& c) {
        c.MaxSlots = Vec(std::move(max));
        c.FreeSlots = Vec(std::move(free));
    });
}

// Individual slots: max [2, 3, 5], free [1, 2]; team: max [1, 2, 4], free
// [3]; academy: no max, free [3]. Level 3's individual free position and
// level 4's individual positions lie outside their arrays.
const std::vector<LevelPositions> kLevels = {
    {1, 1, 0, 0, 0, 0}, {2, 0, 1, 0, 0, 0}, {2, 5, 1, 0, 0, 0}, {9, 9, 2, 0, 0, 0}};

// Builds a new document on each call, so a test can change one, as the history limit test does,
// without touching another.
std::shared_ptr<::Config::ClubConfig> TrainingClub(std::uint32_t cycleHours = 24,
                                           const std::vector<LevelPositions>& levels = kLevels) {
    auto club = std::make_shared<::Config::ClubConfig>();
    club->TrainingFacility = New<::Config::TrainingFacilityValues>([&](auto& t) {
        t.CycleLengthHours = cycleHours;
        t.HistoryLengthSessions = 3;
        t.FacilityLevels = std::make_shared<std::vector<std::shared_ptr<::Config::TrainingFacilityLevels>>>();
        for (const auto& p : levels) {
            t.FacilityLevels->push_back(New<::Config::TrainingFacilityLevels>([&](auto& l) {
                l.IndividualMaxSlots = p.individualMax;
                l.IndividualFreeSlots = p.individualFree;
                l.TeamMaxSlots = p.teamMax;
                l.TeamFreeSlots = p.teamFree;
                l.AcademyMaxSlots = p.academyMax;
                l.AcademyFreeSlots = p.academyFree;
            }));
        }
        t.Individual = SlotCategory({2, 3, 5}, {1, 2});
        // The single free value means the team's free count starts at 3 on every level that points
        // at position 0, and the unlocked count then caps it.
        t.Team = SlotCategory({1, 2, 4}, {3});
        t.Academy = SlotCategory({}, {3});
    });
    return club;
}

// Histories are compared by pointer, so two calls with equal arguments still give snapshots that a
// test can tell apart.
Snapshot Session(DateTime at, std::string player = "p", Target target = Target::PLAYER) {
    return New<TrainingSessionSnapshot>([&](auto& s) {
        s.Timestamp = at;
        s.TargetType = target;
        s.TrainedPlayers = Vec<std::shared_ptr<::Message::Services::Player::PlayerDevelopResponse>>(
            {New<::Message::Services::Player::PlayerDevelopResponse>([&](auto& p) { p.Identifier = player; })});
    });
}

// Takes the history in the order given; a test that means a regular history has to list the newest
// first. The default level of 1 keeps the facility unlocked.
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
    // The members are built before this body runs, so the manual clock is already in place when
    // the offset is set. The destructor puts the offset back to zero.
    TrainingRulesTest() { ServerTime::SetServerOffset(TimeSpan::FromHours(3)); }
    ~TrainingRulesTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The device reads 23:00 of the day before, and the offset brings that to 02:00. A rule that
    // used the device's time would land in the previous daily cycle.
    platform::time::ManualClock clock{kInCycle - TimeSpan::FromHours(3)};
    // Declared after clock because it refers to it, and so it is destroyed before it.
    platform::time::ScopedClockOverride useClock{clock};
};

// ---- cycles and sessions ----

TEST_F(TrainingRulesTest, SessionsOfTheCurrentCycleStopAtTheFirstOlderOne) {
    const auto first = Session(kInCycle - TimeSpan::FromHours(1));
    // At 00:30, half an hour after the start, so it belongs to the cycle as first does at 01:00.
    const auto second = Session(kInCycle - TimeSpan::FromMinutes(90));
    struct Case {
        const char* name;
        std::vector<Snapshot> history;
        std::vector<Snapshot> expected;
    };
    // In the first case the last snapshot, at 01:30, lies in the cycle but comes after an older
    // one, so the walk never reaches it.
    const std::vector<Case> cases = {
        {"the walk stops at the older one",
         {first, Session(kCycleStart - TimeSpan::FromHours(1)), Session(kInCycle - TimeSpan::FromMinutes(30))},
         {first}},
        {"history order kept", {first, second, Session(kCycleStart)}, {first, second}},
        {"a session at the start is not in the cycle", {Session(kCycleStart), first}, {}},
        {"an absent snapshot ends the walk", {first, nullptr, second}, {first}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        const auto training = WithHistory(c.history);
        const auto sessions = TE::GetSessionsInCurrentCycle(training, Record(TrainingClub()));
        ASSERT_TRUE(sessions) << c.name;
        EXPECT_EQ(*sessions, c.expected) << c.name;
        EXPECT_NE(sessions, training->TrainingHistory) << c.name;  // a new list
    }
    auto absent = std::make_shared<TrainingFacilityData>();
    // A record without a history gets an empty list, not a null one.
    EXPECT_TRUE(TE::GetSessionsInCurrentCycle(absent, Record(TrainingClub()))->empty());
}

TEST_F(TrainingRulesTest, CyclesFollowTheirLengthOnTheServerClock) {
    // 485762 hours after 1970 now: cycles of 13 hours started at 22:00 of the
    // day before, cycles of a day at midnight.
    const auto older = Session(kCycleStart - TimeSpan::FromHours(1));
    const auto newer = Session(kCycleStart + TimeSpan::FromHours(1));
    const auto training = WithHistory({newer, older});
    // The older session is from 23:00: an hour after the 13-hour cycle began at 22:00, but an hour
    // before the daily one began at midnight.
    EXPECT_EQ(*TE::GetSessionsInCurrentCycle(training, Record(TrainingClub(13))), (std::vector<Snapshot>{newer, older}));
    EXPECT_EQ(*TE::GetSessionsInCurrentCycle(training, Record(TrainingClub(24))), (std::vector<Snapshot>{newer}));
}

TEST_F(TrainingRulesTest, AbsentInputsAndAZeroCycleAreRefused) {
    const auto training = WithHistory({Session(kInCycle)});
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(nullptr, Record(TrainingClub())), ::platform::errors::ArgumentNullError);
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, ClubRecord(nullptr)), ::platform::errors::ArgumentNullError);
    // Here the document is present and only its training section is missing.
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, Record(std::make_shared<::Config::ClubConfig>())),
                 ::platform::errors::ArgumentNullError);
    // The history holds a session of the current day, so the error comes from the cycle length and
    // not from an empty record.
    EXPECT_THROW(TE::GetSessionsInCurrentCycle(training, Record(TrainingClub(0))), ::platform::errors::ArgumentError);
}

// ---- slot counts ----

// Free, unlocked and total slots of one target.
struct Slots {
    std::int32_t free, unlocked, total;
    // Lets whole LevelSlots arrays be compared with one ==, as the tests below do.
    bool operator==(const Slots&) const = default;
};
using LevelSlots = std::array<Slots, 3>;  // PLAYER, TEAM_SENIORS, TEAM_JUNIORS
// The order has to match the columns of kExpected and kOtherExpected, since Read fills its result
// by this index.
constexpr std::array<Target, 3> kTargets = {Target::PLAYER, Target::TEAM_SENIORS, Target::TEAM_JUNIORS};

// kLevels' entries: level 1 cuts the team's free 3 to its unlocked 1; level 3
// reads free 0 and level 4 unlocked 0 for positions outside their arrays; the
// academy's empty max gives 0 everywhere.
const std::array<LevelSlots, 4> kExpected = {{
    {{{2, 3, 5}, {1, 1, 4}, {0, 0, 0}}},
    {{{1, 5, 5}, {2, 2, 4}, {0, 0, 0}}},
    {{{0, 5, 5}, {2, 2, 4}, {0, 0, 0}}},
    {{{0, 0, 5}, {3, 4, 4}, {0, 0, 0}}},
}};

// Another document, every level of it {individual 2, team 2}: every level's
// answer differs from kExpected's.
const std::vector<LevelPositions> kOtherLevels(4, LevelPositions{2, 1, 2, 0, 0, 0});
// One row serves all four levels, because each points at the same positions: individual max 2
// reads 5 and free 1 reads 2, team max 2 reads 4 and free 0 reads 3.
const LevelSlots kOtherExpected = {{{2, 5, 5}, {3, 4, 4}, {0, 0, 0}}};

// A new record on each call holds no table yet, so its first question takes the process-wide one.
// The refresh tests depend on this.
std::shared_ptr<TrainingFacilityData> AtLevel(std::uint32_t level) { return WithHistory({}, level); }

// The first of the nine questions settles which table the record uses, and the other eight are
// answered from that same table.
LevelSlots Read(const TE::Training& training, const ClubRecord& config) {
    LevelSlots slots{};
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        slots[i] = {TE::GetTotalFreeSlots(training, config, kTargets[i]),
                    TE::GetTotalUnlockedSlots(training, config, kTargets[i]),
                    TE::GetTotalSlots(training, config, kTargets[i])};
    }
    return slots;
}

TEST_F(TrainingRulesTest, SlotCountsPerLevelAndTarget) {
    const auto config = Record(TrainingClub());
    // The capture is shared, so it is emptied first; the check after the loop must see only what
    // this test logged.
    test_kit::logging::LogCapture::Instance().Clear();
    for (std::uint32_t level = 1; level <= 4; ++level) {
        const auto training = AtLevel(level);
        EXPECT_EQ(Read(training, config), kExpected[level - 1]) << "level " << level;
        for (std::size_t i = 0; i < kTargets.size(); ++i) {
            const Slots& e = kExpected[level - 1][i];
            EXPECT_EQ(TE::GetTotalLockedSlots(training, config, kTargets[i]), e.total - e.unlocked) << level;
        }
        EXPECT_EQ(TE::GetTotalSlots(training, config, Target::DEFAULT), 0);
        // A value without a key in the maps is answered with 0 and does not throw.
        EXPECT_EQ(TE::GetTotalUnlockedSlots(training, config, static_cast<Target>(7)), 0);
    }
    // Has to stand before the reads at level 0 below, which do log the warning.
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains("locked training facility"));
    // Past the table: the top level's entry.
    EXPECT_EQ(Read(AtLevel(9), config), kExpected[3]);
    // Locked: level 1's entry, with a warning.
    EXPECT_EQ(Read(AtLevel(0), config), kExpected[0]);
    // Level 1 has 3 of 5 individual slots unlocked, which leaves 2.
    EXPECT_EQ(TE::GetTotalLockedSlots(AtLevel(0), config, Target::PLAYER), 2);
    const auto warnings = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("GetLevelSlots called on locked training facility, returning as if unlocked"),
              std::string::npos);
}

TEST_F(TrainingRulesTest, AnEmptyLevelTableCountsNothing) {
    // The list of levels is present but has no elements, so the table is built and comes out
    // empty.
    const auto config = Record(TrainingClub(24, {}));
    const auto training = AtLevel(1);
    EXPECT_EQ(Read(training, config), (LevelSlots{}));
    // With zeros at every level no locked count can drop below the current one, so nothing is
    // listed.
    EXPECT_TRUE(TE::GetLevelLockedSlots(training, config, Target::PLAYER, true)->empty());
    // The comparison includes the keys: each target must be present with a 0, not left out.
    EXPECT_EQ(TE::GetRemainingUnlockedTrainingSlots(training, config),
              (TE::SlotCounts{{Target::PLAYER, 0}, {Target::TEAM_SENIORS, 0}, {Target::TEAM_JUNIORS, 0}}));
}

TEST_F(TrainingRulesTest, SlotQuestionsRefuseAbsentInputs) {
    EXPECT_THROW(TE::GetTotalSlots(nullptr, Record(TrainingClub()), Target::PLAYER), ::platform::errors::ArgumentNullError);
    EXPECT_THROW(TE::GetTotalSlots(AtLevel(1), ClubRecord(nullptr), Target::PLAYER),
                 ::platform::errors::ArgumentNullError);
    // The record is new, so it has no table, but the section is checked ahead of the table in any
    // case.
    EXPECT_THROW(TE::GetTotalSlots(AtLevel(1), Record(std::make_shared<::Config::ClubConfig>()), Target::PLAYER),
                 ::platform::errors::ArgumentNullError);
}

TEST_F(TrainingRulesTest, LevelsThatUnlockLockedSlots) {
    // Team locked counts 3, 2, 2, 0 at levels 1 to 4; individual 2, 0, 0, 5.
    const auto config = Record(TrainingClub());
    struct Case {
        std::uint32_t level;
        Target target;
        Positions ascending;
    };
    // From level 1 the team's count drops at levels 2 and 4, giving positions 1 and 3; level 3
    // repeats the 2 and is left out. The individual count rises again at level 4, which adds
    // nothing.
    const std::vector<Case> cases = {
        {1, Target::TEAM_SENIORS, {1, 3}}, {2, Target::TEAM_SENIORS, {3}}, {3, Target::TEAM_SENIORS, {3}},
        {4, Target::TEAM_SENIORS, {}},     {9, Target::TEAM_SENIORS, {}},  {0, Target::TEAM_SENIORS, {}},
        {1, Target::PLAYER, {1}},          {2, Target::PLAYER, {}},        {1, Target::DEFAULT, {}},
    };
    for (const auto& c : cases) {
        const auto training = AtLevel(c.level);
        EXPECT_EQ(*TE::GetLevelLockedSlots(training, config, c.target, true), c.ascending) << c.level;
        // The descending answer has to be the exact reverse, so each case states only the
        // ascending one.
        const Positions descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(*TE::GetLevelLockedSlots(training, config, c.target, false), descending) << c.level;
    }
}

TEST_F(TrainingRulesTest, UnlockLevelsOfTheLockedSlots) {
    // The counts of LevelsThatUnlockLockedSlots; a level that unlocks two
    // slots numbers both.
    const auto config = Record(TrainingClub());
    struct Case {
        std::uint32_t level;
        Target target;
        Positions levels;
    };
    // From level 1 the team has 3 locked slots: level 2 unlocks one and level 4 the other two,
    // giving 2, 4, 4. Both individual slots unlock at level 2. A target without slots has none to
    // number.
    const std::vector<Case> cases = {
        {1, Target::TEAM_SENIORS, {2, 4, 4}}, {2, Target::TEAM_SENIORS, {4, 4}}, {3, Target::TEAM_SENIORS, {4, 4}},
        {4, Target::TEAM_SENIORS, {}},        {9, Target::TEAM_SENIORS, {}},     {0, Target::TEAM_SENIORS, {}},
        {1, Target::PLAYER, {2, 2}},          {2, Target::PLAYER, {}},           {1, Target::DEFAULT, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*TE::GetLockedSlotUnlockLevels(AtLevel(c.level), config, c.target), c.levels) << c.level;
    }
}

// ---- the shared table's refresh ----

TEST_F(TrainingRulesTest, TheTableIsRebuiltOnlyOnceFiveMinutesHavePassed) {
    const auto first = Record(TrainingClub());
    const auto other = Record(TrainingClub(24, kOtherLevels));
    // Reads first and so builds the table; the same record is asked again at the end to show that
    // it still answers from that table.
    const auto kept = AtLevel(1);
    EXPECT_EQ(Read(kept, first), kExpected[0]);
    // Brings the table's age to exactly the interval, which is not yet enough for a rebuild.
    clock.Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(Read(AtLevel(1), other), kExpected[0]);  // not older than 5 minutes
    // The smallest step of the clock takes the age past the interval, so the next new record
    // triggers the rebuild.
    clock.Advance(TimeSpan::FromTicks(1));
    const auto later = AtLevel(1);
    EXPECT_EQ(Read(later, other), kOtherExpected);
    // Records keep the table they took first, whatever document comes in.
    EXPECT_EQ(Read(kept, other), kExpected[0]);
    // Asked under the first document, this record still answers from the table built from the
    // other one.
    EXPECT_EQ(Read(later, first), kOtherExpected);
    // A new record gets the other document's counts as well, because the table was only just built
    // and the document passed in does not matter until the next rebuild.
    EXPECT_EQ(Read(AtLevel(1), first), kOtherExpected);
}

TEST_F(TrainingRulesTest, TheDevicesTimeNeitherForcesNorDelaysARebuild) {
    const auto first = Record(TrainingClub());
    const auto other = Record(TrainingClub(24, kOtherLevels));
    EXPECT_EQ(Read(AtLevel(1), first), kExpected[0]);
    const DateTime device = clock.UtcNow();
    // Far more than 5 minutes on the device's clock; a rebuild here would show the other
    // document's counts.
    clock.SetUtcNow(device + TimeSpan::FromDays(2));
    EXPECT_EQ(Read(AtLevel(1), other), kExpected[0]);
    // Four days back from the previous setting, which would make the table's age negative if it
    // were measured on this clock.
    clock.SetUtcNow(device - TimeSpan::FromDays(2));
    EXPECT_EQ(Read(AtLevel(1), other), kExpected[0]);
    // Advance moves the monotonic clock, which SetUtcNow left alone, so the age is now 6 minutes.
    clock.Advance(TimeSpan::FromMinutes(6));  // the device's time still 2 days back
    EXPECT_EQ(Read(AtLevel(1), other), kOtherExpected);
}

// Threads ask the counts of new records under two documents while the clock
// crosses the refresh again and again: each record's answers come from one
// whole table.
TEST(TrainingSlotTableTest, ConcurrentRecordsSeeOneWholeTable) {
    // The default start time will do, since slot questions measure only elapsed time and read no
    // cycle.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    // The two documents differ at every level in their answers, so counts taken partly from each
    // table would match neither expected row.
    const std::array<ClubRecord, 2> configs = {Record(TrainingClub()), Record(TrainingClub(24, kOtherLevels))};
    constexpr int kThreads = 6;
    constexpr int kRounds = 150;
    // The threads only count mismatches; the single check comes after all of them have been
    // joined.
    std::atomic<int> mixed{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Goes through levels 1 to 4 in turn, so each row of kExpected is compared.
                const std::uint32_t level = static_cast<std::uint32_t>(round % 4) + 1;
                // Even threads pass the first document and odd ones the second, but the table may
                // have been built from either.
                const auto slots = Read(AtLevel(level), configs[static_cast<std::size_t>(t % 2)]);
                // Both rows are accepted for that reason; what must not appear is a set of nine
                // counts that fits neither.
                if (slots != kExpected[level - 1] && slots != kOtherExpected) ++mixed;
            }
        });
    }
    std::thread ticker([&] {
        while (!done.load()) {
            // At 3 minutes a step, a table is still usable after one step and too old after the
            // second, so reuse and rebuilding both happen while the threads read.
            clock.Advance(TimeSpan::FromMinutes(3));
            std::this_thread::yield();
        }
    });
    for (auto& thread : threads) thread.join();
    // Set only after the readers have finished, so the clock can keep moving for as long as any of
    // them runs.
    done = true;
    ticker.join();
    EXPECT_EQ(mixed.load(), 0);
}

// ---- slots left in the cycle ----

TEST_F(TrainingRulesTest, RemainingSlotsOfTheCurrentCycle) {
    // Level 2: individual free 1 of 5 unlocked, team 2 of 2, academy none.
    const auto config = Record(TrainingClub());
    // Five sessions lie in the cycle. The sixth is stamped exactly at its start, so it ends the
    // walk and uses no slot.
    const auto training = WithHistory(
        {Session(kInCycle, "a", Target::PLAYER), Session(kInCycle, "b", Target::PLAYER),
         Session(kInCycle, "c", Target::TEAM_SENIORS), Session(kInCycle, "d", Target::DEFAULT),
         Session(kInCycle, "e", Target::TEAM_JUNIORS), Session(kCycleStart, "f", Target::PLAYER)},
        2);
    // The single free individual slot meets two sessions and stops at 0, while the team goes from
    // 2 to 1. The DEFAULT session has no key to reduce and adds none.
    const TE::SlotCounts free = {{Target::PLAYER, 0}, {Target::TEAM_SENIORS, 1}, {Target::TEAM_JUNIORS, 0}};
    // Individual goes from 5 to 3 and the team from 2 to 1. The academy has no slots at all, so
    // its one session takes the count to -1.
    const TE::SlotCounts unlocked = {{Target::PLAYER, 3}, {Target::TEAM_SENIORS, 1}, {Target::TEAM_JUNIORS, -1}};
    auto remaining = TE::GetRemainingFreeTrainingSlots(training, config);
    EXPECT_EQ(remaining, free);
    EXPECT_EQ(TE::GetRemainingUnlockedTrainingSlots(training, config), unlocked);
    // New maps: changing one leaves the table alone.
    remaining[Target::TEAM_SENIORS] = 40;
    // Equal to the first answer, which also shows that asking does not use up slots.
    EXPECT_EQ(TE::GetRemainingFreeTrainingSlots(training, config), free);
    EXPECT_EQ(TE::GetTotalFreeSlots(training, config, Target::TEAM_SENIORS), 2);
}

// ---- history upkeep ----

TEST_F(TrainingRulesTest, AddingASessionKeepsTheHistoryLimit) {
    // The history limit, the number of sessions before the call and the number expected after it.
    struct Case {
        std::uint32_t limit;
        std::size_t before;
        std::size_t after;
    };
    const std::vector<Case> cases = {
        {3, 0, 1}, {3, 2, 3},  // at most the limit: unchanged
        {3, 3, 2}, {3, 5, 2},  // past the limit: n - 1 remain
        {1, 1, 0},             // even the new one goes
        {0, 3, 4},             // no limit
    };
    for (const auto& c : cases) {
        auto club = TrainingClub();
        // Changed on a document of its own for each case, before the rule reads it.
        club->TrainingFacility->HistoryLengthSessions = c.limit;
        std::vector<Snapshot> history;
        // The old sessions all carry the same time, so the result depends on their number and
        // position alone.
        for (std::size_t i = 0; i < c.before; ++i) history.push_back(Session(kCycleStart, "old"));
        const auto training = WithHistory(history);
        const auto added = Session(kInCycle, "new");
        TE::AddTrainingSession(training, Record(club), added);
        ASSERT_EQ(training->TrainingHistory->size(), c.after) << c.limit << " " << c.before;
        // With a limit of 1 the history ends up empty, and front() on an empty vector is
        // undefined.
        if (c.after > 0) {
            EXPECT_EQ(training->TrainingHistory->front(), added);
        }
    }
    // Without a history the rule has to create one before it can insert.
    auto absent = std::make_shared<TrainingFacilityData>();
    TE::AddTrainingSession(absent, Record(TrainingClub()), Session(kInCycle));
    ASSERT_TRUE(absent->TrainingHistory);
    EXPECT_EQ(absent->TrainingHistory->size(), 1u);
    EXPECT_THROW(TE::AddTrainingSession(nullptr, Record(TrainingClub()), Session(kInCycle)), ::platform::errors::ArgumentNullError);
}

TEST_F(TrainingRulesTest, RemovingTheCurrentCyclesSessionsFromTheFront) {
    // A new snapshot at 01:00 on each call, so the pointers in the histories below are distinct.
    const auto in = [] { return Session(kInCycle - TimeSpan::FromHours(1)); };
    const auto older = Session(kCycleStart);
    const auto after = in();
    // The last session is inside the cycle too, but stands behind an older one, so the removal
    // does not reach it.
    const auto training = WithHistory({in(), in(), older, after});
    EXPECT_EQ(TE::RemoveSessionsInCurrentCycle(training, Record(TrainingClub())), 2);
    EXPECT_EQ(*training->TrainingHistory, (std::vector<Snapshot>{older, after}));
    // The older session is now at the front, so a second call removes nothing.
    EXPECT_EQ(TE::RemoveSessionsInCurrentCycle(training, Record(TrainingClub())), 0);
    const auto all = WithHistory({in(), in()});
    EXPECT_EQ(TE::RemoveSessionsInCurrentCycle(all, Record(TrainingClub())), 2);
    EXPECT_TRUE(all->TrainingHistory->empty());
    // A record without a history is answered with 0 and is not an error.
    EXPECT_EQ(TE::RemoveSessionsInCurrentCycle(std::make_shared<TrainingFacilityData>(), Record(TrainingClub())), 0);
}

}  // namespace
}  // namespace Message::Services::Club
