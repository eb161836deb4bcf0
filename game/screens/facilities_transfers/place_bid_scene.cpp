/*
 * Builds the object tree of the place-bid popup and hands its parts to the popup's controller
 * through handles. BuildPlaceBidScene makes the root and the controller first, since the two
 * section helpers write straight into the controller they are given. Both the option row and the
 * contract preview rest on an inactive template that stays in the tree as a source for the shown
 * entries. The root is activated last, when the handles have been filled in.
 */
#include "game/screens/facilities_transfers/place_bid_scene.h"

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/screens/facilities_transfers/place_bid_data_controller.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/toggles/toggle_buttons.h"
#include "game/views/transfer/filter_views.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::SceneObject;

constexpr int kPlaceBidSortOrder = 170;

void Sized(SceneObject& object, float width, float height) {
    auto& size = *object.AddComponent<engine::LayoutSize>();
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(height);
}

// The row's template is the generic rounded button with a toggle added, and the button's own image
// doubles as the toggle graphic. It is switched off so that it does not appear as an option with
// an empty label.
void BidOptions(SceneObject& panel, PlaceBidDataController& c) {
    SceneObject& row = AddPart(panel, "BidOptions", {0.05F, 0.62F, 0.95F, 0.72F});
    row.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    auto& option = toolkit::buttons::BuildGenericRoundedButton(row, "OptionTemplate", "")->Object();
    option.SetActive(false);
    Sized(option, 100.0F, 50.0F);
    auto* toggle = option.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    toggle->toggleGraphic = option.GetComponent<engine::Image>();
    auto* buttons = row.AddComponent<toolkit::toggles::ToggleButtons>();
    buttons->optionTemplate = option;
    c.bidOptions = buttons;
}

// The template is a child of the panel and not of the container, so it is not itself among the
// container's children. The two colour pairs let one preview object show either an affordable or
// an unaffordable length without a second template.
void ContractPreview(SceneObject& panel, PlaceBidDataController& c) {
    SceneObject& container = AddPart(panel, "ContractPreview", {0.05F, 0.30F, 0.95F, 0.45F});
    container.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    SceneObject& preview = AddPart(panel, "ContractPreviewTemplate");
    preview.SetActive(false);
    Sized(preview, 100.0F, 80.0F);
    auto* object = preview.AddComponent<views::transfer::ContractPreviewObject>();
    object->backgroundImage = preview.AddComponent<engine::Image>();
    object->costText = AddText(preview, "CostText", {0.0F, 0.5F, 1.0F, 1.0F});
    object->seasonContractText = AddText(preview, "SeasonsText", {0.0F, 0.0F, 1.0F, 0.5F});
    object->normalTextColor = {1.0F, 1.0F, 1.0F, 1.0F};
    object->unaffordableTextColor = {0.9F, 0.3F, 0.3F, 1.0F};
    object->normalBackgroundColor = {0.2F, 0.3F, 0.5F, 1.0F};
    object->unaffordableBackgroundColor = {0.3F, 0.2F, 0.2F, 1.0F};
    c.contractPreviewContainer = container;
    c.contractPreviewTemplate = preview;
}

}  // namespace

// The vertical bands, given by the second and fourth number of each rectangle, do not overlap:
// options 0.62 to 0.72, balance 0.54 to 0.60, contract text 0.46 to 0.53, previews 0.30 to 0.45,
// button 0.08 to 0.18. A new part has to fit between them.
void BuildPlaceBidScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, kPlaceBidSortOrder);
    auto& c = *root.AddComponent<PlaceBidDataController>();
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);
    c.priceText = AddText(panel, "PriceText", {0.1F, 0.78F, 0.9F, 0.88F});
    BidOptions(panel, c);
    c.remainingBalanceLabel = AddText(panel, "RemainingBalanceLabel", {0.1F, 0.54F, 0.6F, 0.60F});
    c.remainingBalanceAmountText = AddText(panel, "RemainingBalanceAmountText", {0.6F, 0.54F, 0.9F, 0.60F});
    c.contractInfoText = AddText(panel, "ContractInfoText", {0.1F, 0.46F, 0.9F, 0.53F});
    ContractPreview(panel, c);
    auto* button = toolkit::buttons::BuildGenericRoundedButton(panel, "PlaceBidButton", "");
    engine::LayoutRect::On(button->Object()).SetAnchors({0.2F, 0.08F}, {0.8F, 0.18F});
    c.placeBidButton = button;
    // The label is looked up by name inside the generic button. If no child is called "Label",
    // placeBidLabel stays unset and the button keeps its empty text.
    if (SceneObject* label = button->Object().FindChild("Label")) {
        auto* term = label->AddComponent<shell::localization::LocalizedTermText>();
        term->term = "transfer/place_bid";
        term->label = label->GetComponent<engine::TextLabel>();
        c.placeBidLabel = term;
    }
    AddPopupCloseButton(panel);
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers
