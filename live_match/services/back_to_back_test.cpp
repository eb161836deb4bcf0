// The client and simulator ends back to back on an in-memory link, on a
// manual clock: each call in both forms, the matching of answers to calls,
// failures and time-outs, and the notifications.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

#include "live_match/services/services_test_support.h"
#include "live_match/services/simulator_service_base.h"
#include "platform/time/clock.h"
#include "testing/live_match/in_memory_link.h"
#include "testing/live_match/recording_match_client.h"
#include "testing/live_match/simulator_double.h"

namespace KLDMatchProtocol::services_test {
namespace {

using network::link::packet::Channel;
using test_kit::live_match::InMemoryLink;
using test_kit::live_match::ProcessUntil;
using test_kit::live_match::RecordingMatchClient;
using Bytes = std::vector<std::uint8_t>;

// Reads four bytes, lowest first: 04 00 00 00 gives 4. The last byte is widened to 32 unsigned
// bits before its shift, because a byte promotes to a signed int and a value of 0x80 or more
// shifted by 24 would run into the sign bit. Access through at() makes a frame that is too short
// throw rather than read past its end.
std::uint32_t Le32At(const Bytes& frame, std::size_t at) {
    return frame.at(at) | frame.at(at + 1) << 8 | frame.at(at + 2) << 16 |
           std::uint32_t{frame.at(at + 3)} << 24;
}
// A frame begins with three 32-bit words: the type id at byte 0, the size at byte 4 and the call
// id at byte 8.
std::uint32_t TypeIdOf(const Bytes& frame) {
    return Le32At(frame, 0);
}
// The size counts what follows the first eight bytes, call id included, so a message with an empty
// body has size 4, not 0.
std::uint32_t SizeOf(const Bytes& frame) {
    return Le32At(frame, 4);
}
std::uint32_t CallIdOf(const Bytes& frame) {
    return Le32At(frame, 8);
}

// Both ends live on the test's thread and move only when a test pumps them, and time moves only
// through Advance. That lets a test stop between sending, receiving and answering and look at each
// stage.
class MatchProtocolBackToBackTest : public ::testing::Test {
protected:
    // Each end is set up before it is attached, and both are attached before the link connects.
    // The closing Pump lets them take in the connection, so a test can make its calls straight
    // away.
    MatchProtocolBackToBackTest() {
        client = std::make_shared<RecordingMatchClient>(link.Left().SendFunction(),
                                                        link.Left().ReadyFunction());
        simulator = std::make_shared<ScriptedSimulator>(link.Right().SendFunction(),
                                                        link.Right().ReadyFunction());
        client->Setup();
        simulator->Setup();
        link.Left().Attach(*client);
        link.Right().Attach(*simulator);
        link.Connect();
        Pump();
    }

    // The simulator goes first so that one Pump carries a whole round trip: it reads the request
    // and answers, then the client reads that answer. In the other order the callback would need a
    // second Pump, and tests that pump once would find no outcome.
    void Pump() {
        simulator->ProcessIncoming();
        client->ProcessIncoming();
    }

    // TimeSpan is built from ticks, hence the factor. Moving the clock runs no handler by itself;
    // the tests pump afterwards to see what has expired.
    void Advance(std::int64_t ms) {
        clock.Advance(platform::time::TimeSpan(ms * platform::time::TimeSpan::kTicksPerMillisecond));
    }

