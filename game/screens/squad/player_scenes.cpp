/*
 * Builds the object trees of the player screen, the player details popup, the trait popup and the
 * player showcase in code. Every public builder starts from the same inactive root, puts its
 * controller there, then creates named children and stores handles to them in the controller's
 * fields. Small helpers make the common parts, and one function per section or window fills in its
 * share of the fields. Presses reach the controller through handles that are looked up at the time
 * of the press. Creation order counts: later children lie over earlier ones, and some steps use
 * objects that an earlier step stored. The roots are still inactive when the builders return.
 */
#include "game/screens/squad/player_scenes.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/squad/player_data_controller.h"
#include "game/screens/squad/player_details_data_controller.h"
#include "game/screens/squad/player_info_popups.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/scroll/vkd_target_scroll.h"
#include "game/toolkit/scroll_selection_line/scroll_selection_line.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/details/player_abilities.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/player/simple/player_single_skill.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/player/simple/skill_category_container.h"
#include "game/views/team/lists/stat_list_views.h"
#include "game/views/transfer/filter_views.h"

namespace game::screens::squad {
namespace {

using engine::Handle;
using engine::SceneObject;
using Position = PlayerDataController::SidedPlayingPosition;

// Returns the label, not the object it sits on. Callers that want to place or hide it go through
// Object().
engine::TextLabel* PlainText(SceneObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::TextLabel>();
}

// Bars run from 0 to 100, so a controller sets a value on that scale and not a fraction from 0 to
// 1.
engine::Slider* Bar(SceneObject& parent, std::string name) {
    auto* slider = parent.CreateChild(std::move(name)).AddComponent<engine::Slider>();
    slider->SetMinValue(0.0F);
    slider->SetMaxValue(100.0F);
    return slider;
}

// The image gives the button a surface that a press can land on. No handler is attached here:
// either the caller adds one or the button is just stored in a controller.
engine::Button* Button(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
}

// A button bound to one of the player screen's handlers.
engine::Button* Bound(SceneObject& parent, std::string name, PlayerDataController& controller,
                      void (PlayerDataController::*pressed)()) {
    engine::Button* button = Button(parent, std::move(name));
    // The lambda holds a handle, not the reference it was given. If the controller is gone when
    // the press arrives, Get() gives null and the press does nothing.
    button->OnClick().Add(controller, [self = Handle<PlayerDataController>(controller), pressed] {
        if (PlayerDataController* live = self.Get()) (live->*pressed)();
    });
    return button;
}

// The same guarded binding as Bound, but open to other controller types, for the popups that close
// through a method of their own controller. The button isn't stored anywhere.
template <class Controller>
void CloseButton(SceneObject& root, Controller& controller, void (Controller::*close)()) {
    Button(root, "CloseButton")->OnClick().Add(controller, [self = Handle<Controller>(controller), close] {
        if (Controller* live = self.Get()) (live->*close)();
    });
}

// The root is made inactive before anything is added and no builder here switches it on.
// Components therefore don't start while the controller's fields are still being filled. Whoever
// uses the scene has to activate the root.
SceneObject& PopupRoot(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    return root;
}

// A hidden template: pooled copies go under its parent.
SceneObject& Template(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.SetActive(false);
    return object;
}

// The previous and next buttons are stored without a handler, unlike those made through Bound.
void Header(SceneObject& root, PlayerDataController& c) {
    SceneObject& header = root.CreateChild("Header");
    c.nameText = PlainText(header, "NameText");
    c.positionsText = PlainText(header, "PositionsText");
    c.ageText = PlainText(header, "AgeText");
    c.weightText = PlainText(header, "WeightText");
    c.heightText = PlainText(header, "HeightText");
    c.previousButton = Button(header, "PreviousButton");
    c.nextButton = Button(header, "NextButton");
}

// The fields come in by reference, so one function builds both the energy and the morale meter
// with the same child names under different panels.
void Meter(SceneObject& root, const char* name, Handle<engine::Slider>& bar, Handle<engine::TextLabel>& inside,
           Handle<engine::TextLabel>& outside) {
    SceneObject& panel = root.CreateChild(name);
    engine::Slider* slider = Bar(panel, "Bar");
    bar = slider;
    // This text is a child of the bar itself, the outside one a child of the panel. Both hold the
    // same kind of label, so the controller can use whichever suits the fill.
    inside = PlainText(slider->Object(), "InsideText");
    outside = PlainText(panel, "OutsideText");
}

// There are two objects called "NameText", one under the card and one under its "SimplePlayer".
// They belong to different components, so a search by name has to include the parent.
void Card(SceneObject& root, PlayerDataController& c) {
    SceneObject& card = root.CreateChild("Card");
    auto* emblem = card.AddComponent<views::player::PlayerEmblem>();
    SceneObject& figure = card.CreateChild("SimplePlayer");
    auto* simple = figure.AddComponent<views::player::SimplePlayer>();
    simple->playerNameText = PlainText(figure, "NameText");
    emblem->simplePlayer = simple;
    emblem->nameText = PlainText(card, "NameText");
    emblem->positionText = PlainText(card, "PositionText");
    c.playerEmblem = emblem;
    // The background hangs on the root and not on the card, so hiding or moving the card leaves it
    // where it is.
    c.background = root.CreateChild("Background").AddComponent<views::player::PlayerBackground>();
}

void Tabs(SceneObject& root, PlayerDataController& c) {
    SceneObject& bar = root.CreateChild("TabBar");
    auto* tabs = bar.AddComponent<toolkit::tabs::TabBar>();
    // The position in this list is the tab's index: 0 for the details, 1 for the statistics.
    // Reordering the names changes what an index means to the code that uses the bar.
    for (const char* name : {"DetailsTab", "StatisticsTab"}) {
        engine::Button* button = Button(bar, name);
        toolkit::tabs::TabBar::Tab tab;
        tab.button = button;
        tab.selectedLook = button->Object().CreateChild("Selected");
        tab.unselectedLook = button->Object().CreateChild("Unselected");
        tabs->tabs.push_back(std::move(tab));
    }
    c.tabBar = tabs;
}

void PositionMap(SceneObject& page, PlayerDataController& c) {
    SceneObject& map = page.CreateChild("PositionMap");
    // The two side forwards have fields of their own, while the table below ties every other dot
    // to exactly one sided position.
    c.leftForwardDot = map.CreateChild("LeftForwardDot").AddComponent<engine::Image>();
    c.rightForwardDot = map.CreateChild("RightForwardDot").AddComponent<engine::Image>();
    // The names follow the place on the pitch and the values follow the positions, and the two
    // don't match word for word. "LeftDefensiveMidfieldDot", for example, lights for
    // LEFT_WING_BACK. Together with the two side forwards the map has sixteen dots.
    const std::pair<const char*, Position> dots[] = {
        {"CenterForwardDot", Position::CENTER_FORWARD},
        {"LeftAttackingMidfieldDot", Position::LEFT_ATTACKING_MIDFIELDER},
        {"CenterAttackingMidfieldDot", Position::CENTER_ATTACKING_MIDFIELDER},
        {"RightAttackingMidfieldDot", Position::RIGHT_ATTACKING_MIDFIELDER},
        {"LeftMidfieldDot", Position::LEFT_MIDFIELDER},
        {"CenterMidfieldDot", Position::CENTER_MIDFIELDER},
        {"RightMidfieldDot", Position::RIGHT_MIDFIELDER},
        {"LeftDefensiveMidfieldDot", Position::LEFT_WING_BACK},
        {"CenterDefensiveMidfieldDot", Position::DEFENDING_MIDFIELDER},
        {"RightDefensiveMidfieldDot", Position::RIGHT_WING_BACK},
        {"LeftBackDot", Position::LEFT_FULL_BACK},
        {"CenterBackDot", Position::CENTER_BACK},
        {"RightBackDot", Position::RIGHT_FULL_BACK},
        {"GoalkeeperDot", Position::GOALKEEPER},
    };
    // A dot is stored with its position, so the controller can go through the list without knowing
    // the objects' names.
    for (const auto& [name, position] : dots) {
        c.positionDots.push_back({map.CreateChild(name).AddComponent<engine::Image>(), position});
    }
}

void Feet(SceneObject& page, PlayerDataController& c) {
    SceneObject& feet = page.CreateChild("Feet");
    // The marker and its image share one object, and the image has to be handed to the marker
    // explicitly.
    const auto foot = [&feet](const char* name) {
        SceneObject& object = feet.CreateChild(name);
        auto* marker = object.AddComponent<views::player::PlayerFootingFoot>();
        marker->footImage = object.AddComponent<engine::Image>();
        return marker;
    };
    c.leftFoot = foot("LeftFoot");
    c.rightFoot = foot("RightFoot");
}

void ContractAndTransfer(SceneObject& page, PlayerDataController& c) {
    SceneObject& contract = page.CreateChild("Contract");
    engine::Button* button = Bound(contract, "ContractButton", c, &PlayerDataController::ContractPressed);
    c.contractButton = button;
    c.contractRemainingText = PlainText(button->Object(), "RemainingText");
    // For the two unit labels the object is kept and not the label, so the controller can switch
    // between days and matches by showing one and hiding the other, without touching the text.
    c.daysLeftLabel = PlainText(button->Object(), "DaysLeftLabel")->Object();
    c.matchesLeftLabel = PlainText(button->Object(), "MatchesLeftLabel")->Object();
    c.contractIcon = button->Object().CreateChild("Icon").AddComponent<engine::Image>();

    SceneObject& transfer = page.CreateChild("TransferButtonContainer");
    c.transferButtonContainer = transfer;
    c.transferButton = Bound(transfer, "TransferButton", c, &PlayerDataController::ListPlayerPressed);
    c.valueText = PlainText(transfer, "ValueText");
    // It sits on the page, outside the transfer container, so hiding the container leaves it
    // visible. It is stored without a handler.
    c.externalPlatformButton = Button(page, "ExternalPlatformButton");
}

void Analysis(SceneObject& page, PlayerDataController& c) {
    SceneObject& potentialObject = page.CreateChild("Potential");
    auto* potential = potentialObject.AddComponent<views::player::PlayerPotentialWidget>();
    // The two containers are siblings for the running and the finished state, so switching between
    // them doesn't disturb the line text, which belongs to neither.
    potential->currentlyAnalyzingContainer = potentialObject.CreateChild("CurrentlyAnalyzing");
    potential->finishedAnalyzingContainer = potentialObject.CreateChild("FinishedAnalyzing");
    potential->lineText = PlainText(potentialObject, "LineText");
    c.potentialWidget = potential;

    SceneObject& steps = page.CreateChild("AnalysisSteps");
    // The template is hidden and lies beside "AnalysisSteps", not inside it, so that parent holds
    // nothing but the copies made from it.
    SceneObject& step = Template(page, "AnalysisStepTemplate");
    auto* stepObject = step.AddComponent<views::player::PlayerAnalysisStepObject>();
    stepObject->currentlyAnalyzingContainer = step.CreateChild("CurrentlyAnalyzing");
    stepObject->finishedAnalyzingContainer = step.CreateChild("FinishedAnalyzing");
    stepObject->completedAnalysisContainer = step.CreateChild("Completed");
    stepObject->analysisStepText = PlainText(step, "StepText");
    c.analysisStepTemplate = step;
    c.analysisStepParent = steps;
    // The container must be stored before the next line, which reads it back through the handle.
    // The button in it isn't kept: the controller shows or hides the whole container.
    c.convertButtonContainer = page.CreateChild("ConvertButtonContainer");
    Bound(*c.convertButtonContainer, "ConvertButton", c, &PlayerDataController::ConvertPlayerPressed);
}

// Serves both the ability slots on the player page and the plate in the details window, so a
// change here shows in both. Every state has its own container as a sibling of the others.
views::player::PlayerSpecialAbilityObject* AbilityObject(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto* ability = object.AddComponent<views::player::PlayerSpecialAbilityObject>();
    ability->specialAbilityText = PlainText(object, "Text");
    ability->assignableContainer = object.CreateChild("Assignable");
    ability->lockedContainer = object.CreateChild("Locked");
    ability->assignedContainer = object.CreateChild("Assigned");
    ability->claimContainer = object.CreateChild("Claim");
    // Added after the text and the containers, so the button lies over them and takes the press in
    // whichever state is shown.
    ability->specialAbilityButton = toolkit::buttons::BuildGenericSquareButton(object, "Button", "");
    return ability;
}

void Abilities(SceneObject& page, PlayerDataController& c) {
    SceneObject& abilities = page.CreateChild("Abilities");
    SceneObject& special = abilities.CreateChild("SpecialAbilities");
    c.specialAbilityContainer = special;
    // The slots are fixed in number and made in advance: "Ability0" to "Ability2" here, "Trait0"
    // to "Trait5" below. The index in the controller's list is the number in the name.
    for (int i = 0; i < 3; ++i) {
        c.specialAbilityObjects.emplace_back(AbilityObject(special, "Ability" + std::to_string(i)));
    }
    SceneObject& traits = abilities.CreateChild("Traits");
    c.traitsContainer = traits;
    for (int i = 0; i < 6; ++i) {
        SceneObject& object = traits.CreateChild("Trait" + std::to_string(i));
        auto* trait = object.AddComponent<views::player::PlayerTrait>();
        trait->traitNameText = PlainText(object, "NameText");
        trait->traitValueText = PlainText(object, "ValueText");
        trait->unlockedContainer = object.CreateChild("Unlocked");
        trait->lockedContainer = object.CreateChild("Locked");
        trait->openDialogButton = toolkit::buttons::BuildGenericSquareButton(object, "OpenButton", "");
        c.traitObjects.emplace_back(trait);
    }
}

void Skills(SceneObject& page, PlayerDataController& c) {
    SceneObject& skills = page.CreateChild("Skills");
    using Category = client_data::player::containers::SkillCategory;
    const std::pair<const char*, Category> categories[] = {{"Fitness", Category::FITNESS},
                                                           {"Attacking", Category::ATTACKING},
                                                           {"Defending", Category::DEFENDING},
                                                           {"Mentality", Category::MENTALITY}};
    // Every category carries its own hidden row template and its own "Rows" parent, so the four
    // blocks fill independently of each other. The stored `skillCategory` tells the view which
    // skills are its own.
    for (const auto& [name, kind] : categories) {
        SceneObject& object = skills.CreateChild(name);
        auto* category = object.AddComponent<views::player::SkillCategoryContainer>();
        category->skillCategory = kind;
        category->skillCategoryText = PlainText(object, "CategoryText");
        SceneObject& row = Template(object, "RowTemplate");
        auto* skill = row.AddComponent<views::player::PlayerSingleSkill>();
        skill->valueText = PlainText(row, "ValueText");
        skill->skillNameText = PlainText(row, "NameText");
        category->skillRowTemplate = row;
        category->playerSkillContainer = object.CreateChild("Rows");
        c.skillCategories.emplace_back(category);
    }
}

void Statistics(SceneObject& page, PlayerDataController& c) {
    SceneObject& stats = page.CreateChild("Statistics");
    // Wraps the label in a named object, which gives paths such as "Goals/Text". The stored label
    // sits on the inner "Text", so hiding its object leaves the outer "Goals" in place.
    const auto value = [&stats](const char* name) { return PlainText(stats.CreateChild(name), "Text"); };
    c.gamesPlayedText = value("GamesPlayed");
    c.goalsText = value("Goals");
    c.assistsText = value("Assists");
    c.concededText = value("Conceded");
    c.savePercentText = value("SavePercent");
    // There is one header for goalkeepers and one for field players, while the history row has
    // neutral first, second and third values. The same row template can thus serve under either
    // header.
    c.goalkeeperHeader = stats.CreateChild("GoalkeeperHeader");
    c.fieldPlayerHeader = stats.CreateChild("FieldPlayerHeader");
    SceneObject& history = stats.CreateChild("History");
    // The template is a sibling of "History", so emptying the list by removing its children can't
    // take the template with it.
    SceneObject& row = Template(stats, "HistoryRowTemplate");
    auto* element = row.AddComponent<views::team::lists::HistoryListElement>();
    element->seasonText = PlainText(row, "SeasonText");
    element->nameText = PlainText(row, "NameText");
    element->gamesPlayedText = PlainText(row, "GamesPlayedText");
    element->firstValueText = PlainText(row, "FirstValueText");
    element->secondValueText = PlainText(row, "SecondValueText");
    element->thirdValueText = PlainText(row, "ThirdValueText");
    element->ratingText = PlainText(row, "RatingText");
    c.historyRowTemplate = row;
    c.historyListParent = history;
    Bound(stats, "RatingButton", c, &PlayerDataController::RatingPressed);
}

// Fills the training results of the action area. The caller has already made the object and stored
// it as `trainingResultsContent`.
void TrainingResults(SceneObject& results, PlayerDataController& c) {
    c.averageSkillAnimator = results.CreateChild("AverageSkillBox").AddComponent<engine::Animator>();
    c.trainingTotalBar = Bar(results, "TotalBar");
    c.trainingTotalText = PlainText(results, "TotalText");
    c.trainingIncreaseBar = Bar(results, "IncreaseBar");
    c.trainingIncreaseText = PlainText(results, "IncreaseText");
}

// Several windows of the details popup have a header like this. Each call makes a new one under
// its own window, so setting the header of one window doesn't change another's.
views::player::PlayerDetailsHeaderWidget* DetailsHeader(SceneObject& window) {
    SceneObject& object = window.CreateChild("Header");
    auto* header = object.AddComponent<views::player::PlayerDetailsHeaderWidget>();
    header->playingPositionsText = PlainText(object, "PositionsText");
    header->nationalityText = PlainText(object, "NationalityText");
    return header;
}

// Where a control sits in its window, so that no control covers another.
void Place(SceneObject& object, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = engine::LayoutRect::On(object);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}
// The left and right places are 300 apart and a button is 240 wide, which leaves a gap of 60
// between them. A width above 300 would make the pair overlap and the later button take presses
// meant for the other.
constexpr engine::Vector2 kWindowButton{240.0F, 80.0F};
constexpr engine::Vector2 kLeftButton{-150.0F, -300.0F};
constexpr engine::Vector2 kRightButton{150.0F, -300.0F};

void ContractOverview(SceneObject& window, PlayerDetailsDataController& c) {
    c.contractPlayerHeader = DetailsHeader(window);
    c.contractLengthText = PlainText(window, "LengthText");
    c.dailySalaryText = PlainText(window, "SalaryText");
    c.joinSourceText = PlainText(window, "JoinSourceText");
    c.joinDateText = PlainText(window, "JoinDateText");
    c.retirementNotice = window.CreateChild("RetirementNotice");
    c.contractTypeLabel = PlainText(window, "ContractTypeLabel");
    c.contractLengthTypeLabel = PlainText(window, "ContractLengthTypeLabel");
    c.contractLengthImage = window.CreateChild("LengthImage").AddComponent<engine::Image>();
    // The badges go into two opposite lists: for a youth contract the first is to be shown and the
    // second hidden. An object added to the wrong list would appear for the wrong contract type.
    c.youthItemsToEnable.emplace_back(window.CreateChild("YouthBadge"));
    c.youthItemsToDisable.emplace_back(window.CreateChild("ProBadge"));
    // The trait lies one level down, under "YouthTrait", so the frame and the trait can be handled
    // apart. Unlike the traits on the player page it gets no button for the dialog.
    SceneObject& trait = window.CreateChild("YouthTrait").CreateChild("Trait");
    auto* youthTrait = trait.AddComponent<views::player::PlayerTrait>();
    youthTrait->traitNameText = PlainText(trait, "NameText");
    youthTrait->traitValueText = PlainText(trait, "ValueText");
    youthTrait->unlockedContainer = trait.CreateChild("Unlocked");
    youthTrait->lockedContainer = trait.CreateChild("Locked");
    c.youthTrait = youthTrait;
    c.notEnoughPlayersNotice = window.CreateChild("NotEnoughPlayersNotice");
    c.extendButton = toolkit::buttons::BuildGenericRoundedButton(window, "ExtendButton", "");
    // Opens the extension window of the same popup. As with the other callbacks here, the handle
    // is looked up at the press and a controller that is gone makes the press do nothing.
    c.extendButton->buttonCallback.Add([self = Handle<PlayerDetailsDataController>(c)] {
        if (PlayerDetailsDataController* live = self.Get()) live->EnableContractExtend();
    });
    Place(c.extendButton->Object(), kLeftButton, kWindowButton);
    c.terminateButton = toolkit::buttons::BuildGenericRoundedButton(window, "TerminateButton", "");
    Place(c.terminateButton->Object(), kRightButton, kWindowButton);
    c.terminateButton->buttonCallback.Add([self = Handle<PlayerDetailsDataController>(c)] {
        if (PlayerDetailsDataController* live = self.Get()) live->ReleasePlayer();
    });
}

// The second step of the contract window: the lengths are chosen here, the submit button extends
// the contract, and the back button returns to the overview through EnableContract.
void ContractExtension(SceneObject& window, PlayerDetailsDataController& c) {
    c.extendPlayerHeader = DetailsHeader(window);
    c.extendDailySalaryText = PlainText(window, "SalaryText");
    SceneObject& lengths = window.CreateChild("Lengths");
    Place(lengths, {0.0F, 0.0F}, {720.0F, 80.0F});
    lengths.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    auto* group = lengths.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    // One length has to stay selected, so that submitting has a length to work with.
    group->requireActiveToggle = true;
    c.contractLengthToggleGroup = group;
    // The template is a complete rounded button turned into a toggle. It is built under the window
    // and not in "Lengths", so it takes no place in the row, and it is switched off itself because
    // its parent window will be shown.
    SceneObject& length = toolkit::buttons::BuildGenericRoundedButton(window, "LengthTemplate", "")->Object();
    length.SetActive(false);
    // The row places its children by these preferred sizes. Four copies take 4 * 160 = 640 of the
    // row's 720, while five would need 800 and stick out.
    auto& lengthSize = *length.AddComponent<engine::LayoutSize>();
    lengthSize.SetPreferredWidth(160.0F);
    lengthSize.SetPreferredHeight(80.0F);
    auto* toggle = length.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    toggle->toggleGraphic = length.GetComponent<engine::Image>();
    c.contractLengthTogglePool = toolkit::pools::ObjectPool(&length, &lengths);
    c.totalCostText = PlainText(window, "TotalCostText");
    c.submitButton = toolkit::buttons::BuildGenericRoundedButton(window, "SubmitButton", "");
    Place(c.submitButton->Object(), kRightButton, kWindowButton);
    c.submitButton->buttonCallback.Add([self = Handle<PlayerDetailsDataController>(c)] {
        if (PlayerDetailsDataController* live = self.Get()) live->ExtendPlayerContract();
    });
    // Held in a local variable only, because nothing but its own callback needs it once it is
    // built.
    auto* back = toolkit::buttons::BuildGenericRoundedButton(window, "BackButton", "");
    Place(back->Object(), kLeftButton, kWindowButton);
    back->buttonCallback.Add([self = Handle<PlayerDetailsDataController>(c)] {
        if (PlayerDetailsDataController* live = self.Get()) live->EnableContract();
    });
}

// Takes a callable instead of a method pointer, so that a button can do more than call one method,
// or ignore the controller altogether. The handler runs only while the controller is alive.
template <class Handler>
toolkit::buttons::PressReleasableAnimatedButton* DetailsButton(SceneObject& window, std::string name,
                                                                PlayerDetailsDataController& c, Handler handler) {
    auto* button = toolkit::buttons::BuildGenericRoundedButton(window, std::move(name), "");
    button->buttonCallback.Add([self = Handle<PlayerDetailsDataController>(c), handler] {
        if (PlayerDetailsDataController* live = self.Get()) handler(*live);
    });
    return button;
}

void AbilityDetails(SceneObject& window, PlayerDetailsDataController& c) {
    SceneObject& headerObject = window.CreateChild("AbilityHeader");
    auto* header = headerObject.AddComponent<views::player::PlayerAbilityHeaderWidget>();
    header->playerSpecialAbilityObject = AbilityObject(headerObject, "Plate");
    // The rank and the amount each get a visibility group on their own parent, so a heading and
    // its value appear and vanish as one.
    SceneObject& rank = headerObject.CreateChild("Rank");
    header->upgradeRankGroup = rank.AddComponent<engine::GroupVisibility>();
    header->upgradeRankValueText = PlainText(rank, "Value");
    SceneObject& amount = headerObject.CreateChild("Amount");
    header->upgradeAmountGroup = amount.AddComponent<engine::GroupVisibility>();
    header->upgradeAmountHeaderText = PlainText(amount, "Heading");
    header->upgradeAmountValueText = PlainText(amount, "Value");
    c.abilityHeader = header;
    c.abilityTypeText = PlainText(window, "TypeText");
    c.abilityTitleText = PlainText(window, "TitleText");
    c.abilityDescriptionText = PlainText(window, "DescriptionText");

    SceneObject& cards = window.CreateChild("Cards");
    c.cardContainer = cards;
    SceneObject& content = cards.CreateChild("Content");
    // Anchored to the left edge over the full height, with the pivot on the left: the content
    // grows to the right as cards are added, and the first card stays at the start.
    auto& contentRect = engine::LayoutRect::On(content);
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    content.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    auto& view = *cards.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *cards.AddComponent<toolkit::scroll::ScrollSnap>();
    // The snap works on the view beside it on the same object, so the view gets its content and
    // its direction first.
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    SceneObject& paginator = window.CreateChild("Paginator");
    paginator.AddComponent<engine::HorizontalStack>();
    // One hidden parent covers the marker and both cards, which therefore needn't be switched off
    // one by one. The templates hang under the window, not in "Content", where they would count as
    // pages.
    SceneObject& templates = Template(window, "Templates");
    SceneObject& marker = templates.CreateChild("Marker");
    marker.AddComponent<engine::Image>();
    snap.paginatorTemplate = marker;
    snap.paginatorParent = paginator;
    c.cardScrollSnap = snap;
    using views::cards::InventoryCardType;
    // Upgrade and assign cards have a pool each, because their templates differ, but both pools
    // put their copies into the same content. The table holds pointers to the controller's pools
    // so that the loop can fill them in place.
    for (const auto& [name, kind, pool] :
         {std::tuple{"UpgradeCard", InventoryCardType::SPECIALABILITYUPGRADE, &c.upgradeCardPool},
          std::tuple{"AssignCard", InventoryCardType::SPECIALABILITYASSIGN, &c.assignCardPool}}) {
        views::cards::InventoryCardBase* card =
            views::cards::BuildCardTemplate(templates, name, kind, views::cards::TemplateType::BIG);
        // The stack needs a preferred size from every card. It is set on the template, so the
        // copies bring it with them.
        auto& size = *card->Object().AddComponent<engine::LayoutSize>();
        size.SetPreferredWidth(160.0F);
        size.SetPreferredHeight(220.0F);
        *pool = toolkit::pools::ObjectPool(&card->Object(), &content);
    }
    c.noCardsContainer = window.CreateChild("NoCards");
    // The button has no callback yet and an empty text. Its label is fetched as well, so that the
    // text can change with the action.
    c.abilityActionButton = toolkit::buttons::BuildGenericRoundedButton(window, "ActionButton", "");
    c.abilityActionText = c.abilityActionButton->Object().Find("Label")->GetComponent<engine::TextLabel>();
}

void AmountReveal(SceneObject& window, PlayerDetailsDataController& c) {
    c.revealInformationText = PlainText(window, "InformationText");
    SceneObject& numbers = window.CreateChild("Numbers");
    // The count comes from the controller's own array, so the number of labels follows when its
    // size changes.
    for (std::size_t k = 0; k < c.revealNumberTexts.size(); ++k) {
        c.revealNumberTexts[k] = PlainText(numbers, "Number" + std::to_string(k));
    }
    // Must come after the loop: the reveal is put at its starting position, 0, once the labels it
    // works on exist.
    c.SetRevealAnchors(0.0F);
    c.claimButton = toolkit::buttons::BuildGenericRoundedButton(window, "ClaimButton", "");
    // Claiming here means closing the popup, so the callback captures nothing. Without a
    // transition manager the press does nothing.
    c.claimButton->buttonCallback.Add([] {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    });
}

void RecentRatings(SceneObject& window, PlayerDetailsDataController& c) {
    c.ratingsPlayerHeader = DetailsHeader(window);
    SceneObject& label = window.CreateChild("HeaderLabel");
    // The text is given as a term, not as a finished string. The component needs the label it
    // writes to, so both are set here, while the window is still hidden.
    auto* term = label.AddComponent<shell::localization::LocalizedTermText>();
    term->term = "team/player/recent_ratings";
    term->label = label.AddComponent<engine::TextLabel>();
    c.ratingsHeaderLabel = term;
    c.ratingsInformationText = PlainText(window, "InformationText");
    SceneObject& entries = window.CreateChild("Entries");
    entries.AddComponent<engine::VerticalStack>();
    // The row is completed first and handed to the pool at the end, so the copies carry the
    // background, the "Versus" term and the rating label. They go under "Entries", where the
    // vertical stack orders them.
    SceneObject& row = Template(window, "EntryTemplate");
    auto* entry = row.AddComponent<views::player::PlayerRecentRatingsEntry>();
    entry->backgroundImage = row.AddComponent<engine::Image>();
    SceneObject& versusObject = row.CreateChild("Versus");
    auto* versus = versusObject.AddComponent<shell::localization::LocalizedTermText>();
    versus->term = "team/player/versus";
    versus->label = versusObject.AddComponent<engine::TextLabel>();
    entry->versusLocalize = versus;
    entry->ratingText = PlainText(row, "RatingText");
    c.ratingEntryPool = toolkit::pools::ObjectPool(&row, &entries);
}

void Conversion(SceneObject& window, PlayerDetailsDataController& c) {
    c.convertInformationText = PlainText(window, "InformationText");
    // Takes a controller it doesn't use, because DetailsButton passes one to every handler. The
    // cancel and the OK button share it.
    const auto close = [](PlayerDetailsDataController&) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    };
    // The objects are stored and not the buttons, since the controller's business with these three
    // is to show and hide them.
    c.convertCancelButton = DetailsButton(window, "CancelButton", c, close)->Object();
    Place(*c.convertCancelButton, kLeftButton, kWindowButton);
    c.convertButton =
        DetailsButton(window, "ConvertButton", c, [](PlayerDetailsDataController& live) { live.ConvertPlayer(); })
            ->Object();
    Place(*c.convertButton, kRightButton, kWindowButton);
    // Shown only in the convert button's place, once it is hidden.
    c.convertOkButton = DetailsButton(window, "OkButton", c, close)->Object();
    Place(*c.convertOkButton, kRightButton, kWindowButton);
}

// A toggle built on a rounded button, for a group of toggles.
toolkit::toggles::PressReleasableAnimatedToggle* RoundedToggle(SceneObject& parent, std::string name,
                                                              const std::string& text) {
    // The toggle's graphic is the image the rounded button already has, so selecting it recolours
    // or animates the button's own face. The toggle isn't put into a group here.
    SceneObject& object = toolkit::buttons::BuildGenericRoundedButton(parent, std::move(name), text)->Object();
    auto* toggle = object.AddComponent<toolkit::toggles::PressReleasableAnimatedToggle>();
    toggle->toggleGraphic = object.GetComponent<engine::Image>();
    return toggle;
}

void ListPlayer(SceneObject& window, PlayerDetailsDataController& c) {
    c.listPlayerHeader = DetailsHeader(window);
    c.transferInformationText = PlainText(window, "TransferInformationText");
    SceneObject& types = window.CreateChild("ListingType");
    Place(types, {0.0F, 100.0F}, {480.0F, 80.0F});
    auto* group = types.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    group->requireActiveToggle = true;
    c.listingTypeToggleGroup = group;
    c.biddingToggle = RoundedToggle(types, "BiddingToggle", "transfer/bidding");
    // The places are 240 apart and a toggle is 240 wide, so the two meet in the middle and fill
    // the container's 480 exactly. A wider button size would make them overlap.
    Place(c.biddingToggle->Object(), {-120.0F, 0.0F}, kWindowButton);
    c.quickDealToggle = RoundedToggle(types, "QuickDealToggle", "transfer/quick_deal");
    Place(c.quickDealToggle->Object(), {120.0F, 0.0F}, kWindowButton);
    // Both toggles are fixed parts of the window and are registered by hand. Without this the
    // group wouldn't know them, and choosing one would not release the other.
    group->Register(*c.biddingToggle);
    group->Register(*c.quickDealToggle);
    auto* price = DetailsButton(window, "AskingPriceButton", c,
                                [](PlayerDetailsDataController& live) { live.SetListPlayerPrice(); });
    Place(price->Object(), {-150.0F, -100.0F}, kWindowButton);
    // The price stands on its own button, and the length below does the same, so a press on the
    // value opens the choice for it. Only the text is stored.
    c.askingPriceText = PlainText(price->Object(), "AskingPriceText");
    auto* length = DetailsButton(window, "AuctionLengthButton", c,
                                 [](PlayerDetailsDataController& live) { live.SetListPlayerLength(); });
    Place(length->Object(), {150.0F, -100.0F}, kWindowButton);
    c.auctionLengthText = PlainText(length->Object(), "AuctionLengthText");
    c.listButton = DetailsButton(window, "ListButton", c, [](PlayerDetailsDataController& live) { live.ListPlayer(); });
    Place(c.listButton->Object(), {0.0F, -300.0F}, kWindowButton);
}

// The scale: a horizontal snap of lines, big and small, each a page.
void ValueSelection(SceneObject& window, PlayerDetailsDataController& c) {
    c.valuePlayerHeader = DetailsHeader(window);
    c.valueHeaderText = PlainText(window, "HeaderText");
    c.valueInformationText = PlainText(window, "InformationText");
    c.valueText = PlainText(window, "ValueText");
    SceneObject& scale = window.CreateChild("Scale");
    // The width is tied to the padding and to the width of a line. The middle is at 600 / 2 = 300,
    // and a padding of 270 plus half a line, 30, gives the same 300, so the first line can stand
    // exactly there. Changing one of the three means changing the others.
    Place(scale, {0.0F, 0.0F}, {600.0F, 160.0F});
    scale.AddComponent<engine::Image>();
    SceneObject& content = scale.CreateChild("Content");
    auto& contentRect = engine::LayoutRect::On(content);
    // The content starts at the left edge and grows to the right with the number of lines, as the
    // card row does.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    auto& lines = *content.AddComponent<engine::HorizontalStack>();
    lines.SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    // Room on both sides, so that the first and the last line can stand in the middle.
    lines.SetPadding({.left = 270.0F, .right = 270.0F});
    auto& view = *scale.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *scale.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    c.valueScrollSnap = snap;
    SceneObject& templates = Template(window, "LineTemplates");
    // Big and small lines come from two pools but stand mixed in one row. They differ in height,
    // 120 against 60, and not in width, so the pages stay evenly spaced.
    for (const auto& [name, height, pool] : {std::tuple{"BigLine", 120.0F, &c.bigLinePool},
                                             std::tuple{"SmallLine", 60.0F, &c.smallLinePool}}) {
        SceneObject& line = templates.CreateChild(name);
        line.AddComponent<engine::Image>();
        auto& size = *line.AddComponent<engine::LayoutSize>();
        size.SetPreferredWidth(60.0F);
        size.SetPreferredHeight(height);
        auto* selection = line.AddComponent<toolkit::scroll_selection_line::ScrollSelectionLine>();
        // The label and the snap are set on the template before the pool is made, so a copy can
        // follow the scale without being wired up afterwards.
        selection->valueText = PlainText(line, "ValueText");
        selection->scrollSnap = snap;
        *pool = toolkit::pools::ObjectPool(&line, &content, 0, toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    // Stored without a callback, because the same scale can serve for more than one value and the
    // press has to mean something different for each.
    c.setValueButton = toolkit::buttons::BuildGenericRoundedButton(window, "SetValueButton", "");
    Place(c.setValueButton->Object(), {0.0F, -300.0F}, kWindowButton);
}

void PlaceBid(SceneObject& window, PlayerDetailsDataController& c) {
    c.placeBidHeader = DetailsHeader(window);
    c.bidPriceText = PlainText(window, "PriceText");
    SceneObject& options = window.CreateChild("BidOptions");
    // Wide enough for four options: 4 * 160 = 640 of 720. The contract previews below have the
    // same width and the same limit.
    Place(options, {0.0F, 100.0F}, {720.0F, 80.0F});
    options.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    auto* group = options.AddComponent<toolkit::toggles::PressReleasableAnimatedToggleGroup>();
    group->requireActiveToggle = true;
    c.bidToggleGroup = group;
    // Holds the templates for both pools of this window. The parent is hidden, so neither template
    // is seen or takes a place in the rows.
    SceneObject& templates = Template(window, "Templates");
    SceneObject& option = RoundedToggle(templates, "BidOptionTemplate", "")->Object();
    auto& optionSize = *option.AddComponent<engine::LayoutSize>();
    optionSize.SetPreferredWidth(160.0F);
    optionSize.SetPreferredHeight(80.0F);
    c.bidTogglePool = toolkit::pools::ObjectPool(&option, &options);
    c.remainingBalanceText = PlainText(window, "RemainingBalanceText");
    SceneObject& previews = window.CreateChild("ContractPreview");
    Place(previews, {0.0F, -100.0F}, {720.0F, 100.0F});
    previews.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    SceneObject& preview = templates.CreateChild("ContractPreviewTemplate");
    auto& previewSize = *preview.AddComponent<engine::LayoutSize>();
    previewSize.SetPreferredWidth(160.0F);
    previewSize.SetPreferredHeight(100.0F);
    // The preview shows by its colours whether the player can afford it. Both sets are fixed on
    // the template, text and background separately, so the code that fills a copy chooses between
    // them and sets no colours of its own.
    auto* previewObject = preview.AddComponent<views::transfer::ContractPreviewObject>();
    previewObject->backgroundImage = preview.AddComponent<engine::Image>();
    previewObject->costText = PlainText(preview, "CostText");
    previewObject->seasonContractText = PlainText(preview, "SeasonsText");
    previewObject->normalTextColor = {1.0F, 1.0F, 1.0F, 1.0F};
    previewObject->unaffordableTextColor = {0.9F, 0.3F, 0.3F, 1.0F};
    previewObject->normalBackgroundColor = {0.2F, 0.3F, 0.5F, 1.0F};
    previewObject->unaffordableBackgroundColor = {0.3F, 0.2F, 0.2F, 1.0F};
    c.contractPreviewPool = toolkit::pools::ObjectPool(&preview, &previews);
    c.contractInfoText = PlainText(window, "ContractInfoText");
    c.refundInformationText = PlainText(window, "RefundInformationText");
    c.placeBidButton = toolkit::buttons::BuildGenericRoundedButton(window, "PlaceBidButton", "");
    Place(c.placeBidButton->Object(), {0.0F, -300.0F}, kWindowButton);
    // Kept apart from the button so that the text can change while the button and its place stay
    // the same.
    c.placeBidButtonText = c.placeBidButton->Object().Find("Label")->GetComponent<engine::TextLabel>();
}

// The timer sits on the label's own object and writes into that label, so hiding the returned
// timer's object hides the text with it.
toolkit::timer_display::TimerDisplay* Timer(SceneObject& parent, std::string name) {
    engine::TextLabel* text = PlainText(parent, std::move(name));
    auto* timer = text->Object().AddComponent<toolkit::timer_display::TimerDisplay>();
    timer->TextElement = text;
    return timer;
}

// Under the card: the seven contents, then the large button over them all,
// so that a tap anywhere on the area is the button's; the loan box beside.
void ActionArea(SceneObject& root, PlayerDataController& c) {
    SceneObject& area = root.CreateChild("ActionArea");
    Place(area, {0.0F, -520.0F}, {600.0F, 200.0F});
    c.actionArea = area;
    // Every content fills the whole area, so the seven lie on top of each other and are meant to
    // be shown one at a time.
    const auto content = [&area](const char* name) -> SceneObject& {
        SceneObject& object = area.CreateChild(name);
        engine::LayoutRect::On(object).FillParent();
        return object;
    };
    SceneObject& transfer = content("TransferContent");
    c.transferContent = transfer;
    c.upperText = PlainText(transfer, "UpperText");
    c.priceText = PlainText(transfer, "PriceText");
    c.lowerText = PlainText(transfer, "LowerText");

    SceneObject& injury = content("InjuryContent");
    c.injuryContent = injury;
    c.injuryDaysText = PlainText(injury, "DaysText");
    // The builder may give no card. The two handles then stay empty, and code that uses the
    // healing card has to check them.
    if (auto* card = views::cards::BuildCardTemplate(injury, "HealingCard", screens::club_views::InventoryCardType::HEALING,
                                                     shell::references::TemplateType::SMALL)) {
        c.healingCard = card;
        c.healingCardGroup = card->Object().AddComponent<engine::GroupVisibility>();
    }

    // Stored first and read back through the handle in the next line, so the two lines can't be
    // swapped.
    c.analyseContent = content("AnalyseContent");
    c.analysePreviewText = PlainText(*c.analyseContent, "PreviewText");
    SceneObject& analysing = content("AnalysingContent");
    c.analysingContent = analysing;
    c.finishCostText = PlainText(analysing, "FinishCostText");
    c.analysisTimer = Timer(analysing, "AnalysisTimer");
    c.finishedContent = content("FinishedContent");

    SceneObject& tip = content("TrainingTipContent");
    c.trainingTipContent = tip;
    c.trainingFacilityImage = tip.CreateChild("FacilityImage").AddComponent<engine::Image>();
    c.slotsText = PlainText(tip, "SlotsText");
    c.resetTimer = Timer(tip, "ResetTimer");
    // As with the healing card, a missing card leaves the handle empty and the rest of the tip is
    // built all the same.
    if (auto* card = views::cards::BuildCardTemplate(tip, "RecommendedCard", screens::club_views::InventoryCardType::TRAINING,
                                                     shell::references::TemplateType::SMALL)) {
        c.recommendedTrainingCard = card;
    }
    c.trainingLockImage = tip.CreateChild("LockImage");
    c.trainingLockImage->AddComponent<engine::Image>();

    SceneObject& results = content("TrainingResults");
    c.trainingResultsContent = results;
    // The helper fills the animator, the bars and the texts into the content just made, which must
    // already stand in the area.
    TrainingResults(results, c);

    // Has to stay the last child of the area, because a content created after it would lie over it
    // and catch the presses. The object and its button are stored separately, one for showing and
    // hiding, the other for the press.
    SceneObject& button = Button(area, "ActionButton")->Object();
    engine::LayoutRect::On(button).FillParent();
    c.actionButton = button;
    c.largeButton = button.GetComponent<engine::Button>();

    SceneObject& loan = root.CreateChild("LoanBox");
    // With centred rectangles the box reaches from -410 to -350 and the area from -620 to -420,
    // which leaves 10 between them. A higher box or area would make them overlap.
    Place(loan, {0.0F, -380.0F}, {600.0F, 60.0F});
    c.loanBox = loan;
    c.loanText = PlainText(loan, "Text");
    // Hidden from the start, so that a player without a loan doesn't show an empty box before his
    // data has arrived.
    loan.SetActive(false);

    SceneObject& templates = Template(root, "Templates");
    // The big training card is kept as a template under a hidden parent. If no card is built, the
    // template handle stays empty.
    if (auto* card = views::cards::BuildCardTemplate(templates, "TrainingCardTemplate",
                                                     screens::club_views::InventoryCardType::TRAINING,
                                                     shell::references::TemplateType::BIG)) {
        c.trainingCardTemplate = card->Object();
    }
}

}  // namespace

// The scene with default settings. Both ways go through the same function, so they can't drift
// apart.
void BuildPlayerScene(engine::Scene& scene) { BuildPlayerSceneWith(scene, {}); }

void BuildPlayerSceneWith(engine::Scene& scene, const PlayerSceneSettings& settings) {
    SceneObject& root = PopupRoot(scene);
    auto& controller = *root.AddComponent<PlayerDataController>();
    controller.analysisClaimDelay = settings.analysisClaimDelay;
    SceneObject& backdrop = root.CreateChild("BackgroundGradient");
    engine::LayoutRect::On(backdrop).FillParent();
    // The gradient covers the whole root. As a hit target it could catch touches that no control
    // takes.
    backdrop.AddComponent<engine::Image>()->SetHitTarget(false);
    controller.backgroundGradient = backdrop.AddComponent<toolkit::gradient::GradientEffect>();
    Header(root, controller);
    Meter(root, "Energy", controller.energyBar, controller.energyInsideText, controller.energyOutsideText);
    Meter(root, "Morale", controller.moraleBar, controller.moraleInsideText, controller.moraleOutsideText);
    // Must follow the energy meter: "Energy" is looked up by the name Meter gave its panel, and
    // the result is used at once. Renaming the panel there means renaming it here.
    Bound(*root.Find("Energy"), "HealButton", controller, &PlayerDataController::HealPressed);
    Card(root, controller);
    Tabs(root, controller);
    // The sections of both tabs stand on this one page and there is no page object per tab. The
    // scroll component stored here is what can move between them.
    SceneObject& page = root.CreateChild("Page");
    controller.pageScroll = page.AddComponent<toolkit::scroll::VKDTargetScroll>();
    PositionMap(page, controller);
    Feet(page, controller);
    ContractAndTransfer(page, controller);
    Analysis(page, controller);
    Abilities(page, controller);
    Skills(page, controller);
    Statistics(page, controller);
    // Built last, after the page, so that the area with its large button lies over the page's
    // content.
    ActionArea(root, controller);
}

void BuildPlayerDetailsScene(engine::Scene& scene, const PlayerDetailsSceneSettings& settings) {
    SceneObject& root = PopupRoot(scene);
    auto& controller = *root.AddComponent<PlayerDetailsDataController>();
    // The settings are copied field by field. A new setting has no effect until it is passed on
    // here as well.
    controller.proContractColor = settings.proContractColor;
    controller.youthContractColor = settings.youthContractColor;
    controller.revealAnimationSpins = settings.revealAnimationSpins;
    controller.spinsUntilFirstSlowdown = settings.spinsUntilFirstSlowdown;
    controller.spinAmountSlowdownRate = settings.spinAmountSlowdownRate;
    controller.slowdownRate = settings.slowdownRate;
    controller.revealAnimationSpeed = settings.revealAnimationSpeed;
    controller.fadeAnimationSpeed = settings.fadeAnimationSpeed;
    // Pairs a window's name with the address of the controller's handle, so that the loop can fill
    // the handles themselves. A new window needs a row here and a call further down.
    const std::pair<const char*, Handle<SceneObject>*> windows[] = {
        {"ContractWindow", &controller.contractWindow},
        {"ContractExtendWindow", &controller.contractExtendWindow},
        {"RecentRatingsWindow", &controller.recentRatingsWindow},
        {"ListPlayerWindow", &controller.listPlayerWindow},
        {"PlaceBidWindow", &controller.placeBidWindow},
        {"SpecialAbilityDetailsWindow", &controller.specialAbilityDetailsWindow},
        {"ValueSelectionWindow", &controller.valueSelectionWindow},
        {"SpecialAbilityAmountRevealWindow", &controller.specialAbilityAmountRevealWindow},
        {"ConvertPlayerWindow", &controller.convertPlayerWindow}};
    for (const auto& [name, handle] : windows) {
        SceneObject& window = root.CreateChild(name);
        engine::LayoutRect::On(window).FillParent();
        // The windows fill the same space and all start hidden. The controller has to show the one
        // that was asked for, otherwise the popup is empty.
        window.SetActive(false);
        *handle = window;
    }
    // The handles read here were filled by the loop above, so no window may be built before it has
    // run. Each call fills the fields of one window.
    ContractOverview(*controller.contractWindow, controller);
    ContractExtension(*controller.contractExtendWindow, controller);
    AbilityDetails(*controller.specialAbilityDetailsWindow, controller);
    AmountReveal(*controller.specialAbilityAmountRevealWindow, controller);
    RecentRatings(*controller.recentRatingsWindow, controller);
    Conversion(*controller.convertPlayerWindow, controller);
    ListPlayer(*controller.listPlayerWindow, controller);
    ValueSelection(*controller.valueSelectionWindow, controller);
    PlaceBid(*controller.placeBidWindow, controller);
}

void BuildPlayerTraitInfoScene(engine::Scene& scene) {
    SceneObject& root = PopupRoot(scene);
    auto& controller = *root.AddComponent<PlayerTraitInfoDataController>();
    controller.headerText = PlainText(root, "HeaderText");
    controller.descriptionText = PlainText(root, "DescriptionText");
    SceneObject& levels = root.CreateChild("Levels");
    // A fixed five rows, "Level0" to "Level4", in the order of the controller's list. They are
    // views without a button, so the popup can only be read and closed.
    for (int i = 0; i < 5; ++i) {
        SceneObject& object = levels.CreateChild("Level" + std::to_string(i));
        auto* view = object.AddComponent<views::player::PlayerTraitValue>();
        view->traitNameText = PlainText(object, "NameText");
        view->traitValueText = PlainText(object, "ValueText");
        controller.levelViews.emplace_back(view);
    }
    CloseButton(root, controller, &PlayerTraitInfoDataController::ClosePopupDialog);
}

void BuildPlayerShowcaseScene(engine::Scene& scene) {
    SceneObject& root = PopupRoot(scene);
    auto& controller = *root.AddComponent<NFTPlayerShowcaseDataController>();
    controller.background = root.CreateChild("Background").AddComponent<views::player::PlayerBackground>();
    SceneObject& gradients = root.CreateChild("Gradients");
    SceneObject& images = root.CreateChild("Images");
    // The gradient and the image with the same number are stored at the same index of two lists.
    // Both lists must keep the same length and order if they are coloured together.
    for (int i = 0; i < 2; ++i) {
        SceneObject& gradient = gradients.CreateChild("Gradient" + std::to_string(i));
        // The gradient effect sits beside an image on the same object, as on the player screen's
        // backdrop, so the image has to be there too.
        gradient.AddComponent<engine::Image>();
        controller.skillColoredGradients.emplace_back(gradient.AddComponent<toolkit::gradient::GradientEffect>());
        controller.skillColoredImages.emplace_back(
            images.CreateChild("Image" + std::to_string(i)).AddComponent<engine::Image>());
    }
    CloseButton(root, controller, &NFTPlayerShowcaseDataController::ClosePopup);
}

}  // namespace game::screens::squad
