#pragma once
// The transfer market's rules, by the club document's auction values:
//
//   CreatePlayerAuction   one of the account's players listed for the hours
//                         and starting price asked, the creation's coin cost
//                         charged; 400 for hours or a price outside the
//                         document's ranges (the price against the player's
//                         value), 403 for another's player. Refusals of the
//                         shared listing rule, the auction limit of the
//                         transfer facility's level and a squad at its
//                         minimum come as the answer's code
//   PlacePlayerAuctionBid the next bid: at least the current price raised by
//                         the smallest step (the first bid: by the smallest
//                         start step), its index the number of bids; the bid's
//                         coin fee charged and its cash reserved, the previous
//                         leader's reserve released; a bid inside the extend
//                         threshold moves the end later by the extend time.
//                         Refusals come as the answer's code
//   BuyPlayerAuctionNow   a buy-now auction's player bought at its price and
//                         the facility level's coin cost, the sale done at once
//
// The clock ends an auction at its end: the leader gets the player with a
// trial contract of the document's length (the old one kept in the history),
// the leader's reserve is paid and the seller credited; without a bid the
// player stays. Bots of the world bid on the account's listings and on the
// auctions the account leads, one bid at a time at a seeded time before the
// end, up to a limit drawn per auction inside the document's starting-price
// range of the player's value. A won auction is reported as
// COMPLETE_PLAYER_AUCTION_AS_BUYER.

#include <memory>

#include "network/config/club/club_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

struct TransferDocuments {
    std::shared_ptr<const ::Config::ClubConfig> club;
    std::shared_ptr<const ::Config::TeamConfig> team;
    std::shared_ptr<const ::Config::PlayerConfig> player;
};

void AddTransferRules(calls::RuleSet& rules, ServiceClock& clock, TransferDocuments documents, Activities activities);

}  // namespace tools::local_service::rules
