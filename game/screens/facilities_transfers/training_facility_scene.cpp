/*
 * Builds the training screen's object tree in code and stores a handle to each part the controller
 * works with. The root and its controller come first, then the main page with its panels and logs,
 * then the field page with its slots, markers, ball and buttons; the root is activated last.
 * Clicks travel back through small lambdas that call the controller's methods. Rows, slots and
 * markers are built once as inactive templates and handed to object pools. Parts are placed by
 * anchors given as left, bottom, right, top fractions of the parent.
 */
#include "game/screens/facilities_transfers/training_facility_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/slider.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/facilities_transfers/facility_scene_parts.h"
#include "game/screens/facilities_transfers/training_facility_data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/training/training_facility_views.h"
#include "game/views/training/training_result_views.h"
#include "game/views/training/training_templates.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/views/training/training_field_player.h"

namespace game::screens::facilities_transfers {
namespace {

using engine::Handle;
using engine::SceneObject;
using TrainingOperation = std::function<void(TrainingFacilityDataController&)>;
using AnimatedButton = toolkit::buttons::PressReleasableAnimatedButton;

constexpr int kSortOrder = 120;
constexpr float kTrainingRowHeight = 30.0F;
constexpr float kRowWidth = 360.0F;

// Builds a rounded button in the given area and wires its click to the controller. The four
// anchors are split into a lower-left and an upper-right corner: {0.2, 0.0, 0.8, 0.1} becomes
// (0.2, 0.0) and (0.8, 0.1). An empty operation adds no listener, which leaves the click to be
// wired later.
Handle<AnimatedButton> Button(SceneObject& parent, std::string name, std::string text, Anchors anchors,
                              TrainingFacilityDataController& controller, TrainingOperation operation) {
    auto& button = *toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), std::move(text));
    engine::LayoutRect::On(button.Object()).SetAnchors({anchors.left, anchors.bottom}, {anchors.right, anchors.top});
    if (operation) {
        // The callback holds a handle, not the reference, because the button keeps the callback
        // beyond this call. When the handle no longer yields a controller, the click does nothing.
        button.buttonCallback.Add([self = Handle<TrainingFacilityDataController>(controller), operation = std::move(operation)] {
            if (TrainingFacilityDataController* live = self.Get()) operation(*live);
        });
    }
    return Handle<AnimatedButton>(button);
}

// The upper half is split at 70% of the width between the usage text and the cost; the lower half
// is the button that runs `open`. The cost text sits under its own root, so both can be shown or
// hidden together.
Handle<views::training::TrainingInfo> InfoPanel(SceneObject& page, std::string name, Anchors anchors,
                                                TrainingFacilityDataController& controller, TrainingOperation open) {
    SceneObject& panel = AddPart(page, std::move(name), anchors);
    auto& info = *panel.AddComponent<views::training::TrainingInfo>();
    info.trainingUsageText = AddText(panel, "Usage", {0.0F, 0.5F, 0.7F, 1.0F});
    SceneObject& cost = AddPart(panel, "Cost", {0.7F, 0.5F, 1.0F, 1.0F});
    info.costRoot = cost;
    info.costText = AddText(cost, "Text", {});
    info.button = Button(panel, "Button", "", {0.0F, 0.0F, 1.0F, 0.5F}, controller, std::move(open));
    return Handle<views::training::TrainingInfo>(info);
}

