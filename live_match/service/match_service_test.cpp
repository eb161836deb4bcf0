// The stream listeners: every forwarder queues the list as it stands, with
// its item, and the listeners run on the main thread through the pump; an
// empty list is queued and harmless, a listener added twice runs twice, and
// ClearCallbacks empties all nine lists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "live_match/service/service_test_support.h"

namespace live_match::service::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each forwarder once, in list order, with the lines the journal writes.
struct Forwarder {
    std::function<void()> forward;
    std::string line;
};

std::vector<Forwarder> AllNine() {
    return {
        {[] { MatchService::OnDisconnect(); }, "disconnect"},
        {[] { MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer("p", 1, 2, 3)); }, "player p 1 2 3"},
        {[] { MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer(1, 2, 3, 4, 5, false, 6)); },
         "ball 1 2 3 4 5 False 6"},
        {[] {
             auto none = std::make_shared<const std::vector<LivePlayerUpdateDataContainer>>();
             MatchService::OnMatchState(LiveMatchStateDataContainer(
                 none, none, 7, std::make_shared<const std::vector<LiveMatchEventDataContainer>>()));
         },
         "state 0 0 7 0"},
        {[] { MatchService::OnMatchParameters(MatchParametersDataContainer(1.5f)); }, "params 1.5"},
        {[] { MatchService::OnMatchEvent({LiveMatchEventDataContainer()}); }, "events 1"},
        {[] { MatchService::OnOpponentReaction(ReactionType::GOT_YA); }, "reaction 3"},
        {[] { MatchService::OnAdditionalTime(2); }, "time 2"},
        {[] { MatchService::OnMatchEnd(MatchOutcome::LOSS); }, "end 1"},
    };
}

class MatchServiceStreamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallbackQueue::ClearQueuedCallbacks();
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
    }
    void TearDown() override {
        MatchService::ClearCallbacks();
        MatchService::SetLatestConnectedMatchData(nullptr);
        CallbackQueue::ClearQueuedCallbacks();
    }

    // Every forwarder once on a thread of its own, as the update thread calls them.
    static void ForwardAllFromAnotherThread() {
        std::thread update([] {
            for (const Forwarder& forwarder : AllNine()) forwarder.forward();
        });
        update.join();
    }
    void Pump() { loop.Frame(loop.Pump().TickInterval()); }

    test_kit::client_data::HeadlessLoop loop;
};

TEST_F(MatchServiceStreamsTest, EveryListenerRunsOnTheMainThreadThroughThePumpWithItsItem) {
    StreamJournal journal;
    ForwardAllFromAnotherThread();
    EXPECT_THAT(journal.Take(), IsEmpty());  // queued, not called
    Pump();
    std::vector<std::string> expected;
    for (const Forwarder& forwarder : AllNine()) expected.push_back(forwarder.line);
    EXPECT_EQ(journal.Take(), expected);
    EXPECT_TRUE(journal.AllOn(std::this_thread::get_id()));
}

TEST_F(MatchServiceStreamsTest, AListenerRegisteredTwiceIsCalledTwice) {
    StreamJournal journal;
    journal.Register();
    MatchService::OnAdditionalTime(5);
    MatchService::OnMatchEnd(MatchOutcome::WIN);
    Pump();
    EXPECT_THAT(journal.Take(), ElementsAre("time 5", "time 5", "end 0", "end 0"));
}

TEST_F(MatchServiceStreamsTest, TheListQueuedIsTheListAsItStoodAndAnEmptyOneIsHarmless) {
    // Queued while every list is empty; the listeners come before the pump.
    ForwardAllFromAnotherThread();
    StreamJournal journal;
    Pump();
    EXPECT_THAT(journal.Take(), IsEmpty());
    // Queued with the journal on the lists; cleared before the pump.
    MatchService::OnAdditionalTime(1);
    MatchService::ClearCallbacks();
    Pump();
    EXPECT_THAT(journal.Take(), ElementsAre("time 1"));
}

TEST_F(MatchServiceStreamsTest, ClearCallbacksEmptiesAllNineLists) {
    StreamJournal journal;
    journal.Register();
    MatchService::ClearCallbacks();
    ForwardAllFromAnotherThread();
    Pump();
    EXPECT_THAT(journal.Take(), IsEmpty());
    // The lists work again afterwards.
    journal.Register();
    MatchService::OnAdditionalTime(9);
    Pump();
    EXPECT_THAT(journal.Take(), ElementsAre("time 9"));
}

TEST_F(MatchServiceStreamsTest, ABallUpdateNotesItsArrivalOnTheLatestRecordOnly) {
    const auto first = network::cache::entry::MakeEntry<MatchData>(std::string("first"));
    const auto latest = network::cache::entry::MakeEntry<MatchData>(std::string("latest"));
    MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer());  // before any attempt
    MatchService::SetLatestConnectedMatchData(first);
    MatchService::SetLatestConnectedMatchData(latest);
    EXPECT_EQ(MatchService::LatestConnectedMatchData(), latest);
    MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer());
    EXPECT_FALSE(latest->GetPositionUpdateTracker().Any());
    MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer());
    EXPECT_TRUE(latest->GetPositionUpdateTracker().Any());
    EXPECT_FALSE(first->GetPositionUpdateTracker().Any());
}

}  // namespace
}  // namespace live_match::service::test
