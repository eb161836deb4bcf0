#pragma once
// The scene builders of the shop views' templates, with their objects named
// as the views name their fields ("buyButton", "lockObject", ...), so that
// screens and tests find them by path. Each builds its view as the last
// child of `parent`, named `name`, active.
//
// Every buy button is a generic rounded button carrying its styler, whose
// texts are the button's label (the view's buyButtonText).

#include <string>

#include "engine/scene/scene_object.h"
#include "game/views/shop/shop_group.h"
#include "game/views/shop/shop_list_items.h"
#include "game/views/shop/shop_list_offer.h"

namespace game::views::shop {

// The group's slots are copies of `slotTemplate` (kept inactive); its slot
// root holds the lock overlay, hidden, and takes the slots before it.
ShopGroup& BuildShopGroup(engine::SceneObject& parent, const std::string& name, engine::SceneObject& slotTemplate,
                          int preInitiatedObjects = 0);
ShopListCardBox& BuildShopListCardBox(engine::SceneObject& parent, const std::string& name);
ShopListCurrency& BuildShopListCurrency(engine::SceneObject& parent, const std::string& name);
// With a timer when `withTimer`; its card widgets are SMALL card templates.
ShopListDaily& BuildShopListDaily(engine::SceneObject& parent, const std::string& name, bool withTimer = true);
TalvikProduct& BuildTalvikProduct(engine::SceneObject& parent, const std::string& name);
// On a canvas of its own, with both player containers (the special one at
// "playerCard" and "namelessPlayerCard", the rainbow objects at
// "rainbow1"/"rainbow2"), the card box, the card previews' root and a timer
// carrying its styler.
ShopListOffer& BuildShopListOffer(engine::SceneObject& parent, const std::string& name);
ShopOfferPlayerContainer& BuildShopOfferPlayerContainer(engine::SceneObject& parent, const std::string& name);

}  // namespace game::views::shop
