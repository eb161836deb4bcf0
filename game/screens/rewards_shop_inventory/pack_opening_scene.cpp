/*
 * Builds the popup's object tree in code and hands its parts to the controller through handles.
 * The tree has a stack page, where a transparent button sends taps to OnClicked, and a summary
 * page with the continue button. Card pools and the front's template sit beside the pages under
 * the root. The root stays inactive until everything is wired, because waking the controller
 * already reads those handles.
 */
#include "game/screens/rewards_shop_inventory/pack_opening_scene.h"

#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/rewards_shop_inventory/pack_opening_data_controller.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_panel.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scene_building/scene_building.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/packs/pack_opening_cards.h"
#include "game/views/packs/pack_templates.h"

namespace game::screens::rewards {

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using toolkit::scene_building::Area;
using toolkit::scene_building::Fill;
using toolkit::scene_building::Row;
using toolkit::scene_building::Text;
using views::cards::InventoryCardObjectPools;
using views::cards::InventoryCardType;
using views::cards::TemplateType;

// The kinds a pack gives.
const std::vector<InventoryCardType> kKinds = {
    InventoryCardType::ENERGY,   InventoryCardType::MORALE,   InventoryCardType::HEALING,
    InventoryCardType::TRAINING, InventoryCardType::MATCH,    InventoryCardType::CURRENCY,
    InventoryCardType::PLAYER,   InventoryCardType::SPECIALABILITYUPGRADE, InventoryCardType::SPECIALABILITYASSIGN};

// The holder carries the pool component, while the parent receives the card views. All nine kinds
// get the same parent, so cards of different kinds lie together in one stack or one row.
InventoryCardObjectPools& Pools(SceneObject& holder, SceneObject& parent, TemplateType size) {
    InventoryCardObjectPools::Arguments arguments;
    for (const InventoryCardType kind : kKinds) arguments.cardObjectPoolTransforms.emplace_back(kind, parent);
    arguments.templateType = size;
    arguments.useOldTemplates = false;
    return *holder.AddComponent<InventoryCardObjectPools>(std::move(arguments));
}

// A rounded button whose label shows the term `text` (none for an empty one).
toolkit::buttons::PressReleasableAnimatedButton& Button(SceneObject& parent, const char* name, const char* text,
                                                        engine::Vector2 anchor, engine::Vector2 size) {
    toolkit::buttons::PressReleasableAnimatedButton* button =
        toolkit::buttons::BuildGenericRoundedButton(parent, name, "");
    LayoutRect& rect = LayoutRect::On(button->Object());
    // Both anchors are the same point, so the button does not stretch with its parent and the size
    // delta is its full size: 220 by 56 for the continue button.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    SceneObject* label = button->Object().FindChild("Label");
    if (label != nullptr && *text != '\0') {
        auto& term = *label->AddComponent<shell::localization::LocalizedTermText>();
        // The label is handed over explicitly, so the object found must carry a TextLabel.
        term.label = *label->GetComponent<engine::TextLabel>();
        term.term = text;
    }
    return *button;
}

}  // namespace

// The order matters in two places: objects must exist before their handles are assigned, and the
// root may be activated only after the last assignment.
void BuildPackOpeningScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(PACK_OPENING_SORT_ORDER);
    LayoutRect::On(root).FillParent();
    auto& sceneRoot = *root.AddComponent<framework::core::controllers::SceneRoot>();
    sceneRoot.keepSceneUnderActive = true;
    auto& controller = *root.AddComponent<PackOpeningDataController>();
    auto& panel = *root.AddComponent<shell::popups::PopupPanel>();
    // The controller closes the popup and finds its close button through this panel.
    controller.popupPanel = panel;
    // Black at 80 percent opacity dims what lies behind the popup.
    Fill(root, {0.0F, 0.0F, 0.0F, 0.8F});

    SceneObject& pagesObject = Area(root, "Pages", {0.0F, 0.0F}, {1.0F, 1.0F});
    auto& pages = *pagesObject.AddComponent<shell::pages::ContentPageRoot>();
    sceneRoot.MainContentPageRoot = pages;
    controller.contentPages = pages;

    SceneObject& stackPage = Area(pagesObject, "CardStackPage", {0.0F, 0.0F}, {1.0F, 1.0F});
    // Ends at 25 percent of the height, above the description's band of 10 to 22 percent, so the
    // cards do not cover the text.
    SceneObject& stack = Area(stackPage, "cardStackContainer", {0.1F, 0.25F}, {0.9F, 0.9F});
    controller.cardStackContainer = stack;
    controller.descriptionText = *Text(stackPage, "descriptionText", {0.05F, 0.1F}, {0.95F, 0.22F}, 18.0F);
    // Over the stack, so that a tap on any card reveals the next one.
    SceneObject& tapArea = Area(stackPage, "TapArea", {0.0F, 0.0F}, {1.0F, 1.0F});
    // Alpha 0 keeps the cards underneath visible.
    tapArea.AddComponent<engine::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.0F});
    // The callback holds a handle, so a tap that comes after the controller is gone does nothing.
    tapArea.AddComponent<engine::Button>()->OnClick().Add(controller, [self = Handle<PackOpeningDataController>(controller)] {
        if (PackOpeningDataController* live = self.Get()) live->OnClicked();
    });

    SceneObject& summaryPage = Area(pagesObject, "SummaryPage", {0.0F, 0.0F}, {1.0F, 1.0F});
    // Parent of the small cards, which stay here until the continue button sends them off.
    SceneObject& summary = Row(summaryPage, "SummaryCards", {0.0F, 0.3F}, {1.0F, 0.8F}, 8.0F);
    auto& continueButton = Button(summaryPage, "continueButton", "general/continue", {0.5F, 0.12F}, {220.0F, 56.0F});
    continueButton.buttonCallback.Add(controller, [self = Handle<PackOpeningDataController>(controller)] {
        if (PackOpeningDataController* live = self.Get()) live->ContinueButtonPressed();
    });
    controller.continueButton = continueButton;

    // Placed on the root and not on a page, so switching pages does not affect it; the controller
    // alone decides when it shows.
    auto& close = Button(root, "CloseButton", "", {0.92F, 0.95F}, {48.0F, 48.0F});
    panel.CloseButton = close;

    // On objects that stay active, so that both pools wake with the popup
    // whichever page shows.
    controller.bigCardObjectPools = Pools(root.CreateChild("BigCardPools"), stack, TemplateType::LARGE);
    controller.smallCardObjectPools = Pools(root.CreateChild("SmallCardPools"), summary, TemplateType::SMALL);

    SceneObject& templates = root.CreateChild("Templates");
    // The template's parent is inactive, so the template itself is not displayed; the controller's
    // pool supplies the fronts that are.
    templates.SetActive(false);
    views::packs::CardPackFront& front = views::packs::BuildCardPackFront(templates, "CardPackFront");
    // Part of the template so that pooled fronts carry it; OnClicked looks this component up on
    // the front to pass the tap on.
    front.Object().AddComponent<views::packs::PackOpeningCard>();
    controller.cardPackFrontTemplate = front.Object();
    // Wakes the controller, whose OnWake builds the front pool from the template and the stack
    // container set above.
    root.SetActive(true);
}

}  // namespace game::screens::rewards
