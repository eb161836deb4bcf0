/*
 * Builds the popup's object tree in code and hands the controller what it works with.
 * BuildTrainingDetailsScene creates the root and the controller first, then passes the controller
 * to the two window builders, which make the objects and store handles and pools in its public
 * fields. Presses go the other way: Bind puts an operation into a button's callback, and the
 * operation calls a public method of the controller. Row, card, skill and marker templates sit
 * under inactive parents and are handed on for copying. The root is activated last, once these
 * fields are filled.
 */
#include "game/screens/facilities_transfers/training_details_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/screens/facilities_transfers/training_details_data_controller.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/player/simple/player_single_skill.h"
#include "game/views/training/training_facility_views.h"
#include "game/views/training/training_templates.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;
using DetailsOperation = std::function<void(TrainingDetailsDataController&)>;

constexpr float kDetailsRowHeight = 40.0F;
constexpr float kCardWidth = 120.0F;
constexpr float kCardHeight = 170.0F;
// Both colours go into the row template of both lists, so the choice between them is made for each
// row when it is filled and not by the list it stands in.
constexpr engine::Color kRecommendedColor{0.2F, 0.55F, 0.45F, 1.0F};
constexpr engine::Color kNormalColor{0.15F, 0.15F, 0.2F, 1.0F};

// The callback keeps a handle and not the reference it was given. The handle is resolved again at
// each press, so a press that comes after the controller is gone finds null and does nothing.
void Bind(toolkit::buttons::PressReleasableAnimatedButton& button, TrainingDetailsDataController& controller, DetailsOperation operation) {
    button.buttonCallback.Add([self = Handle<TrainingDetailsDataController>(controller), operation = std::move(operation)] {
        if (TrainingDetailsDataController* live = self.Get()) operation(*live);
    });
}

// Anchors lists left, bottom, right, top as fractions of the parent, while SetAnchors takes the
// lower left and the upper right corner. The confirm button's {0.3, 0, 0.7, 0.08} thus becomes
// (0.3, 0) and (0.7, 0.08).
void Button(SceneObject& parent, std::string name, std::string text, Anchors anchors, TrainingDetailsDataController& controller,
            DetailsOperation operation) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    Bind(button, controller, std::move(operation));
}

// A sort button whose label is a localised header.
Handle<views::training::LocalizedText> Header(SceneObject& headers, std::string name, const char* term, Anchors anchors,
                                              TrainingDetailsDataController& controller, DetailsOperation operation) {
    // The button is built with an empty text because Localize fills its label further down. The
    // name is copied and not moved, unlike in Button.
    auto& button = *toolkit::buttons::BuildGenericSquareButton(headers, name, "");
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    Bind(button, controller, std::move(operation));
    auto& text = *button.Object().AddComponent<views::training::LocalizedText>();
    // The button builder supplies the child "Label", and this line depends on that name. The label
    // and the term must both be set before Localize, which needs the term to look up and the label
    // to write to.
    text.label = Handle<engine::TextLabel>(*button.Object().Find("Label")->GetComponent<engine::TextLabel>());
    text.term = term;
    text.Localize();
    return Handle<views::training::LocalizedText>(text);
}

