/*
 * Names the protocol's types in three std::tuple aliases that serve as compile-time lists; no
 * tuple object is made here. A tuple's entries are found by index, so the position carries meaning
 * and a new type belongs at the place its table gives it, not simply at the end. A nested class,
 * such as PlayerSwap or BallMessage, is an entry of its own beside the class that contains it. The
 * three static_asserts below the lists must be changed together with them.
 */
#pragma once
// Every message class and every call of the match protocol, as type lists,
// for code that goes over all of them (tables, tests, fuzzing).

#include <tuple>

#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"

namespace KLDMatchProtocol {

// In the order of the class table.
using MessageClasses = std::tuple<
    SimulatorShared::OutboundMessage, SimulatorShared::UserInputMessage,
    SimulatorShared::TacticsMessage, SimulatorShared::PlayerFormationPosition,
    SimulatorInboundProtocol::TacticChangeMessage, SimulatorInboundProtocol::PlayerChangeMessage,
    SimulatorInboundProtocol::PlayerChangeMessage::PlayerSwap,
    SimulatorInboundProtocol::FormationChangeMessage, SimulatorInboundProtocol::CardPlayMessage,
    SimulatorInboundProtocol::ReactionMessage, SimulatorInboundProtocol::ResponseMessage,
    SimulatorInboundProtocol::FormationChangeResponse,
    SimulatorOutboundProtocol::TacticChangedMessage,
    SimulatorOutboundProtocol::FormationChangedMessage,
    SimulatorOutboundProtocol::CardPlayedMessage,
    SimulatorOutboundProtocol::CardEffectChangedMessage,
    SimulatorOutboundProtocol::OpponentReactionMessage,
    SimulatorOutboundProtocol::AdditionalTimeMessage, SimulatorOutboundProtocol::MatchEventMessage,
    SimulatorOutboundProtocol::MatchEventData, SimulatorOutboundProtocol::PositionUpdateMessage,
    SimulatorOutboundProtocol::PositionUpdateMessage::PlayerPosition,
    SimulatorOutboundProtocol::PositionUpdateMessage::BallMessage,
    SimulatorOutboundProtocol::MatchStateMessage,
    SimulatorOutboundProtocol::MatchStateMessage::TeamMessage,
    SimulatorOutboundProtocol::MatchStateMessage::TeamMessage::PlayerMessage,
    SimulatorOutboundProtocol::MatchParametersMessage, SimulatorOutboundProtocol::MatchEndMessage,
    SimulatorOutboundProtocol::MatchUpdateMessage,
    SimulatorOutboundProtocol::MatchUpdateMessage::PlayerLevels,
    SimulatorOutboundProtocol::Vector2fMessage, SimulatorOutboundProtocol::Vector3fMessage>;

// The eight client requests with answers, in the order of the call table.
using RequestResponseCalls = std::tuple<
    SimulatorInboundProtocol::ChangeTacticRpc, SimulatorInboundProtocol::ChangePlayerRpc,
    SimulatorInboundProtocol::ChangeFormationRpc, SimulatorInboundProtocol::PreviewChangeFormationRpc,
    SimulatorInboundProtocol::PlayCardRpc, SimulatorInboundProtocol::ReactionRpc,
    SimulatorInboundProtocol::PauseRequestRpc, SimulatorInboundProtocol::UnpauseRequestRpc>;

// The twelve simulator notifications, in the order of the call table.
using NotificationCalls = std::tuple<
    SimulatorOutboundProtocol::TacticChangedRpc, SimulatorOutboundProtocol::FormationChangedRpc,
    SimulatorOutboundProtocol::CardPlayedRpc, SimulatorOutboundProtocol::CardEffectChangedRpc,
    SimulatorOutboundProtocol::OpponentReactionRpc, SimulatorOutboundProtocol::AdditionalTimeRpc,
    SimulatorOutboundProtocol::EventRpc, SimulatorOutboundProtocol::PositionUpdateRpc,
    SimulatorOutboundProtocol::MatchStateRpc, SimulatorOutboundProtocol::MatchParametersRpc,
    SimulatorOutboundProtocol::MatchEndRpc, SimulatorOutboundProtocol::MatchUpdateRpc>;

// 4 from SimulatorShared, 8 from SimulatorInboundProtocol and 20 from SimulatorOutboundProtocol,
// nested classes included. The count catches an entry added or dropped by accident, but not two
// swapped entries or one listed twice in place of another.
static_assert(std::tuple_size_v<MessageClasses> == 32);
// All of these come from SimulatorInboundProtocol; a request added there stays out of code that
// walks this list until it is entered above.
static_assert(std::tuple_size_v<RequestResponseCalls> == 8);
// All of these come from SimulatorOutboundProtocol, and none is also among the requests.
static_assert(std::tuple_size_v<NotificationCalls> == 12);

}  // namespace KLDMatchProtocol
