#pragma once
// The scene builders of the pack views' templates, with their objects named
// as the views name their fields ("iconImage", "previewRoot", ...), so that
// screens and tests find them by path. Each builds its view as the last
// child of `parent`, named `name`.
//
// The login reward item carries the four card views it shows, built from
// the card templates in `cardSize`.

#include <string>

#include "engine/scene/scene_object.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/packs/card_boxes.h"
#include "game/views/packs/card_pack_front.h"
#include "game/views/packs/login_reward_item.h"
#include "game/views/packs/pack_opening_cards.h"

namespace game::views::packs {

// The banner sprites of the three stripe decorations.
inline const std::vector<std::string> BANNER_SPRITES = {"pack-banner-stripes-1", "pack-banner-stripes-2",
                                                        "pack-banner-stripes-3"};
// The number of card images a box pops.
inline constexpr int POP_CARD_COUNT = 5;
// The number of card backgrounds of a box variant.
inline constexpr int VARIANT_CARD_COUNT = 3;

CardPackFront& BuildCardPackFront(engine::SceneObject& parent, const std::string& name);
// The card's tap flips it.
PackOpeningCard& BuildPackOpeningCard(engine::SceneObject& parent, const std::string& name);
// The same with a front that fades in.
PackOpeningPlayerCard& BuildPackOpeningPlayerCard(engine::SceneObject& parent, const std::string& name);
LoginRewardItem& BuildLoginRewardItem(engine::SceneObject& parent, const std::string& name,
                                      cards::TemplateType cardSize = cards::TemplateType::SMALL);
// `withPop`: the box carries five popping card images.
CardBox& BuildCardBox(engine::SceneObject& parent, const std::string& name, bool withPop = true,
                      const std::vector<std::string>& bannerImages = BANNER_SPRITES);
CardBoxVariant& BuildCardBoxVariant(engine::SceneObject& parent, const std::string& name);

}  // namespace game::views::packs