// A vertical list with its inactive row template; the pool fills it.
toolkit::pools::ObjectPool PlayerList(SceneObject& window, std::string name, Anchors anchors) {
    SceneObject& list = AddPart(window, std::move(name), anchors);
    list.AddComponent<engine::VerticalStack>();
    // The templates are a sibling of the list and not a child, so the vertical stack never has to
    // lay out the template among the real rows. The name derives from the list's: "Recommended"
    // gets "RecommendedTemplates".
    SceneObject& templates = AddPart(window, list.Name() + "Templates", {});
    templates.SetActive(false);
    auto& row = views::training::BuildTrainablePlayerListItem(templates, "Row", {kRecommendedColor, kNormalColor});
    auto* size = row.Object().GetComponent<engine::LayoutSize>();
    // The row builder may already have put a LayoutSize on the row. It is reused then, so that the
    // row doesn't end up with two of them asking for different sizes.
    if (size == nullptr) size = row.Object().AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kDetailsRowHeight);
    size->SetPreferredWidth(kScreenWidth);
    return toolkit::pools::ObjectPool(&row.Object(), &list, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

// The five headers share their edges (0.4, 0.55, 0.7, 0.85) and so fill the top tenth of the
// window without gap or overlap. The recommended list takes the height from 0.5 to 0.9 and the
// others the half below. Moving one edge means moving its neighbour's too.
void BuildPlayerWindow(SceneObject& window, TrainingDetailsDataController& controller) {
    controller.selectPlayerwindowRoot = window;
    SceneObject& headers = AddPart(window, "Headers", {0.0F, 0.9F, 1.0F, 1.0F});
    controller.nameLocalize = Header(headers, "Name", "general/name", {0.0F, 0.0F, 0.4F, 1.0F}, controller,
                                     [](TrainingDetailsDataController& c) { c.SortPlayerListByName(); });
    controller.positionLocalize = Header(headers, "Position", "general/position", {0.4F, 0.0F, 0.55F, 1.0F},
                                         controller, [](TrainingDetailsDataController& c) { c.SortPlayerListByPosition(); });
    controller.ageLocalize = Header(headers, "Age", "general/age", {0.55F, 0.0F, 0.7F, 1.0F}, controller,
                                    [](TrainingDetailsDataController& c) { c.SortPlayerListByAge(); });
    controller.averageSkillLocalize = Header(headers, "Skill", "general/skill", {0.7F, 0.0F, 0.85F, 1.0F},
                                             controller, [](TrainingDetailsDataController& c) { c.SortPlayerListBySkillValuee(); });
    controller.potentialLocalize = Header(headers, "Potential", "general/potential", {0.85F, 0.0F, 1.0F, 1.0F},
                                          controller, [](TrainingDetailsDataController& c) { c.SortPlayerListByPotential(); });
    controller.recommendedPlayerObjectPool = PlayerList(window, "Recommended", {0.0F, 0.5F, 1.0F, 0.9F});
    controller.playerObjectPool = PlayerList(window, "Others", {0.0F, 0.0F, 1.0F, 0.5F});
}

// From top to bottom the window is cut into bands: header and potential from 0.85 up, carousel
// down to 0.45, page markers to 0.4, skills to 0.1, and the confirm button below 0.08. The
// inactive "Templates" object made on the way holds the marker, the card and the skill row, so it
// has to exist before those three are built.
void BuildTrainingWindow(SceneObject& window, TrainingDetailsDataController& controller) {
    controller.selectTrainingwindowRoot = window;
    SceneObject& headerObject = AddPart(window, "Header", {0.0F, 0.85F, 0.7F, 1.0F});
    auto& header = *headerObject.AddComponent<views::player::PlayerDetailsHeaderWidget>();
    header.playingPositionsText = AddText(headerObject, "Positions", {0.0F, 0.5F, 1.0F, 1.0F});
    header.nationalityText = AddText(headerObject, "Nationality", {0.0F, 0.0F, 1.0F, 0.5F});
    controller.playerHeader = Handle<views::player::PlayerDetailsHeaderWidget>(header);

    SceneObject& potentialObject = AddPart(window, "Potential", {0.7F, 0.85F, 1.0F, 1.0F});
    auto& potential = *potentialObject.AddComponent<views::player::PlayerPotentialWidget>();
    potential.lineText = AddText(potentialObject, "Line", {0.4F, 0.0F, 0.6F, 1.0F});
    potential.lineText->SetText("-");
    // Each entry carries a pointer to the widget's member, so one loop body builds both counters
    // and stores each in its own field. They take the left and right 0.4 of the width, around the
    // fixed dash in the middle 0.2.
    for (const auto& [name, anchors, field] :
         {std::tuple{"Min", Anchors{0.0F, 0.0F, 0.4F, 1.0F}, &views::player::PlayerPotentialWidget::potentialMinAmountText},
          std::tuple{"Max", Anchors{0.6F, 0.0F, 1.0F, 1.0F}, &views::player::PlayerPotentialWidget::potentialMaxAmountText}}) {
        engine::TextLabel& text = AddText(potentialObject, name, anchors);
        auto& counter = *text.Object().AddComponent<shell::liminal::LiminalText>();
        counter.useChangeDisplayObject = false;
        potential.*field = Handle<shell::liminal::LiminalText>(counter);
    }
    controller.playerPotentialWidget = Handle<views::player::PlayerPotentialWidget>(potential);

    SceneObject& carousel = AddPart(window, "Carousel", {0.0F, 0.45F, 1.0F, 0.85F});
    SceneObject& content = carousel.CreateChild("Content");
    auto& contentRect = engine::LayoutRect::On(content);
    // Both anchors lie on the left edge but span the full height. With a size delta of zero the
    // content is as tall as the carousel and starts with no width of its own; the pivot on the
    // left edge makes it grow to the right as cards are added.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    auto& view = *carousel.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *carousel.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    SceneObject& paginator = AddPart(window, "Paginator", {0.3F, 0.4F, 0.7F, 0.45F});
    paginator.AddComponent<engine::HorizontalStack>();
    SceneObject& templates = AddPart(window, "Templates", {});
    templates.SetActive(false);
    engine::Image& marker = AddImage(templates, "Marker", {});
    // The paginator is a horizontal stack, so a marker states the size it wants through
    // LayoutSize. The marker has no anchors of its own that would give it one.
    auto& markerSize = *marker.Object().AddComponent<engine::LayoutSize>();
    markerSize.SetPreferredWidth(10.0F);
    markerSize.SetPreferredHeight(10.0F);
    snap.paginatorTemplate = Handle<SceneObject>(marker.Object());
    snap.paginatorParent = Handle<SceneObject>(paginator);
    controller.cardScrollSnap = Handle<toolkit::scroll::ScrollSnap>(snap);

    views::cards::InventoryCardBase* card = views::cards::BuildCardTemplate(
        templates, "TrainingCard", views::cards::InventoryCardType::TRAINING, views::cards::TemplateType::BIG);
    auto& cardSize = *card->Object().AddComponent<engine::LayoutSize>();
    cardSize.SetPreferredWidth(kCardWidth);
    cardSize.SetPreferredHeight(kCardHeight);
    views::cards::InventoryCardObjectPools::Arguments pools;
    // Ties the training card type to the carousel's content, so card views taken from these pools
    // become pages of the carousel.
    pools.cardObjectPoolTransforms.emplace_back(views::cards::InventoryCardType::TRAINING, Handle<SceneObject>(content));
    pools.templateObject = Handle<SceneObject>(card->Object());
    pools.useOldTemplates = false;
    // The component sits on the window itself and not on the inactive templates object, where it
    // would be inactive as well.
    controller.inventoryCardObjectPools =
        Handle<views::cards::InventoryCardObjectPools>(*window.AddComponent<views::cards::InventoryCardObjectPools>(std::move(pools)));

    SceneObject& skills = AddPart(window, "Skills", {0.0F, 0.1F, 1.0F, 0.4F});
    skills.AddComponent<engine::VerticalStack>();
    SceneObject& skillRow = AddPart(templates, "SkillRow", {});
    auto& skill = *skillRow.AddComponent<views::player::PlayerSingleSkill>();
    skill.skillNameText = AddText(skillRow, "Name", {0.0F, 0.0F, 0.7F, 1.0F});
    skill.valueText = AddText(skillRow, "Value", {0.7F, 0.0F, 1.0F, 1.0F});
    auto& skillSize = *skillRow.AddComponent<engine::LayoutSize>();
    // At 20 units a row, the controller's limit of six rows needs 120 units of height. Raise one
    // and the skills band has to have room for it.
    skillSize.SetPreferredHeight(20.0F);
    skillSize.SetPreferredWidth(kScreenWidth);
    controller.skillObjectPool =
        toolkit::pools::ObjectPool(&skillRow, &skills, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);

    Button(window, "ConfirmButton", "OK", {0.3F, 0.0F, 0.7F, 0.08F}, controller,
           [](TrainingDetailsDataController& c) { c.SelectTrainingCard(); });
}

}  // namespace