    // Members are built in this order and destroyed in reverse. The clock must precede the
    // override that refers to it, and both precede the link and the two ends, so the manual time
    // covers the whole life of the ends.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock{clock};
    InMemoryLink link;
    std::shared_ptr<RecordingMatchClient> client;
    std::shared_ptr<ScriptedSimulator> simulator;
};

// With both directions held, frames stop at the link and are carried across by hand, which allows
// the ids, size and channel to be read on the way.
TEST_F(MatchProtocolBackToBackTest, EachCallInTheCallbackFormTravelsUnderItsIds) {
    link.Left().Hold(true);
    link.Right().Hold(true);
    for (const auto& c : Calls()) {
        SCOPED_TRACE(c.name);
        simulator->Script().SetReply(c.requestId, FormationReply(ResponseCode::FAIL));
        Outcomes outcomes;
        ASSERT_EQ(c.callback(*client, outcomes), MsgStatus::SUCCESS);
        auto requests = link.Left().TakeHeld();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(TypeIdOf(requests[0].bytes), c.requestId);
        EXPECT_EQ(requests[0].channel, Channel::RELIABLE);
        if (c.emptyBody) {
            EXPECT_EQ(SizeOf(requests[0].bytes), 4u);  // the call id alone
        }

        // Receive only hands the frame over; ProcessIncoming is what handles it. Received() keeps
        // growing over the loop, so the request of this round is the last one.
        link.Right().Receive(requests[0].bytes);
        simulator->ProcessIncoming();
        ASSERT_EQ(simulator->Received().back().requestId, c.requestId);
        auto answers = link.Right().TakeHeld();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(TypeIdOf(answers[0].bytes), c.responseId);
        // The answer repeats the call id of its request, which is what ties it to the waiting
        // callback; the type ids of the two differ.
        EXPECT_EQ(CallIdOf(answers[0].bytes), CallIdOf(requests[0].bytes));

        link.Left().Receive(answers[0].bytes);
        EXPECT_EQ(outcomes.Count(), 0u);  // answers run on the owner's thread
        client->ProcessIncoming();
        ASSERT_EQ(outcomes.Count(), 1u);
        // The bindings below refer into this copy, so it has to be a named local that outlives
        // them.
        const auto calls = outcomes.Calls();
        const auto& [status, answer] = calls[0].arguments;
        EXPECT_EQ(status, MsgStatus::SUCCESS);
        ExpectAnswerClass(answer, c);
        EXPECT_EQ(answer->GetResponseCode(), ResponseCode::FAIL);  // the verdict, with SUCCESS
    }
}

// The waiting form blocks its thread until the answer is in, so it runs on a second thread while
// this one plays the simulator.
TEST_F(MatchProtocolBackToBackTest, EachCallInTheWaitingFormGetsItsAnswer) {
    for (const auto& c : Calls()) {
        SCOPED_TRACE(c.name);
        simulator->Script().SetReply(c.requestId, FormationReply(ResponseCode::SUCCEED));
        // The log carries over from earlier rounds, so arrival is judged by growth: in the third
        // round this is 2 and the wait ends at 3.
        const std::size_t before = simulator->Received().size();
        std::shared_ptr<ResponseMessage> answer;
        MsgStatusCode status;
        std::thread caller([&] { status = c.wait(*client, answer); });
        // Its answer wakes the caller on this thread.
        const bool answered =
            ProcessUntil(*simulator, [&] { return simulator->Received().size() > before; });
        // The join comes before the assertion because leaving the test with a joinable thread
        // would end the process. It also orders the caller's writes to status and answer before
        // they are read here.
        caller.join();
        ASSERT_TRUE(answered);
        EXPECT_EQ(simulator->Received().back().requestId, c.requestId);
        EXPECT_EQ(status, MsgStatus::SUCCESS);
        ExpectAnswerClass(answer, c);
        EXPECT_EQ(answer->GetResponseCode(), ResponseCode::SUCCEED);
    }
}

TEST_F(MatchProtocolBackToBackTest, TheRequestsArriveAsSent) {
    for (const auto& c : Calls()) {
        Outcomes outcomes;
        c.callback(*client, outcomes);
    }
    simulator->ProcessIncoming();
    // The indexes below follow the order of Calls(): tactic, swap, the two formation calls, card,
    // reaction, then two calls that carry a plain UserInputMessage.
    const auto received = simulator->Received();
    ASSERT_EQ(received.size(), 8u);
    const auto* tactic = dynamic_cast<const TacticChangeMessage*>(received[0].request.get());
    ASSERT_NE(tactic, nullptr);
    ASSERT_EQ(tactic->NumNewTactics(), 1u);
    EXPECT_EQ(tactic->GetNewTactics(0)->GetType(), TacticsType::PRESSURE);
    EXPECT_EQ(tactic->GetNewTactics(0)->GetValue(), 2u);
    const auto* swap = dynamic_cast<const PlayerChangeMessage*>(received[1].request.get());
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->GetPlayerSwaps(0)->GetOutPlayerGuid(), kPlayer);
    // One request class under the two formation ids.
    for (const std::size_t i : {2, 3}) {
        const auto* formation = dynamic_cast<const FormationChangeMessage*>(received[i].request.get());
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(formation->GetTeamFormation(), TeamFormation::FORMATION_433);
    }
    // The class cannot tell the two formation calls apart, so their ids do. They are spelled out
    // as numbers here, so a changed constant fails this test.
    EXPECT_EQ(received[2].requestId, 10707645u);
    EXPECT_EQ(received[3].requestId, 8347655u);
    // A cast to a reference throws on the wrong class, so no null check is needed as with the
    // pointer casts above.
    EXPECT_EQ(dynamic_cast<const CardPlayMessage&>(*received[4].request).GetCardGuid(), "card-1");
    EXPECT_EQ(dynamic_cast<const ReactionMessage&>(*received[5].request).GetReaction(),
              ReactionType::VENDUTO);
    // Comparing typeid asks for exactly this class; a dynamic_cast would also accept a class
    // derived from it.
    for (const std::size_t i : {6, 7}) {
        const MessageBase& request = *received[i].request;
        EXPECT_EQ(typeid(request), typeid(UserInputMessage));
    }
}

// Both calls send the same request object and stay open together, so nothing but the call id can
// tell their answers apart. With ids n and n+1, answering n+1 first must reach the second callback
// and leave the first waiting.
TEST_F(MatchProtocolBackToBackTest, IdenticalCallsTakeConsecutiveIdsAndKeepTheirOwnAnswers) {
    simulator->Script().SetReply(PauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    Outcomes first;
    Outcomes second;
    const auto request = std::make_shared<UserInputMessage>();
    client->SendPauseRequestAsync(request, first.Callback(), 30000);
    client->SendPauseRequestAsync(request, second.Callback(), 30000);
    simulator->ProcessIncoming();
    const auto received = simulator->Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].callId, received[0].callId + 1);

