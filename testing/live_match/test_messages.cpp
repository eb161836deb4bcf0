#include "testing/live_match/test_messages.h"

#include "network/link/serialization/serialization.h"

namespace test_kit::live_match {

using ::network::link::serialization::Serialization;

bool CodeMessage::Serialize(::network::link::serialization::Stream& stream) {
    return Serialization::SerializeInt32(stream, code);
}

bool FlagMessage::Serialize(::network::link::serialization::Stream& stream) {
    return Serialization::SerializeBool(stream, flag);
}

bool TextMessage::Serialize(::network::link::serialization::Stream& stream) {
    return Serialization::SerializeString(stream, text);
}

std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> PositionUpdate(
    const std::vector<KLDMatchProtocol::Guid>& players, float y, float time) {
    std::vector<std::pair<KLDMatchProtocol::Guid, std::pair<float, float>>> placed;
    float x = 0;
    for (const KLDMatchProtocol::Guid& guid : players) placed.push_back({guid, {++x, y}});
    return PositionUpdate(placed, time);
}

std::shared_ptr<KLDMatchProtocol::SimulatorOutboundProtocol::PositionUpdateMessage> PositionUpdate(
    const std::vector<std::pair<KLDMatchProtocol::Guid, std::pair<float, float>>>& placed, float time) {
    namespace Out = KLDMatchProtocol::SimulatorOutboundProtocol;
    auto message = std::make_shared<Out::PositionUpdateMessage>();
    for (const auto& [guid, position] : placed) {
        auto player = std::make_shared<Out::PositionUpdateMessage::PlayerPosition>();
        player->SetPlayerGuid(guid);
        auto at = std::make_shared<Out::Vector2fMessage>();
        at->SetX(position.first);
        at->SetY(position.second);
        player->SetPosition(std::move(at));
        message->AddPlayerPositions(std::move(player));
    }
    auto ball = std::make_shared<Out::PositionUpdateMessage::BallMessage>();
    ball->SetPosition(std::make_shared<Out::Vector3fMessage>());
    message->SetBall(std::move(ball));
    message->SetTimeElapsedRealTime(time);
    return message;
}

}  // namespace test_kit::live_match