// The group "<name>" with its rows in "Rows" and the inactive row template.
toolkit::pools::ObjectPool LogGroup(SceneObject& page, std::string name, Anchors anchors) {
    // Rows and templates are siblings: the vertical stack arranges just what lies under "Rows", so
    // the template takes no place in the list, and its inactive parent keeps it out of sight.
    SceneObject& group = AddPart(page, std::move(name), anchors);
    SceneObject& rows = AddPart(group, "Rows", {});
    rows.AddComponent<engine::VerticalStack>();
    SceneObject& templates = AddPart(group, "Templates", {});
    templates.SetActive(false);
    auto& row = views::training::BuildTrainingLogItem(templates, "Row");
    // A LayoutSize the row already carries is reused, so that a single component decides the size
    // the stack reads.
    auto* size = row.Object().GetComponent<engine::LayoutSize>();
    if (size == nullptr) size = row.Object().AddComponent<engine::LayoutSize>();
    size->SetPreferredHeight(kTrainingRowHeight);
    size->SetPreferredWidth(kRowWidth);
    return toolkit::pools::ObjectPool(&row.Object(), &rows, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
}

// The areas stack down the page without gaps: three panels of 0.2 each from 1.0 to 0.4, the reward
// text to 0.35, today's log to 0.2 and the earlier log to 0. Changing one height means moving its
// neighbour's edge too.
void BuildMainPage(SceneObject& page, TrainingFacilityDataController& controller) {
    controller.teamTrainingInfo = InfoPanel(page, "TeamInfo", {0.0F, 0.8F, 1.0F, 1.0F}, controller,
                                            [](TrainingFacilityDataController& c) { c.TeamTrainingInfoClicked(); });
    controller.academyTrainingInfo = InfoPanel(page, "AcademyInfo", {0.0F, 0.6F, 1.0F, 0.8F}, controller,
                                               [](TrainingFacilityDataController& c) { c.AcademyTrainingInfoClicked(false); });
    controller.individualTrainingInfo = InfoPanel(page, "IndividualInfo", {0.0F, 0.4F, 1.0F, 0.6F}, controller,
                                                  [](TrainingFacilityDataController& c) { c.IndividualTrainingInfoClicked(false); });
    controller.teamTrainingRewardText = AddText(page, "TeamReward", {0.0F, 0.35F, 1.0F, 0.4F});
    controller.trainingLogTodayObjectPool = LogGroup(page, "TodayLog", {0.0F, 0.2F, 1.0F, 0.35F});
    controller.trainingLogEarlierObjectPool = LogGroup(page, "EarlierLog", {0.0F, 0.0F, 1.0F, 0.2F});
}

// The order matters in places: a part must exist before its children are added, and a button
// before its image, label or cost text is taken from it.
void BuildFieldPage(SceneObject& page, TrainingFacilityDataController& controller) {
    controller.fieldPage = page;
    SceneObject& field = AddPart(page, "Field", {0.0F, 0.3F, 1.0F, 1.0F});
    controller.lightColoredGraphics.emplace_back(AddImage(field, "Grass", {}));
    controller.darkColoredGraphics.emplace_back(AddImage(field, "Lines", {0.45F, 0.0F, 0.55F, 1.0F}));

    SceneObject& info = AddPart(page, "Info", {0.0F, 0.15F, 1.0F, 0.3F});
    controller.popupInfoContainer = info;
    // Takes the lower half of the info area; the preparation texts, benefits and description share
    // the upper half, from 0.5 to 1.0.
    SceneObject& visuals = AddPart(info, "PreparationVisuals", {0.0F, 0.0F, 1.0F, 0.5F});
    controller.preparationBarVisualsContainer = visuals;
    SceneObject& barObject = AddPart(visuals, "Preparation", {});
    auto& bar = *barObject.AddComponent<toolkit::progress::PreparationBar>();
    bar.slider = AddSlider(barObject, "Bar", {});
    bar.text = AddText(barObject, "Value", {});
    controller.preparationBar = Handle<toolkit::progress::PreparationBar>(bar);

    SceneObject& slots = AddPart(page, "IndividualSlots", {0.0F, 0.3F, 1.0F, 0.9F});
    controller.individualTrainingsContainer = slots;
    SceneObject& slotList = AddPart(slots, "Slots", {});
    slotList.AddComponent<engine::VerticalStack>();
    SceneObject& templates = AddPart(slots, "Templates", {});
    templates.SetActive(false);
    auto& slot = views::training::BuildIndividualTrainingPlayerSlot(templates, "Slot", {});
    controller.individualPlayerSlotObjectPool =
        toolkit::pools::ObjectPool(&slot.Object(), &slotList, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    SceneObject& progress = AddPart(page, "ProgressBar", {0.1F, 0.12F, 0.9F, 0.15F});
    controller.trainingProgressBar = progress;
    // Left and right anchors both start at 0, so the fill has no width. Progress moves the right
    // one: at half way it stands at 0.5 and the fill covers half the bar.
    controller.trainingProgressBarFillImage = AddImage(progress, "Fill", {0.0F, 0.0F, 0.0F, 1.0F});
    progress.SetActive(false);

    controller.preparationHeaderText = AddText(info, "PreparationHeader", {0.0F, 0.5F, 0.5F, 0.7F});
    controller.preparationIncreaseText = AddText(info, "PreparationIncrease", {0.5F, 0.5F, 1.0F, 0.7F});
    // Both preparation texts start hidden, while the description and benefits beside them stay
    // visible.
    controller.preparationHeaderText->Object().SetActive(false);
    controller.preparationIncreaseText->Object().SetActive(false);
    controller.trainingDescriptionText = AddText(info, "Description", {0.0F, 0.8F, 1.0F, 1.0F});
    controller.firstBenefitText = AddText(info, "FirstBenefit", {0.0F, 0.7F, 0.5F, 0.8F});
    controller.secondBenefitText = AddText(info, "SecondBenefit", {0.5F, 0.7F, 1.0F, 0.8F});

    // The markers run on the field; the ball is drawn above them.
    SceneObject& markers = AddPart(field, "Markers", {});
    SceneObject& markerTemplates = AddPart(field, "MarkerTemplates", {});
    markerTemplates.SetActive(false);
    // All four anchors are 0.5, which pins the marker to a single point in the middle of the field
    // instead of stretching it with its parent.
    SceneObject& marker = AddPart(markerTemplates, "Marker", {0.5F, 0.5F, 0.5F, 0.5F});
    marker.AddComponent<views::training::TrainingFieldPlayer>();
    SceneObject& shirtObject = AddPart(marker, "Jersey", {});
    auto& shirt = *shirtObject.AddComponent<views::team::TeamJersey>();
    shirt.kitImage = AddImage(shirtObject, "kitImage", {});
    shirt.externalImage = AddImage(shirtObject, "externalImage", {});
    // Pooled markers go under "Markers", which is created before the ball, so those added later
    // still stay beneath it.
    controller.trainingFieldPlayerObjectPool =
        toolkit::pools::ObjectPool(&marker, &markers, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    SceneObject& ball = AddPart(field, "Ball", {0.5F, 0.5F, 0.5F, 0.5F});
    // The ball carries the same component as the players' markers, but it is a single object
    // outside the pool and has no jersey.
    controller.trainingFieldBall = Handle<views::training::TrainingFieldPlayer>(
        *ball.AddComponent<views::training::TrainingFieldPlayer>());

    // Expects the Image on the button's own object, not on a child.
    const auto image = [](const Handle<AnimatedButton>& button) {
        return Handle<engine::Image>(*button->Object().GetComponent<engine::Image>());
    };
    // Start, next and leave share the area from 0.2 to 0.8, while continue and the small next
    // button lie side by side at 0.05 to 0.45 and 0.55 to 0.95. The two layouts overlap, so either
    // one wide button or the pair can be shown at a time.
    controller.startTrainingButton = Button(page, "StartButton", "", {0.2F, 0.0F, 0.8F, 0.1F}, controller,
                                            [](TrainingFacilityDataController& c) { c.StartTrainingButtonClicked(); });
    // Built without a listener, as are both next buttons: what the click does depends on the
    // training in view, such as the coins of its first unpaid slot.
    controller.continueTrainingButton = Button(page, "ContinueButton", "", {0.05F, 0.0F, 0.45F, 0.1F}, controller, {});
    controller.smallContinueToNextTrainingButton =
        Button(page, "SmallNextButton", "", {0.55F, 0.0F, 0.95F, 0.1F}, controller, {});
    controller.continueToNextTrainingButton = Button(page, "NextButton", "", {0.2F, 0.0F, 0.8F, 0.1F}, controller, {});
    // Leaving goes through the transition manager and needs nothing from the controller; without a
    // manager the click is ignored.
    controller.leaveButton = Button(page, "LeaveButton", "", {0.2F, 0.0F, 0.8F, 0.1F}, controller, [](TrainingFacilityDataController&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
    // A child of the slots container, not of the page, so it appears and disappears with the
    // individual slots. Its 0.9 to 1.0 is measured inside that container, which spans 0.3 to 0.9
    // of the page, and so comes to 0.84 to 0.9 of the page.
    controller.coachPicksButton = Button(slots, "CoachPicksButton", "", {0.7F, 0.9F, 1.0F, 1.0F}, controller,
                                         [](TrainingFacilityDataController& c) { c.CoachPicksAutofillClicked(); });
    // Bounces while an individual slot is open.
    controller.coachPicksButton->Object().AddComponent<engine::Animator>();
    // Sits on the right 40% of the continue button and, as its child, is hidden along with it.
    controller.continueTrainingCostText =
        AddText(controller.continueTrainingButton->Object(), "Cost", {0.6F, 0.0F, 1.0F, 1.0F});
    controller.startTrainingButtonImage = image(controller.startTrainingButton);
    controller.continueTrainingButtonImage = image(controller.continueTrainingButton);
    controller.smallContinueToNextTrainingButtonImage = image(controller.smallContinueToNextTrainingButton);
    controller.continueToNextTrainingButtonImage = image(controller.continueToNextTrainingButton);
    controller.leaveButtonImage = image(controller.leaveButton);
    // Finds the text by the child name "Label", so that name must match the one the button builder
    // gives.
    const auto label = [](const Handle<AnimatedButton>& button) {
        return Handle<engine::TextLabel>(*button->Object().Find("Label")->GetComponent<engine::TextLabel>());
    };
    controller.continueToNextTrainingText = label(controller.continueToNextTrainingButton);
    controller.smallContinueToNextTrainingText = label(controller.smallContinueToNextTrainingButton);
    controller.exitButton = AddPart(page, "ExitButton", {0.0F, 0.92F, 0.12F, 1.0F});
    // The five action buttons overlap, so all start hidden until a button state is chosen. The
    // loop goes over pointers to the controller's own handles and copies none.
    for (const auto* button : {&controller.startTrainingButton, &controller.continueTrainingButton,
                               &controller.smallContinueToNextTrainingButton, &controller.continueToNextTrainingButton,
                               &controller.leaveButton}) {
        (*button)->Object().SetActive(false);
    }
}

}  // namespace

// The timings are copied into the controller, so the caller's object need not outlive this call.
void BuildTrainingFacilityScene(engine::Scene& scene, const TrainingTimings& timings) {
    SceneObject& root = AddPopupRoot(scene, kSortOrder);
    auto& controller = *root.AddComponent<TrainingFacilityDataController>();
    controller.timings = timings;
    SceneObject& pages = AddPart(root, "Pages", {});
    auto& pageRoot = *pages.AddComponent<shell::pages::ContentPageRoot>();
    controller.mainPageRoot = pageRoot;
    // The scene root and the controller must point at the same page root, the one that holds both
    // pages built below.
    root.GetComponent<framework::core::controllers::SceneRoot>()->MainContentPageRoot = pageRoot;
    BuildMainPage(AddPart(pages, "MainPage", {}), controller);
    BuildFieldPage(AddPart(pages, "FieldPage", {}), controller);
    // Comes last because loading the content refreshes the whole screen, and that relies on the
    // handles and pools filled above.
    root.SetActive(true);
}

// Uses the default pacing declared in TrainingTimings, for example 1.0 second for the preparation
// bar.
void BuildTrainingFacilityScene(engine::Scene& scene) { BuildTrainingFacilityScene(scene, TrainingTimings()); }

}  // namespace game::screens::facilities_transfers
