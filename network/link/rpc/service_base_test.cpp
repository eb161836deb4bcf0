/*
 * Exercises a pair of services end to end: the bytes of their frames, the pairing of answers with
 * calls, send failures, time-outs, connection changes and the reuse of events. A test sends
 * through one service, lets the in-memory link deliver or holds the frames to inspect, reorder or
 * replay them, and then pumps. Answers, time-outs and losses reach a callback inside
 * ProcessIncoming, so a count taken before a Pump checks that nothing ran early, while a failed
 * send calls back during the send itself. Time moves through Advance, and a time-out needs a Pump
 * after it. The rule behind many of the tests is that a call ends once, whichever cause comes
 * first.
 */
#include "network/link/rpc/service_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/link/rpc/service_test_fixture.h"
#include "platform/errors/errors.h"
#include "testing/allocations/allocation_counter.h"

namespace KLDMatchProtocol::rpc_test {
namespace {

using network::link::packet::Channel;
using network::link::packet::Enums;
using test_kit::live_match::FlagMessage;
using test_kit::live_match::TextMessage;

// The call id follows 4 bytes of type and 4 of size, lowest byte first. The last byte is widened
// before its shift because a uint8_t promotes to int, where 0xFF << 24 does not fit. A frame
// shorter than 12 bytes makes at() throw.
std::uint32_t CallIdOf(const Bytes& frame) {
    return frame.at(8) | frame.at(9) << 8 | frame.at(10) << 16 | std::uint32_t{frame.at(11)} << 24;
}

class ServiceBaseTest : public BackToBack {};

// Frame bytes.

struct FrameCase {
    std::string name;
    // Gets the fixture as an argument and makes one send on it, from either side.
    std::function<MsgStatusCode(ServiceBaseTest&)> send;
    // The whole frame, with its 8 header bytes.
    Bytes bytes;
    Channel channel;
};

TEST_F(ServiceBaseTest, FramesAreLaidOutByteForByte) {
    // Builds the answer object directly for call 0, so no request has to reach the server first.
    const auto answer = [](ServiceBaseTest& t, std::shared_ptr<MessageBase> message) {
        return RpcResponseBase(t.server, kPauseAnswer, 0).SetBase(message);
    };
    // The size leaves out the 8 bytes of type and size. A request with an empty body has 4, just
    // its call id; an answer with a code has 4 + 4 + 4 = 12; an answer without a message stops
    // after its status and has 8; a single bit is padded to a byte, giving 4 + 1 = 5.
    const FrameCase cases[] = {
        {"pause request, call 0",
         [](ServiceBaseTest& t) { return t.Pause(Outcomes()); },
         {0xC7, 0xF2, 0xB0, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         Channel::RELIABLE},
        {"its answer with response code 0",
         [&](ServiceBaseTest& t) { return answer(t, std::make_shared<CodeMessage>(0)); },
         {0xDD, 0xFF, 0x9C, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         Channel::RELIABLE},
        {"an answer without a message", [&](ServiceBaseTest& t) { return answer(t, nullptr); },
         Join({Le32(kPauseAnswer), Le32(8), Le32(0), Le32(6)}), Channel::RELIABLE},
        {"a notification with an empty body",
         [](ServiceBaseTest& t) {
             // No call id is passed, and the frame carries 0.
             return t.server->SendRpcRequest(std::make_shared<EmptyMessage>(), kNotice);
         },
         Join({Le32(kNotice), Le32(4), Le32(0)}), Channel::RELIABLE},
        {"one bit, its padding byte counted in the size",
         [](ServiceBaseTest& t) {
             auto flag = std::make_shared<FlagMessage>();
             flag->flag = true;
             return t.server->SendRpcRequest(flag, kNotice, 77);
         },
         Join({Le32(kNotice), Le32(5), Le32(77), {0x01}}), Channel::RELIABLE},
        {"on the message's channel",
         [](ServiceBaseTest& t) {
             // -2 goes out as its two's complement bit pattern, 0xFFFFFFFE.
             return t.server->SendRpcRequest(std::make_shared<CodeMessage>(-2, Channel::UNRELIABLE),
                                             kNotice, 3);
         },
         Join({Le32(kNotice), Le32(8), Le32(3), Le32(0xFFFFFFFE)}), Channel::UNRELIABLE},
    };
    // Requests leave on the left and answers on the right, so both sides are held. A held frame is
    // not delivered either, which keeps one case from setting off traffic that the next would
    // find.
    link.Left().Hold(true);
    link.Right().Hold(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send(*this), MsgStatus::SUCCESS);
        auto held = link.Left().TakeHeld();
        // A case sends from one side, and joining both lists lets the size check below also catch
        // a stray frame from the other.
        for (auto& frame : link.Right().TakeHeld()) held.push_back(std::move(frame));
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].bytes, c.bytes);
        EXPECT_EQ(held[0].channel, c.channel);
    }
}

TEST_F(ServiceBaseTest, PauseCallIsAnsweredThroughTheAnswerObject) {
    const Outcomes outcomes;
    ASSERT_EQ(Pause(outcomes), MsgStatus::SUCCESS);
    EXPECT_EQ(outcomes.Count(), 0u);
    // One Pump is enough for the request, as the client sent it beforehand and the server runs
    // second. The answer needs another Pump, because the client's turn comes first.
    Pump();
    ASSERT_EQ(PausesSeen(), 1u);
    EXPECT_EQ(PauseAnswer(0).responseTypeId, kPauseAnswer);
    // The typed wrapper is built from the kept answer object and sends through the same service
    // and call id.
    EXPECT_EQ(RpcResponse<CodeMessage>(PauseAnswer(0)).Set(std::make_shared<CodeMessage>(4)),
              MsgStatus::SUCCESS);
    EXPECT_EQ(outcomes.Count(), 0u);  // until the client's owner runs
    Pump();
    const auto calls = outcomes.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0].arguments), MsgStatus::SUCCESS);
    EXPECT_EQ(CodeOf(std::get<1>(calls[0].arguments)), 4);
}

