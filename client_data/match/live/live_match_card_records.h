#pragma once
// The match cards of a live match: a card a team brought (with what it does)
// and a card that has been played. Value types; copies share the arrays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/inventory/records/match_card_records.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/core/enums/inventory_item.h"
#include "network/messages/match/match_parts.h"

namespace client_data::match::live {

using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;

class LiveMatchCardDataContainer {
public:
    // No id, an effect of zeros without arrays, not played.
    LiveMatchCardDataContainer();
    // `cardType` and `cardRarity` are not kept: the effect carries both.
    LiveMatchCardDataContainer(std::string guid, MatchCardType cardType, CardRarity cardRarity,
                               ::client_data::inventory::MatchCardEffectDataContainer effect);
    // A card with a missing effect, rarity or effect values is still made:
    // what is missing reads as zero, DEFAULT or an empty array, and the card
    // stays playable by its id. The display value is truncated toward zero
    // (saturated, not-a-number giving 0).
    explicit LiveMatchCardDataContainer(const ::Message::Services::Match::SelectedMatchCard& card);

    const std::string& GUID() const noexcept { return guid_; }
    const ::client_data::inventory::MatchCardEffectDataContainer& Effect() const noexcept { return effect_; }
    bool Played() const noexcept { return played_; }
    // Set by the live team once the card has been played.
    void SetPlayed(bool played) noexcept { played_ = played; }

private:
    std::string guid_;
    ::client_data::inventory::MatchCardEffectDataContainer effect_;
    bool played_ = false;
};

class LiveMatchCardPlayedDataContainer {
public:
    using PlayerIds = std::shared_ptr<const std::vector<std::string>>;

    LiveMatchCardPlayedDataContainer() = default;
    // The affected players as player ids, in message order.
    LiveMatchCardPlayedDataContainer(const ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage& message,
                                     LiveMatchCardDataContainer card);

    const LiveMatchCardDataContainer& Card() const noexcept { return card_; }
    const PlayerIds& AffectedPlayers() const noexcept { return affectedPlayers_; }
    // As the simulator reported it.
    float RemainingDuration() const noexcept { return remainingDuration_; }

private:
    LiveMatchCardDataContainer card_;
    PlayerIds affectedPlayers_;
    float remainingDuration_ = 0;
};

}  // namespace client_data::match::live
