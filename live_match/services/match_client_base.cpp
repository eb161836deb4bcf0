/*
 * Turns typed calls and notifications into entries and requests of the generic remote-call frame
 * and back. A call type names the request id, the response id and the message classes; the public
 * methods pick one and pass it to a shared template, which sends through ServiceBase and casts the
 * untyped answer back. SetupRpcTables must have filled the two lookup tables before traffic
 * starts: the response table lets the frame build answers, the request table builds notifications
 * and leads them to the virtual handlers.
 */
#include "live_match/services/match_client_base.h"

#include <type_traits>
#include <utility>

namespace KLDMatchProtocol {

using namespace SimulatorInboundProtocol;
using namespace SimulatorOutboundProtocol;
using SimulatorShared::UserInputMessage;

namespace {

// A fresh answer of the call's class: a ResponseMessage starts as SUCCEED.
template <class Call>
void AddAnswer(ServiceBase::RpcLookup& lookup) {
    // Keyed by the response id, with the request id stored in the entry to tie the two together.
    // No handler is given, because an answer goes to the call that waits for it. Assigning through
    // the index means that a second call with the same response id would silently replace the
    // first.
    lookup[Call::RESPONSE_ID] = ServiceBase::RpcMessageInfo{
        Call::REQUEST_ID, [] { return std::make_shared<typename Call::Response>(); }, {}, {}};
}

}  // namespace

// The tables are not filled here: the handlers are still pure virtual at this point. Setup is
// called on the finished object, before it is connected.
MatchClientBase::MatchClientBase(network::link::packet::MessageSender sendFunc,
                                 network::link::packet::ReadyCheck readyFunc)
    : ServiceBase(std::move(sendFunc), std::move(readyFunc)) {}

// Call cannot be deduced from the arguments and must be named by the caller. The template is
// defined in this source file, so it can be used only from here.
template <class Call>
MsgStatusCode MatchClientBase::SendWaiting(const std::shared_ptr<typename Call::Request>& request,
                                           std::shared_ptr<typename Call::Response>& response,
                                           std::int32_t msTimeout) {
    // Stays null unless the frame puts an answer in it.
    std::shared_ptr<MessageBase> answer;
    const MsgStatusCode status =
        SendRpcRequestWaitResponse(request, Call::REQUEST_ID, msTimeout, answer);
    // The caller's pointer is overwritten on every path, so an old answer never survives a failed
    // call. The cast gives null for no answer and for one of another class; status can then be
    // SUCCESS with a null response, and callers have to check both.
    response = std::dynamic_pointer_cast<typename Call::Response>(answer);
    return status;
}

// Wraps the typed callback in one that takes the frame's MessageBase, so the frame needs to know
// nothing of the call's answer class.
template <class Call>
MsgStatusCode MatchClientBase::SendWithCallback(
    const std::shared_ptr<typename Call::Request>& request,
    Callback<typename Call::Response> callback, std::int32_t msTimeout) {
    HandleRpcResponse onAnswer;
    // An empty callback is passed on as an empty handler. Wrapped, it would look callable to the
    // frame and throw std::bad_function_call when the answer came.
    if (callback) {
        // The wrapper owns the callback, since it may run long after this method has returned.
        onAnswer = [callback = std::move(callback)](MsgStatusCode status,
                                                     std::shared_ptr<MessageBase> answer) {
            callback(status, std::dynamic_pointer_cast<typename Call::Response>(answer));
        };
    }
    return SendRpcRequestCallbackResponse(request, Call::REQUEST_ID, msTimeout,
                                          std::move(onAnswer));
}

// Message is deduced from the handler's parameter, while Call is named. The assertion compares the
// two, so pairing EventRpc with OnMatchEnd, for example, does not compile.
template <class Call, class Message>
void MatchClientBase::AddNotification(RpcLookup& lookup,
                                      void (MatchClientBase::*handler)(std::shared_ptr<Message>)) {
    static_assert(std::is_same_v<typename Call::Request, Message>);
    // Keyed by the request id, since a notification arrives as a request from the simulator; the 0
    // stands where AddAnswer puts a request id. The factory makes a new Message for each arrival,
    // so the handler's cast back fits. Calling through the member pointer still reaches the
    // override in the concrete class. The entry holds a plain this and must not be used after the
    // client is gone.
    lookup[Call::REQUEST_ID] = RpcMessageInfo{
        0,
        [] { return std::make_shared<Message>(); },
        [this, handler](std::shared_ptr<MessageBase> message) {
            (this->*handler)(std::dynamic_pointer_cast<Message>(message));
        },
        {}};
}

// Final in the class, so a concrete client supplies handlers but cannot change the routing. A new
// call needs a line in the first group, a new notification one in the second; without it the id
// has no entry.
void MatchClientBase::SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup& rpcResponseLookup) {
    // One entry serves both the waiting and the callback form of a call, as both send the same
    // request id.
    AddAnswer<ChangeTacticRpc>(rpcResponseLookup);
    AddAnswer<ChangePlayerRpc>(rpcResponseLookup);
    AddAnswer<ChangeFormationRpc>(rpcResponseLookup);
    AddAnswer<PreviewChangeFormationRpc>(rpcResponseLookup);
    AddAnswer<PlayCardRpc>(rpcResponseLookup);
    AddAnswer<ReactionRpc>(rpcResponseLookup);
    AddAnswer<PauseRequestRpc>(rpcResponseLookup);
    AddAnswer<UnpauseRequestRpc>(rpcResponseLookup);

    AddNotification<TacticChangedRpc>(rpcRequestLookup, &MatchClientBase::OnTacticChanged);
    AddNotification<FormationChangedRpc>(rpcRequestLookup, &MatchClientBase::OnFormationChanged);
    AddNotification<CardPlayedRpc>(rpcRequestLookup, &MatchClientBase::OnCardPlayed);
    AddNotification<CardEffectChangedRpc>(rpcRequestLookup, &MatchClientBase::OnCardEffectChanged);
    AddNotification<OpponentReactionRpc>(rpcRequestLookup, &MatchClientBase::OnOpponentReaction);
    AddNotification<AdditionalTimeRpc>(rpcRequestLookup, &MatchClientBase::OnAdditionalTime);
    AddNotification<EventRpc>(rpcRequestLookup, &MatchClientBase::OnEvent);
    // The same entry serves updates that come by UDP and by TCP.
    AddNotification<PositionUpdateRpc>(rpcRequestLookup, &MatchClientBase::OnPositionUpdate);
    AddNotification<MatchStateRpc>(rpcRequestLookup, &MatchClientBase::OnMatchState);
    AddNotification<MatchParametersRpc>(rpcRequestLookup, &MatchClientBase::OnMatchParameters);
    AddNotification<MatchEndRpc>(rpcRequestLookup, &MatchClientBase::OnMatchEnd);
    AddNotification<MatchUpdateRpc>(rpcRequestLookup, &MatchClientBase::OnMatchUpdate);
}