TEST_F(ServiceBaseTest, AnAnswerWithoutAMessageReachesTheCallerAsNotImplemented) {
    const Outcomes outcomes;
    Pause(outcomes);
    Pump();
    // SUCCESS here means that the answer frame was sent. The missing message travels as a status,
    // which the caller sees as FAIL_NOT_IMPLEMENTED with a null message.
    EXPECT_EQ(PauseAnswer(0).SetBase(nullptr), MsgStatus::SUCCESS);
    Pump();
    const auto calls = outcomes.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<0>(calls[0].arguments), MsgStatus::FAIL_NOT_IMPLEMENTED);
    EXPECT_EQ(std::get<1>(calls[0].arguments), nullptr);
}

// Calls.

TEST_F(ServiceBaseTest, AnswersInTheOtherOrderReachTheirOwnCallbacks) {
    // Holding the left side gives the test the request frames, so it can check their ids before it
    // hands them to the server itself.
    link.Left().Hold(true);
    const Outcomes first;
    const Outcomes second;
    Pause(first);
    Pause(second);
    const auto frames = link.Left().TakeHeld();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(CallIdOf(frames[0].bytes), 0u);
    EXPECT_EQ(CallIdOf(frames[1].bytes), 1u);
    link.Right().Receive(frames[0].bytes);
    link.Right().Receive(frames[1].bytes);
    Pump();
    ASSERT_EQ(PausesSeen(), 2u);
    // The second call is answered first and each answer has its own code, so a client that matched
    // answers by order of arrival would swap 20 and 21.
    PauseAnswer(1).SetBase(std::make_shared<CodeMessage>(21));
    PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(20));
    Pump();
    ASSERT_EQ(first.Count(), 1u);
    ASSERT_EQ(second.Count(), 1u);
    EXPECT_EQ(CodeOf(std::get<1>(first.Calls()[0].arguments)), 20);
    EXPECT_EQ(CodeOf(std::get<1>(second.Calls()[0].arguments)), 21);
}

TEST_F(ServiceBaseTest, AnAnswerThatArrivesTwiceEndsItsCallOnce) {
    const Outcomes outcomes;
    Pause(outcomes);
    Pump();
    // Held only after the request has been delivered, so the answer is the one frame caught. It is
    // then replayed by hand.
    link.Right().Hold(true);
    PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(3));
    const auto frames = link.Right().TakeHeld();
    ASSERT_EQ(frames.size(), 1u);
    link.Left().Receive(frames[0].bytes);
    link.Left().Receive(frames[0].bytes);  // both answer events are queued
    Pump();
    // The third copy arrives when the call has already ended, unlike the second, which was queued
    // while the call was still waiting. Neither may run the callback again.
    link.Left().Receive(frames[0].bytes);
    Pump();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(CodeOf(std::get<1>(outcomes.Calls()[0].arguments)), 3);
}

