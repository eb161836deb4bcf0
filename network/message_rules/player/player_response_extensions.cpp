#include "network/message_rules/player/player_response_extensions.h"

#include "network/config/player/resources.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/rule_inputs.h"

namespace Message::Services::Player::PlayerResponseExtensions {

using rule_inputs::Document;
using rule_inputs::Need;

double RegeneratedEnergy(const std::shared_ptr<const PlayerResponse>& player, const PlayerConfigRecord& config) {
    const PlayerResponse& record = Need(player, "player");
    const double perDay = Need(Document(config).Resources, "Resources").EnergyRegenPerDay;
    const double days = (::network::core::time::ServerTime::UtcNow() - record.Timestamp).TotalDays();
    const double energy = record.Energy + days * perDay;
    // A comparison rather than std::min, which would turn a value that is not
    // a number into 1.
    return energy > 1 ? 1 : energy;
}

}  // namespace Message::Services::Player::PlayerResponseExtensions
