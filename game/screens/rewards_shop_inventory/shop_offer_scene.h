#pragma once
// The special offer popup's scene (SPECIAL_SHOP_OFFER). Under the root
// "Root" (its canvas, the scene root, the popup panel and the
// ShopOfferDataController):
//
//   Background          the dimmed screen beneath
//   OfferBackground     the offer's gradient with its two blends
//   ShopListOffer       the offer shown large (the shop's offer view), with
//                       its "buyButton" and "buyButtonText"
//   PreviousPriceText   the struck price the offer is worth
//   CurrentPriceText    the store's price, or "general/free"
//   CloseButton         closes the popup
//
// The popup keeps the screen beneath it shown.

#include "engine/scene/scene.h"

namespace game::screens::rewards {

inline constexpr int SHOP_OFFER_POPUP_SORT_ORDER = 200;

void BuildShopOfferScene(engine::Scene& scene);

}  // namespace game::screens::rewards
