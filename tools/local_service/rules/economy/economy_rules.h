#pragma once
// The shop and currency rules, on the account's own shop record and wallet:
//
//   PurchaseGeneric     an item of the shop bought for its game-currency price
//                       (702 or 703 when short, nothing changed): a cash
//                       exchange credits its amount; a pack, a deal, an offer
//                       or the special offer adds a copy of its pack to the
//                       inventory, an offer or the special offer once (604
//                       once gone); the season pass sets BoughtPass on the
//                       account's current season-pass track (604 when there
//                       is none or its pass is bought); 604 for an item the
//                       shop does not hold.
//                       A real-money item is refused (403): the local service
//                       has no store to check a receipt with
//   PurchasePack, PurchaseOffer, PurchasePass  the same for a pack (answered
//                       as the pack added), an offer (its packs) or the season
//                       pass (answered as its track); 604 for an item of
//                       another kind
//   PurchaseDeal        the same for a running deal, its pack opened at once
//                       by the inventory's rule (701 when the cards do not
//                       fit: nothing bought) and answered as opened
//   PurchaseCash, PurchaseCoins  refused (403): store purchases, as above
//   ClaimAdTeamEnergyBoost  a claim after a watched advertisement takes one
//                       of the shop's remaining ad boosts and fills the
//                       starters' energy (604 with none left; nothing without
//                       the claim); the clock restocks the boosts to the shop
//                       document's uses at each restock time, the next one
//                       its interval later
//   ExchangeCoinToCash  the coins for the cash by the shop's cash exchanges
//                       (the shared exchange rule); 400 when the sender's
//                       expected amounts are not the shop's
//   DebugGiveCurrency   the payment converted by the shared currency rule
//                       (daily salaries of the team's league) and credited;
//                       400 for a gift of nothing
//   ClaimNotificationEnable  the onboarding record's claim, once (604 after),
//                       crediting the account document's coins for it
//   SetTutorialLoop     each named tutorial loop set to its new state
//
// The account calls work on the account's own game account (403 for another).
//
// The clock rotates the catalogue at its two change times: at NextDealsChange
// the ended deals leave it, at NextChange the ended deals, offers and special
// offer; each change time moves to the next end still ahead (a day on when
// none is): the shop document has no catalogue to draw new items from.

#include <memory>
#include <optional>
#include <string>

#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/game_account/game_account.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

struct EconomyDocuments {
    std::shared_ptr<const ::Config::LeagueConfig> league;
    std::shared_ptr<const ::Config::PlayerConfig> player;
    std::shared_ptr<const ::Config::AccountConfig> account;
    std::shared_ptr<const ::Config::ShopConfig> shop;
    // For the deals' packs, opened at once.
    std::shared_ptr<const ::Config::CardConfig> card;
    std::shared_ptr<const ::Config::ClubConfig> club;
    // For the season pass's track.
    Activities activities;
};

void AddEconomyRules(calls::RuleSet& rules, ServiceClock& clock, EconomyDocuments documents);

// The account's own game account (`id` the signed-in one), given an empty
// onboarding record when it has none; null for another's.
std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> OwnGameAccount(
    const calls::CallContext& context, const std::optional<std::string>& id);

}  // namespace tools::local_service::rules
