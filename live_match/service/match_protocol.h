#pragma once
// MatchProtocol: the client's end of the match protocol with the simulator's
// notifications handled. Each notification changes the live state of both
// teams (LiveMatch) and hands stream items to the forwarders of
// MatchService; a catch-up state rebuilds the teams from scratch.
//
// The handlers run one at a time on the thread that runs ProcessIncoming
// (the update thread), in arrival order. A handler that raises is contained:
// the error is logged with the handler's name and the next message is
// handled. A player id that comes twice in one slot map keeps its later slot.
//
// Held in a std::shared_ptr, with Setup called, as every service.

#include <string_view>
#include <vector>

#include "client_data/match/live/live_stream_records.h"
#include "live_match/services/match_client_base.h"

namespace live_match::service {

class MatchProtocol final : public ::KLDMatchProtocol::MatchClientBase {
public:
    using MatchEventMessage = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchEventMessage;
    using MatchEventData = ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchEventData;

    // The socket client's send function and ready check.
    using MatchClientBase::MatchClientBase;

    // Information entry with the protocol's prefix.
    static void LogInfo(std::string_view text);

    // Every event of the message in order, each applied to the live state.
    std::vector<client_data::match::live::LiveMatchEventDataContainer> HandleEvents(const MatchEventMessage& message, bool isCatchup);
    // Applies the event to the live state and counts it in its team's
    // statistics; the stream item with both players as they are afterwards.
    client_data::match::live::LiveMatchEventDataContainer HandleEvent(const MatchEventData& event, bool isCatchup);

protected:
    void OnDisconnect() override;

    void OnTacticChanged(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::TacticChangedMessage> message)
        override;
    void OnFormationChanged(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::FormationChangedMessage> message) override;
    void OnCardPlayed(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage> message)
        override;
    void OnCardEffectChanged(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::CardEffectChangedMessage> message) override;
    void OnOpponentReaction(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::OpponentReactionMessage> message) override;
    void OnAdditionalTime(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::AdditionalTimeMessage> message) override;
    void OnEvent(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchEventMessage> message) override;
    void OnPositionUpdate(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> message) override;
    void OnMatchState(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchStateMessage> message)
        override;
    void OnMatchParameters(
        std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchParametersMessage> message) override;
    void OnMatchEnd(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchEndMessage> message) override;
    void OnMatchUpdate(std::shared_ptr<::KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage> message)
        override;

private:
    void CatchUp(const ::KLDMatchProtocol::SimulatorOutboundProtocol::MatchStateMessage& message);
};

}  // namespace live_match::service