    // The second first.
    EXPECT_EQ(simulator->AnswerCall(received[1].callId, Reply{ResponseCode::FAIL}), MsgStatus::SUCCESS);
    client->ProcessIncoming();
    EXPECT_EQ(first.Count(), 0u);
    ASSERT_EQ(second.Count(), 1u);
    EXPECT_EQ(std::get<1>(second.Calls()[0].arguments)->GetResponseCode(), ResponseCode::FAIL);
    EXPECT_EQ(simulator->AnswerCall(received[0].callId, Reply{ResponseCode::SUCCEED}),
              MsgStatus::SUCCESS);
    client->ProcessIncoming();
    ASSERT_EQ(first.Count(), 1u);
    EXPECT_EQ(std::get<1>(first.Calls()[0].arguments)->GetResponseCode(), ResponseCode::SUCCEED);
    // Still one: the answer to the first call did not run the second callback again.
    EXPECT_EQ(second.Count(), 1u);
}

// The reply carries a status but no message, so the callback gets a null answer. A callback has to
// look at the status before it touches the answer.
TEST_F(MatchProtocolBackToBackTest, AFailureStatusReachesTheCallbackWithoutAnAnswer) {
    simulator->Script().SetReply(PlayCardRpc::REQUEST_ID, Reply{.withoutMessage = true});
    Outcomes outcomes;
    client->SendPlayCardAsync(std::make_shared<CardPlayMessage>(), outcomes.Callback(), 30000);
    Pump();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::FAIL_NOT_IMPLEMENTED);
    EXPECT_EQ(std::get<1>(outcomes.Calls()[0].arguments), nullptr);
}

