/*
 * Builds the object tree of the team-preparation screen in code and stores its parts in the
 * controller's fields, so the controller does not have to look them up by name. Small helpers each
 * create a named child with its components, and BuildPreparationScene calls them panel by panel.
 * The root is switched off before anything is attached to it, and nothing here switches it on.
 * Some steps depend on earlier ones: a checkbox label's term must be set before Checkbox reads it,
 * and the energy panel must exist before its extra children are added.
 */
#include "game/screens/match/preparation/preparation_scene.h"

#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/match/preparation/preparation_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/toolkit/styling/styler.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_cards.h"

namespace game::screens::match::preparation {
namespace {

using engine::Handle;
using engine::SceneObject;
using shell::localization::LocalizationManager;
using Controller = PreparationDataController;
using views::cards::InventoryCardType;

// A null term leaves the new label's text unset, as for the value and cost labels. Any other term
// is looked up once, while the scene is being built.
engine::TextLabel* Text(SceneObject& parent, std::string name, const char* term = nullptr) {
    auto* text = parent.CreateChild(std::move(name)).AddComponent<engine::TextLabel>();
    if (term != nullptr) text->SetText(LocalizationManager::Term(term));
    return text;
}

// The range is fixed at 0 to 100 in whole numbers, so whoever feeds the slider has to use that
// scale: 30 out of 120 goes in as 25.
engine::Slider* Bar(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto* slider = object.AddComponent<engine::Slider>();
    slider->SetMinValue(0.0F);
    slider->SetMaxValue(100.0F);
    slider->SetWholeNumbers(true);
    return slider;
}

// With a null handler the button gets no click action here; the checkboxes and the training button
// are made that way.
engine::Button* Button(SceneObject& parent, std::string name, Controller& controller, void (Controller::*pressed)()) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::Image>();
    auto* button = object.AddComponent<engine::Button>();
    if (pressed != nullptr) {
        // The handler keeps a handle, not a reference, and resolves it at each click, so a click
        // that comes after the controller is gone does nothing.
        button->OnClick().Add(controller, [self = Handle<Controller>(controller), pressed] {
            if (Controller* live = self.Get()) (live->*pressed)();
        });
    }
    return button;
}

// Fills the given part in place. Without a bar, as for healing, part.bar is left as it was, so
// code that uses the part must allow for that.
void Booster(SceneObject& root, const char* name, Controller::BoosterPart& part, InventoryCardType kind, bool withBar,
             Controller& controller, void (Controller::*boost)()) {
    SceneObject& panel = root.CreateChild(name);
    part.valueText = Text(panel, "Value");
    if (withBar) part.bar = Bar(panel, "Bar");
    auto* card = views::cards::BuildCardTemplate(panel, "Card", kind, shell::references::TemplateType::SMALL);
    // The cast gives null when the template is some other kind of card, so part.card can be null
    // even though part.cardGroup below is set.
    part.card = dynamic_cast<views::cards::BoosterInventoryCard*>(card);
    if (card != nullptr) part.cardGroup = card->Object().AddComponent<engine::GroupVisibility>();
    part.costText = Text(panel, "Cost");
    part.button = Button(panel, "BoostButton", controller, boost);
    part.shopButton = Button(panel, "ShopButton", controller, &Controller::ShopButtonClicked);
    part.animation = panel.AddComponent<toolkit::animation::VKDScale>();
}

// The button and checkmark are returned through the reference parameters. label.term must already
// hold its term, because it is translated at the end of this function.
void Checkbox(SceneObject& root, const char* name, Handle<engine::Button>& button, Handle<SceneObject>& checkmark,
              Controller::TrainingLabel& label, Controller& controller) {
    SceneObject& box = root.CreateChild(name);
    button = Button(box, "Button", controller, nullptr);
    // The checkmark hangs under the button's own object, so the button has to be assigned first.
    checkmark = &button->Object().CreateChild("Checkmark");
    checkmark->AddComponent<engine::Image>();
    checkmark->SetActive(false);
    label.label = Text(box, "Label", label.term.c_str());
}

}  // namespace

void BuildPreparationScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<Controller>();

    SceneObject& preparation = root.CreateChild("Preparation");
    auto* preparationBar = preparation.AddComponent<toolkit::progress::PreparationBar>();
    preparationBar->slider = Bar(preparation, "Bar");
    preparationBar->text = Text(preparation, "Text");
    preparationBar->styler = preparation.AddComponent<toolkit::styling::ProgressBarStyler>();
    controller.preparationBar = preparationBar;

    Booster(root, "Energy", controller.energy, InventoryCardType::ENERGY, true, controller,
            &Controller::EnergyBoostButtonClicked);
    // Booster returns nothing, so its panel is fetched by name. The string has to match the one
    // passed to Booster just above.
    SceneObject& energy = *root.FindChild("Energy");
    // The controller is given the label's object here, not the text component.
    controller.fullEnergyLabel = Text(energy, "FullEnergyLabel", "team/full_energy_in")->Object();
    SceneObject& timerObject = energy.CreateChild("Timer");
    auto* timer = timerObject.AddComponent<toolkit::timer_display::TimerDisplay>();
    timer->TextElement = timerObject.AddComponent<engine::TextLabel>();
    controller.maxEnergyTimer = timer;
    Booster(root, "Morale", controller.morale, InventoryCardType::MORALE, true, controller,
            &Controller::MoraleBoostButtonClicked);
    Booster(root, "Healing", controller.healing, InventoryCardType::HEALING, false, controller,
            &Controller::HealAllButtonClicked);

    SceneObject& training = root.CreateChild("Training");
    controller.trainingRoot = training;
    controller.trainingFacilityImage = training.CreateChild("FacilityImage").AddComponent<engine::Image>();
    controller.firstTrainingLabel.term = "facilities/training/free_training";
    Checkbox(training, "FirstCheckbox", controller.firstTrainingCheckmarkButton, controller.firstTrainingCheckmark,
             controller.firstTrainingLabel, controller);
    controller.secondTrainingLabel.term = "facilities/training/extra_training";
    Checkbox(training, "SecondCheckbox", controller.secondTrainingCheckmarkButton, controller.secondTrainingCheckmark,
             controller.secondTrainingLabel, controller);
    // The button's parent is the "SecondCheckbox" object, so switching this container off hides
    // the button, checkmark and label together.
    controller.secondTrainingCheckboxContainer = controller.secondTrainingCheckmarkButton->Object().Parent();
    controller.trainingAnimation = training.AddComponent<toolkit::animation::VKDScale>();
    engine::Button* trainingButton = Button(training, "TrainingButton", controller, nullptr);
    controller.trainingButton = trainingButton;
    // Button has already put an Image on the same object, and that one is picked up here.
    controller.trainingButtonImage = trainingButton->Object().GetComponent<engine::Image>();
    controller.trainingButtonGroup = trainingButton->Object().AddComponent<engine::GroupVisibility>();
    controller.trainingButtonText = Text(trainingButton->Object(), "Text", Controller::TEAM_TRAINING_TERM);
    controller.trainingCheckbox = training.CreateChild("Checkbox");
    controller.trainingCheckbox->SetActive(false);
}

}  // namespace game::screens::match::preparation
