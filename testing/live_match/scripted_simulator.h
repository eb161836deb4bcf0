#pragma once
// A simulator of the match protocol that a test scripts: it records every
// request a client sends, answers each call as its reply says (SUCCEED or
// FAIL, the player slots of the two formation calls; at once, twice, or
// withheld for the test to answer later), and sends any notification it is
// given. It works on any link: InMemoryLink, or SimulatorDouble's server.
//
// Its handlers run on the thread that runs ProcessIncoming. Notify and
// AnswerWithheld send through the frame: call them from one thread at a time
// (SimulatorDouble runs them on its owner thread). Hold it in a
// std::shared_ptr and call Setup, as every service.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/protocol/guid.h"
#include "network/link/protocol/simulator_enums.h"
#include "network/link/rpc/msg_status.h"
#include "live_match/services/simulator_service_base.h"
#include "network/core/enums/player.h"

namespace test_kit::live_match {

// How the simulator answers a call.
struct Reply {
    enum class Timing { Now, Twice, Withhold };

    KLDMatchProtocol::SimulatorShared::ResponseCode code =
        KLDMatchProtocol::SimulatorShared::ResponseCode::SUCCEED;
    // The answer's slots, for the two formation calls.
    std::vector<std::pair<KLDMatchProtocol::Guid, Enum::Services::Player::FormationSlot>> positions{};
    Timing timing = Timing::Now;
    // An answer without a message, which the client sees as FAIL_NOT_IMPLEMENTED.
    bool withoutMessage = false;
};

// A request a client sent.
struct ReceivedCall {
    std::uint32_t requestId = 0;  // the call's REQUEST_ID
    std::uint32_t callId = 0;
    std::shared_ptr<KLDMatchProtocol::MessageBase> request;
};

// The replies per call (by REQUEST_ID), shared by the simulators of a
// double; any thread may change them. A call without one is answered
// SUCCEED at once.
class SimulatorScript {
public:
    void SetReply(std::uint32_t requestId, Reply reply);
    Reply ReplyFor(std::uint32_t requestId) const;

private:
    mutable std::mutex lock_;
    std::map<std::uint32_t, Reply> replies_;
};

class ScriptedSimulator final : public KLDMatchProtocol::SimulatorServiceBase {
public:
    static constexpr std::chrono::seconds kBound{10};

    ScriptedSimulator(::network::link::packet::MessageSender sendFunc,
                      ::network::link::packet::ReadyCheck readyFunc,
                      std::shared_ptr<SimulatorScript> script = std::make_shared<SimulatorScript>());

    SimulatorScript& Script() { return *script_; }

    // What clients sent, oldest first.
    std::vector<ReceivedCall> Received() const;
    // True once `count` requests arrived; false at the bound.
    bool WaitForReceived(std::size_t count, std::chrono::milliseconds bound = kBound) const;

    std::size_t WithheldCount() const;
    // Answers the oldest withheld call (of the call with that REQUEST_ID, or
    // of any call for 0) as `reply` says, twice for Twice; the result of the
    // last send, NONE when no call is withheld.
    KLDMatchProtocol::MsgStatusCode AnswerWithheld(const Reply& reply, std::uint32_t requestId = 0);
    // Answers the withheld call with that call id; NONE when none is withheld.
    KLDMatchProtocol::MsgStatusCode AnswerCall(std::uint32_t callId, const Reply& reply);

    // Each notification through its own sender.
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::TacticChangedMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::FormationChangedMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::CardEffectChangedMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::OpponentReactionMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::AdditionalTimeMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchEventMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchStateMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchParametersMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchEndMessage>& m);
    KLDMatchProtocol::MsgStatusCode Notify(
        const std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage>& m);

    int Connects() const { return connects_; }
    int Disconnects() const { return disconnects_; }
    // Runs in OnConnect, on the ProcessIncoming thread: each time a client
    // (re)connects, before anything it sends is handled.
    void SetOnConnect(std::function<void(ScriptedSimulator&)> onConnect);

protected:
    void OnConnect() override;
    void OnDisconnect() override;

    void OnChangeTactic(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::TacticChangeMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnChangePlayer(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::PlayerChangeMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnChangeFormation(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::FormationChangeMessage> request,
        KLDMatchProtocol::RpcResponse<FormationChangeResponse> response) override;
    void OnPreviewChangeFormation(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::FormationChangeMessage> request,
        KLDMatchProtocol::RpcResponse<FormationChangeResponse> response) override;
    void OnPlayCard(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::CardPlayMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnReaction(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::ReactionMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnPauseRequest(std::shared_ptr<KLDMatchProtocol::SimulatorShared::UserInputMessage> request,
                        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnUnpauseRequest(
        std::shared_ptr<KLDMatchProtocol::SimulatorShared::UserInputMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;

private:
    struct Withheld {
        std::uint32_t requestId = 0;
        bool formation = false;
        KLDMatchProtocol::RpcResponseBase response;
    };

    void Handle(std::uint32_t requestId, bool formation,
                std::shared_ptr<KLDMatchProtocol::MessageBase> request,
                const KLDMatchProtocol::RpcResponseBase& response);
    KLDMatchProtocol::MsgStatusCode AnswerFirst(const Reply& reply,
                                                const std::function<bool(const Withheld&)>& which);
    static KLDMatchProtocol::MsgStatusCode Answer(const Reply& reply, bool formation,
                                                  const KLDMatchProtocol::RpcResponseBase& response);

    const std::shared_ptr<SimulatorScript> script_;
    std::atomic<int> connects_{0};
    std::atomic<int> disconnects_{0};

    mutable std::mutex lock_;
    mutable std::condition_variable received_;
    std::vector<ReceivedCall> calls_;
    std::vector<Withheld> withheld_;
    std::function<void(ScriptedSimulator&)> onConnect_;
};

}  // namespace test_kit::live_match