// The callback runs inside the send, on the calling thread, before the status is returned. Code
// that starts a call must be ready for that.
TEST_F(MatchProtocolBackToBackTest, ACallOnALinkThatIsDownHasCalledBackWhenItReturns) {
    link.Disconnect();
    // Lets the client take in the disconnect before the first call is made.
    client->ProcessIncoming();
    for (const auto& c : Calls()) {
        SCOPED_TRACE(c.name);
        Outcomes outcomes;
        EXPECT_EQ(c.callback(*client, outcomes), MsgStatus::FAIL_NOT_CONNECTED);
        ASSERT_EQ(outcomes.Count(), 1u);
        const auto call = outcomes.Calls()[0];
        EXPECT_EQ(std::get<0>(call.arguments), MsgStatus::FAIL_NOT_CONNECTED);
        EXPECT_EQ(std::get<1>(call.arguments), nullptr);
        EXPECT_EQ(call.thread, std::this_thread::get_id());
        // Starts out non-null so that the check below proves the failed call resets it. The
        // waiting form can be called on this thread here because it fails at once instead of
        // blocking.
        std::shared_ptr<ResponseMessage> answer = std::make_shared<ResponseMessage>();
        EXPECT_EQ(c.wait(*client, answer), MsgStatus::FAIL_NOT_CONNECTED);
        EXPECT_EQ(answer, nullptr);
    }
    client->ProcessIncoming();
    EXPECT_EQ(simulator->Received().size(), 0u);
}

TEST_F(MatchProtocolBackToBackTest, ASecondAnswerIsDropped) {
    simulator->Script().SetReply(ReactionRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Twice});
    Outcomes outcomes;
    // The count already includes earlier traffic, so the test compares against this starting
    // value. A rise of 2 shows that both answers really went out and that the client dropped one.
    const std::size_t sent = link.Right().SentCount();
    client->SendReactionAsync(std::make_shared<ReactionMessage>(), outcomes.Callback(), 30000);
    Pump();
    Pump();
    EXPECT_EQ(link.Right().SentCount(), sent + 2);
    EXPECT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::SUCCESS);
}

// One call in each form runs with the same time-out, and the simulator withholds both answers.
TEST_F(MatchProtocolBackToBackTest, AnUnansweredCallTimesOutOnceTheClockPassesItsTimeOut) {
    simulator->Script().SetReply(ChangeTacticRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    Outcomes outcomes;
    client->SendChangeTacticAsync(std::make_shared<TacticChangeMessage>(), outcomes.Callback(), 30000);
    std::shared_ptr<ResponseMessage> answer;
    MsgStatusCode waited;
    std::thread caller([&] {
        waited = client->SendChangeTactic(std::make_shared<TacticChangeMessage>(), answer, 30000);
    });
    // Both requests must be in before the clock moves. Had the second thread sent its call only
    // after the 29999 ms step, its time-out would count from there, the step of 1 ms would not end
    // it, and the join would hang.
    ASSERT_TRUE(ProcessUntil(*simulator, [&] { return simulator->Received().size() == 2; }));
    Advance(29999);
    Pump();
    EXPECT_EQ(outcomes.Count(), 0u);
    // The total is now exactly 30000 ms. Reaching the time-out is enough to end the call, while
    // 29999 was not.
    Advance(1);
    Pump();
    caller.join();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::FAIL_TIMEOUT);
    EXPECT_EQ(std::get<1>(outcomes.Calls()[0].arguments), nullptr);
    EXPECT_EQ(waited, MsgStatus::FAIL_TIMEOUT);
    EXPECT_EQ(answer, nullptr);

    // Answered after all: dropped.
    simulator->AnswerWithheld(Reply{});
    // Once for each of the two withheld calls. Neither is open any more, so the callback count
    // stays at 1.
    simulator->AnswerWithheld(Reply{});
    Pump();
    EXPECT_EQ(outcomes.Count(), 1u);
}