TEST_F(ServiceBaseTest, AfterTheCounterWrapsAPendingCallIdIsSkipped) {
    link.Left().Hold(true);
    const Outcomes zero;
    const Outcomes last;
    const Outcomes wrapped;
    Pause(zero);
    // Moves the counter to its last value while call 0 waits. The next call takes 0xFFFFFFFF and
    // the counter wraps to 0; that id is still in use, so the call after it gets 1. Reusing 0
    // would leave two waiting calls that an answer could not tell apart.
    client->SetNextCallId(0xFFFFFFFF);
    Pause(last);
    Pause(wrapped);  // 0 is still waiting
    const auto frames = link.Left().TakeHeld();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(CallIdOf(frames[1].bytes), 0xFFFFFFFFu);
    EXPECT_EQ(CallIdOf(frames[2].bytes), 1u);
    for (const auto& frame : frames) link.Right().Receive(frame.bytes);
    Pump();
    // The server saw the requests in frame order, so answer i carries code i: 0 for the first
    // call, 1 for the one at the largest id and 2 for the one after the wrap.
    for (std::size_t i = 0; i < 3; ++i)
        PauseAnswer(i).SetBase(std::make_shared<CodeMessage>(static_cast<std::int32_t>(i)));
    Pump();
    // If a callback did not run, at(0) throws and the test fails there instead of reading past an
    // empty list.
    EXPECT_EQ(CodeOf(std::get<1>(zero.Calls().at(0).arguments)), 0);
    EXPECT_EQ(CodeOf(std::get<1>(last.Calls().at(0).arguments)), 1);
    EXPECT_EQ(CodeOf(std::get<1>(wrapped.Calls().at(0).arguments)), 2);
}

struct SendFailureCase {
    // What the link reports for the send.
    Enums::SendResult packetResult;
    // Both the return value of the call and the status its callback gets.
    MsgStatus status;
};

// The row that casts 42 expects FAIL_NOT_CONNECTED, the same as FAIL_ERROR, so a full buffer is
// the one result here that keeps a status of its own.
TEST_F(ServiceBaseTest, ASendFailureCallsTheCallbackAtOnceWithTheMappedStatus) {
    const SendFailureCase cases[] = {
        {Enums::SendResult::FAIL_ERROR, MsgStatus::FAIL_NOT_CONNECTED},
        {Enums::SendResult::FAIL_NOT_CONNECTED, MsgStatus::FAIL_NOT_CONNECTED},
        {Enums::SendResult::FAIL_BUFFER_FULL, MsgStatus::FAIL_BUFFER_FULL},
        {static_cast<Enums::SendResult>(42), MsgStatus::FAIL_NOT_CONNECTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.packetResult));
        link.Left().FailSends(c.packetResult);
        const Outcomes outcomes;
        EXPECT_EQ(Pause(outcomes, 10), c.status);
        // Read without a Pump: the callback has already run inside Pause. The thread check below
        // confirms that it ran on the caller's own thread, so a caller must be ready for it before
        // Pause returns.
        const auto calls = outcomes.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(std::get<0>(calls[0].arguments), c.status);
        EXPECT_EQ(std::get<1>(calls[0].arguments), nullptr);
        EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
        // Exactly the time-out given to Pause. A failed call that was left in the waiting list
        // would now end a second time.
        Advance(10);
        Pump();
        EXPECT_EQ(outcomes.Count(), 1u);  // no longer waiting, so no time-out
    }
}

