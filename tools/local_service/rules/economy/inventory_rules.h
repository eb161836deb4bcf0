#pragma once
// The inventory rules, on the account's own cards, packs and players (403 for
// another's):
//
//   OpenPack        the pack's currency credited and its cards drawn (below),
//                   the pack gone; 701 with nothing changed when the cards
//                   would pass the boardroom's card limit (unless the card
//                   document lets the inventory overflow)
//   SellCard        the cards gone for the card document's sell value each
//   UseBoosterCard  the booster's value added to the player's energy or
//                   morale (up to full), or taken in days off his injuries;
//                   a team booster does so for every player of the team
//   BoostTeam       the shared team-boost price in cards of the resource:
//                   the starters filled up when that many are used, else
//                   each starter's need cut by the share used; 604 when no
//                   starter needs the resource or no card of it is left
//   MergeDraftCard  the card document's MergeCost draft cards of the named
//                   card's rarity (the named one first) become one of the
//                   next rarity; 403 with fewer, or at the top rarity
//
// A pack's cards are drawn from its blocks' weighted selections, each
// entry's Minimum first; a block without selections draws by the card
// document's weights. A rarity upgrade's Minimum comes first, then its
// Chance. The draw is seeded by the pack's id with the account's id taken
// out and by the world's seed, so the same seed gives the same cards.

#include <memory>
#include <optional>
#include <string>

#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "network/messages/inventory_item/packs.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddInventoryRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::CardConfig> cards,
                       std::shared_ptr<const ::Config::ClubConfig> club, Activities activities);

// OpenPack's rule on the account's pack `packId`, in the request's transaction
// (a pack bought and opened at once).
calls::RuleAnswer OpenOwnedPack(calls::CallContext& context, const std::string& packId, const ::Config::CardConfig& cards,
                                std::shared_ptr<const ::Config::ClubConfig> club);

// Whether the cards the account's `pack` holds would fit the card limit,
// as OpenPack checks when it is opened.
bool PackFits(const calls::CallContext& context, const ::Message::Services::InventoryItem::PackResponse& pack,
              const ::Config::CardConfig& cards, std::shared_ptr<const ::Config::ClubConfig> club);

// A copy of the world's pack definition `packId` in the account's inventory;
// null when the world has no such pack.
std::shared_ptr<::Message::Services::InventoryItem::PackResponse> GivePack(calls::CallContext& context,
                                                                          const std::optional<std::string>& packId);

}  // namespace tools::local_service::rules
