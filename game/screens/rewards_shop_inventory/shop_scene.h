#pragma once
// The shop's scene. Under "Root" (its canvas, the scene root and the
// ShopDataController):
//
//   Templates            inactive: the row templates "OfferTemplate",
//                        "DailyTemplate", "PackTemplate", "CoinTemplate",
//                        "CashTemplate" and "TalvikTemplate"
//   ShopScroll           the vertical scroll of the shop (its target scroll)
//     Content            the groups from the top:
//       Offers           the offers group, its list "shopListRoot" the
//                        content of the snapping carousel on "Offers", with
//                        the page markers under "Paginator"
//       DailyDeals       the daily deals group with "DealsTimer/Text"
//       Packs, Coins, Cash
//       Talvik           the account platform's products under "Products"
//
// Each group is a ShopGroup as the shop views build it ("shopListRoot",
// "lockObject", "backgroundGradient").

#include "engine/scene/scene.h"

namespace game::screens::rewards {

void BuildShopScene(engine::Scene& scene);

}  // namespace game::screens::rewards
