#pragma once
// Cards as the inventory-item service sends them, and the paths of its card
// reads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/ability_kinds.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::inventory {

using CardResponse = ::Message::Services::InventoryItem::CardResponse;
using CardList = std::vector<std::shared_ptr<CardResponse>>;

inline const std::string GET_CARD_PATH = "/api/inventoryitem/getcard/";

// The card reads of `ids` in one call.
std::string GetCardPath(const std::vector<std::string>& ids);

// A card of `type` and `rarity` without any sub-record.
std::shared_ptr<CardResponse> Card(std::string id, ::Enum::Services::InventoryItem::CardType type,
                                          ::Enum::Services::InventoryItem::CardRarity rarity);

std::shared_ptr<CardResponse> BoosterCard(std::string id, ::Enum::Services::InventoryItem::CardRarity rarity,
                                                 ::Enum::Services::InventoryItem::BoosterCardType boosterType,
                                                 ::Enum::Services::InventoryItem::BoosterCardTargetType target,
                                                 double value);

std::shared_ptr<CardResponse> MatchCard(std::string id, ::Enum::Services::InventoryItem::CardRarity rarity,
                                               ::Enum::Services::InventoryItem::MatchCardType type);

std::shared_ptr<CardResponse> TrainingCard(std::string id, ::Enum::Services::InventoryItem::CardRarity rarity,
                                                  ::Enum::Services::InventoryItem::TrainingCardType type);

std::shared_ptr<CardResponse> DraftCard(std::string id, ::Enum::Services::InventoryItem::CardRarity rarity);

// An assign card of the ability; without a type, one whose Ability is absent.
std::shared_ptr<CardResponse> AssignCard(std::string id,
                                                std::optional<::Enum::Services::Player::SpecialAbilityType> type,
                                                std::optional<std::string> ability = std::nullopt);

}  // namespace test_kit::inventory