TEST_F(ServiceBaseTest, NothingIsSentWithoutAMessageOrALink) {
    // A null message is refused although the link is up, and the callback hears the same status as
    // the caller.
    const Outcomes noMessage;
    EXPECT_EQ(
        client->SendRpcRequestCallbackResponse(nullptr, kPauseRequest, 30000, noMessage.Callback()),
        MsgStatus::FAIL_INVALID_MESSAGE);
    EXPECT_EQ(std::get<0>(noMessage.Calls().at(0).arguments), MsgStatus::FAIL_INVALID_MESSAGE);
    EXPECT_EQ(client->SendRpcRequest(nullptr, kNotice), MsgStatus::FAIL_INVALID_MESSAGE);

    // The services are not pumped after this, so the refusals below come from the state of the
    // link and not from a processed loss.
    link.Disconnect();
    EXPECT_FALSE(client->IsReadyToSend());
    const Outcomes down;
    EXPECT_EQ(Pause(down), MsgStatus::FAIL_NOT_CONNECTED);
    EXPECT_EQ(std::get<0>(down.Calls().at(0).arguments), MsgStatus::FAIL_NOT_CONNECTED);
    // Starts out non-null, so the check below proves that a failed wait clears the caller's
    // pointer instead of leaving an old message in it.
    std::shared_ptr<MessageBase> response = std::make_shared<CodeMessage>();
    EXPECT_EQ(client->SendRpcRequestWaitResponse(std::make_shared<EmptyMessage>(), kPauseRequest,
                                                 30000, response),
              MsgStatus::FAIL_NOT_CONNECTED);
    EXPECT_EQ(response, nullptr);
    // Covers the whole test, including the null messages tried while the link was still up.
    EXPECT_EQ(link.Left().SentCount(), 0u);
}

TEST_F(ServiceBaseTest, AFrameThatDoesNotFitIsNotSentAndLeavesNothingBehind) {
    link.Left().Hold(true);
    // 8 bytes of type and size, 4 of call id, 4 of text count, then the text.
    const std::size_t largest = ServiceBase::SEND_BUFFER_SIZE - 16;
    EXPECT_EQ(
        client->SendRpcRequest(std::make_shared<TextMessage>(std::string(largest, 'x')), kNotice),
        MsgStatus::SUCCESS);
    auto frames = link.Left().TakeHeld();
    ASSERT_EQ(frames.size(), 1u);
    // The text fills the buffer to its last byte: 16 bytes before it plus SEND_BUFFER_SIZE - 16 of
    // text.
    EXPECT_EQ(frames[0].bytes.size(), ServiceBase::SEND_BUFFER_SIZE);

    const Outcomes outcomes;
    // One byte more no longer fits. The call reports that through its callback, as other failed
    // sends do, and must put no part of a frame on the link.
    EXPECT_EQ(client->SendRpcRequestCallbackResponse(
                  std::make_shared<TextMessage>(std::string(largest + 1, 'y')), kPauseRequest,
                  30000, outcomes.Callback()),
              MsgStatus::FAIL_INVALID_MESSAGE);
    EXPECT_EQ(std::get<0>(outcomes.Calls().at(0).arguments), MsgStatus::FAIL_INVALID_MESSAGE);
    EXPECT_TRUE(link.Left().TakeHeld().empty());

    // The staging words of both are cleared before the next frame.
    Pause(Outcomes());
    frames = link.Left().TakeHeld();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, Join({Le32(kPauseRequest), Le32(4), Le32(2)}));
}

TEST_F(ServiceBaseTest, AnAnswerAfterTheServiceIsGoneSendsNothing) {
    Pause(Outcomes());
    Pump();
    // A copy of the answer object that outlives the service. The send below fails because holding
    // an answer object does not keep its service alive.
    const RpcResponse<CodeMessage> answer(PauseAnswer(0));
    // The fixture's Pump calls through this pointer, so the test must not pump from here on.
    server.reset();
    EXPECT_EQ(answer.Set(std::make_shared<CodeMessage>(1)), MsgStatus::FAIL_NOT_CONNECTED);
    EXPECT_EQ(link.Right().SentCount(), 0u);
}

TEST_F(ServiceBaseTest, ARequestWithoutAHandlerIsDropped) {
    EXPECT_FALSE(server->HandleRpcRequest(kUnknownType, std::make_shared<EmptyMessage>(), 0));
    // Has a factory but neither of the two handlers, the one without an answer object and the one
    // with it. The request is then reported as not handled.
    const ServiceBase::RpcMessageInfo bare{0, Creates<EmptyMessage>(), {}, {}};
    EXPECT_FALSE(bare.HandleRequest(std::make_shared<EmptyMessage>(), RpcResponseBase()));
    // Called directly, with no frame and no Pump. The handler runs before the call returns, and
    // the id 5 ends up in the answer object.
    EXPECT_TRUE(server->HandleRpcRequest(kPauseRequest, std::make_shared<EmptyMessage>(), 5));
    EXPECT_EQ(PauseAnswer(0).callId, 5u);
}

