#pragma once
// The scene builders of the card templates: one builder makes the template
// of any card kind in any template size, with its objects named as the
// views name their fields ("iconImage", "counterObject/amountText", ...), so
// that screens and tests find them by path.
//
// Sizes: BIG, SMALL and TINY are the card sizes; SMALL_DETAILED builds a
// SMALL card and PREVIEW, MEDIUM, XL and LARGE build BIG cards at their own
// dimensions. What a size carries: every size the background gradient,
// border, icon, rarity badge, value text and counter; SMALL and above the
// category text; BIG cards the description and the kinds' larger parts (the
// player card's skill rows, role, nationality, position and age; the match
// card's effect texts and icons, which TINY match cards lack).
//
// The colours of the templates are CardTemplateColors; the defaults are the
// named constants below.

#include <string>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/views/cards/inventory_card_base.h"

namespace game::views::cards {

struct BoosterColors {
    engine::Color start;
    engine::Color end;
    engine::Color border;
};

inline constexpr BoosterColors ENERGY_BOOSTER_COLORS{engine::Color{1.0F, 0.827F, 0.271F, 1.0F},
                                                     engine::Color{0.961F, 0.549F, 0.110F, 1.0F},
                                                     engine::Color{0.855F, 0.471F, 0.063F, 1.0F}};
inline constexpr BoosterColors MORALE_BOOSTER_COLORS{engine::Color{0.420F, 0.741F, 1.0F, 1.0F},
                                                     engine::Color{0.196F, 0.400F, 0.902F, 1.0F},
                                                     engine::Color{0.118F, 0.290F, 0.749F, 1.0F}};
inline constexpr BoosterColors HEALING_BOOSTER_COLORS{engine::Color{0.506F, 0.906F, 0.592F, 1.0F},
                                                      engine::Color{0.196F, 0.706F, 0.384F, 1.0F},
                                                      engine::Color{0.118F, 0.557F, 0.286F, 1.0F}};
inline constexpr engine::Color CASH_TEXT_COLOR{0.239F, 0.792F, 0.486F, 1.0F};
inline constexpr engine::Color COIN_TEXT_COLOR{0.992F, 0.776F, 0.208F, 1.0F};
inline constexpr engine::Color SELECTED_BORDER_COLOR{1.0F, 0.800F, 0.310F, 1.0F};
inline constexpr engine::Color UNSELECTED_BORDER_COLOR{0.024F, 0.106F, 0.149F, 1.0F};
inline constexpr engine::Vector2 SELECTED_SCALE{0.8F, 0.8F};
inline constexpr engine::Vector2 UNSELECTED_SCALE{1.0F, 1.0F};
// The age text's term.
inline constexpr const char* AGE_TERM = "general/age";

struct CardTemplateColors {
    BoosterColors energy = ENERGY_BOOSTER_COLORS;
    BoosterColors morale = MORALE_BOOSTER_COLORS;
    BoosterColors healing = HEALING_BOOSTER_COLORS;
    engine::Color cashTextColor = CASH_TEXT_COLOR;
    engine::Color coinTextColor = COIN_TEXT_COLOR;
    engine::Color selectedBorderColor = SELECTED_BORDER_COLOR;
    engine::Color unselectedBorderColor = UNSELECTED_BORDER_COLOR;
    engine::Vector2 selectedScale = SELECTED_SCALE;
    engine::Vector2 unselectedScale = UNSELECTED_SCALE;
};

// The card size a template size builds.
InventoryCardBase::CardSize CardSizeOf(TemplateType size) noexcept;

// Builds the template of `kind` in `size` as the last child of `parent`,
// named `name`: the view of the kind (boosters for ENERGY, MORALE and
// HEALING, currency for CURRENCY, CASH and COINS). Null, with nothing
// built, for PACK, FACILITY and FEATURE, which no card view shows.
InventoryCardBase* BuildCardTemplate(engine::SceneObject& parent, const std::string& name, InventoryCardType kind,
                                     TemplateType size, const CardTemplateColors& colors = {});

// The template reference manager's card tables, every one filled: each kind
// a card view shows, in the table's size (the medium table MEDIUM, the older
// small one SMALL), built under `parent`, which the caller keeps inactive.
shell::references::TemplateTables BuildCardTemplateTables(engine::SceneObject& parent,
                                                          const CardTemplateColors& colors = {});

}  // namespace game::views::cards
