// The live statistics and their listener. Changes are counted on the loop's
// worker thread, as the match client's processing thread does, or on the
// test's thread; the listener runs only when the main thread's pump ticks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/match/live/live_team_stats.h"
#include "testing/client_data/headless_loop.h"

namespace client_data::match::live {
namespace {

using ::client_data::callbacks::CallbackQueue;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using Change = std::pair<MatchStatistic, std::int32_t>;
using Recorder = test_kit::client_data::CallbackRecorder<MatchStatistic, std::int32_t>;

// Lists all eight statistics by hand. A new enumerator has to be added here too, or ExpectFresh
// will not look at it.
constexpr MatchStatistic kAll[] = {MatchStatistic::SHOTS,     MatchStatistic::SHOTS_ON_TARGET, MatchStatistic::PASSES,
                                   MatchStatistic::POSSESSION, MatchStatistic::OFFSIDES,       MatchStatistic::FREEKICKS,
                                   MatchStatistic::CORNERS,   MatchStatistic::VIOLATIONS};

// Reduces the recorded calls to pairs of statistic and value, in call order, so that a test can
// compare the whole sequence at once.
std::vector<Change> Changes(const Recorder& recorder) {
    std::vector<Change> changes;
    for (const auto& call : recorder.Calls()) changes.emplace_back(std::get<0>(call.arguments), std::get<1>(call.arguments));
    return changes;
}

void ExpectFresh(const LiveTeamStats& stats) {
    for (const MatchStatistic name : kAll) {
        // GetValue also answers 0 for a missing counter, so the zeros alone do not prove that a
        // counter was set; the 50 does. The number streamed at the end names the statistic in a
        // failure.
        EXPECT_EQ(stats.GetValue(name), name == MatchStatistic::POSSESSION ? 50 : 0) << static_cast<int>(name);
    }
    EXPECT_EQ(stats.YellowCards(), 0);
    EXPECT_EQ(stats.RedCards(), 0);
}

// The callback queue is reached through static functions and shared by all tests in the process.
// It is emptied before and after each test so that a leftover call cannot run in the next one.
class LiveTeamStatsTest : public ::testing::Test {
protected:
    void SetUp() override { CallbackQueue::ClearQueuedCallbacks(); }
    void TearDown() override { CallbackQueue::ClearQueuedCallbacks(); }

