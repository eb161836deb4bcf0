/*
 * Builds the popup's object tree in code and wires it together. The pools on the panel take the
 * inactive template for MATCH cards and the Cards object as their place, the controller gets a
 * handle to those pools, and the close button calls the controller's ClosePopup. The root is left
 * inactive, so whoever loads the scene has to switch it on.
 */
#include "game/screens/match/card_selection/match_card_selection_scene.h"

#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/card_selection/match_card_selection_data_controller.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_card_object_pools.h"

namespace game::screens::match::card_selection {

namespace {

using engine::Handle;
using engine::SceneObject;

// Width and height are in the ratio 5 to 7; both are set on the template below.
constexpr float kCardWidth = 100.0F;
constexpr float kCardHeight = 140.0F;

}  // namespace

void BuildMatchCardSelectionScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // Inactive while the tree is incomplete: the controller is added early, but its pools handle
    // is set only near the end.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(MATCH_CARD_SELECTION_SORT_ORDER);
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>()->keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<MatchCardSelectionDataController>();

    SceneObject& panel = root.CreateChild("Panel");
    engine::LayoutRect::On(panel).FillParent();
    SceneObject& cards = panel.CreateChild("Cards");
    // Anchors are fractions of the panel. The list ends at 0.9 and the close button starts at
    // 0.92, so the two do not overlap.
    engine::LayoutRect::On(cards).SetAnchors({0.0F, 0.2F}, {1.0F, 0.9F});
    cards.AddComponent<engine::HorizontalStack>();

    SceneObject& templates = panel.CreateChild("Templates");
    templates.SetActive(false);
    views::cards::InventoryCardBase* card = views::cards::BuildCardTemplate(
        templates, "MatchCard", views::cards::InventoryCardType::MATCH, views::cards::TemplateType::BIG);
    // The preferred size sits on the template, so that copies bring it along into the horizontal
    // stack.
    auto& cardSize = *card->Object().AddComponent<engine::LayoutSize>();
    cardSize.SetPreferredWidth(kCardWidth);
    cardSize.SetPreferredHeight(kCardHeight);
    views::cards::InventoryCardObjectPools::Arguments pools;
    pools.cardObjectPoolTransforms.emplace_back(views::cards::InventoryCardType::MATCH, Handle<SceneObject>(cards));
    pools.templateObject = Handle<SceneObject>(card->Object());
    pools.useOldTemplates = false;
    // The controller makes the pools at its first load (see there).
    pools.initOnAwake = false;
    controller.inventoryCardObjectPools = Handle<views::cards::InventoryCardObjectPools>(
        *panel.AddComponent<views::cards::InventoryCardObjectPools>(std::move(pools)));

    SceneObject& close = panel.CreateChild("CloseButton");
    engine::LayoutRect::On(close).SetAnchors({0.85F, 0.92F}, {1.0F, 1.0F});
    close.AddComponent<engine::Image>();
    // The handle is checked at each click, so a click after the controller is gone does nothing.
    close.AddComponent<engine::Button>()->OnClick().Add(controller, [self = Handle<MatchCardSelectionDataController>(controller)] {
        if (MatchCardSelectionDataController* live = self.Get()) live->ClosePopup();
    });
}

}  // namespace game::screens::match::card_selection