// The withheld answer keeps the call open through the first Pump, and the second Pump lets both
// ends notice the lost link. An open call ends with FAIL_DISCONNECT, unlike one started on a link
// that is already down, which gets FAIL_NOT_CONNECTED.
TEST_F(MatchProtocolBackToBackTest, ADisconnectEndsPendingCalls) {
    simulator->Script().SetReply(PauseRequestRpc::REQUEST_ID, Reply{.timing = Reply::Timing::Withhold});
    Outcomes outcomes;
    client->SendPauseRequestAsync(std::make_shared<UserInputMessage>(), outcomes.Callback(), 30000);
    Pump();
    link.Disconnect();
    Pump();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::FAIL_DISCONNECT);
    EXPECT_EQ(client->Disconnects(), 1);
    EXPECT_EQ(simulator->Disconnects(), 1);
}

// The notifications.

TEST_F(MatchProtocolBackToBackTest, NotificationsInARowTakeConsecutiveIdsAndReachTheirHandlers) {
    const auto cases = Notifications();
    link.Right().Hold(true);
    for (const auto& c : cases) EXPECT_EQ(c.send(*simulator), MsgStatus::SUCCESS);
    const auto frames = link.Right().TakeHeld();
    ASSERT_EQ(frames.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].handler);
        EXPECT_EQ(TypeIdOf(frames[i].bytes), cases[i].requestId);
        // One sequence of ids runs across the different kinds of notification: if the first frame
        // has id n, the frame at index 3 has n+3.
        EXPECT_EQ(CallIdOf(frames[i].bytes), CallIdOf(frames[0].bytes) + i);
        // Position updates travel on the unreliable channel, the other notifications on the
        // reliable one.
        EXPECT_EQ(frames[i].channel, cases[i].requestId == PositionUpdateRpc::REQUEST_ID
                                         ? Channel::UNRELIABLE
                                         : Channel::RELIABLE);
        // Frames are handed over in the order they were sent, so the handlers can be compared with
        // the cases index by index.
        link.Left().Receive(frames[i].bytes);
    }
    EXPECT_EQ(client->NotificationCount(), 0u);  // handlers run on the owner's thread
    client->ProcessIncoming();
    const auto got = client->Notifications();
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].handler);
        EXPECT_EQ(got[i].handler, cases[i].handler);
        ASSERT_NE(got[i].message, nullptr);
        EXPECT_TRUE(cases[i].isItsClass(*got[i].message));
    }
}

// The same object is sent twice, yet the client gets two distinct objects, neither of them the
// sender's. The value 12.5 has an exact binary form, so it can be compared with plain equality
// after the trip.
TEST_F(MatchProtocolBackToBackTest, EveryNotificationIsANewObject) {
    auto update = std::make_shared<PositionUpdateMessage>();
    update->SetTimeElapsedRealTime(12.5f);
    EXPECT_EQ(simulator->SendPositionUpdate(update), MsgStatus::SUCCESS);
    EXPECT_EQ(simulator->SendPositionUpdate(update), MsgStatus::SUCCESS);
    client->ProcessIncoming();
    const auto got = client->Notifications();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0].message, got[1].message);
    EXPECT_NE(got[0].message, update);
    for (const auto& n : got)
        EXPECT_EQ(dynamic_cast<const PositionUpdateMessage&>(*n.message).GetTimeElapsedRealTime(), 12.5f);
}

// The two unusable messages, a null one and a position update without its ball, are sent while the
// link is still up, so their status speaks of the message and not of the connection. The
// disconnect therefore comes last, with a message that is valid.
TEST_F(MatchProtocolBackToBackTest, ANotificationThatCannotBeSentReportsIt) {
    EXPECT_EQ(simulator->SendMatchEnd(nullptr), MsgStatus::FAIL_INVALID_MESSAGE);
    auto broken = std::make_shared<PositionUpdateMessage>();
    broken->SetBall(nullptr);
    EXPECT_EQ(simulator->SendPositionUpdate(broken), MsgStatus::FAIL_INVALID_MESSAGE);
    link.Disconnect();
    EXPECT_EQ(simulator->SendMatchEnd(std::make_shared<MatchEndMessage>()), MsgStatus::FAIL_NOT_CONNECTED);
    client->ProcessIncoming();
    // A refused send leaves nothing behind for the client to handle.
    EXPECT_EQ(client->NotificationCount(), 0u);
}

}  // namespace
}  // namespace KLDMatchProtocol::services_test