TEST(ServiceBaseSetupTest, AServiceMustBeHeldInASharedPointer) {
    InMemoryLink link;
    // Construction on the stack works, and it is Setup that refuses a service no shared_ptr owns.
    // An empty send or ready function is already refused by the constructor.
    TableService service(link.Left().SendFunction(), link.Left().ReadyFunction(), {}, {});
    EXPECT_THROW(service.Setup(), platform::errors::InvalidOperationError);
    EXPECT_THROW(TableService({}, link.Left().ReadyFunction(), {}, {}),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(TableService(link.Left().SendFunction(), {}, {}, {}),
                 platform::errors::ArgumentNullError);
}

// Time-outs.

TEST_F(ServiceBaseTest, AShortTimeOutBehindALongOneWaitsForItsAnswer) {
    const Outcomes slow;
    const Outcomes quick;
    Pause(slow, 30000);
    Pause(quick, 10);
    // The second call is now due, but time-outs are looked at from the oldest waiting call on, and
    // that one has 29990 ms left.
    Advance(10);
    Pump();
    EXPECT_EQ(quick.Count(), 0u);
    PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(0));
    Pump();
    EXPECT_EQ(std::get<0>(slow.Calls().at(0).arguments), MsgStatus::SUCCESS);
    EXPECT_EQ(quick.Count(), 0u);  // the head was still waiting when time-outs ran
    // The short call is now at the head and overdue, so this pass ends it.
    Pump();
    ASSERT_EQ(quick.Count(), 1u);
    EXPECT_EQ(std::get<0>(quick.Calls()[0].arguments), MsgStatus::FAIL_TIMEOUT);
    EXPECT_EQ(std::get<1>(quick.Calls()[0].arguments), nullptr);
}

TEST_F(ServiceBaseTest, AShortTimeOutBehindALongOneEndsWithIt) {
    const Outcomes slow;
    const Outcomes quick;
    Pause(slow, 30000);
    Pause(quick, 10);
    // One millisecond short of the first call's time-out, and long past the second's.
    Advance(29999);
    Pump();
    EXPECT_EQ(quick.Count(), 0u);
    // At exactly 30000 ms the head expires, so the limit itself counts as timed out. The same pass
    // then goes on to the short call behind it.
    Advance(1);
    Pump();
    EXPECT_EQ(std::get<0>(slow.Calls().at(0).arguments), MsgStatus::FAIL_TIMEOUT);
    EXPECT_EQ(std::get<0>(quick.Calls().at(0).arguments), MsgStatus::FAIL_TIMEOUT);
}

TEST_F(ServiceBaseTest, AnAnswerAfterTheTimeOutIsDropped) {
    const Outcomes outcomes;
    Pause(outcomes, 10);
    // Lets the server take the request before the time-out, so that it holds an answer object to
    // use too late.
    Pump();
    Advance(10);
    Pump();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::FAIL_TIMEOUT);
    PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(0));
    Pump();
    EXPECT_EQ(outcomes.Count(), 1u);
}

TEST_F(ServiceBaseTest, AnAnswerAndATimeOutBothQueuedEndTheCallOnce) {
    const Outcomes outcomes;
    Pause(outcomes, 10);
    Pump();
    PauseAnswer(0).SetBase(std::make_shared<CodeMessage>(8));  // its event is queued
    // Makes the call due while its answer waits in the queue. The answer is ahead of the time-out,
    // so the call ends with SUCCESS and code 8, and the time-out finds nothing left to end.
    Advance(10);
    client->ProcessIncoming();  // queues the time-out behind it, then runs both
    client->ProcessIncoming();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::SUCCESS);
    EXPECT_EQ(CodeOf(std::get<1>(outcomes.Calls()[0].arguments)), 8);
}

// Connects and disconnects.

TEST_F(ServiceBaseTest, TheDoubleDisconnectFailsEveryPendingCallOnce) {
    const Outcomes first;
    const Outcomes second;
    Pause(first);
    Pause(second);
    // The two questions differ after a loss: sending stops at once, while processing must go on.
    // An owner that loops on ShouldProcessIncoming thus still gets to the pass that fails the
    // waiting calls.
    link.Disconnect();
    EXPECT_FALSE(client->IsReadyToSend());
    EXPECT_TRUE(client->ShouldProcessIncoming());  // until the loss is processed
    Pump();
    EXPECT_FALSE(client->ShouldProcessIncoming());
    // A further round, to show that neither the callbacks nor the disconnect count run twice.
    Pump();
    for (const Outcomes* outcomes : {&first, &second}) {
        ASSERT_EQ(outcomes->Count(), 1u);
        EXPECT_EQ(std::get<0>(outcomes->Calls()[0].arguments), MsgStatus::FAIL_DISCONNECT);
        EXPECT_EQ(std::get<1>(outcomes->Calls()[0].arguments), nullptr);
    }
    EXPECT_EQ(client->Disconnects(), 1);
    EXPECT_EQ(server->Disconnects(), 1);
}

