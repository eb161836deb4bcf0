// AccountExtensions: the login-reward rules in server time on a manual clock,
// the tutorial loop view, the order multiplier and the level-unlock look-ups.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/config/platform/account_extensions.h"
#include "network/core/time/server_time.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/time/civil_time.h"

namespace Config {
namespace {

using Enum::Services::GameAccount::TransactionLabel;
using network::core::time::RepeatingTimeInterval;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::time::Utc;
using Unlock = std::shared_ptr<TransactionLabelLifetimeOverride>;
using Unlocks = common::reflection::Array<Unlock>;

// Takes a signed count, and repeats the conversion here so that the expected times do not come
// from the code being tested.
TimeSpan Minutes(std::int64_t n) {
    return TimeSpan::FromTicks(n * TimeSpan::kTicksPerMinute);
}

// The machine clock stands still; server time runs `offset` ahead of it.
class AccountExtensionsTest : public ::testing::Test {
protected:
    // The server offset is static and outlives the fixture. Without this reset, the 30 minutes set
    // by one test would shift server time in whatever runs next in the same process.
    ~AccountExtensionsTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // Sets the machine clock back by the offset, so that server time lands exactly on serverNow:
    // for 10:59 and 30 minutes the machine shows 10:29. The default is not zero, so that code
    // reading the machine clock by mistake gives different answers near a boundary.
    void SetServerNow(DateTime serverNow, TimeSpan offset = Minutes(30)) {
        ServerTime::SetServerOffset(offset);
        clock_.SetUtcNow(serverNow - offset);
    }

    // A new values object already holds an empty Stages array, which the loop fills. With 0 stages
    // the array is therefore empty, not null; the null case has to be set up separately.
    static NewUserLoginRewardValues Reward(std::uint32_t intervalMinutes, std::uint32_t expireMinutes = 0,
                                           std::size_t stages = 0) {
        NewUserLoginRewardValues values;
        values.StageIntervalMinutes = intervalMinutes;
        values.ExpireTimeMinutes = expireMinutes;
        for (std::size_t i = 0; i < stages; ++i) values.Stages->push_back(std::make_shared<NewUserLoginRewardStage>());
        return values;
    }

