/*
 * Works out how many booster cards a team needs to refill one resource, and which players would
 * benefit. The needs of the starting players are summed into one figure, which is then divided by
 * the card values from the configuration. Healing is measured in days against the server clock,
 * energy and morale as the fraction missing from 1. The configuration is consulted only once there
 * is something to refill.
 */
#include "network/rules/inventory/inventory_item_utils.h"

#include <algorithm>
#include <cmath>

#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "common/reflection/enum_desc.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"

namespace network::rules {

using ::Enum::Services::InventoryItem::BoosterCardType;
using ::Enum::Services::Player::PlayerStatusEffect;

namespace {

// Halves to the even neighbour.
double RoundHalfEven(double value) {
    const double rounded = std::round(value);
    // std::round moves halves away from zero, so ties are redone on half the value: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return rounded;
}

// The days left of every injury, each rounded up (negative once past).
double HealingNeed(const ::Message::Services::Player::PlayerResponse& player, platform::time::DateTime now) {
    double need = 0;
    if (!player.StatusEffects) return need;
    for (const auto& effect : *player.StatusEffects) {
        if (!effect || effect->Type != PlayerStatusEffect::INJURED) continue;
        // Rounding per injury, not on the total, makes 1.2 and 2.5 days count as 2 + 3 = 5. An
        // injury that ended less than a day ago adds 0.
        need += std::ceil((effect->EndTime - now).TotalDays());
    }
    return need;
}

std::string_view ResourceName(BoosterCardType resource) {
    const auto* member = common::reflection::EnumTraits<BoosterCardType>::Desc().FindByValue(
        static_cast<std::int32_t>(resource));
    return member ? member->name : std::string_view();
}

}  // namespace

// Returns whether a cost could be determined, the number of cards and the value of one card.
// affectedPlayers is replaced, not appended to.
std::tuple<bool, std::int32_t, double> InventoryItemUtils::TeamBoostCost(
    const std::shared_ptr<const ::Config::CardConfig>& config, const std::vector<PlayerPtr>& start11Players,
    BoosterCardType resource, std::vector<PlayerPtr>& affectedPlayers) {
    affectedPlayers.clear();
    // Read once so that all injuries are measured against the same moment.
    const platform::time::DateTime now = core::time::ServerTime::UtcNow();
    double sum = 0;
    for (const auto& player : start11Players) {
        if (!player) continue;
        double need = 0;
        switch (resource) {
            case BoosterCardType::ENERGY: need = 1 - player->Energy; break;
            case BoosterCardType::MORALE: need = 1 - player->Morale; break;
            case BoosterCardType::HEALING: need = HealingNeed(*player, now); break;
            // Other resources cannot be refilled this way, so the list is emptied again before
            // reporting failure.
            default: affectedPlayers.clear(); return {false, 0, 0.0};
        }
        if (need > 0) affectedPlayers.push_back(player);
        sum += need;
    }
    // Comes before the configuration checks, so a missing configuration raises nothing when no
    // cards are needed. An empty team also ends here.
    if (sum == 0) {
        common::logging::Logger::LogInfo("Team has full resource {0}: team boost has no cost since it can't be used",
                                         ResourceName(resource));
        return {true, 0, 0.0};
    }
    if (!config || !config->BoosterCards) throw platform::errors::MakeArgumentNullError("config");
    const auto& values =
        resource == BoosterCardType::HEALING ? config->BoosterCards->HealingTeamBoost : config->BoosterCards->ResourceTeamBoost;
    if (!values) throw platform::errors::MakeArgumentNullError("config");
    const double base = values->CardBaseValue;
    const double effectiveness = values->ValueEffectiveness;
    // The negated tests reject not-a-number as well as zero and negatives, keeping the divisions
    // below meaningful. affectedPlayers keeps its entries on this path.
    if (!(base > 0) || !(effectiveness > 0)) {
        common::logging::Logger::LogError("Invalid config {0} {1}, team boost has no cost",
                                          base, effectiveness);
        return {false, 0, 0.0};
    }
    const double cardValue = base * effectiveness;
    const auto byBase = common::extensions::TruncateSaturate<std::int32_t>(std::ceil(sum / base));
    const auto byValue = common::extensions::TruncateSaturate<std::int32_t>(RoundHalfEven(sum / cardValue));
    // The larger count wins. For a need of 10 and base 4, the first count is ceil(2.5) = 3.
    // Effectiveness 0.5 makes a card worth 2, so 5 cards are charged; effectiveness 2 makes it
    // worth 8, and 1.25 rounds to 1, so the 3 stands.
    return {true, std::max(byBase, byValue), cardValue};
}

}  // namespace network::rules