// The eight calls.

MsgStatusCode MatchClientBase::SendChangeTactic(const std::shared_ptr<TacticChangeMessage>& request,
                                                std::shared_ptr<ResponseMessage>& response,
                                                std::int32_t msTimeout) {
    // The named call type alone sets the request id and the answer class; the parameters must
    // convert to its message classes or the line does not compile.
    return SendWaiting<ChangeTacticRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendChangeTacticAsync(
    const std::shared_ptr<TacticChangeMessage>& request, HandleChangeTacticCallback callback,
    std::int32_t msTimeout) {
    // The callback is taken by value and moved along, which spares a copy of whatever it has
    // captured.
    return SendWithCallback<ChangeTacticRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendChangePlayer(const std::shared_ptr<PlayerChangeMessage>& request,
                                                std::shared_ptr<ResponseMessage>& response,
                                                std::int32_t msTimeout) {
    return SendWaiting<ChangePlayerRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendChangePlayerAsync(
    const std::shared_ptr<PlayerChangeMessage>& request, HandleChangePlayerCallback callback,
    std::int32_t msTimeout) {
    return SendWithCallback<ChangePlayerRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendChangeFormation(
    const std::shared_ptr<FormationChangeMessage>& request,
    std::shared_ptr<FormationChangeResponse>& response, std::int32_t msTimeout) {
    // The answer class here is FormationChangeResponse, so an answer built as a plain
    // ResponseMessage would reach the caller as null.
    return SendWaiting<ChangeFormationRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendChangeFormationAsync(
    const std::shared_ptr<FormationChangeMessage>& request, HandleChangeFormationCallback callback,
    std::int32_t msTimeout) {
    return SendWithCallback<ChangeFormationRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendPreviewChangeFormation(
    const std::shared_ptr<FormationChangeMessage>& request,
    std::shared_ptr<FormationChangeResponse>& response, std::int32_t msTimeout) {
    // Preview and real change share both message classes. Naming the wrong one of the two would
    // still compile and would send the other request.
    return SendWaiting<PreviewChangeFormationRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendPreviewChangeFormationAsync(
    const std::shared_ptr<FormationChangeMessage>& request,
    HandlePreviewChangeFormationCallback callback, std::int32_t msTimeout) {
    return SendWithCallback<PreviewChangeFormationRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendPlayCard(const std::shared_ptr<CardPlayMessage>& request,
                                            std::shared_ptr<ResponseMessage>& response,
                                            std::int32_t msTimeout) {
    return SendWaiting<PlayCardRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendPlayCardAsync(const std::shared_ptr<CardPlayMessage>& request,
                                                 HandlePlayCardCallback callback,
                                                 std::int32_t msTimeout) {
    return SendWithCallback<PlayCardRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendReaction(const std::shared_ptr<ReactionMessage>& request,
                                            std::shared_ptr<ResponseMessage>& response,
                                            std::int32_t msTimeout) {
    return SendWaiting<ReactionRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendReactionAsync(const std::shared_ptr<ReactionMessage>& request,
                                                 HandleReactionCallback callback,
                                                 std::int32_t msTimeout) {
    return SendWithCallback<ReactionRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendPauseRequest(const std::shared_ptr<UserInputMessage>& request,
                                                std::shared_ptr<ResponseMessage>& response,
                                                std::int32_t msTimeout) {
    // Pause and unpause also share their classes, so here too only the call type tells them apart.
    return SendWaiting<PauseRequestRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendPauseRequestAsync(
    const std::shared_ptr<UserInputMessage>& request, HandlePauseRequestCallback callback,
    std::int32_t msTimeout) {
    return SendWithCallback<PauseRequestRpc>(request, std::move(callback), msTimeout);
}

MsgStatusCode MatchClientBase::SendUnpauseRequest(const std::shared_ptr<UserInputMessage>& request,
                                                  std::shared_ptr<ResponseMessage>& response,
                                                  std::int32_t msTimeout) {
    return SendWaiting<UnpauseRequestRpc>(request, response, msTimeout);
}
MsgStatusCode MatchClientBase::SendUnpauseRequestAsync(
    const std::shared_ptr<UserInputMessage>& request, HandleUnpauseRequestCallback callback,
    std::int32_t msTimeout) {
    // Must name the same call type as the waiting form above, or the two forms would send
    // different requests.
    return SendWithCallback<UnpauseRequestRpc>(request, std::move(callback), msTimeout);
}

}  // namespace KLDMatchProtocol
