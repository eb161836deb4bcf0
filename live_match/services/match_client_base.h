#pragma once
// The client's end of the match protocol on the remote-call frame: the eight
// calls to the simulator, each in a waiting form and a callback form, and the
// twelve simulator notifications routed to handlers a concrete client gives.
//
// A waiting form blocks until the answer, the time-out or a disconnect and
// returns the call's status; never call one on the thread that runs
// ProcessIncoming, which delivers the last two. A callback form returns the
// status of the sending step; its callback runs once with the call's outcome,
// on the ProcessIncoming thread, or on the calling thread before the call
// returns when sending fails. An answer of another class than the call's
// reaches the caller as none; with any status but SUCCESS there is none.
// The send methods of one client are called from one thread at a time.
//
// The handlers run one at a time on the ProcessIncoming thread, in arrival
// order, each with a message object of its own.

#include <cstdint>
#include <functional>
#include <memory>

#include "network/link/packet/callbacks.h"
#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"
#include "network/link/rpc/msg_status.h"
#include "network/link/rpc/service_base.h"

namespace KLDMatchProtocol {

class MatchClientBase : public ServiceBase {
public:
    template <class Response>
    using Callback = std::function<void(MsgStatusCode status, std::shared_ptr<Response> response)>;
    using ResponseMessage = SimulatorInboundProtocol::ResponseMessage;
    using FormationChangeResponse = SimulatorInboundProtocol::FormationChangeResponse;

    using HandleChangeTacticCallback = Callback<ResponseMessage>;
    using HandleChangePlayerCallback = Callback<ResponseMessage>;
    using HandleChangeFormationCallback = Callback<FormationChangeResponse>;
    using HandlePreviewChangeFormationCallback = Callback<FormationChangeResponse>;
    using HandlePlayCardCallback = Callback<ResponseMessage>;
    using HandleReactionCallback = Callback<ResponseMessage>;
    using HandlePauseRequestCallback = Callback<ResponseMessage>;
    using HandleUnpauseRequestCallback = Callback<ResponseMessage>;

    MatchClientBase(network::link::packet::MessageSender sendFunc,
                    network::link::packet::ReadyCheck readyFunc);

    MsgStatusCode SendChangeTactic(
        const std::shared_ptr<SimulatorInboundProtocol::TacticChangeMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendChangeTacticAsync(
        const std::shared_ptr<SimulatorInboundProtocol::TacticChangeMessage>& request,
        HandleChangeTacticCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendChangePlayer(
        const std::shared_ptr<SimulatorInboundProtocol::PlayerChangeMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendChangePlayerAsync(
        const std::shared_ptr<SimulatorInboundProtocol::PlayerChangeMessage>& request,
        HandleChangePlayerCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendChangeFormation(
        const std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage>& request,
        std::shared_ptr<FormationChangeResponse>& response, std::int32_t msTimeout);
    MsgStatusCode SendChangeFormationAsync(
        const std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage>& request,
        HandleChangeFormationCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendPreviewChangeFormation(
        const std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage>& request,
        std::shared_ptr<FormationChangeResponse>& response, std::int32_t msTimeout);
    MsgStatusCode SendPreviewChangeFormationAsync(
        const std::shared_ptr<SimulatorInboundProtocol::FormationChangeMessage>& request,
        HandlePreviewChangeFormationCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendPlayCard(
        const std::shared_ptr<SimulatorInboundProtocol::CardPlayMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendPlayCardAsync(
        const std::shared_ptr<SimulatorInboundProtocol::CardPlayMessage>& request,
        HandlePlayCardCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendReaction(
        const std::shared_ptr<SimulatorInboundProtocol::ReactionMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendReactionAsync(
        const std::shared_ptr<SimulatorInboundProtocol::ReactionMessage>& request,
        HandleReactionCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendPauseRequest(
        const std::shared_ptr<SimulatorShared::UserInputMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendPauseRequestAsync(
        const std::shared_ptr<SimulatorShared::UserInputMessage>& request,
        HandlePauseRequestCallback callback, std::int32_t msTimeout);

    MsgStatusCode SendUnpauseRequest(
        const std::shared_ptr<SimulatorShared::UserInputMessage>& request,
        std::shared_ptr<ResponseMessage>& response, std::int32_t msTimeout);
    MsgStatusCode SendUnpauseRequestAsync(
        const std::shared_ptr<SimulatorShared::UserInputMessage>& request,
        HandleUnpauseRequestCallback callback, std::int32_t msTimeout);

protected:
    // Answers of the eight calls, and the twelve notifications.
    void SetupRpcTables(RpcLookup& rpcRequestLookup, RpcLookup& rpcResponseLookup) final;

    virtual void OnTacticChanged(
        std::shared_ptr<SimulatorOutboundProtocol::TacticChangedMessage> message) = 0;
    virtual void OnFormationChanged(
        std::shared_ptr<SimulatorOutboundProtocol::FormationChangedMessage> message) = 0;
    virtual void OnCardPlayed(
        std::shared_ptr<SimulatorOutboundProtocol::CardPlayedMessage> message) = 0;
    virtual void OnCardEffectChanged(
        std::shared_ptr<SimulatorOutboundProtocol::CardEffectChangedMessage> message) = 0;
    virtual void OnOpponentReaction(
        std::shared_ptr<SimulatorOutboundProtocol::OpponentReactionMessage> message) = 0;
    virtual void OnAdditionalTime(
        std::shared_ptr<SimulatorOutboundProtocol::AdditionalTimeMessage> message) = 0;
    virtual void OnEvent(std::shared_ptr<SimulatorOutboundProtocol::MatchEventMessage> message) = 0;
    virtual void OnPositionUpdate(
        std::shared_ptr<SimulatorOutboundProtocol::PositionUpdateMessage> message) = 0;
    virtual void OnMatchState(
        std::shared_ptr<SimulatorOutboundProtocol::MatchStateMessage> message) = 0;
    virtual void OnMatchParameters(
        std::shared_ptr<SimulatorOutboundProtocol::MatchParametersMessage> message) = 0;
    virtual void OnMatchEnd(std::shared_ptr<SimulatorOutboundProtocol::MatchEndMessage> message) = 0;
    virtual void OnMatchUpdate(
        std::shared_ptr<SimulatorOutboundProtocol::MatchUpdateMessage> message) = 0;

private:
    template <class Call>
    MsgStatusCode SendWaiting(const std::shared_ptr<typename Call::Request>& request,
                              std::shared_ptr<typename Call::Response>& response,
                              std::int32_t msTimeout);
    template <class Call>
    MsgStatusCode SendWithCallback(const std::shared_ptr<typename Call::Request>& request,
                                   Callback<typename Call::Response> callback,
                                   std::int32_t msTimeout);
    template <class Call, class Message>
    void AddNotification(RpcLookup& lookup,
                         void (MatchClientBase::*handler)(std::shared_ptr<Message>));
};

}  // namespace KLDMatchProtocol