void BuildTrainingDetailsScene(engine::Scene& scene) {
    SceneObject& root = AddPopupRoot(scene, TRAINING_DETAILS_SORT_ORDER);
    // The facility beneath shows a new assignment only when it loads again.
    root.GetComponent<framework::core::controllers::SceneRoot>()->ensureLoadContentOnClose = true;
    auto& controller = *root.AddComponent<TrainingDetailsDataController>();
    SceneObject& panel = AddPopupPanel(root, kScreenWidth, kScreenHeight);
    // Both windows cover the same area, so only one of them should be active at a time. They stop
    // at 0.92 of the height, which leaves the strip above free for the close button in either
    // window.
    BuildPlayerWindow(AddPart(panel, "SelectPlayerWindow", {0.0F, 0.0F, 1.0F, 0.92F}), controller);
    BuildTrainingWindow(AddPart(panel, "SelectTrainingWindow", {0.0F, 0.0F, 1.0F, 0.92F}), controller);
    // Closing needs nothing from the controller, which is passed only because Bind ties each press
    // to a live one. Without a transition manager the press has no effect.
    Button(panel, "CloseButton", "X", {0.88F, 0.94F, 1.0F, 1.0F}, controller, [](TrainingDetailsDataController&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
    // Has to stay the last step: whatever activation starts in the controller then finds its
    // windows, pools and labels in place.
    root.SetActive(true);
}

}  // namespace game::screens::facilities_transfers
