/*
 * The protected overrides are called by the base service and write to the list or the counters,
 * and the public getters read them from any thread. Connects and disconnects are only counted, not
 * put in the list, so their order relative to the notifications is not kept.
 */
#pragma once
// A match client that records every notification its handlers get (the
// handler's name and the message) and counts its connects and disconnects.
// Hold it in a std::shared_ptr and call Setup, as every service.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "network/link/packet/callbacks.h"
#include "network/link/rpc/service_base.h"
#include "live_match/services/match_client_base.h"

namespace test_kit::live_match {

// The constructors are inherited from MatchClientBase, so it is built with the same arguments as
// any other match client.
class RecordingMatchClient final : public KLDMatchProtocol::MatchClientBase {
public:
    // The message is held by its base type; a test picks the concrete type to cast to from the
    // handler name.
    struct Notification {
        std::string handler;  // "OnTacticChanged"
        std::shared_ptr<KLDMatchProtocol::MessageBase> message;
    };

    using MatchClientBase::MatchClientBase;

    // A snapshot: notifications that arrive later do not appear in a list already returned.
    std::vector<Notification> Notifications() const;
    // Cheaper than Notifications when only the number matters, as it copies nothing.
    std::size_t NotificationCount() const;
    // Reads an atomic, so it neither takes lock_ nor waits for a handler that is recording.
    int Connects() const { return connects_; }
    int Disconnects() const { return disconnects_; }

protected:
    // Counts calls of this hook, so a client that connects, drops and connects again reports 2
    // connects and 1 disconnect.
    void OnConnect() override { ++connects_; }
    void OnDisconnect() override { ++disconnects_; }

    void OnTacticChanged(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::TacticChangedMessage> message)
        override;
    void OnFormationChanged(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::FormationChangedMessage> message)
        override;
    void OnCardPlayed(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage> message)
        override;
    void OnCardEffectChanged(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::CardEffectChangedMessage>
            message) override;
    void OnOpponentReaction(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::OpponentReactionMessage>
            message) override;
    void OnAdditionalTime(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::AdditionalTimeMessage> message)
        override;
    void OnEvent(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchEventMessage> message)
        override;
    void OnPositionUpdate(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> message)
        override;
    void OnMatchState(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchStateMessage> message)
        override;
    void OnMatchParameters(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchParametersMessage> message)
        override;
    void OnMatchEnd(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchEndMessage> message)
        override;
    void OnMatchUpdate(
        std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::MatchUpdateMessage> message)
        override;

private:
    // The one place that adds to notifications_; an override for a new notification should go
    // through it to keep the locking.
    void Record(std::string handler, std::shared_ptr<KLDMatchProtocol::MessageBase> message);

    std::atomic<int> connects_{0};
    std::atomic<int> disconnects_{0};
    // Guards notifications_ only; mutable so that the const getters can lock it.
    mutable std::mutex lock_;
    std::vector<Notification> notifications_;
};

}  // namespace test_kit::live_match
