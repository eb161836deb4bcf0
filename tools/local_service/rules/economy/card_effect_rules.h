#pragma once
// The effect tables of the cards, the inventory service's own data, answered
// by GetMatchCardEffect and GetTrainingCardEffect: one answer per asked type,
// each with the values of every rarity (COMMON, RARE, EPIC, growing in that
// order). A type of no card (DEFAULT, an unknown value) is left out of the
// answer; a type asked twice is answered twice.
//
//   match cards     a strength shown as DisplayValue over a few match
//                   minutes, once, on the players of the lines the card is
//                   about (ENERGY_BOOST: energy for the whole team at once;
//                   OH_CAPTAIN_MY_CAPTAIN: morale through the captain)
//   training cards  points spread over one skill (a skill's card) or one to
//                   three of all skills (BASIC)

#include <memory>

#include "network/core/enums/inventory_item.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

// The table of one type; null for a type of no card.
std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectResponse> MatchCardEffectsOf(
    ::Enum::Services::InventoryItem::MatchCardType type);
std::shared_ptr<::Message::Services::InventoryItem::TrainingCardEffectResponse> TrainingCardEffectsOf(
    ::Enum::Services::InventoryItem::TrainingCardType type);

void AddCardEffectRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules
