/*
 * Connects the typed handlers and senders of the simulator's end to the generic call frame in
 * ServiceBase. For incoming requests, SetupRpcTables fills a table keyed by request id; an entry
 * creates the empty request object, and later passes the request and a typed answer object to the
 * matching virtual handler. In the other direction, each sender gives its message and the
 * notification's id to SendRpcRequest and returns that status unchanged.
 */
#include "live_match/services/simulator_service_base.h"

#include <type_traits>
#include <utility>

namespace KLDMatchProtocol {

using namespace SimulatorInboundProtocol;
using namespace SimulatorOutboundProtocol;

// Just passes the two functions on to the frame; the request table is filled separately, in
// SetupRpcTables.
SimulatorServiceBase::SimulatorServiceBase(network::link::packet::MessageSender sendFunc,
                                           network::link::packet::ReadyCheck readyFunc)
    : ServiceBase(std::move(sendFunc), std::move(readyFunc)) {}

// Only Call is named by the caller; Request and Response are deduced from the handler's signature.
template <class Call, class Request, class Response>
void SimulatorServiceBase::AddRequest(
    RpcLookup& lookup,
    void (SimulatorServiceBase::*handler)(std::shared_ptr<Request>, RpcResponse<Response>)) {
    // Stops the build when a handler's types don't fit the call. It can't tell apart calls with
    // equal types, such as pause and resume or change and preview of a formation, so check those
    // pairs by eye.
    static_assert(std::is_same_v<typename Call::Request, Request> &&
                  std::is_same_v<typename Call::Response, Response>);
    // Registering an id again replaces its entry. The lambda keeps a raw this, so the table must
    // not be used after the service is gone. The cast yields null for an object of another class,
    // which is why the factory above makes the same Request type.
    lookup[Call::REQUEST_ID] = RpcMessageInfo{
        Call::RESPONSE_ID,
        [] { return std::make_shared<Request>(); },
        {},
        [this, handler](std::shared_ptr<MessageBase> request, RpcResponseBase response) {
            (this->*handler)(std::dynamic_pointer_cast<Request>(request),
                             RpcResponse<Response>(response));
        }};
}

// The handlers are pure virtual, and a call through a pointer to a virtual member reaches the
// derived class's override.
void SimulatorServiceBase::SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup&) {
    AddRequest<ChangeTacticRpc>(rpcRequestLookup, &SimulatorServiceBase::OnChangeTactic);
    AddRequest<ChangePlayerRpc>(rpcRequestLookup, &SimulatorServiceBase::OnChangePlayer);
    AddRequest<ChangeFormationRpc>(rpcRequestLookup, &SimulatorServiceBase::OnChangeFormation);
    AddRequest<PreviewChangeFormationRpc>(rpcRequestLookup,
                                          &SimulatorServiceBase::OnPreviewChangeFormation);
    AddRequest<PlayCardRpc>(rpcRequestLookup, &SimulatorServiceBase::OnPlayCard);
    AddRequest<ReactionRpc>(rpcRequestLookup, &SimulatorServiceBase::OnReaction);
    AddRequest<PauseRequestRpc>(rpcRequestLookup, &SimulatorServiceBase::OnPauseRequest);
    AddRequest<UnpauseRequestRpc>(rpcRequestLookup, &SimulatorServiceBase::OnUnpauseRequest);
}

// The twelve notifications: no answer is waited for.

MsgStatusCode SimulatorServiceBase::SendTacticChanged(
    const std::shared_ptr<TacticChangedMessage>& message) {
    // As in the other senders, the message goes on without a null check, and only this line ties
    // its class to the id.
    return SendRpcRequest(message, TacticChangedRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendFormationChanged(
    const std::shared_ptr<FormationChangedMessage>& message) {
    return SendRpcRequest(message, FormationChangedRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendCardPlayed(
    const std::shared_ptr<CardPlayedMessage>& message) {
    return SendRpcRequest(message, CardPlayedRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendCardEffectChanged(
    const std::shared_ptr<CardEffectChangedMessage>& message) {
    return SendRpcRequest(message, CardEffectChangedRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendOpponentReaction(
    const std::shared_ptr<OpponentReactionMessage>& message) {
    return SendRpcRequest(message, OpponentReactionRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendAdditionalTime(
    const std::shared_ptr<AdditionalTimeMessage>& message) {
    return SendRpcRequest(message, AdditionalTimeRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendEvent(const std::shared_ptr<MatchEventMessage>& message) {
    return SendRpcRequest(message, EventRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendPositionUpdate(
    const std::shared_ptr<PositionUpdateMessage>& message) {
    return SendRpcRequest(message, PositionUpdateRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendMatchState(
    const std::shared_ptr<MatchStateMessage>& message) {
    return SendRpcRequest(message, MatchStateRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendMatchParameters(
    const std::shared_ptr<MatchParametersMessage>& message) {
    return SendRpcRequest(message, MatchParametersRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendMatchEnd(const std::shared_ptr<MatchEndMessage>& message) {
    return SendRpcRequest(message, MatchEndRpc::REQUEST_ID);
}
MsgStatusCode SimulatorServiceBase::SendMatchUpdate(
    const std::shared_ptr<MatchUpdateMessage>& message) {
    return SendRpcRequest(message, MatchUpdateRpc::REQUEST_ID);
}

}  // namespace KLDMatchProtocol
