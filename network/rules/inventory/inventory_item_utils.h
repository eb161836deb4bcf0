#pragma once
// InventoryItemUtils: the price of a team booster, as the services charge it.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "network/config/card/card_document.h"
#include "network/config/card/card_kinds.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/player/player_response.h"

namespace network::rules {

class InventoryItemUtils {
public:
    using PlayerPtr = std::shared_ptr<::Message::Services::Player::PlayerResponse>;

    InventoryItemUtils() = delete;

    // How many units of a team booster of `resource` fill up the starters,
    // as (success, cost, card value), and the starters whose need is above 0
    // in `affectedPlayers` (cleared first), in the given order. Energy and
    // morale need 1 less the value; healing the days left of every injury,
    // each rounded up, on the server clock read once. Absent starters are
    // passed over. A sum of exactly 0 gives (true, 0, 0) with an information
    // line; an unknown resource (false, 0, 0); a base or effectiveness of 0
    // or less (false, 0, 0) with an error line. The cost is the larger of
    // ceil(sum / base) and round-half-even(sum / (base * eff)), each held in
    // 32 bits (not-a-number gives 0); the card value is base * eff.
    static std::tuple<bool, std::int32_t, double> TeamBoostCost(
        const std::shared_ptr<const ::Config::CardConfig>& config, const std::vector<PlayerPtr>& start11Players,
        ::Enum::Services::InventoryItem::BoosterCardType resource, std::vector<PlayerPtr>& affectedPlayers);
    template <class Values>
    static std::tuple<bool, std::int32_t, double> TeamBoostCost(
        const Values& config, const std::vector<PlayerPtr>& start11Players,
        ::Enum::Services::InventoryItem::BoosterCardType resource, std::vector<PlayerPtr>& affectedPlayers) {
        return TeamBoostCost(std::shared_ptr<const ::Config::CardConfig>(::Config::CardConfigExtensions::CardConfig(config)),
                             start11Players, resource, affectedPlayers);
    }
};

}  // namespace network::rules