    platform::time::ManualClock clock_;
    // Declared after clock_ on purpose: members are destroyed in reverse order, so the override
    // ends while the clock it was given still exists.
    platform::time::ScopedClockOverride useClock_{clock_};
};

// ---- new-user login reward ----

TEST_F(AccountExtensionsTest, ClaimsCountForTheCurrentIntervalInServerTime) {
    struct Case {
        const char* name;
        std::uint32_t minutes;
        DateTime serverNow;
        DateTime lastClaim;
        bool claimed;
    };
    // Periods are counted from the epoch, so 60 minutes begin on the full hour and 1440 at
    // midnight UTC, whenever the claim was made. The second case also tells the clocks apart: at
    // 11:00 server time the machine says 10:30, where the period would still start at 10:00 and
    // the 10:59 claim would wrongly count. The claim dated 12:00 counts at 10:00 because only the
    // start of the period is compared, not its end.
    const Case cases[] = {
        {"claimed at 10:59, now 10:59", 60, Utc(2024, 5, 1, 10, 59), Utc(2024, 5, 1, 10, 59), true},
        {"claimed at 10:59, now 11:00", 60, Utc(2024, 5, 1, 11, 0), Utc(2024, 5, 1, 10, 59), false},
        {"claimed at the start", 60, Utc(2024, 5, 1, 10, 30), Utc(2024, 5, 1, 10, 0), true},
        {"claimed just before the start", 60, Utc(2024, 5, 1, 10, 30), Utc(2024, 5, 1, 9, 59, 59, 999), false},
        {"daily: yesterday evening", 1440, Utc(2024, 5, 2, 0, 0), Utc(2024, 5, 1, 23, 59), false},
        {"daily: at midnight", 1440, Utc(2024, 5, 2, 8, 0), Utc(2024, 5, 2, 0, 0), true},
        {"a claim in the future counts", 60, Utc(2024, 5, 1, 10, 0), Utc(2024, 5, 1, 12, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetServerNow(c.serverNow);
        const auto values = Reward(c.minutes);
        EXPECT_EQ(AccountExtensions::HasClaimedCurrentInterval(values, c.lastClaim), c.claimed);
    }

    // Server time, not the machine's: the machine says 10:29, the server 10:59.
    SetServerNow(Utc(2024, 5, 1, 10, 59));
    // Confirms the setup before relying on it: the two clocks really are half an hour apart.
    ASSERT_EQ(DateTime::UtcNow(), Utc(2024, 5, 1, 10, 29));
    EXPECT_TRUE(AccountExtensions::HasClaimedCurrentInterval(Reward(60), Utc(2024, 5, 1, 10, 45)));
    EXPECT_EQ(AccountExtensions::StageInterval(Reward(60)).CurrentIntervalStart(), Utc(2024, 5, 1, 10, 0));
}

TEST_F(AccountExtensionsTest, StageIntervalCountsFromTheEpochAndRefusesZeroMinutes) {
    SetServerNow(Utc(2024, 5, 1, 10, 59));
    // Seven minutes do not divide an hour, so these periods do not line up with the full hour; the
    // first one must still begin at the epoch.
    const RepeatingTimeInterval interval = AccountExtensions::StageInterval(Reward(7));
    EXPECT_EQ(interval.GetStartTime(0), RepeatingTimeInterval::UNIX_EPOCH);
    EXPECT_EQ(interval.CurrentIntervalEnd() - interval.CurrentIntervalStart(), Minutes(7));
    // 4,294,967,295 minutes are far more than the 54 years from 1970 to 2024, so the current
    // period is still the first one and starts at the epoch. A multiplication in 32 bits would
    // wrap and give some other start.
    EXPECT_EQ(AccountExtensions::StageInterval(Reward(4'294'967'295u)).CurrentIntervalStart(),
              RepeatingTimeInterval::UNIX_EPOCH)
        << "the largest count of minutes is one period of about 8,000 years";

    const auto zero = Reward(0);
    // Runs the same check on both entry points. The claim rule has to build the interval before it
    // can compare anything, so it must fail with the same error.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call == 0 ? "StageInterval" : "HasClaimedCurrentInterval");
        try {
            if (call == 0) {
                (void)AccountExtensions::StageInterval(zero);
            } else {
                (void)AccountExtensions::HasClaimedCurrentInterval(zero, Utc(2024, 5, 1));
            }
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // and GoogleTest reports it as a failure.
            ADD_FAILURE() << "0 minutes accepted";
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Interval must be > 0 seconds");
        }
    }
}

TEST_F(AccountExtensionsTest, ExpiryComparesStrictlyInServerTime) {
    const DateTime created = Utc(2024, 5, 1, 12, 0);
    struct Case {
        const char* name;
        std::uint32_t expireMinutes;
        DateTime serverNow;
        bool expired;
    };
    // The expiry time for 60 minutes is 13:00, and a single tick separates "not yet" from
    // "expired". With 0 minutes the expiry time is the creation time itself, so the same step
    // applies there. 10,080 minutes are seven days, which puts that limit at 12:00 on 8 May: 11:59
    // is still inside.
    const Case cases[] = {
        {"before", 60, Utc(2024, 5, 1, 12, 59), false},
        {"at the expiry time", 60, Utc(2024, 5, 1, 13, 0), false},
        {"one tick after", 60, Utc(2024, 5, 1, 13, 0) + TimeSpan::FromTicks(1), true},
        {"0 minutes, at creation", 0, created, false},
        {"0 minutes, one tick after creation", 0, created + TimeSpan::FromTicks(1), true},
        {"a week", 10080, Utc(2024, 5, 8, 11, 59), false},
        {"a week, a day after", 10080, Utc(2024, 5, 9, 12, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetServerNow(c.serverNow);
        const auto values = Reward(60, c.expireMinutes);
        // This value does not depend on the clock; only the comparison on the next line does.
        EXPECT_EQ(AccountExtensions::ExpireTime(values, created), created + Minutes(c.expireMinutes));
        EXPECT_EQ(AccountExtensions::HasExpired(values, created), c.expired);
    }
}

TEST_F(AccountExtensionsTest, FinishedOnceTheNextStageIsPastTheLast) {
    struct Case {
        std::size_t stages;
        std::int32_t next;
        bool finished;
    };
    // Stages are numbered from 0, so with 3 of them stage 2 is the last and 3 means done. The -1
    // cases fail if the signed stage is converted to unsigned before the comparison. With no
    // stages at all, stage 0 is already past the end.
    const Case cases[] = {{3, 0, false}, {3, 2, false}, {3, 3, true}, {3, 4, true},
                          {3, -1, false}, {0, 0, true}, {0, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stages << " stages, next " << c.next);
        EXPECT_EQ(AccountExtensions::HasFinished(Reward(60, 0, c.stages), c.next), c.finished);
    }
    // Sets the array to null, which differs from the empty array that Reward(60) returns; both
    // must count as zero stages.
    auto absent = Reward(60);
    absent.Stages = nullptr;
    EXPECT_TRUE(AccountExtensions::HasFinished(absent, 0)) << "absent stages count as none";
}

// ---- tutorial loops ----

TEST(AccountTutorialTest, AllLoopsReadsTheArraysInOrderWithoutCopying) {
    // Remembers the loops in the order they are created. Because the arrays below are created in
    // the order the view should read them, position i in the view must be made[i]. Creating them
    // in another order would break that link.
    std::vector<std::shared_ptr<TutorialLoopValues>> made;
    const auto loops = [&made](int n) {
        auto array = std::make_shared<std::vector<std::shared_ptr<TutorialLoopValues>>>();
        for (int i = 0; i < n; ++i) {
            made.push_back(std::make_shared<TutorialLoopValues>());
            array->push_back(made.back());
        }
        return array;
    };
    const auto group = [&loops](int n) {
        auto g = std::make_shared<TutorialLoopGroupValues>();
        g->StaticLoops = loops(n);
        return g;
    };
    TutorialValues values;
    // The sizes 1, 2, 0, 3 and 1 add up to 7. The indexes into made are then 0 for the inactive
    // loop, 1 and 2 for the active ones, 3 to 5 for the first group and 6 for the second. The
    // empty array in the middle must not end the reading early.
    values.AlwaysInactiveLoops = loops(1);
    values.AlwaysActiveLoops = loops(2);
    values.DynamicLoops = loops(0);
    values.GroupLoops->push_back(group(3));
    values.GroupLoops->push_back(group(1));

    const auto all = AccountExtensions::AllLoops(values);
    ASSERT_EQ(all.Count(), 7);
    for (std::int32_t i = 0; i < 7; ++i) EXPECT_EQ(all.Item(i), made[static_cast<std::size_t>(i)]) << i;
    // Iterating is checked apart from indexing, and the final count shows that the loop did not
    // stop before the seventh element.
    std::int32_t n = 0;
    for (const auto& loop : all) EXPECT_EQ(loop, made[static_cast<std::size_t>(n++)]);
    EXPECT_EQ(n, 7);

    // Grows an array after the view was built. The new loop goes to index 1 + 2 + 0 = 3, and
    // everything behind it moves up by one, so made[6] is now at index 7. The new loop is not
    // recorded in made.
    values.DynamicLoops->push_back(std::make_shared<TutorialLoopValues>());
    EXPECT_EQ(all.Count(), 8) << "a view, not a copy";
    EXPECT_EQ(all.Item(3), values.DynamicLoops->back()) << "after the always-active loops";
    EXPECT_EQ(all.Item(7), made[6]) << "the groups last";

    // Mixes a null array, a null group and real data: one dynamic loop and two from the second
    // group make 3. The inactive loops keep their empty default.
    TutorialValues sparse;
    sparse.AlwaysActiveLoops = nullptr;
    sparse.DynamicLoops = loops(1);
    sparse.GroupLoops->push_back(nullptr);
    sparse.GroupLoops->push_back(group(2));
    EXPECT_EQ(AccountExtensions::AllLoops(sparse).Count(), 3) << "absent arrays and groups add nothing";
    EXPECT_EQ(AccountExtensions::AllLoops(TutorialValues()).Count(), 0);
}

// ---- order multiplier ----

TEST(AccountOrderMultiplierTest, LargestPowerOfTenNotAboveTheValue) {
    // Most pairs sit on either side of a power of ten, such as 99 and 100, where a wrong
    // comparison shows. The largest 32-bit value checks that the loop ends although the next
    // power, 10,000,000,000, does not fit in 32 bits.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 1},
        {1, 1},
        {9, 1},
        {10, 10},
        {99, 10},
        {100, 100},
        {999, 100},
        {1'000, 1'000},
        {12'345, 10'000},
        {999'999, 100'000},
        {1'000'000, 1'000'000},
        {99'999'999, 10'000'000},
        {100'000'000, 100'000'000},
        {999'999'999, 100'000'000},
        {1'000'000'000, 1'000'000'000},
        {4'000'000'000u, 1'000'000'000},
        {4'294'967'295u, 1'000'000'000},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(AccountExtensions::GetOrderMultiplier(value), expected) << value;
}

// ---- level unlocks ----

Unlock At(TransactionLabel thing, std::uint32_t level) {
    // The label serves as the thing and the hours as its unlock level. The look-ups see only the
    // two halves of the pair, so the meaning of the second number does not matter here.
    auto u = std::make_shared<TransactionLabelLifetimeOverride>();
    u->Label = thing;
    u->TransactionLifetimeHours = level;
    return u;
}

class LevelUnlockTest : public ::testing::Test {
protected:
    using L = TransactionLabel;
    // Levels 1, 3, 3, 5, an absent element, and a later duplicate of the first thing.
    Unlocks table_ = std::make_shared<std::vector<Unlock>>(std::vector<Unlock>{
        At(L::TRAIN_PLAYERS, 1), At(L::SIGN_PLAYER, 3), At(L::OPEN_PACK, 3), At(L::SHOP_PACK, 5), nullptr,
        At(L::TRAIN_PLAYERS, 9)});
    // An array without elements and a null handle are kept apart, because the look-ups reach them
    // by different paths: one runs its loop zero times, the other returns before it.
    Unlocks empty_ = std::make_shared<std::vector<Unlock>>();
    Unlocks absent_;

    // Hands the given call a function that records each thing it receives, and returns the record.
    // This lets the callback forms be compared directly with the forms that return a vector.
    template <class F>
    std::vector<L> Collected(F call) {
        std::vector<L> seen;
        call([&seen](L thing) { seen.push_back(thing); });
        return seen;
    }
};

TEST_F(LevelUnlockTest, WhenAndIs) {
    EXPECT_EQ(AccountExtensions::LevelUnlockWhen(table_, L::OPEN_PACK), 3u);
    // The table lists this thing at level 1 and again at 9; the search stops at the first match,
    // so order in the array decides and not the level.
    EXPECT_EQ(AccountExtensions::LevelUnlockWhen(table_, L::TRAIN_PLAYERS), 1u) << "the first element wins";
    EXPECT_EQ(AccountExtensions::LevelUnlockWhen(table_, L::SIGN_ACADEMY_PLAYER), 0u) << "not in the table";
    // The table holds a null element, which must be skipped and not taken for an element whose
    // thing is NONE.
    EXPECT_EQ(AccountExtensions::LevelUnlockWhen(table_, L::NONE), 0u);
    EXPECT_EQ(AccountExtensions::LevelUnlockWhen(absent_, L::OPEN_PACK), 0u);

    struct Case {
        // A pointer lets each case name one of the fixture's tables, including the null one.
        Unlocks* table;
        L thing;
        std::int32_t level;
        bool unlocked;
    };
    // A thing that is not listed has the level 0, so it is unlocked from level 0 upwards but not
    // at -1 or -5. Those negative levels would pass if they were converted to unsigned before
    // comparing with 0.
    const Case cases[] = {
        {&table_, L::OPEN_PACK, 2, false}, {&table_, L::OPEN_PACK, 3, true}, {&table_, L::OPEN_PACK, 100, true},
        {&table_, L::NONE, 0, true},       {&table_, L::NONE, 1'000, true},  {&table_, L::NONE, -1, false},
        {&empty_, L::OPEN_PACK, 0, true},  {&absent_, L::OPEN_PACK, 0, true}, {&absent_, L::OPEN_PACK, -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.thing) << " at " << c.level);
        EXPECT_EQ(AccountExtensions::LevelUnlockIs(*c.table, c.thing, c.level), c.unlocked);
    }
}

TEST_F(LevelUnlockTest, HighestTakesTheFirstOfTheGreatestLevelReached) {
    struct Case {
        Unlocks* table;
        std::int32_t level;
        bool found;
        L highest;
    };
    // At level 4 the levels 1, 3 and 3 qualify; the second 3 does not replace the first, so
    // SIGN_PLAYER wins over OPEN_PACK. At 8 the level 5 element is the greatest, and at 9 the
    // later TRAIN_PLAYERS element takes over.
    const Case cases[] = {
        {&table_, 4, true, L::SIGN_PLAYER},   {&table_, 3, true, L::SIGN_PLAYER}, {&table_, 1, true, L::TRAIN_PLAYERS},
        {&table_, 8, true, L::SHOP_PACK},     {&table_, 9, true, L::TRAIN_PLAYERS}, {&table_, 0, false, L::NONE},
        {&table_, -1, false, L::NONE},        {&empty_, 5, false, L::NONE},       {&absent_, 5, false, L::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        // Starts with a label that is in none of the tables, so a result left untouched after a
        // failed search is noticed.
        L highest = L::SHOP_OFFER;
        EXPECT_EQ(AccountExtensions::LevelUnlockGetHighest(*c.table, c.level, highest), c.found);
        EXPECT_EQ(highest, c.highest) << "nothing found leaves the empty thing";
    }
}

TEST_F(LevelUnlockTest, GetAndGetAllInArrayOrder) {
    struct Case {
        Unlocks* table;
        std::int32_t level;
        std::vector<L> exactly;
        std::vector<L> upTo;
    };
    // Level 3 gives both elements in array order. Level 9 shows that nothing is merged:
    // TRAIN_PLAYERS appears twice among the things unlocked so far, once for level 1 and once for
    // 9. Level 2 has no exact match but still includes level 1.
    const Case cases[] = {
        {&table_, 3, {L::SIGN_PLAYER, L::OPEN_PACK}, {L::TRAIN_PLAYERS, L::SIGN_PLAYER, L::OPEN_PACK}},
        {&table_, 2, {}, {L::TRAIN_PLAYERS}},
        {&table_, 9, {L::TRAIN_PLAYERS},
         {L::TRAIN_PLAYERS, L::SIGN_PLAYER, L::OPEN_PACK, L::SHOP_PACK, L::TRAIN_PLAYERS}},
        {&table_, 0, {}, {}},
        {&table_, -3, {}, {}},
        {&absent_, 3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        const Unlocks& t = *c.table;
        EXPECT_EQ(AccountExtensions::LevelUnlockGet(t, c.level), c.exactly);
        EXPECT_EQ(AccountExtensions::LevelUnlockGetAll(t, c.level), c.upTo);
        // The recording function is copied into the call, but each copy refers to the same vector,
        // so nothing is lost.
        EXPECT_EQ(Collected([&](auto f) { AccountExtensions::LevelUnlockGet(t, c.level, f); }), c.exactly);
        EXPECT_EQ(Collected([&](auto f) { AccountExtensions::LevelUnlockGetAll(t, c.level, f); }), c.upTo);
    }
}

TEST_F(LevelUnlockTest, GetAsyncAwaitsEachCallBeforeTheNext) {
    std::vector<L> called;
    std::vector<TaskCompletionSource<void>> pending;
    // Records the call and returns a task that stays open until the test completes it by hand.
    // That makes the moment between two calls visible.
    const auto function = [&](L thing) {
        called.push_back(thing);
        pending.emplace_back();
        return pending.back().GetTask();
    };
    // The coroutine runs at once up to its first unfinished await, so one call has already been
    // made when it returns. Level 3 has two things, which leaves one to wait.
    const Task<void> task = AccountExtensions::LevelUnlockGetAsync(table_, 3, function);
    EXPECT_EQ(called, std::vector<L>{L::SIGN_PLAYER}) << "the second waits for the first";
    EXPECT_FALSE(task.IsCompleted());
    pending[0].SetResult();
    // Completing the first task has already led to the second call, with no further waiting in
    // between.
    EXPECT_EQ(called, (std::vector<L>{L::SIGN_PLAYER, L::OPEN_PACK}));
    EXPECT_FALSE(task.IsCompleted());
    pending[1].SetResult();
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    called.clear();
    // With no exact match at level 2, and with a null array, the coroutine never suspends and its
    // task is complete on return.
    EXPECT_TRUE(AccountExtensions::LevelUnlockGetAsync(table_, 2, function).IsCompletedSuccessfully());
    EXPECT_TRUE(AccountExtensions::LevelUnlockGetAsync(absent_, 3, function).IsCompletedSuccessfully());
    EXPECT_TRUE(called.empty()) << "nothing at that level, nothing called";
}

TEST_F(LevelUnlockTest, GetAsyncEndsWithTheFirstFailure) {
    std::vector<L> called;
    const auto failing = [&called](L thing) {
        called.push_back(thing);
        return Task<void>::FromException(std::make_exception_ptr(std::runtime_error("no pack")));
    };
    // The returned task has already failed, so the await throws inside the coroutine. OPEN_PACK,
    // the second thing at level 3, must not be reached.
    const Task<void> task = AccountExtensions::LevelUnlockGetAsync(table_, 3, failing);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(called, std::vector<L>{L::SIGN_PLAYER}) << "nothing runs after a failure";
    try {
        // Getting the result throws the original error again, with its type and text kept.
        task.Get();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no pack");
    }

    TaskCompletionSource<void> later;
    const auto failsLater = [&later](L) { return later.GetTask(); };
    const Task<void> waiting = AccountExtensions::LevelUnlockGetAsync(table_, 3, failsLater);
    // Here the coroutine is already suspended when the error arrives, so the failure has to travel
    // through the resumed await.
    later.SetException(std::make_exception_ptr(platform::errors::InvalidOperationError("late")));
    EXPECT_TRUE(waiting.IsFaulted()) << "a task that fails after the call";

    // The return type must be written out: a body that only throws would otherwise be deduced as
    // void, which cannot be awaited. The throw happens before any task exists, yet it ends up in
    // the coroutine's task and does not escape to the caller. Level 5 matches one element, so the
    // function is called.
    const auto throwing = [](L) -> Task<void> { throw std::logic_error("thrown"); };
    EXPECT_TRUE(AccountExtensions::LevelUnlockGetAsync(table_, 5, throwing).IsFaulted()) << "a call that throws";
}

}  // namespace
}  // namespace Config
