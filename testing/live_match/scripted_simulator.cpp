/*
 * Plays the simulator's side of the protocol from a script. Each request override hands its
 * REQUEST_ID and response to Handle, which looks up the reply, records the call, and then either
 * answers it or puts it on the withheld list. AnswerWithheld and AnswerCall later take a call off
 * that list through AnswerFirst, and both paths end in Answer, which builds the message and sends
 * it. The script has its own lock; the calls, the withheld list and the connect callback share
 * lock_, which is released before anything is sent or called back.
 */
#include "testing/live_match/scripted_simulator.h"

#include <algorithm>

#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"

namespace test_kit::live_match {

using namespace KLDMatchProtocol::SimulatorInboundProtocol;
using namespace KLDMatchProtocol::SimulatorOutboundProtocol;
using KLDMatchProtocol::MessageBase;
using KLDMatchProtocol::MsgStatus;
using KLDMatchProtocol::MsgStatusCode;
using KLDMatchProtocol::RpcResponse;
using KLDMatchProtocol::RpcResponseBase;
using KLDMatchProtocol::SimulatorShared::PlayerFormationPosition;
using KLDMatchProtocol::SimulatorShared::UserInputMessage;

void SimulatorScript::SetReply(std::uint32_t requestId, Reply reply) {
    std::lock_guard lock(lock_);
    // Replaces an earlier reply for the same call and holds for later requests until it is changed
    // again. Calls already withheld are not affected, since they are answered with the reply given
    // at that time.
    replies_[requestId] = std::move(reply);
}

Reply SimulatorScript::ReplyFor(std::uint32_t requestId) const {
    std::lock_guard lock(lock_);
    const auto found = replies_.find(requestId);
    // Returns a copy, so a SetReply on another thread cannot change a reply while it is being
    // sent.
    return found == replies_.end() ? Reply{} : found->second;
}

ScriptedSimulator::ScriptedSimulator(::network::link::packet::MessageSender sendFunc,
                                     ::network::link::packet::ReadyCheck readyFunc,
                                     std::shared_ptr<SimulatorScript> script)
    : SimulatorServiceBase(std::move(sendFunc), std::move(readyFunc)), script_(std::move(script)) {}

std::vector<ReceivedCall> ScriptedSimulator::Received() const {
    std::lock_guard lock(lock_);
    return calls_;
}

bool ScriptedSimulator::WaitForReceived(std::size_t count, std::chrono::milliseconds bound) const {
    std::unique_lock lock(lock_);
    // The count is the total since construction, not the number of new requests: after 2 earlier
    // calls, waiting for one more means passing 3. If enough have arrived it returns at once.
    // Calling it on the thread that runs ProcessIncoming would just use up the bound, because
    // requests are recorded there.
    return received_.wait_for(lock, bound, [&] { return calls_.size() >= count; });
}

std::size_t ScriptedSimulator::WithheldCount() const {
    std::lock_guard lock(lock_);
    return withheld_.size();
}

MsgStatusCode ScriptedSimulator::AnswerWithheld(const Reply& reply, std::uint32_t requestId) {
    return AnswerFirst(reply, [requestId](const Withheld& call) {
        return requestId == 0 || call.requestId == requestId;
    });
}

MsgStatusCode ScriptedSimulator::AnswerCall(std::uint32_t callId, const Reply& reply) {
    return AnswerFirst(reply, [callId](const Withheld& call) { return call.response.callId == callId; });
}

// Calls are added in arrival order, so the first match is the oldest. With calls 1, 2 and 3
// withheld, AnswerCall(2, reply) answers 2 and leaves 1 and 3 in order.
MsgStatusCode ScriptedSimulator::AnswerFirst(const Reply& reply,
                                             const std::function<bool(const Withheld&)>& which) {
    Withheld call;
    {
        std::lock_guard lock(lock_);
        const auto found = std::find_if(withheld_.begin(), withheld_.end(), which);
        if (found == withheld_.end())
            return MsgStatus::NONE;
        // Copied and erased under one lock, so two callers cannot answer the same call. Once taken
        // it does not go back on the list, even if the send fails.
        call = *found;
        withheld_.erase(found);
    }
    return Answer(reply, call.formation, call.response);
}

void ScriptedSimulator::SetOnConnect(std::function<void(ScriptedSimulator&)> onConnect) {
    std::lock_guard lock(lock_);
    onConnect_ = std::move(onConnect);
}

void ScriptedSimulator::OnConnect() {
    // Counted before the callback runs, so the callback sees a Connects() that includes this
    // connection.
    ++connects_;
    std::function<void(ScriptedSimulator&)> onConnect;
    {
        std::lock_guard lock(lock_);
        // The copy lets the callback run without the lock, so it can call Received, AnswerWithheld
        // or even SetOnConnect on this simulator. A callback set after a connect first runs at the
        // next one.
        onConnect = onConnect_;
    }
    if (onConnect)
        onConnect(*this);
}

void ScriptedSimulator::OnDisconnect() {
    ++disconnects_;
}

// The response arrives as its untyped base and is stored that way when withheld, so the formation
// flag is what tells Answer which message type the call expects.
void ScriptedSimulator::Handle(std::uint32_t requestId, bool formation,
                               std::shared_ptr<MessageBase> request,
                               const RpcResponseBase& response) {
    // Looked up when the request is handled, not when the client sent it, so a SetReply made
    // before ProcessIncoming runs still applies.
    const Reply reply = script_->ReplyFor(requestId);
    {
        // The call is recorded and withheld under one lock, so a test woken by WaitForReceived can
        // answer it right away. Recording before answering also means that a client holding its
        // answer can rely on the call being in Received.
        std::lock_guard lock(lock_);
        calls_.push_back(ReceivedCall{requestId, response.callId, std::move(request)});
        if (reply.timing == Reply::Timing::Withhold)
            withheld_.push_back(Withheld{requestId, formation, response});
    }
    received_.notify_all();
    if (reply.timing != Reply::Timing::Withhold)
        Answer(reply, formation, response);
}

// Looks at the timing only for Twice. A reply with Withhold passed to AnswerWithheld or AnswerCall
// is therefore sent once, not withheld again.
MsgStatusCode ScriptedSimulator::Answer(const Reply& reply, bool formation,
                                        const RpcResponseBase& response) {
    std::shared_ptr<ResponseMessage> answer;
    // The two formation calls need the derived response type even when there are no slots to send.
    // For the other calls the reply's positions are ignored.
    if (formation) {
        auto positions = std::make_shared<FormationChangeResponse>();
        for (const auto& [guid, slot] : reply.positions) {
            auto position = std::make_shared<PlayerFormationPosition>();
            position->SetGuid(guid);
            position->SetFormationSlot(slot);
            positions->AddPlayerPositions(std::move(position));
        }
        answer = std::move(positions);
    } else {
        answer = std::make_shared<ResponseMessage>();
    }
    answer->SetResponseCode(reply.code);
    // Drops the message just built, so the code and the positions have no effect in such a reply.
    if (reply.withoutMessage)
        answer.reset();
    MsgStatusCode status = response.SetBase(answer);
    // Sends the same answer again for the same call, to show how a client treats a duplicate. The
    // status of the first send is overwritten.
    if (reply.timing == Reply::Timing::Twice)
        status = response.SetBase(answer);
    return status;
}

// The overrides differ only in the REQUEST_ID and the formation flag they pass on. The id must be
// the call's own, because the script and AnswerWithheld find calls by it.
void ScriptedSimulator::OnChangeTactic(std::shared_ptr<TacticChangeMessage> request,
                                       RpcResponse<ResponseMessage> response) {
    Handle(ChangeTacticRpc::REQUEST_ID, false, std::move(request), response);
}
void ScriptedSimulator::OnChangePlayer(std::shared_ptr<PlayerChangeMessage> request,
                                       RpcResponse<ResponseMessage> response) {
    Handle(ChangePlayerRpc::REQUEST_ID, false, std::move(request), response);
}
void ScriptedSimulator::OnChangeFormation(std::shared_ptr<FormationChangeMessage> request,
                                          RpcResponse<FormationChangeResponse> response) {
    Handle(ChangeFormationRpc::REQUEST_ID, true, std::move(request), response);
}
// Takes the same request type as OnChangeFormation but has its own REQUEST_ID, so a test can let
// the preview succeed and the change itself fail.
void ScriptedSimulator::OnPreviewChangeFormation(std::shared_ptr<FormationChangeMessage> request,
                                                 RpcResponse<FormationChangeResponse> response) {
    Handle(PreviewChangeFormationRpc::REQUEST_ID, true, std::move(request), response);
}
void ScriptedSimulator::OnPlayCard(std::shared_ptr<CardPlayMessage> request,
                                   RpcResponse<ResponseMessage> response) {
    Handle(PlayCardRpc::REQUEST_ID, false, std::move(request), response);
}
void ScriptedSimulator::OnReaction(std::shared_ptr<ReactionMessage> request,
                                   RpcResponse<ResponseMessage> response) {
    Handle(ReactionRpc::REQUEST_ID, false, std::move(request), response);
}
void ScriptedSimulator::OnPauseRequest(std::shared_ptr<UserInputMessage> request,
                                       RpcResponse<ResponseMessage> response) {
    Handle(PauseRequestRpc::REQUEST_ID, false, std::move(request), response);
}
void ScriptedSimulator::OnUnpauseRequest(std::shared_ptr<UserInputMessage> request,
                                         RpcResponse<ResponseMessage> response) {
    Handle(UnpauseRequestRpc::REQUEST_ID, false, std::move(request), response);
}

// The static type of the pointer picks the overload, so a message held as a MessageBase must be
// cast first. Notifications bypass the script and are not recorded here; the sender's status goes
// back to the test unchanged.
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<TacticChangedMessage>& m) {
    return SendTacticChanged(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<FormationChangedMessage>& m) {
    return SendFormationChanged(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<CardPlayedMessage>& m) {
    return SendCardPlayed(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<CardEffectChangedMessage>& m) {
    return SendCardEffectChanged(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<OpponentReactionMessage>& m) {
    return SendOpponentReaction(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<AdditionalTimeMessage>& m) {
    return SendAdditionalTime(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<MatchEventMessage>& m) {
    return SendEvent(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<PositionUpdateMessage>& m) {
    return SendPositionUpdate(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<MatchStateMessage>& m) {
    return SendMatchState(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<MatchParametersMessage>& m) {
    return SendMatchParameters(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<MatchEndMessage>& m) {
    return SendMatchEnd(m);
}
MsgStatusCode ScriptedSimulator::Notify(const std::shared_ptr<MatchUpdateMessage>& m) {
    return SendMatchUpdate(m);
}

}  // namespace test_kit::live_match