// A link that came up and fell again before its owner ran: the queued connect
// and loss still run, and the loss ends the call made meanwhile.
TEST_F(ServiceBaseTest, ALinkLostBeforeItsConnectWasProcessedStillEndsThePendingCalls) {
    link.Disconnect();
    // Processes this first loss, so that the connect below starts from a settled, disconnected
    // client.
    Pump();
    link.Connect();
    const Outcomes outcomes;
    ASSERT_EQ(Pause(outcomes), MsgStatus::SUCCESS);
    link.Disconnect();
    EXPECT_TRUE(client->ShouldProcessIncoming());
    while (client->ShouldProcessIncoming()) client->ProcessIncoming();
    ASSERT_EQ(outcomes.Count(), 1u);
    EXPECT_EQ(std::get<0>(outcomes.Calls()[0].arguments), MsgStatus::FAIL_DISCONNECT);
    // One connect comes from the fixture's constructor and one from this test. Both losses are
    // counted too, so the short connection was not skipped.
    EXPECT_EQ(client->Connects(), 2);
    EXPECT_EQ(client->Disconnects(), 2);
}

TEST_F(ServiceBaseTest, OnConnectFiresOnlyOnAChange) {
    EXPECT_EQ(client->Connects(), 1);
    // The link is already up, so this must not count as another connect.
    link.Connect();
    Pump();
    EXPECT_EQ(client->Connects(), 1);
    // Down and up again with no processing in between. The two changes do not cancel out, and each
    // is reported once.
    link.Disconnect();
    link.Connect();
    Pump();
    EXPECT_EQ(client->Disconnects(), 1);
    EXPECT_EQ(client->Connects(), 2);
}

// Pools.

TEST(ServiceBasePoolTest, AStreamOfNotificationsAllocatesNoEvents) {
    constexpr int kBurst = 30;  // as many request events as the pool keeps
    std::vector<std::shared_ptr<MessageBase>> messages;
    // Made before counting starts, so that the factory below can hand out existing messages and
    // adds no allocations of its own.
    for (int i = 0; i < kBurst; ++i) messages.push_back(std::make_shared<CodeMessage>(i));
    std::size_t next = 0;
    int handled = 0;
    InMemoryLink link;
    const ServiceBase::RpcLookup requests{{kNotice,
                                           {0,
                                            [&] { return messages[next++ % messages.size()]; },
                                            [&](std::shared_ptr<MessageBase>) { ++handled; },
                                            {}}}};
    const auto receiver =
        std::make_shared<TableService>(link.Left().SendFunction(), link.Left().ReadyFunction(),
                                       requests, ServiceBase::RpcLookup{});
    const auto sender =
        std::make_shared<TableService>(link.Right().SendFunction(), link.Right().ReadyFunction(),
                                       ServiceBase::RpcLookup{}, ServiceBase::RpcLookup{});
    receiver->Setup();
    sender->Setup();
    link.Left().Attach(*receiver);
    link.Right().Attach(*sender);
    link.Connect();
    const auto burst = [&] {
        // What is sent does not matter here, so the same message goes out 30 times. They all wait
        // in the receiver until its ProcessIncoming.
        for (int i = 0; i < kBurst; ++i) sender->SendRpcRequest(messages[0], kNotice);
        receiver->ProcessIncoming();
    };
    burst();  // warm-up: the pools, queues and receive buffer reach their size
    // Taken after the warm-up. Whatever allocates inside burst from here on is counted, including
    // code added to the test itself.
    const auto allocations = test_kit::allocations::AllocationCount();
    for (int round = 0; round < 20; ++round) burst();
    EXPECT_EQ(test_kit::allocations::AllocationCount(), allocations);
    // One warm-up burst and 20 counted ones make 21 * 30 = 630, so the steady count was not
    // reached by dropping notices.
    EXPECT_EQ(handled, 21 * kBurst);
}

}  // namespace
}  // namespace KLDMatchProtocol::rpc_test