    LiveTeamStats stats;
    Recorder recorder;
};

TEST_F(LiveTeamStatsTest, EventsChangeTheirStatisticsInOrder) {
    // Each row gives an event and the exact notices it must cause, in order. The rows with an
    // empty list must fall through to the default branch; an own goal, for one, counts as no shot.
    const struct {
        MatchEvent event;
        std::vector<Change> calls;
    } rows[] = {
        {MatchEvent::PASS, {{MatchStatistic::PASSES, 1}}},
        {MatchEvent::GOAL, {{MatchStatistic::SHOTS_ON_TARGET, 1}, {MatchStatistic::SHOTS, 1}}},
        {MatchEvent::SAVE, {{MatchStatistic::SHOTS_ON_TARGET, 1}, {MatchStatistic::SHOTS, 1}}},
        {MatchEvent::MISS, {{MatchStatistic::SHOTS, 1}}},
        {MatchEvent::OFFSIDE, {{MatchStatistic::OFFSIDES, 1}}},
        {MatchEvent::CORNER_KICK, {{MatchStatistic::CORNERS, 1}}},
        {MatchEvent::FREE_KICK, {{MatchStatistic::FREEKICKS, 1}}},
        {MatchEvent::YELLOW_CARD, {{MatchStatistic::VIOLATIONS, 1}}},
        {MatchEvent::RED_CARD, {{MatchStatistic::VIOLATIONS, 1}}},
        {MatchEvent::THROWIN, {}},
        {MatchEvent::KICKOFF, {}},
        {MatchEvent::OWN_GOAL, {}},
        {MatchEvent::PASS_ATTEMPT, {}},
        {static_cast<MatchEvent>(999), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.event));
        // A new object for each row starts every count at 0, which is why all expected values are
        // 1.
        LiveTeamStats fresh;
        Recorder calls;
        fresh.RegisterStatisticChangedCallback(calls.Callback());
        fresh.OnMatchEvent(row.event);
        EXPECT_EQ(calls.Count(), 0u);  // queued, not called
        CallbackQueue::RunQueuedCallbacks();
        // Comparing whole lists also catches an extra notice or a wrong order, such as SHOTS
        // before SHOTS_ON_TARGET.
        EXPECT_EQ(Changes(calls), row.calls);
        // Does nothing for rows with an empty list; those are covered by the comparison above.
        for (const auto& [name, value] : row.calls) EXPECT_EQ(fresh.GetValue(name), value);
    }
}

TEST_F(LiveTeamStatsTest, CardsRaiseTheirCounterAndViolationsButOnlyViolationsIsNotified) {
    stats.RegisterStatisticChangedCallback(recorder.Callback());
    // One red and two yellow cards take VIOLATIONS through 1, 2 and 3, while the card counters end
    // at 1 and 2.
    stats.OnMatchEvent(MatchEvent::RED_CARD);
    stats.OnMatchEvent(MatchEvent::YELLOW_CARD);
    stats.OnMatchEvent(MatchEvent::YELLOW_CARD);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(stats.RedCards(), 1);
    EXPECT_EQ(stats.YellowCards(), 2);
    EXPECT_EQ(stats.GetValue(MatchStatistic::VIOLATIONS), 3);
    EXPECT_THAT(Changes(recorder), ElementsAre(Pair(MatchStatistic::VIOLATIONS, 1), Pair(MatchStatistic::VIOLATIONS, 2),
                                               Pair(MatchStatistic::VIOLATIONS, 3)));
    // Set directly, the counters tell no one either.
    stats.SetYellowCards(5);
    stats.SetRedCards(4);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(stats.YellowCards(), 5);
    EXPECT_EQ(stats.RedCards(), 4);
    // Still the three notices from the card events, after another run of the queue.
    EXPECT_EQ(recorder.Count(), 3u);
}

TEST_F(LiveTeamStatsTest, FreshAndResetObjects) {
    ExpectFresh(stats);
    stats.RegisterStatisticChangedCallback(recorder.Callback());
    // Together with the possession set below, these events move all eight statistics and both card
    // counters, so a reset that forgets one of them fails.
    for (const MatchEvent event : {MatchEvent::GOAL, MatchEvent::PASS, MatchEvent::RED_CARD, MatchEvent::CORNER_KICK,
                                   MatchEvent::OFFSIDE, MatchEvent::FREE_KICK, MatchEvent::YELLOW_CARD}) {
        stats.OnMatchEvent(event);
    }
    stats.SetValue(MatchStatistic::POSSESSION, 62);
    CallbackQueue::RunQueuedCallbacks();
    // Taken after the queue has run, so nothing is pending. The goal gives two notices, the other
    // six events one each and the possession one: 9 in all.
    const std::size_t before = recorder.Count();

    stats.ResetData();
    // Without this run, a notice wrongly queued by the reset would stay in the queue and the count
    // would match anyway.
    CallbackQueue::RunQueuedCallbacks();
    ExpectFresh(stats);
    EXPECT_EQ(recorder.Count(), before);  // a reset tells no one

    stats.AddOrResetStatistic(MatchStatistic::CORNERS, 7);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(stats.GetValue(MatchStatistic::CORNERS), 7);
    EXPECT_EQ(recorder.Count(), before);
}

TEST_F(LiveTeamStatsTest, SetValueSetsAndNotifies) {
    stats.RegisterStatisticChangedCallback(recorder.Callback());
    stats.SetValue(MatchStatistic::POSSESSION, 62);
    // Values are stored without a range check: -3 is kept, and the increment that follows makes it
    // -2.
    stats.SetValue(MatchStatistic::SHOTS, -3);
    stats.IncrementValue(MatchStatistic::SHOTS);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(stats.GetValue(MatchStatistic::POSSESSION), 62);
    EXPECT_EQ(stats.GetValue(MatchStatistic::SHOTS), -2);
    EXPECT_THAT(Changes(recorder), ElementsAre(Pair(MatchStatistic::POSSESSION, 62), Pair(MatchStatistic::SHOTS, -3),
                                               Pair(MatchStatistic::SHOTS, -2)));
}

// Replacing the listener does not touch the counters, so the first listener hears PASSES 1 and the
// second goes on with 2.
TEST_F(LiveTeamStatsTest, ReplacedAndClearedListeners) {
    Recorder earlier;
    stats.RegisterStatisticChangedCallback(earlier.Callback());
    stats.OnMatchEvent(MatchEvent::PASS);
    // Queued calls keep the listener they were queued for.
    stats.RegisterStatisticChangedCallback(recorder.Callback());
    stats.OnMatchEvent(MatchEvent::PASS);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_THAT(Changes(earlier), ElementsAre(Pair(MatchStatistic::PASSES, 1)));
    EXPECT_THAT(Changes(recorder), ElementsAre(Pair(MatchStatistic::PASSES, 2)));

    // With no listener, later changes queue nothing, so both recorders stay at one call while the
    // counters move on.
    stats.ClearCallbacks();
    stats.OnMatchEvent(MatchEvent::PASS);
    stats.SetValue(MatchStatistic::POSSESSION, 40);
    CallbackQueue::RunQueuedCallbacks();
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(earlier.Count(), 1u);
    EXPECT_EQ(stats.GetValue(MatchStatistic::PASSES), 3);  // still counted
    EXPECT_EQ(stats.GetValue(MatchStatistic::POSSESSION), 40);
}

TEST_F(LiveTeamStatsTest, ListenerRunsOnTheMainThreadInsideThePumpTick) {
    test_kit::client_data::HeadlessLoop loop;
    // The statistics screen registers on the main thread.
    stats.RegisterStatisticChangedCallback(recorder.Callback());
    loop.Environment().Pool().Post([this] {
        stats.OnMatchEvent(MatchEvent::GOAL);
        stats.SetValue(MatchStatistic::POSSESSION, 38);
    });
    // Runs the one posted job without ticking the pump, which separates counting from telling.
    EXPECT_EQ(loop.RunWorkers(), 1u);
    EXPECT_EQ(recorder.Count(), 0u);  // counted on the worker, not yet told
    EXPECT_EQ(stats.GetValue(MatchStatistic::SHOTS), 1);

    // Delivers the three queued changes: two from the goal and one from the possession.
    loop.Frame();
    const auto calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_THAT(Changes(recorder), ElementsAre(Pair(MatchStatistic::SHOTS_ON_TARGET, 1), Pair(MatchStatistic::SHOTS, 1),
                                               Pair(MatchStatistic::POSSESSION, 38)));
    // The screen hides and clears on the main thread while the worker counts on.
    stats.ClearCallbacks();
    loop.Environment().Pool().Post([this] { stats.OnMatchEvent(MatchEvent::PASS); });
    // No RunWorkers call comes first, so this frame has to run the posted job as well; the PASSES
    // check below depends on it.
    loop.Frame();
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(stats.GetValue(MatchStatistic::PASSES), 1);
}

// Races registering, clearing and reading on this thread against counting on another. How the
// passes are shared out varies from run to run, so the checks cover only what holds for every
// interleaving.
TEST_F(LiveTeamStatsTest, ListenerSwapsOnTheMainThreadWhileTheUpdateThreadCounts) {
    constexpr std::int32_t kPasses = 2000;
    std::atomic<bool> done{false};
    std::thread update([this, &done] {
        for (std::int32_t i = 1; i <= kPasses; ++i) {
            stats.OnMatchEvent(MatchEvent::PASS);
            // Sets 10, 20 up to 90, then 0, and so on: 200 possession notices mixed in with the
            // passes, which the count at the end skips.
            if (i % 10 == 0) stats.SetValue(MatchStatistic::POSSESSION, i % 100);
        }
        done = true;
    });

    // The statistics screen shown and hidden over and over, reading as it goes.
    std::vector<Recorder> shown;
    std::int32_t lastRead = 0;
    // Goes on until the counting ends, and for at least 50 listeners even if the other thread
    // finishes first.
    while (!done || shown.size() < 50) {
        shown.emplace_back();
        stats.RegisterStatisticChangedCallback(shown.back().Callback());
        const std::int32_t read = stats.GetValue(MatchStatistic::PASSES);
        // The other thread only adds passes, so a later read can never be lower.
        EXPECT_GE(read, lastRead);
        lastRead = read;
        CallbackQueue::RunQueuedCallbacks();
        // Every second listener is cleared and the others are replaced while registered, which
        // covers both ways of dropping one. Passes counted between a clear and the next
        // registration reach no one.
        if (shown.size() % 2 == 0) stats.ClearCallbacks();
    }
    // Joined before the last run of the queue, so no call can be queued after it.
    update.join();
    CallbackQueue::RunQueuedCallbacks();

    EXPECT_EQ(stats.GetValue(MatchStatistic::PASSES), kPasses);
    std::size_t told = 0;
    for (const Recorder& recorder : shown) {
        // Starts below the first possible count of 1. The strict comparison also rejects the same
        // pass told twice to one listener.
        std::int32_t last = 0;
        for (const auto& call : recorder.Calls()) {
            EXPECT_EQ(call.thread, std::this_thread::get_id());
            if (std::get<0>(call.arguments) != MatchStatistic::PASSES) continue;
            // Each listener hears its share of the passes in counting order.
            EXPECT_GT(std::get<1>(call.arguments), last);
            last = std::get<1>(call.arguments);
            ++told;
        }
    }
    // Each pass is queued for at most one listener, and for none while the listener is cleared, so
    // the sum can fall short of kPasses but not exceed it.
    EXPECT_LE(told, static_cast<std::size_t>(kPasses));
}

}  // namespace
}  // namespace client_data::match::live
