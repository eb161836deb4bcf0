#pragma once
// The simulator's end of the match protocol, the mirror of MatchClientBase on
// the same frame: each of the eight client requests goes to a handler with an
// answer object of the call's answer class, through which the handler answers
// at once or later (the client takes the first answer and drops any other);
// the twelve notification senders each take the frame's next call id. A
// request no handler answers ends on the client with FAIL_TIMEOUT.
//
// The handlers run one at a time on the thread that runs ProcessIncoming.
// Senders, and late answers, of one object come from one thread at a time:
// they share the frame's call-id counter.

#include <memory>

#include "network/link/packet/callbacks.h"
#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"
#include "network/link/rpc/msg_status.h"
#include "network/link/rpc/service_base.h"

namespace KLDMatchProtocol {

class SimulatorServiceBase : public ServiceBase {
public:
    using ResponseMessage = SimulatorInboundProtocol::ResponseMessage;
    using FormationChangeResponse = SimulatorInboundProtocol::FormationChangeResponse;

    SimulatorServiceBase(network::link::packet::MessageSender sendFunc,
                         network::link::packet::ReadyCheck readyFunc);

    MsgStatusCode SendTacticChanged(
        const std::shared_ptr<SimulatorOutboundProtocol::TacticChangedMessage>& message);
    MsgStatusCode SendFormationChanged(
        const std::shared_ptr<SimulatorOutboundProtocol::FormationChangedMessage>& message);
    MsgStatusCode SendCardPlayed(
        const std::shared_ptr<SimulatorOutboundProtocol::CardPlayedMessage>& message);
    MsgStatusCode SendCardEffectChanged(
        const std::shared_ptr<SimulatorOutboundProtocol::CardEffectChangedMessage>& message);
    MsgStatusCode SendOpponentReaction(
        const std::shared_ptr<SimulatorOutboundProtocol::OpponentReactionMessage>& message);
    MsgStatusCode SendAdditionalTime(
        const std::shared_ptr<SimulatorOutboundProtocol::AdditionalTimeMessage>& message);
    MsgStatusCode SendEvent(
        const std::shared_ptr<SimulatorOutboundProtocol::MatchEventMessage>& message);
    MsgStatusCode SendPositionUpdate(
        const std::shared_ptr<SimulatorOutboundProtocol::PositionUpdateMessage>& message);
    MsgStatusCode SendMatchState(
        const std::shared_ptr<SimulatorOutboundProtocol::MatchStateMessage>& message);
    MsgStatusCode SendMatchParameters(
        const std::shared_ptr<SimulatorOutboundProtocol::MatchParametersMessage>& message);
    MsgStatusCode SendMatchEnd(
        const std::shared_ptr<SimulatorOutboundProtocol::MatchEndMessage>& message);
    MsgStatusCode SendMatchUpdate(
        const std::shared_ptr<SimulatorOutboundProtocol::MatchUpdateMessage>& message);

protected:
    // The eight requests; the answer table stays empty.
    void SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup& rpcResponseLookup) final;

    virtual void OnChangeTactic(
        std::shared_ptr<SimulatorInboundProtocol::TacticChangeMessage> request,
        RpcResponse<ResponseMessage> response) = 0;
    virtual void OnChangePlayer(
        std::shared_ptr<SimulatorInboundProtocol::PlayerChangeMessage> request,
        RpcResponse<ResponseMessage> response) = 0;
    virtual void OnChangeFormation(
        std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage> request,
        RpcResponse<FormationChangeResponse> response) = 0;
    virtual void OnPreviewChangeFormation(
        std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage> request,
        RpcResponse<FormationChangeResponse> response) = 0;
    virtual void OnPlayCard(std::shared_ptr<SimulatorInboundProtocol::CardPlayMessage> request,
                            RpcResponse<ResponseMessage> response) = 0;
    virtual void OnReaction(std::shared_ptr<SimulatorInboundProtocol::ReactionMessage> request,
                            RpcResponse<ResponseMessage> response) = 0;
    virtual void OnPauseRequest(std::shared_ptr<SimulatorShared::UserInputMessage> request,
                                RpcResponse<ResponseMessage> response) = 0;
    virtual void OnUnpauseRequest(std::shared_ptr<SimulatorShared::UserInputMessage> request,
                                  RpcResponse<ResponseMessage> response) = 0;

private:
    template <class Call, class Request, class Response>
    void AddRequest(RpcLookup& lookup, void (SimulatorServiceBase::*handler)(
                                           std::shared_ptr<Request>, RpcResponse<Response>));
};

}  // namespace KLDMatchProtocol
