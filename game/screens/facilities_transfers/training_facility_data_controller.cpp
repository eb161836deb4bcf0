/*
 * Drives the training screen: it loads slots, preparation, log and players, shows a team, academy
 * or individual view, and plays the run after a training. RefreshEverything feeds ApplyRefresh,
 * which stores the slots and the available trainings; the InfoClicked methods request fresh data
 * and pass it to the Build methods. StartTrainingButtonClicked performs the training, then
 * TrainingPerformed and RunTrainingVisuals start the popup, progress bar and field routines, and
 * FinishTraining leads back to the view. currentTrainingState_ selects the branch in many methods,
 * so ShowView sets it before buttons are set up. currentlyTraining_ holds off refreshes and
 * further starts during a run.
 */
#include "game/screens/facilities_transfers/training_facility_data_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "engine/widgets/animator.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/shell/popups/generic_popup_settings.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/screens/facilities_transfers/training_details_window.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/training/training_facility_views.h"
#include "game/views/training/training_result_views.h"
#include "game/toolkit/basics/handle_parts.h"
#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "game/views/team/jersey/team_jersey.h"
#include "game/views/training/training_field_player.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::facilities::TeamDevelopmentDataContainer;
using client_data::facilities::TrainingRequests;
using client_data::player::requests::PlayerRequests;
using client_data::team::requests::TeamEmblemRequests;
using client_data::team::requests::TeamInfoRequests;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using services::analytics::AnalyticsManager;
using shell::localization::LocalizationManager;
using toolkit::basics::UiEventExtensions;
using toolkit::color::ColorUtilities;
using TrainingState = TrainingFacilityDataController::TrainingState;
using ButtonState = TrainingFacilityDataController::ButtonState;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using Role = ::Enum::Services::Player::Role;

// The marker flag of the left-right run: the side the marker runs from.
constexpr const char* LEFT_SIDE = "LeftSide";

// Open means unlocked and not completed, so an occupied slot that is not completed still counts.
// ApplyRefresh uses this to list the available trainings, and AutoStartTeamTraining to count what
// is left.
bool IsOpen(const TrainingFacilityDataController::Slot& slot) { return !slot.IsLocked() && !slot.IsCompleted(); }
// Free means a new training can go in. It differs from IsOpen for a slot that is occupied but not
// completed: that slot is open, yet not free. The team and academy views go to their done state
// when no slot is free.
bool IsFree(const TrainingFacilityDataController::Slot& slot) { return !slot.IsOccupied() && !slot.IsLocked(); }
bool AnyOpen(const TrainingFacilityDataController::Slots& slots) { return std::any_of(slots.begin(), slots.end(), IsOpen); }
// Tells a first training from an additional one, which relies on the slots being filled from the
// front. An empty list gives false and so counts as a first training.
bool FirstOccupied(const TrainingFacilityDataController::Slots& slots) { return !slots.empty() && slots.front().IsOccupied(); }

using game::toolkit::basics::Show;

using game::toolkit::basics::SetText;

// A handle that resolves to nothing is skipped, so callers may pass scene references that are not
// set.
void Tint(const engine::Handle<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* shown = image.Get()) shown->SetColor(color);
}

// Hidden, and for the start button disabled too.
void Hide(const engine::Handle<TrainingFacilityDataController::Button>& button, bool disable = false) {
    // A start button disabled here stays so until SetButtonState enters FIRSTTRAINING or the
    // individual view sets its enabled flag again.
    TrainingFacilityDataController::Button* shown = button.Get();
    if (shown == nullptr) return;
    if (disable) shown->SetEnabled(false);
    shown->Object().SetActive(false);
}

}  // namespace

// The hex colors are parsed once here; RefreshField then merely picks one of the three light and
// dark pairs by the current state.
TrainingFacilityDataController::TrainingFacilityDataController()
    : teamColors_{ColorUtilities::HexToColor(TEAM_LIGHT_FIELD_COLOR), ColorUtilities::HexToColor(TEAM_DARK_FIELD_COLOR)},
      academyColors_{ColorUtilities::HexToColor(ACADEMY_LIGHT_FIELD_COLOR),
                     ColorUtilities::HexToColor(ACADEMY_DARK_FIELD_COLOR)},
      individualColors_{ColorUtilities::HexToColor(INDIVIDUAL_LIGHT_FIELD_COLOR),
                        ColorUtilities::HexToColor(INDIVIDUAL_DARK_FIELD_COLOR)} {}
TrainingFacilityDataController::~TrainingFacilityDataController() = default;

// The timings go into static fields of the reward controller, so they must be set before a reward
// popup reads them. GetStepDuration plans the progress bar with the same numbers; if the two
// differed, bar and popups would drift apart.
void TrainingFacilityDataController::OnWake() {
    // The trained-player popup paces the same skill animation alike.
    using Reward = rewards::TrainedPlayerRewardDataController;
    Reward::animationStartDelay = timings.animationStartDelay;
    Reward::barFlashDuration = timings.barFlashDuration;
    Reward::skillSpinSpeed = timings.skillSpinSpeed;
    Reward::animationEndDelay = timings.animationEndDelay;
    Reward::animationStepsStaggerDelay = timings.animationStepsStaggerDelay;
    Reward::levelupAdditionalDelay = timings.levelupAdditionalDelay;
}

// Resets the state that belongs to one visit. FinishTraining will not run after the routines are
// stopped, so what it would have reset has to be reset here.
void TrainingFacilityDataController::SceneDisabled() {
    // Hiding ends the run and the field without their end.
    StopAllRoutines();
    // The stopped routine's handle is dropped too, so that the next RunAnimation does not try to
    // stop it again.
    currentAnimation_ = {};
    // Left at true, this flag would make RefreshEverything and StartTrainingButtonClicked return
    // early on the next visit.
    currentlyTraining_ = false;
    // This flag and the next one allow one automatic start and one jump to the asked page per
    // visit.
    hasAutoTrained_ = false;
    askedPageOpened_ = false;
    currentTrainingState_ = TrainingState::DEFAULT;
    // The scene stays loaded: the next visit starts on the main page, as the state does.
    if (auto* pages = mainPageRoot.Get()) pages->SetToStartPage();
    // Leaving discards the individual trainings chosen and not performed.
    TrainingRequests::RequestClearAssignedTrainings([](network::core::status::RequestStatus) {});
}

// ---- tutorial ----

void TrainingFacilityDataController::TutorialStateRefreshed() {
    // Offers up to three tutorial steps: the team training panel, the start button and, during a
    // run, the exit button. The panel is highlighted directly, while the two buttons go through
    // CheckTutorialObjectLoaded because they are registered later by RegisterTutorialObjects.
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto self = engine::Handle<TrainingFacilityDataController>(*this);
    const auto& teamTraining = TutorialStateIdentifiers::PerformTeamTraining::Optional::TEAM_TRAINING();
    // The identifier is captured by reference although the callback may run after this method has
    // returned. That needs the identifier functions to return a reference to an object that
    // outlives the call.
    tutorials->TryTriggerTutorialState(teamTraining, [self, &teamTraining] {
        TrainingFacilityDataController* live = self.Get();
        views::training::TrainingInfo* panel = live != nullptr ? live->teamTrainingInfo.Get() : nullptr;
        const auto highlighter = Highlighter::Instance();
        if (panel == nullptr || !highlighter) return;
        highlighter->HighlightTutorial(panel->Object(), LocalizationManager::Term(TEAM_TRAINING_TUTORIAL_TERM),
                                       teamTraining);
    });
    // Each waits for the object the team view registers for it.
    const auto highlightWhenLoaded = [self](const framework::core::identifiers::UniqueIdentifier<>& subState,
                                            const char* term, std::function<void()> closed) {
        // The handle is resolved again inside the callback, since the screen may be gone by the
        // time the tutorial state triggers.
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        // The target is checked once more when it arrives: a destroyed object or a missing
        // highlighter ends the step without a highlight. The closed callback may be null, as it is
        // for the start button.
        live->CheckTutorialObjectLoaded(subState, [&subState, term, closed](TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            settings.OnClosedCallback = closed;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(term), subState, std::move(settings));
        });
    };
    const auto& performTraining = TutorialStateIdentifiers::PerformTeamTraining::PERFORM_TRAINING();
    tutorials->TryTriggerTutorialState(performTraining, [highlightWhenLoaded, &performTraining] {
        highlightWhenLoaded(performTraining, START_TRAINING_TUTORIAL_TERM, nullptr);
    });
    // The exit step is offered during a run alone. RunTrainingVisuals therefore sets
    // currentlyTraining_ first and asks for a tutorial refresh afterwards; in the opposite order
    // this return would skip the step.
    if (!currentlyTraining_) return;
    const auto& exitTraining = TutorialStateIdentifiers::StartQualificationMatch::Optional::EXIT_TRAINING();
    tutorials->TryTriggerTutorialState(exitTraining, [highlightWhenLoaded, &exitTraining] {
        // Closing this highlight closes all popups, which also takes away a reward popup that is
        // open over the run.
        highlightWhenLoaded(exitTraining, EXIT_TRAINING_TUTORIAL_TERM, [] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->CloseAllPopups();
        });
    });
}

// Supplies the objects that the steps in TutorialStateRefreshed wait for. BuildTeamView calls it
// after ShowView, so that the page change is already requested when the transition is checked.
void TrainingFacilityDataController::RegisterTutorialObjects() {
    const auto registerAll = [self = engine::Handle<TrainingFacilityDataController>(*this)] {
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        if (Button* start = live->startTrainingButton.Get()) {
            live->TutorialObjectLoaded(TutorialStateIdentifiers::PerformTeamTraining::PERFORM_TRAINING(), start->Object());
        }
        if (engine::SceneObject* exit = live->exitButton.Get()) {
            live->TutorialObjectLoaded(TutorialStateIdentifiers::StartQualificationMatch::Optional::EXIT_TRAINING(), *exit);
        }
    };
    // Registration is handed to the transition manager, so that highlights do not point at objects
    // still moving with a page change. Without a manager there is no transition to wait for and
    // the objects are registered at once.
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->CheckTransition(registerAll);
    } else {
        registerAll();
    }
}

// ---- refresh ----

void TrainingFacilityDataController::RefreshEverything() {
    // A refresh during a run would redraw the slots and views under the animation. FinishTraining
    // clears the flag and then calls this method, so the new data is picked up at the end of the
    // run.
    if (currentlyTraining_) return;
    // The answers reach the callback in the order in which the requests are added, so the
    // parameter list below must keep the same order and types. Adding, removing or moving a
    // request means changing the callback with it.
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_SENIORS);
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_JUNIORS);
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::PLAYER);
    group->AddRequest(&TrainingRequests::RequestGetSegmentedTrainingLog, {});
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->AddRequest(&TeamInfoRequests::RequestGetFreeTrainingPreparation, {});
    group->AddRequest(&TeamInfoRequests::RequestGetExtraTrainingPreparation, {});
    // The callback leaves the players' parameter unnamed: this answer is not used there, but its
    // place in the list has to be kept.
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->StartHandledRequests(
        [self = engine::Handle<TrainingFacilityDataController>(*this)](
            Slots team, Slots academy, Slots individual, TrainingRequests::SegmentedLog log, std::int32_t preparation,
            std::int32_t freePreparation, std::int32_t extraPreparation,
            std::vector<client_data::player::containers::PlayerDataContainer>,
            views::training::TeamJerseyData jersey, views::training::TeamEmblemData emblem) {
            TrainingFacilityDataController* live = self.Get();
            if (live == nullptr) return;
            // Each panel is paired with its own slots, and a panel missing in the scene is skipped
            // without affecting the other two. Jersey and emblem are the same for the three.
            for (const auto& [info, slots] : {std::pair{&live->teamTrainingInfo, &team},
                                              std::pair{&live->academyTrainingInfo, &academy},
                                              std::pair{&live->individualTrainingInfo, &individual}}) {
                if (auto* panel = info->Get()) panel->Setup(*slots, jersey, emblem);
            }
            const LogEntries none;
            // Without a log the three segments become empty lists, so RefreshTrainingLog hides
            // both groups instead of reading a missing value.
            const LogEntries segments[3] = {log ? (*log)[0] : none, log ? (*log)[1] : none, log ? (*log)[2] : none};
            live->ApplyRefresh(team, academy, individual, segments, preparation, freePreparation, extraPreparation);
        });
}

// Takes over one complete set of answers. The order matters: the slots and availableTrainings_ are
// stored before the automatic start and the asked page, since the views these open read them for
// their buttons.
void TrainingFacilityDataController::ApplyRefresh(const Slots& team, const Slots& academy, const Slots& individual,
                                                  const LogEntries (&log)[3], std::int32_t preparation,
                                                  std::int32_t freePreparation, std::int32_t extraPreparation) {
    teamSlots_ = team;
    academySlots_ = academy;
    individualSlots_ = individual;
    // In the team view the bar is left alone, because FinishTraining counts it up from the old
    // value to the new one; setting it here would make it jump to the end first.
    if (currentTrainingState_ != TrainingState::TEAM) {
        if (auto* bar = preparationBar.Get()) bar->Setup(preparation);
    }
    // The first training of a cycle gives the free amount, later ones the extra.
    const std::int32_t gain = FirstOccupied(team) ? extraPreparation : freePreparation;
    SetText(teamTrainingRewardText, "+" + std::to_string(gain) + "% " + LocalizationManager::Term(PREPARATION_TERM));
    RefreshTrainingLog(log[0], log[1], log[2]);
    // The individual view draws its slots from its own requests, so it is asked to rebuild. This
    // is how a slot cleared in ClearAssignedSlot disappears from the screen.
    if (currentTrainingState_ == TrainingState::INDIVIDUAL) IndividualTrainingInfoClicked(false);

    // The list is rebuilt in the order team, academy, individual. TryGetNextAvailbleTraining and
    // NextAvailableAfter return the first entry greater than a given state, so the order here must
    // match the order of the enum values. With the team finished and the other two open, the list
    // is academy, individual.
    availableTrainings_.clear();
    if (AnyOpen(team)) availableTrainings_.push_back(TrainingState::TEAM);
    if (AnyOpen(academy)) availableTrainings_.push_back(TrainingState::ACADEMY);
    if (AnyOpen(individual)) availableTrainings_.push_back(TrainingState::INDIVIDUAL);

    AutoStartTeamTraining(team);
    OpenTrainingPage();
}

// Acts on a request in the data context to start a team training on arrival. With no open slot
// nothing happens, with exactly one the team view is opened without starting, and with two or more
// the training is started as well.
void TrainingFacilityDataController::AutoStartTeamTraining(const Slots& team) {
    bool autoStart = false;
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::Training::AUTO_START_TEAM_TRAINING(), autoStart) ||
        !autoStart || hasAutoTrained_) {
        return;
    }
    const auto open = std::count_if(team.begin(), team.end(), IsOpen);
    if (open == 0) return;
    // Set before anything is opened, because the run ends in another refresh that comes through
    // here again. Without the flag that refresh could start a second training by itself.
    hasAutoTrained_ = true;
    // With one open slot left the view appears at once, with its buttons and texts, and the choice
    // to train stays with the user.
    if (open == 1) {
        TeamTrainingInfoClicked(true, false);
        return;
    }
    // Buttons and info are hidden first and hideContent is passed as true, so that BuildTeamView
    // does not bring them back while the automatic run is about to begin.
    SetButtonState(ButtonState::DISABLED);
    Show(popupInfoContainer, false);
    TeamTrainingInfoClicked(true, true);
    // The handle guards against the screen being destroyed while the start waits for the
    // transition.
    const auto start = [self = engine::Handle<TrainingFacilityDataController>(*this)] {
        if (TrainingFacilityDataController* live = self.Get()) live->StartTrainingButtonClicked();
    };
    if (auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->CheckTransition(start);
    } else {
        start();
    }
}

void TrainingFacilityDataController::OpenTrainingPage() {
    int page = 0;
    // The asked page opens once a visit: a later refresh (after a training,
    // a removed slot) keeps the view the user is on, or the run's end shows.
    if (askedPageOpened_ || !DataContext() ||
        !DataContext()->TryGet(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), page)) {
        return;
    }
    // Set after the context was found to hold a page, so a visit without one leaves the flag
    // unset. An index that matches none of the three pages still uses up the request and leaves
    // the view as it is.
    askedPageOpened_ = true;
    if (page == INDIVIDUAL_TRAINING_REF_INDEX) {
        IndividualTrainingInfoClicked(false);
    } else if (page == ACADEMY_TRAINING_REF_INDEX) {
        AcademyTrainingInfoClicked(false);
    } else if (page == TEAM_TRAINING_REF_INDEX) {
        TeamTrainingInfoClicked(false, false);
    }
}

// Recolors the field's graphics for the current view, so currentTrainingState_ has to be set
// before the call. In the DEFAULT state there is no palette and the colors stay as they are.
void TrainingFacilityDataController::RefreshField() {
    const FieldColors* colors = currentTrainingState_ == TrainingState::TEAM         ? &teamColors_
                                : currentTrainingState_ == TrainingState::ACADEMY    ? &academyColors_
                                : currentTrainingState_ == TrainingState::INDIVIDUAL ? &individualColors_
                                                                                     : nullptr;
    if (colors == nullptr) return;
    for (const auto& [graphics, color] : {std::pair{&lightColoredGraphics, colors->light},
                                          std::pair{&darkColoredGraphics, colors->dark}}) {
        for (const auto& graphic : *graphics) {
            if (engine::Graphic* shown = graphic.Get()) shown->SetColor(color);
        }
    }
}

// Fills two lists from three segments: today's entries go into the first, and the previous and
// older ones together into the second, previous before older.
void TrainingFacilityDataController::RefreshTrainingLog(const LogEntries& today, const LogEntries& previous,
                                                        const LogEntries& older) {
    const auto fill = [](toolkit::pools::ObjectPool& pool, std::initializer_list<const LogEntries*> lists) {
        bool any = false;
        // The group is shown if at least one of its lists has an entry. Two earlier entries and no
        // entry for today, for example, hide the first group and show the second.
        for (const LogEntries* list : lists) any = any || !list->empty();
        // The group is the object holding the pool's container.
        engine::SceneObject* container = pool.Parent();
        engine::SceneObject* group = container != nullptr ? container->Parent() : nullptr;
        if (group != nullptr) group->SetActive(any);
        if (!pool.IsDefined()) return;
        // Pooled items are given back before new ones are taken; otherwise each refresh would add
        // its entries below those of the last.
        pool.ResetPooledObjects();
        for (const LogEntries* list : lists) {
            for (const auto& entry : *list) {
                if (auto* item = pool.GetPooledObject<views::training::TrainingLogItem>()) item->SetupTrainingLogItem(entry);
            }
        }
    };
    fill(trainingLogTodayObjectPool, {&today});
    fill(trainingLogEarlierObjectPool, {&previous, &older});
}

// ---- buttons ----

std::string TrainingFacilityDataController::GetTrainingText(TrainingState training, bool useShort) {
    // Gives the label for a button that leads to the next training, in a short or a long form.
    // Only the individual and academy trainings have such a text; TEAM and DEFAULT give an empty
    // string.
    switch (training) {
        case TrainingState::INDIVIDUAL:
            return LocalizationManager::Term(useShort ? INDIVIDUAL_SHORT_TERM : INDIVIDUAL_NEXT_TERM);
        case TrainingState::ACADEMY:
            return LocalizationManager::Term(useShort ? ACADEMY_SHORT_TERM : ACADEMY_NEXT_TERM);
        default:
            return {};
    }
}

engine::Color TrainingFacilityDataController::GetTrainingColor(TrainingState training) {
    using toolkit::color::ColorDefinitions;
    switch (training) {
        case TrainingState::TEAM:
            return ColorDefinitions::TrainingTeam;
        case TrainingState::ACADEMY:
            return ColorDefinitions::TrainingAcademy;
        case TrainingState::INDIVIDUAL:
            return ColorDefinitions::TrainingIndividual;
        default:
            // Magenta marks a state that has no color of its own. SetColors can pass DEFAULT as
            // the next state, but SetButtonState keeps the buttons tinted with it hidden when no
            // next training is available.
            return engine::Color{1.0F, 0.0F, 1.0F, 1.0F};
    }
}

// Buttons that act on the current training take its color, and buttons that lead onwards take the
// color of the training they lead to. The colors are applied whether or not a button is visible,
// so SetButtonState can show one later without tinting it.
void TrainingFacilityDataController::SetColors(TrainingState currentState, TrainingState nextState) {
    for (const auto* image : {&startTrainingButtonImage, &continueTrainingButtonImage, &leaveButtonImage}) {
        Tint(*image, GetTrainingColor(currentState));
    }
    for (const auto* image : {&continueToNextTrainingButtonImage, &smallContinueToNextTrainingButtonImage}) {
        Tint(*image, GetTrainingColor(nextState));
    }
}

// Returns true and the nearest available training after the current one. It reads
// currentTrainingState_, which must already be the state of the view being built.
bool TrainingFacilityDataController::TryGetNextAvailbleTraining(TrainingState& nextState) const {
    for (const TrainingState state : availableTrainings_) {
        if (state > currentTrainingState_) {
            nextState = state;
            return true;
        }
    }
    // Even when the result is false, nextState is filled: with the following enum value, or with
    // DEFAULT after INDIVIDUAL. Callers must check the result before they offer that state on a
    // button.
    nextState = currentTrainingState_ == TrainingState::INDIVIDUAL
                    ? TrainingState::DEFAULT
                    : static_cast<TrainingState>(static_cast<std::int32_t>(currentTrainingState_) + 1);
    return false;
}

// Shows the one set of buttons that fits the state: start for a first training, paid continue plus
// a small next button for an additional one, and next or leave when done. DISABLED leaves none of
// them visible. Values outside the enum's range are ignored.
void TrainingFacilityDataController::SetButtonState(ButtonState state) {
    if (state < ButtonState::DISABLED || state > ButtonState::DONE) return;
    // Outside a run the progress bar and the preparation visuals are hidden. DISABLED leaves them
    // alone, because TrainingProgressBarAnimation enters that state right before it shows its bar.
    if (state != ButtonState::DISABLED) {
        Show(trainingProgressBar, false);
        Show(preparationBarVisualsContainer, false);
    }
    TrainingState next = TrainingState::DEFAULT;
    const bool hasNext = TryGetNextAvailbleTraining(next);
    // Shows a button that leads to the next training. The target is copied into the listener, so a
    // press goes to the training that was next when the buttons were set up, in line with the
    // label written here.
    const auto pointTo = [this, next](const engine::Handle<Button>& button, const engine::Handle<engine::TextLabel>& label,
                                      bool useShort) {
        Button* shown = button.Get();
        if (shown == nullptr) return;
        shown->Object().SetActive(true);
        SetText(label, GetTrainingText(next, useShort));
        UiEventExtensions::RefreshListener(shown->buttonCallback, [self = engine::Handle<TrainingFacilityDataController>(*this), next] {
            if (TrainingFacilityDataController* live = self.Get()) live->GotoTraining(next);
        });
    };

    // The four buttons are hidden first and the branches below show what is needed, so nothing
    // from the previous state can remain visible.
    Hide(leaveButton);
    Hide(continueTrainingButton);
    Hide(continueToNextTrainingButton);
    Hide(smallContinueToNextTrainingButton);
    if (state == ButtonState::FIRSTTRAINING) {
        if (Button* start = startTrainingButton.Get()) {
            start->Object().SetActive(true);
            start->SetEnabled(true);
        }
        return;
    }
    // From here on the start button is out of use, so it is disabled as well as hidden.
    // FIRSTTRAINING returned above and is the branch that enables it.
    Hide(startTrainingButton, true);
    if (state == ButtonState::ADDITIONAL) {
        Show(continueTrainingButton, true);
        if (hasNext) pointTo(smallContinueToNextTrainingButton, smallContinueToNextTrainingText, true);
    } else if (state == ButtonState::DONE) {
        // When done, the big next button appears if another training is available; otherwise the
        // leave button takes its place. The two do not appear together.
        if (hasNext) {
            pointTo(continueToNextTrainingButton, continueToNextTrainingText, false);
        } else {
            Show(leaveButton, true);
        }
    }
}

// ---- views ----

void TrainingFacilityDataController::GotoTraining(TrainingState training) {
    // Opens the view for a training chosen on a next button or after the academy. DEFAULT means
    // there is no next training and is ignored.
    switch (training) {
        case TrainingState::TEAM:
            TeamTrainingInfoClicked(false, false);
            break;
        case TrainingState::ACADEMY:
            AcademyTrainingInfoClicked(false);
            break;
        case TrainingState::INDIVIDUAL:
            IndividualTrainingInfoClicked(false);
            break;
        default:
            break;
    }
}

namespace {

using Players = std::vector<client_data::player::containers::PlayerDataContainer>;
using FacilityType = ::Enum::Services::Club::FacilityType;

// A term's text, or nothing when no table has it (the key would show).
std::string TermOrEmpty(const char* key) {
    std::string text = LocalizationManager::Term(key);
    return text == key ? std::string() : text;
}

// Builds one benefit line: a plus sign, the localized text and an optional suffix. The additional
// team training passes \" x2\" as the suffix for its skill line.
std::string Benefit(const char* key, const char* suffix = "") {
    return "+ " + LocalizationManager::Term(key) + suffix;
}

}  // namespace

// DEFAULT has no slots of its own and falls through to the individual ones, so callers pass the
// state of the view they mean.
const TrainingFacilityDataController::Slots& TrainingFacilityDataController::SlotsOf(TrainingState state) const {
    return state == TrainingState::TEAM ? teamSlots_ : state == TrainingState::ACADEMY ? academySlots_ : individualSlots_;
}

// Like TryGetNextAvailbleTraining, but for a state given by the caller, with DEFAULT as the answer
// when nothing follows. Since entries are compared with the state itself, the state need not be in
// the list: after TEAM, a list of academy and individual gives academy.
TrainingState TrainingFacilityDataController::NextAvailableAfter(TrainingState state) const {
    for (const TrainingState available : availableTrainings_) {
        if (available > state) return available;
    }
    return TrainingState::DEFAULT;
}

// The common first step of the three Build methods. It must come before SetButtonState, which
// works out the next training from currentTrainingState_, and before RefreshField, which picks the
// palette from it.
void TrainingFacilityDataController::ShowView(TrainingState state, bool instantTransition) {
    currentTrainingState_ = state;
    RefreshField();
    const bool individual = state == TrainingState::INDIVIDUAL;
    Show(individualTrainingsContainer, individual);
    // The individual view has its own container, so the info box of the other two is hidden here;
    // those two show or fill it themselves.
    if (individual) Show(popupInfoContainer, false);
    // The page changes only if both the page root and the field page exist. The state and the
    // colors have been set by then in any case.
    if (auto* pages = mainPageRoot.Get(); pages != nullptr && fieldPage.Get() != nullptr) {
        instantTransition ? pages->SetPage(*fieldPage.Get()) : pages->GoToPage(*fieldPage.Get());
    }
}

// Points the start button straight at the start. RefreshListener is used because the views are
// built many times on the same button, and plain additions would fire several times for one press.
void TrainingFacilityDataController::ListenToStart() {
    if (Button* start = startTrainingButton.Get()) {
        UiEventExtensions::RefreshListener(start->buttonCallback, [self = engine::Handle<TrainingFacilityDataController>(*this)] {
            if (TrainingFacilityDataController* live = self.Get()) live->StartTrainingButtonClicked();
        });
    }
}

// Sets the price and the listener for an additional training, which goes through a confirmation
// before it starts. The slots of the state must be stored before the call, as the Build methods
// do.
void TrainingFacilityDataController::ListenToPaidContinue(TrainingState state) {
    const Slots& slots = SlotsOf(state);
    // The price belongs to the first slot that is not occupied. With the first slot occupied and
    // the second empty, the label shows the second slot's cost; with no empty slot it shows 0.
    const auto unpaid = std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.IsOccupied(); });
    SetText(continueTrainingCostText, toolkit::extensions::VKDExtensions::ToCoin(unpaid != slots.end() ? unpaid->Cost() : 0));
    Button* paid = continueTrainingButton.Get();
    if (paid == nullptr) return;
    UiEventExtensions::RefreshListener(paid->buttonCallback, [self = engine::Handle<TrainingFacilityDataController>(*this), state] {
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        // The price of the slot the training would take now.
        const Slots& current = live->SlotsOf(state);
        // The slots are searched again at the press, since a refresh may have replaced them after
        // the label was written. The confirmation then shows the cost of the slot that is next at
        // that moment.
        const auto next = std::find_if(current.begin(), current.end(), [](const Slot& slot) { return !slot.IsOccupied(); });
        const std::int64_t cost = next != current.end() ? next->Cost() : 0;
        if (auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
            // The training starts from the confirmation callback, not from the press itself. The
            // handle is resolved again there, because the popup can outlast the screen.
            popups->OpenCurrencyConfirmPopup(::Enum::Services::GameAccount::GameCurrencyType::COIN, cost, [self] {
                if (TrainingFacilityDataController* confirmed = self.Get()) confirmed->StartTrainingButtonClicked();
            });
        }
    });
}

// Requests what the team view needs and passes it on, so the view changes once the answers are in
// and not at the press. instantTransition skips the page animation; hideContent keeps buttons and
// info out of sight for an automatic start.
void TrainingFacilityDataController::TeamTrainingInfoClicked(bool instantTransition, bool hideContent) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_SENIORS);
    group->StartHandledRequests([self = engine::Handle<TrainingFacilityDataController>(*this), instantTransition, hideContent](
                                    Players players, views::training::TeamJerseyData jersey,
                                    views::training::TeamEmblemData emblem, Slots slots) {
        if (TrainingFacilityDataController* live = self.Get()) live->BuildTeamView(players, jersey, emblem, slots, instantTransition, hideContent);
    });
}

// Builds the team view from fresh answers. With a free slot it offers a first or an additional
// training, depending on whether the first slot is occupied; without one it shows the done
// buttons.
void TrainingFacilityDataController::BuildTeamView(const Players& players, const views::training::TeamJerseyData& jersey,
                                                   const views::training::TeamEmblemData& emblem, const Slots& slots,
                                                   bool instantTransition, bool hideContent) {
    // Stored first, because ListenToPaidContinue below looks up its price through SlotsOf and not
    // through the parameter.
    teamSlots_ = slots;
    ShowView(TrainingState::TEAM, instantTransition);
    RegisterTutorialObjects();
    // The line-up and the bench train.
    Players squad;
    std::copy_if(players.begin(), players.end(), std::back_inserter(squad), [](const auto& player) {
        return player.TeamFormationSlot() != ::Enum::Services::Player::FormationSlot::NONE;
    });
    // The markers must exist before the animation starts: RunLeftRight gives positions and speeds
    // to the markers it finds at its beginning.
    SetupAnimatedPlayers(squad, jersey, emblem);
    RunAnimation(&TrainingFacilityDataController::RunLeftRight);
    SetColors(TrainingState::TEAM, NextAvailableAfter(TrainingState::TEAM));
    // As an example, one occupied and one locked slot leave nothing free and give DONE. One
    // occupied and one empty, unlocked slot give ADDITIONAL, and two empty, unlocked slots give
    // FIRSTTRAINING.
    if (!std::any_of(slots.begin(), slots.end(), IsFree)) {
        if (!hideContent) SetButtonState(ButtonState::DONE);
        return;
    }
    if (!hideContent) Show(popupInfoContainer, true);
    // The button state below hides the preparation visuals again.
    Show(preparationBarVisualsContainer, true);
    // FinishTraining switches these labels the other way round to show the preparation gain. They
    // are put back here because it ends by opening this view again.
    for (const auto* label : {&preparationHeaderText, &preparationIncreaseText}) Show(*label, false);
    for (const auto* label : {&trainingDescriptionText, &firstBenefitText, &secondBenefitText}) Show(*label, true);
    SetText(secondBenefitText, Benefit(PREPARATION_TERM));
    if (FirstOccupied(slots)) {
        if (!hideContent) SetButtonState(ButtonState::ADDITIONAL);
        SetText(trainingDescriptionText, TermOrEmpty(TEAM_EXTRA_TERM));
        SetText(firstBenefitText, Benefit(SKILL_INCREASE_TERM, " x2"));
        // The additional training starts from the paid button alone; the plain start button was
        // hidden and disabled by SetButtonState, unless hideContent left the buttons alone.
        ListenToPaidContinue(TrainingState::TEAM);
    } else {
        if (!hideContent) SetButtonState(ButtonState::FIRSTTRAINING);
        SetText(trainingDescriptionText, LocalizationManager::Term(TEAM_FREE_TERM));
        SetText(firstBenefitText, Benefit(SKILL_INCREASE_TERM));
        ListenToStart();
    }
}

// Loads the academy view's data. The facility is requested too, since its unlock state decides
// what the popup offers when there are no academy players.
void TrainingFacilityDataController::AcademyTrainingInfoClicked(bool instantTransition) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_JUNIORS);
    group->AddRequest(&client_data::facilities::FacilityRequests::RequestGetFacilityInMyTeam, {}, FacilityType::ACADEMY);
    group->StartHandledRequests([self = engine::Handle<TrainingFacilityDataController>(*this), instantTransition](
                                    Players players, views::training::TeamJerseyData jersey,
                                    views::training::TeamEmblemData emblem, Slots slots,
                                    client_data::facilities::FacilityDataContainer academy) {
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        Players juniors;
        std::copy_if(players.begin(), players.end(), std::back_inserter(juniors),
                     [](const auto& player) { return player.IsAcademyPlayer(); });
        // Without juniors the popup opens and the method ends before ShowView, so the current
        // view, state and buttons remain as they were.
        if (juniors.empty()) {
            OpenNoAcademyPlayersPopup(academy.ManagerLevelUnlock().Unlocked());
            return;
        }
        live->BuildAcademyView(juniors, jersey, emblem, slots, instantTransition);
    });
}

// With the academy unlocked the popup offers to cancel or to go there; otherwise it has a single
// button that closes it. The text is chosen by the same flag, so buttons and text agree.
void TrainingFacilityDataController::OpenNoAcademyPlayersPopup(bool academyUnlocked) {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    if (!popups) return;
    using Option = shell::popups::GenericPopupSettings::ButtonOption;
    const auto close = [] {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
    };
    const auto button = [](const char* term, std::optional<toolkit::color::VKDGradient> gradient,
                           std::function<void()> callback) {
        Option option;
        option.Text = term;
        option.Gradient = gradient;
        option.Callback = std::move(callback);
        return option;
    };
    // The order of the vector is the order in which the buttons are handed over: cancel before go.
    // A button without a gradient passes an empty optional.
    std::vector<Option> buttons;
    if (academyUnlocked) {
        buttons.push_back(button("general/cancel", std::nullopt, close));
        buttons.push_back(button("general/go", toolkit::color::ColorDefinitions::GenericPopupConfirmGradient, [] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->TransitionToScene(framework::core::scene_type::SceneType::ACADEMY_FACILITY);
            }
        }));
    } else {
        buttons.push_back(button("general/ok", std::nullopt, close));
    }
    popups->OpenGenericBallHeaderPopup(
        NO_ACADEMY_PLAYERS_TITLE_TERM, academyUnlocked ? VISIT_ACADEMY_TERM : RECRUIT_ACADEMY_TERM, std::move(buttons));
}

// Works like BuildTeamView, without preparation and without hidden content. All juniors passed in
// get a marker, whether or not they are in the formation.
void TrainingFacilityDataController::BuildAcademyView(const Players& juniors, const views::training::TeamJerseyData& jersey,
                                                      const views::training::TeamEmblemData& emblem, const Slots& slots,
                                                      bool instantTransition) {
    // Stored before the listeners are set, as the paid button finds its price through SlotsOf.
    academySlots_ = slots;
    ShowView(TrainingState::ACADEMY, instantTransition);
    SetupAnimatedPlayers(juniors, jersey, emblem);
    RunAnimation(&TrainingFacilityDataController::RunLeftRight);
    SetColors(TrainingState::ACADEMY, NextAvailableAfter(TrainingState::ACADEMY));
    // The small next button gets the individual text up front. If a next training is available,
    // SetButtonState writes the text for it again in the ADDITIONAL state.
    SetText(smallContinueToNextTrainingText, LocalizationManager::Term(INDIVIDUAL_SHORT_TERM));
    if (!std::any_of(slots.begin(), slots.end(), IsFree)) {
        SetButtonState(ButtonState::DONE);
        // Text and listener are set after SetButtonState on purpose, since that call writes both
        // as well and would replace them.
        SetText(continueToNextTrainingText, LocalizationManager::Term(INDIVIDUAL_NEXT_TERM));
        if (Button* next = continueToNextTrainingButton.Get()) {
            UiEventExtensions::RefreshListener(next->buttonCallback, [self = engine::Handle<TrainingFacilityDataController>(*this)] {
                TrainingFacilityDataController* live = self.Get();
                if (live == nullptr) return;
                // The next training is looked up at the press, so a refresh since the view was
                // built is taken into account. If nothing is available by then, the press does
                // nothing.
                const TrainingState after = live->NextAvailableAfter(TrainingState::ACADEMY);
                if (after != TrainingState::DEFAULT) live->GotoTraining(after);
            });
        }
        return;
    }
    // The benefit line is the same for a first and an additional academy training, so it is
    // written once before the branch.
    SetText(firstBenefitText, Benefit(SKILL_INCREASE_TERM));
    if (FirstOccupied(slots)) {
        SetButtonState(ButtonState::ADDITIONAL);
        SetText(trainingDescriptionText, LocalizationManager::Term(ACADEMY_EXTRA_TERM));
        ListenToPaidContinue(TrainingState::ACADEMY);
    } else {
        SetButtonState(ButtonState::FIRSTTRAINING);
        SetText(trainingDescriptionText, LocalizationManager::Term(ACADEMY_FREE_TERM));
        ListenToStart();
    }
}

// Loads slots, assigned trainings and cards together, because whether a slot can still be filled
// depends on the cards left over. The Autofill methods and ApplyRefresh come here to redraw the
// slots.
void TrainingFacilityDataController::IndividualTrainingInfoClicked(bool instantTransition) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::PLAYER);
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    // NotFound is the answer for an empty list.
    group->AddRequest(&TrainingRequests::RequestGetAssignedTrainings, {network::core::status::RequestStatusCode::NotFound});
    group->AddRequest(&client_data::inventory::InventoryRequests::RequestGetTrainingCards, {});
    group->StartHandledRequests([self = engine::Handle<TrainingFacilityDataController>(*this), instantTransition](
                                    Slots slots, Players players, views::training::TeamJerseyData jersey,
                                    views::training::TeamEmblemData emblem, TrainingRequests::Assigned assigned,
                                    std::vector<client_data::inventory::TrainingCardDataContainer> cards) {
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        // A card counts as free if no assigned training uses its GUID. With three cards and two of
        // them assigned, one is free and players can still be selected; with three assigned,
        // outOfCards becomes true.
        const auto freeCards = std::count_if(cards.begin(), cards.end(), [&assigned](const auto& card) {
            return std::none_of(assigned.begin(), assigned.end(),
                                [&card](const auto& entry) { return entry.Card().GUID() == card.GUID(); });
        });
        live->BuildIndividualView(slots, players, jersey, emblem, freeCards == 0, instantTransition);
    });
}

// Draws one view per slot, collects the players to be trained as field markers and enables the
// start button if there are any. Unlike the other two views it has no paid continue.
void TrainingFacilityDataController::BuildIndividualView(const Slots& slots, const Players& players,
                                                         const views::training::TeamJerseyData& jersey,
                                                         const views::training::TeamEmblemData& emblem, bool outOfCards,
                                                         bool instantTransition) {
    individualSlots_ = slots;
    ShowView(TrainingState::INDIVIDUAL, instantTransition);
    SetColors(TrainingState::INDIVIDUAL, TrainingState::INDIVIDUAL);
    // Sets the usual buttons first; the call with DONE further down replaces them if no slot turns
    // out to be open. The start button's enabled flag is set after both.
    SetButtonState(ButtonState::FIRSTTRAINING);
    // The slot views are returned before the loop takes new ones, so that a rebuild does not add a
    // second set to the first.
    if (individualPlayerSlotObjectPool.IsDefined()) individualPlayerSlotObjectPool.ResetPooledObjects();
    Players trained;
    bool anyOpen = false;
    const auto self = engine::Handle<TrainingFacilityDataController>(*this);
    for (const Slot& slot : slots) {
        auto* view = individualPlayerSlotObjectPool.IsDefined()
                         ? individualPlayerSlotObjectPool.GetPooledObject<views::training::IndividualTrainingPlayerSlot>()
                         : nullptr;
        // anyOpen becomes true at the first slot that is neither locked nor completed, and stays
        // true for the rest of the loop.
        if (!slot.IsLocked()) anyOpen = anyOpen || !slot.IsCompleted();
        const std::string guid = slot.PlayerGUID().value_or(std::string());
        const auto player = std::find_if(players.begin(), players.end(), [&guid](const auto& one) { return one.GUID() == guid; });
        // A slot counts for training if it is occupied, not completed and names a player. If that
        // player is not in the list, an empty record is added instead, so the number of markers
        // still matches the number of trainings.
        if (!guid.empty() && !slot.IsCompleted() && slot.IsOccupied()) {
            trained.push_back(player != players.end() ? *player : client_data::player::containers::PlayerDataContainer());
        }
        // Checked after the player was collected, so a missing slot view does not remove the
        // training from the start button's condition or from the field.
        if (view == nullptr) continue;
        if (engine::UiEvent<>* select = view->OnSelectPressed()) {
            // outOfCards is copied into the listener, so it reflects the cards at the time of this
            // build. Assigning or removing a card has to rebuild the view for the press to behave
            // differently.
            UiEventExtensions::RefreshListener(*select, [self, outOfCards] {
                TrainingFacilityDataController* live = self.Get();
                if (live == nullptr) return;
                outOfCards ? live->OpenOutOfCardsPopup() : live->SelectPlayer();
            });
        }
        if (engine::UiEvent<>* remove = view->OnRemovePressed()) {
            // The slot is captured by value because the slots are replaced on the next refresh,
            // and the listener still needs the card's GUID then.
            UiEventExtensions::RefreshListener(*remove, [self, slot] {
                if (TrainingFacilityDataController* live = self.Get()) live->ClearAssignedSlot(slot);
            });
        }
        // An empty slot is told whether cards are left. A filled one gets false, as its training
        // already has a card, and an empty record if its player is not found.
        if (guid.empty()) {
            view->Setup(slot, outOfCards, nullptr, {}, {});
        } else {
            const client_data::player::containers::PlayerDataContainer none;
            view->Setup(slot, false, player != players.end() ? &*player : &none, jersey, emblem);
        }
    }
    if (Button* coach = coachPicksButton.Get()) {
        if (auto* animator = coach->Object().GetComponent<engine::Animator>()) {
            // The opposite trigger is reset first: a trigger not yet consumed would otherwise
            // still fire later and undo the state chosen here. The button bounces while a slot is
            // open and idles otherwise.
            animator->ResetTrigger(anyOpen ? COACH_PICKS_IDLE_STATE : COACH_PICKS_BOUNCE_STATE);
            animator->SetTrigger(anyOpen ? COACH_PICKS_BOUNCE_STATE : COACH_PICKS_IDLE_STATE);
        }
    }
    if (!anyOpen) SetButtonState(ButtonState::DONE);
    // Runs after SetButtonState, which enables the button in FIRSTTRAINING regardless of the
    // slots. Without a chosen player there is nothing to perform, so it is disabled again.
    if (Button* start = startTrainingButton.Get()) start->SetEnabled(!trained.empty());
    ListenToStart();
    SetupAnimatedPlayers(trained, jersey, emblem);
    if (trained.empty()) {
        // With nobody to train, the field is emptied and a null animation stops the running one,
        // so no routine keeps looping over an empty list.
        ClearAnimatedPlayers();
        RunAnimation(nullptr);
    } else {
        RunAnimation(&TrainingFacilityDataController::RunLeftRight);
    }
}

// Takes the place of the player selection when each card is already assigned, so the user gets an
// explanation in place of a selection that could not be completed.
void TrainingFacilityDataController::OpenOutOfCardsPopup() {
    if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
        popups->OpenErrorPopup(NO_CARDS_TITLE_TERM, NO_CARDS_TEXT_TERM);
    }
}

// ---- individual slots ----

void TrainingFacilityDataController::SelectPlayer() {
    // The popup reads its start window from the context, so the context is filled before the popup
    // opens and then handed over to it. PERFORM_ON_SELECT is false here: selecting assigns the
    // training, and the start button performs it.
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(DataContextIdentifiers::TrainingDetails::WINDOW(), TrainingDetailsWindow::SELECT_PLAYER);
    context->Add(DataContextIdentifiers::TrainingDetails::PERFORM_ON_SELECT(), false);
    if (auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(framework::core::scene_type::SceneType::TRAINING_DETAILS, std::move(context));
    }
}

void TrainingFacilityDataController::ClearAssignedSlot(const Slot& slot) {
    // The card's GUID identifies the assigned training in the request. A slot without a card has
    // nothing to remove, so no request is sent.
    if (slot.Card().GUID().empty()) return;
    DataRequest(
        &TrainingRequests::RequestRemoveAssignedTraining, [this] { RefreshEverything(); }, {}, slot.Card().GUID());
}

// Lets the coach fill the slots for one role. The returned assignments are ignored, because the
// view is rebuilt from its own requests, which bring them along with the cards and slots.
void TrainingFacilityDataController::Autofill(Role role) {
    DataRequest(
        &TrainingRequests::RequestCoachPickAssignedTrainings,
        [this](const TrainingRequests::Assigned&) { IndividualTrainingInfoClicked(false); }, {}, role);
}

// DEFAULT is passed where no particular role is asked for; the four methods below name theirs.
void TrainingFacilityDataController::CoachPicksAutofillClicked() { Autofill(Role::DEFAULT); }
void TrainingFacilityDataController::AttackersAutofillClicked() { Autofill(Role::ATTACKER); }
void TrainingFacilityDataController::MidfieldersAutofillClicked() { Autofill(Role::MIDFIELDER); }
void TrainingFacilityDataController::DefendersAutofillClicked() { Autofill(Role::DEFENDER); }
void TrainingFacilityDataController::GoalKeepersAutofillClicked() { Autofill(Role::GOALKEEPER); }

// ---- starting ----

void TrainingFacilityDataController::StartTrainingButtonClicked() {
    // A second tap while the first start's requests run would perform (and
    // charge) a second training unasked.
    if (startInFlight_ || currentlyTraining_) return;
    // Info and slots are hidden before the first request, so the field is clear when the run
    // begins.
    Show(popupInfoContainer, false);
    Show(individualTrainingsContainer, false);
    const auto self = engine::Handle<TrainingFacilityDataController>(*this);
    // The step shared by the three trainings: it sends the given request, whose result type is the
    // same for each, and passes the result to TrainingPerformed. The preparation before the
    // training is carried along because it cannot be requested any more afterwards.
    const auto perform = [this, self](void (*request)(TrainingRequests::Callback<TeamDevelopmentDataContainer>),
                                      std::int32_t preparationBefore) {
        const auto group = ActiveRequestGroup();
        group->AddRequest(request, {});
        // Called when the group finishes, with any status, so a failed training releases the start
        // as a successful one does. It is set before the requests start, so that a quick finish is
        // not missed.
        group->OnFinished = [self](network::core::status::RequestStatus) {
            if (TrainingFacilityDataController* live = self.Get()) live->StartEnded();
        };
        group->StartHandledRequests([self, preparationBefore](TeamDevelopmentDataContainer result) {
            if (TrainingFacilityDataController* live = self.Get()) live->TrainingPerformed(result, preparationBefore);
        });
    };
    switch (currentTrainingState_) {
        case TrainingState::TEAM: {
            // The team training reads the preparation first and performs the training second. The
            // flag covers both steps, so a tap between them is turned away.
            startInFlight_ = true;
            const auto group = ActiveRequestGroup();
            group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
            group->OnFinished = [self](network::core::status::RequestStatus status) {
                TrainingFacilityDataController* live = self.Get();
                // Only a failure ends the start here. On success the training request follows, and
                // its own finish handler ends the start.
                if (live != nullptr && !status.IsSuccess()) live->StartEnded();
            };
            group->StartHandledRequests([self, perform](std::int32_t preparationBefore) {
                if (self.Get() != nullptr) perform(&TrainingRequests::RequestPerformTeamTraining, preparationBefore);
            });
            break;
        }
        case TrainingState::ACADEMY:
            startInFlight_ = true;
            // The 0 is a filler: FinishTraining returns for academy and individual trainings
            // before it uses the preparation values.
            perform(&TrainingRequests::RequestPerformAcademyTraining, 0);
            break;
        case TrainingState::INDIVIDUAL:
            startInFlight_ = true;
            perform(&TrainingRequests::RequestPerformAssignedTrainings, 0);
            break;
        case TrainingState::DEFAULT:
            break;
    }
}

// Chooses the field animation for a performed training. Team trainings pass the ball, academy ones
// do so with enough players, and individual ones run from side to side.
void TrainingFacilityDataController::TrainingPerformed(const TeamDevelopmentDataContainer& result,
                                                       std::int32_t preparationBefore) {
    UpdateTrainingAnalytics();
    FieldRoutine animation = &TrainingFacilityDataController::RunLeftRight;
    // Markers on the field are counted, not players in the squad, since the pool may have returned
    // fewer views than there are players.
    const auto markers = static_cast<std::int32_t>(currentTrainingFieldPlayers_.size());
    if (currentTrainingState_ == TrainingState::TEAM ||
        (currentTrainingState_ == TrainingState::ACADEMY && markers >= ACADEMY_TEAM_TRAINING_ANIMATION_MIN_PLAYERS)) {
        animation = &TrainingFacilityDataController::PassingExercise;
    }
    // Passing needs a marker in each queue.
    if (markers < 2) animation = &TrainingFacilityDataController::RunLeftRight;
    RunTrainingVisuals(result, animation, preparationBefore);
}

// ---- the run ----

float TrainingFacilityDataController::FrameSeconds() const {
    return static_cast<float>(Loop().FrameTime().TotalSeconds());
}

// The fixed part of one reward popup's length. GetStepDuration adds the part that grows with the
// skill gain.
float TrainingFacilityDataController::staticAnimationDuration() const {
    return timings.animationStartDelay + timings.barFlashDuration + timings.animationStepsStaggerDelay +
           timings.animationEndDelay;
}

// Estimates how long one popup takes, pause included. skillSpinSpeed acts as seconds per skill
// point here: with a value of 0.5, a rise from 60 to 62 adds one second to the fixed part.
float TrainingFacilityDataController::GetStepDuration(
    const client_data::player::containers::PlayerDevelopmentDataContainer& player) const {
    const float gain = player.NewAverageSkill().FloatValue() - player.PreviousAverageSkill().FloatValue();
    return timings.trainingProgressRewardPopStaggerTime + (staticAnimationDuration() + gain * timings.skillSpinSpeed);
}

// Tells how many popups are shown. Both the popup routine and the progress bar use it, so the
// bar's length covers exactly the popups that appear. A missing list gives 0, which keeps both
// callers from reading it.
std::size_t TrainingFacilityDataController::ShownDevelopments(const Developments& playerDevelopments) {
    const std::size_t count = playerDevelopments ? playerDevelopments->size() : 0;
    const auto tutorials = TutorialManager::Instance();
    const guided_content::tutorial::TutorialState* active = nullptr;
    if (count > 1 && tutorials && tutorials->TryGetActiveTutorialState(active)) {
        // During an active tutorial the number is capped. The minimum matters when fewer players
        // were trained than the cap allows, as the result is used as a loop bound over the list.
        return std::min<std::size_t>(count, ONBOARDING_TRAINING_POPUP_COUNT);
    }
    return count;
}

// Fetches the preparation again now that the training is performed; together with the value read
// before it, this gives the gain that FinishTraining shows. The developments are copied into the
// callback because the result may be gone when the answer arrives.
void TrainingFacilityDataController::RunTrainingVisuals(const TeamDevelopmentDataContainer& results,
                                                        FieldRoutine animation, std::int32_t preparationBefore) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->StartHandledRequests([self = engine::Handle<TrainingFacilityDataController>(*this), developments = results.PlayerDevelopments(),
                                 animation, preparationBefore](std::int32_t preparationAfter) {
        TrainingFacilityDataController* live = self.Get();
        // Routines need a shown screen; a hidden one plays nothing.
        if (live == nullptr || !live->Object().IsActiveInHierarchy()) return;
        // Set before RunAnimation, because PassingExercise ends as soon as it sees the flag
        // cleared. If the screen was hidden above, the flag stays false and the next visit is not
        // blocked.
        live->currentlyTraining_ = true;
        live->StartRoutine(live->TrainingRewardPopups(developments, preparationBefore, preparationAfter));
        live->StartRoutine(live->TrainingProgressBarAnimation(developments));
        live->RunAnimation(animation);
        // The tutorial's way out only shows during a training.
        live->TriggerTutorialStateRefresh();
    });
}

// Opens one reward popup per trained player, each after the last has closed, and then ends the
// run. The parameters are taken by value, since the coroutine continues after the callback that
// started it has returned.
engine::Routine TrainingFacilityDataController::TrainingRewardPopups(Developments playerDevelopments,
                                                                     std::int32_t preparationBefore,
                                                                     std::int32_t preparationAfter) {
    using Reward = rewards::TrainedPlayerRewardDataController;
    co_await engine::WaitSeconds(timings.trainingProgressRewardPopStartDelayTime);
    const std::size_t shown = ShownDevelopments(playerDevelopments);
    for (std::size_t i = 0; i < shown; ++i) {
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), rewards::RewardType::TRAINED_PLAYER);
        // The popup receives the position in the result list, not the player, so the loop index
        // must stay in step with the order of the developments.
        context->Add(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), static_cast<int>(i));
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
            transitions->OpenPopup(framework::core::scene_type::SceneType::REWARD, std::move(context));
        }
        const double opened = Loop().TimeSinceStart().TotalSeconds();
        co_await Reward::WaitFor();
        const auto openFor = static_cast<float>(Loop().TimeSinceStart().TotalSeconds() - opened);
        // A popup closed early moves the bar on by the time it skipped.
        const float remaining = GetStepDuration((*playerDevelopments)[i]) - openFor;
        if (remaining > 0.5F) trainingProgress_ += remaining / totalAnimationDuration_;
        co_await engine::WaitSeconds(timings.trainingProgressRewardPopStaggerTime);
    }
    co_await engine::WaitSeconds(timings.trainingProgressRewardPopStaggerTime);
    // Awaited as part of this routine, so stopping the routines on leaving the screen stops the
    // ending too.
    co_await FinishTraining(preparationBefore, preparationAfter);
}

// Fills the bar over the planned length of all popups. It shares trainingProgress_ with
// TrainingRewardPopups, which adds to it when a popup closes early, so the fill may move in jumps.
engine::Routine TrainingFacilityDataController::TrainingProgressBarAnimation(Developments playerDevelopments) {
    // Hides the buttons for the run. It comes before the bar is shown; the other button states
    // would hide the bar again.
    SetButtonState(ButtonState::DISABLED);
    Show(trainingProgressBar, true);
    if (currentTrainingState_ == TrainingState::INDIVIDUAL) individualPlayerSlotObjectPool.ResetPooledObjects();
    Tint(trainingProgressBarFillImage, GetTrainingColor(currentTrainingState_));
    trainingProgress_ = 0.0F;
    // The sum starts with a margin, so the planned time is longer than the popups alone and is not
    // made up of them only; with no popups the margin is the whole length.
    totalAnimationDuration_ = TRAINING_ANIMATION_MARGIN_SECONDS;
    const std::size_t shown = ShownDevelopments(playerDevelopments);
    for (std::size_t i = 0; i < shown; ++i) totalAnimationDuration_ += GetStepDuration((*playerDevelopments)[i]);
    const auto fill = [this](float amount) {
        engine::Image* image = trainingProgressBarFillImage.Get();
        engine::LayoutRect* rect = image != nullptr ? image->Object().GetComponent<engine::LayoutRect>() : nullptr;
        // The fill works by moving the right edge of the rectangle's anchor: 0.25 covers the first
        // quarter of the parent if the left anchor is at 0. The vertical anchor is kept.
        if (rect != nullptr) rect->SetAnchorMax({amount, rect->AnchorMax().y});
    };
    while (trainingProgress_ < 1.0F) {
        fill(trainingProgress_);
        trainingProgress_ += FrameSeconds() / totalAnimationDuration_;
        co_await engine::NextFrame{};
    }
    // The loop ends once the progress reaches or passes 1, without drawing that value, so the full
    // bar is set here. It also keeps an overshoot from reaching the anchor.
    fill(1.0F);
}

engine::Routine TrainingFacilityDataController::FinishTraining(std::int32_t preparationBefore,
                                                               std::int32_t preparationAfter) {
    // Cleared first, because RefreshEverything returns at once while it is set. It also lets
    // PassingExercise end on its next frame.
    currentlyTraining_ = false;
    RefreshEverything();
    switch (currentTrainingState_) {
        // Individual and academy trainings have no preparation to show and go straight back to
        // their views. The team training continues below with the counting bar.
        case TrainingState::INDIVIDUAL:
            IndividualTrainingInfoClicked(false);
            co_return;
        case TrainingState::ACADEMY:
            AcademyTrainingInfoClicked(false);
            co_return;
        case TrainingState::DEFAULT:
            co_return;
        case TrainingState::TEAM:
            break;
    }
    // Shows the preparation visuals in the place of the training texts. They were hidden for the
    // run, and BuildTeamView switches the labels back at the end.
    for (const auto* shown : {&popupInfoContainer, &preparationBarVisualsContainer}) Show(*shown, true);
    for (const auto* label : {&preparationHeaderText, &preparationIncreaseText}) Show(*label, true);
    SetText(preparationHeaderText, LocalizationManager::Term(PREPARATION_TERM));
    for (const auto* label : {&trainingDescriptionText, &firstBenefitText, &secondBenefitText}) Show(*label, false);
    const std::int32_t change = preparationAfter - preparationBefore;
    const auto showBar = [this](std::int32_t value) {
        if (auto* bar = preparationBar.Get()) bar->Setup(value, false);
    };
    showBar(preparationBefore);
    // With 40 before and 55 after the training, the label reads +15%, and the bar counts from 40
    // to 55 below.
    SetText(preparationIncreaseText, "+" + std::to_string(change) + "%");
    const float startDelay = timings.preparationBarAnimationStartDelayTime;
    const float duration = timings.preparationBarAnimationTime;
    float t = 0.0F;
    while (t < startDelay + duration) {
        // The bar holds its old value during the delay and then rises evenly. With 40 to 55, a
        // delay of 0.5 and a duration of 1 second, t = 1.0 gives 7.5, and the bar shows 47 after
        // the cast. A duration of 0 does not divide, since the loop has ended by then.
        const float counted = t < startDelay ? 0.0F : (t - startDelay) / duration * static_cast<float>(change);
        showBar(static_cast<std::int32_t>(static_cast<float>(preparationBefore) + counted));
        co_await engine::NextFrame{};
        t += FrameSeconds();
    }
    // The loop stops before the full change is reached and the cast cuts off fractions, so the
    // exact end value is set once more.
    showBar(preparationAfter);
    co_await engine::WaitSeconds(timings.preparationBarAnimationEndDelayTime);
    // Rebuilds the team view with fresh slots, which decides whether another training, the next
    // view or leaving is offered.
    TeamTrainingInfoClicked(false, false);
}

// ---- the field ----

void TrainingFacilityDataController::RunAnimation(FieldRoutine animation) {
    // One field animation runs at a time: two routines would set targets on the same markers. The
    // handle is cleared as well, so nothing stale remains if no new routine starts, as with a null
    // animation or a hidden screen.
    StopRoutine(currentAnimation_);
    currentAnimation_ = {};
    if (animation != nullptr && Object().IsActiveInHierarchy()) currentAnimation_ = StartRoutine((this->*animation)());
}

void TrainingFacilityDataController::SetupAnimatedPlayers(
    const std::vector<client_data::player::containers::PlayerDataContainer>& players,
    const views::training::TeamJerseyData& jersey, const views::training::TeamEmblemData& emblem) {
    // Empties the field first, so the markers match exactly the players passed in. Callers start
    // an animation afterwards, which places the new markers.
    ClearAnimatedPlayers();
    if (trainingFieldPlayerObjectPool.IsDefined()) {
        for (const auto& player : players) {
            auto* marker = trainingFieldPlayerObjectPool.GetPooledObject<views::training::TrainingFieldPlayer>();
            if (marker == nullptr) continue;
            // The shirts are looked for among the marker's direct children, and each one found is
            // dressed. Goalkeepers are told by their formation slot and get the default goalkeeper
            // jersey in place of the team's.
            for (engine::SceneObject* child : marker->Object().Children()) {
                auto* shirt = child->GetComponent<views::team::TeamJersey>();
                if (shirt == nullptr) continue;
                shirt->ApplyEmblem(emblem);
                if (player.TeamFormationSlot() == ::Enum::Services::Player::FormationSlot::GOALKEEPER) {
                    shirt->ApplyDefaultGoalkeeperJersey();
                } else {
                    shirt->ApplyJersey(jersey);
                }
            }
            // A new record on a pooled view: nothing of an earlier routine stays.
            marker->SetLayoutRect(nullptr);
            // A view from the pool still carries the values of its last use. A leftover
            // ReachedTarget, for example, would be counted by ReachedCount before the marker had
            // moved at all.
            marker->Speed = 0.0F;
            marker->TargetPosition = {};
            marker->RandomPositionOffset = {};
            marker->ReachedTarget = false;
            marker->RemoveValue(LEFT_SIDE);
            currentTrainingFieldPlayers_.emplace_back(*marker);
        }
    }
    if (auto* ball = trainingFieldBall.Get()) {
        // Positions on the field are fractions, so this is the middle. SetToTarget puts the ball
        // there at once, without a roll from its last place.
        ball->TargetPosition = {0.5F, 0.5F};
        ball->SetToTarget();
    }
}

void TrainingFacilityDataController::ClearAnimatedPlayers() {
    // The views go back to the pool and the handles are dropped together; keeping the handles
    // would let a routine move markers that have been returned.
    if (trainingFieldPlayerObjectPool.IsDefined()) trainingFieldPlayerObjectPool.ResetPooledObjects();
    currentTrainingFieldPlayers_.clear();
}

void TrainingFacilityDataController::MovePlayers() {
    for (const auto& marker : currentTrainingFieldPlayers_) {
        if (auto* live = marker.Get()) live->MoveAndCheckIfReachedTarget();
    }
}

void TrainingFacilityDataController::MoveBall() {
    if (auto* ball = trainingFieldBall.Get()) ball->MoveAndCheckIfReachedTarget();
}

namespace {

// Uniform in [value - maxOffset, value + maxOffset].
float GetRandomlyModifiedValue(float value, float maxOffset) {
    // With a value of 0.15 and an offset of 0.01, the random part lies between 0 and 0.01, so the
    // result runs from 0.14 to 0.16.
    return value - maxOffset + 2.0F * common::random::RandomGenerator::NextFloat(0.0F, maxOffset);
}

std::size_t ReachedCount(const TrainingFacilityDataController::Markers& markers) {
    // A marker that no longer exists counts as having reached its target. Otherwise the routines
    // that wait for all markers would wait for it without end.
    return static_cast<std::size_t>(std::count_if(markers.begin(), markers.end(), [](const auto& marker) {
        const auto* live = marker.Get();
        return live == nullptr || live->ReachedTarget;
    }));
}

}  // namespace

// Lets the markers run between the two sides until RunAnimation or the leaving of the screen stops
// it. No loop over the markers spans a co_await, so the list may be refilled between frames.
engine::Routine TrainingFacilityDataController::RunLeftRight() {
    for (const auto& marker : currentTrainingFieldPlayers_) {
        auto* live = marker.Get();
        if (live == nullptr) continue;
        live->Speed = GetRandomlyModifiedValue(0.15F, 0.01F);
        // The start lies near the left edge, between -0.05 and 0.15 across and between 0.65 and
        // 0.85 along the other axis. The spread keeps the markers from running on top of each
        // other.
        live->TargetPosition = {GetRandomlyModifiedValue(0.05F, 0.1F), GetRandomlyModifiedValue(0.75F, 0.1F)};
        live->RandomPositionOffset = {GetRandomlyModifiedValue(0.0F, 0.01F), GetRandomlyModifiedValue(0.0F, 0.01F)};
        // The flag says that the marker stands on the left, so its first turn below sends it to
        // the right.
        live->SetValue(LEFT_SIDE, true);
        live->SetToTarget();
    }
    if (auto* ball = trainingFieldBall.Get()) {
        ball->TargetPosition = {0.5F, 0.5F};
        ball->SetToTarget();
    }
    // Moves the markers until each reports its target as reached, so that the loop below starts
    // from a settled field. With no markers the condition is false at once.
    while (ReachedCount(currentTrainingFieldPlayers_) < currentTrainingFieldPlayers_.size()) {
        MovePlayers();
        co_await engine::NextFrame{};
    }
    while (true) {
        for (const auto& marker : currentTrainingFieldPlayers_) {
            auto* live = marker.Get();
            if (live == nullptr || !live->MoveAndCheckIfReachedTarget()) continue;
            const bool left = live->GetValue<bool>(LEFT_SIDE);
            // A marker that arrives gets the other side as its target and keeps its y, so it stays
            // in its lane. Starting on the left it goes to 0.95, then to 0.05, and so on, with a
            // new speed for each run.
            live->TargetPosition = {left ? 0.95F : 0.05F, live->TargetPosition.y};
            live->SetValue(LEFT_SIDE, !left);
            live->Speed = GetRandomlyModifiedValue(0.15F, 0.01F);
        }
        co_await engine::NextFrame{};
    }
}

// Places the markers in two facing queues and passes the ball between them: the front marker of
// one queue runs to the end of the other. It runs while currentlyTraining_ is set and ends by
// itself after the run.
engine::Routine TrainingFacilityDataController::PassingExercise() {
    for (const auto& marker : currentTrainingFieldPlayers_) {
        if (auto* live = marker.Get()) live->Speed = GetRandomlyModifiedValue(0.225F, 0.015F);
    }
    auto* ball = trainingFieldBall.Get();
    if (ball != nullptr) ball->Speed = GetRandomlyModifiedValue(0.6F, 0.04F);
    Markers left;
    Markers right;
    // Markers are dealt out in turn: even positions to the left, odd ones to the right. Five
    // markers give three on the left and two on the right. The queues hold copies of the handles,
    // so their order changes without touching the shared list.
    for (std::size_t i = 0; i < currentTrainingFieldPlayers_.size(); ++i) {
        (i % 2 == 0 ? left : right).push_back(currentTrainingFieldPlayers_[i]);
    }
    const auto place = [](Markers& queue, float across, float step) {
        for (std::size_t k = 0; k < queue.size(); ++k) {
            auto* live = queue[k].Get();
            if (live == nullptr) continue;
            // Both queues begin at y = 0.75 and extend in opposite directions: three on the left
            // stand at 0.75, 0.7125 and 0.675, two on the right at 0.75 and 0.7875.
            live->TargetPosition = {across, 0.75F + step * static_cast<float>(k)};
            live->SetToTarget();
        }
    };
    place(left, 0.25F, -0.0375F);
    place(right, 0.75F, 0.0375F);
    // The ball starts at the front of the left queue. Without a ball or a front marker it stays in
    // the middle, where SetupAnimatedPlayers put it.
    if (ball != nullptr && !left.empty() && left.front().Get() != nullptr) {
        ball->TargetPosition = left.front()->TargetPosition;
        ball->SetToTarget();
    }
    while (ReachedCount(currentTrainingFieldPlayers_) < currentTrainingFieldPlayers_.size()) {
        MovePlayers();
        MoveBall();
        co_await engine::NextFrame{};
    }
    bool fromRight = true;
    bool firstStep = true;
    while (true) {
        // Passing needs a member in each queue; the first frame only moves.
        if (!firstStep && ball != nullptr && ball->ReachedTarget && !left.empty() && !right.empty()) {
            // The directions match the queues' growth: a runner joins the left queue 0.0375 below
            // its last place and the right queue 0.0375 above it. The offsets put the ball 0.025
            // towards the middle, at 0.275 on the left or 0.725 on the right.
            if (fromRight) {
                PassTheBall(right, left, {0.0F, -0.0375F}, {-0.025F, 0.0F});
            } else {
                PassTheBall(left, right, {0.0F, 0.0375F}, {0.025F, 0.0F});
            }
            fromRight = !fromRight;
        }
        firstStep = false;
        // Checked once a frame, so the exercise stops on the frame after FinishTraining clears the
        // flag, even if no other animation has replaced it yet.
        if (!currentlyTraining_) co_return;
        MovePlayers();
        MoveBall();
        co_await engine::NextFrame{};
        // Fetched again after each suspension, as the object may have been destroyed in between;
        // the old pointer must not be used past the co_await.
        ball = trainingFieldBall.Get();
    }
}

// Moves the sender's front marker to the end of the receiver and closes the gap in the sender. It
// changes targets and queue order; MovePlayers and MoveBall do the moving over the next frames.
void TrainingFacilityDataController::PassTheBall(Markers& sender, Markers& receiver, engine::Vector2 direction,
                                                 engine::Vector2 ballOffset) {
    if (sender.empty() || receiver.empty()) return;
    // Runs from the back to the front, so each marker takes the place its predecessor still holds.
    // From the front, the whole queue would end up on the first place. With one sender the loop
    // does not run, and the check above keeps size() - 1 from wrapping around.
    for (std::size_t k = sender.size() - 1; k >= 1; --k) {
        if (sender[k].Get() != nullptr && sender[k - 1].Get() != nullptr) {
            sender[k]->TargetPosition = sender[k - 1]->TargetPosition;
        }
    }
    // Copied, because the erase below removes the entry from the queue. Its target is worked out
    // before push_back, while back() is still the old last member: with that one at y = 0.675 on
    // the left, the runner goes to 0.6375.
    const auto runner = sender.front();
    if (runner.Get() != nullptr && receiver.back().Get() != nullptr) {
        runner->TargetPosition = receiver.back()->TargetPosition + direction;
    }
    receiver.push_back(runner);
    sender.erase(sender.begin());
    auto* ball = trainingFieldBall.Get();
    // The ball goes to the front of the receiver, who is the next to pass. Subtracting the offset
    // shifts it towards the middle: 0.25 - (-0.025) gives 0.275.
    if (ball != nullptr && receiver.front().Get() != nullptr) ball->TargetPosition = receiver.front()->TargetPosition - ballOffset;
}

// Logs the training just performed together with the day's count for its kind. It runs from
// TrainingPerformed, so the requests go out after the training was carried out. A missing log
// leaves the counts at 0.
void TrainingFacilityDataController::UpdateTrainingAnalytics() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TrainingRequests::RequestGetTrainingsCompletedToday, {});
    group->AddRequest(&TrainingRequests::RequestGetLatestPerformedTraining, {});
    group->StartHandledRequests([self = engine::Handle<TrainingFacilityDataController>(*this)](TrainingRequests::LogEntries today,
                                                                           TeamDevelopmentDataContainer latest) {
        TrainingFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        std::int32_t team = 0, academy = 0, individual = 0;
        if (today) {
            for (const auto& entry : *today) {
                if (entry.TargetType() == Target::TEAM_SENIORS) ++team;
                if (entry.TargetType() == Target::TEAM_JUNIORS) ++academy;
                if (entry.TargetType() == Target::PLAYER) ++individual;
            }
        }
        using Training = AnalyticsIdentifiers::Training;
        switch (live->currentTrainingState_) {
            case TrainingState::TEAM:
                // From the second team training of the day on, an additional event is logged
                // before the usual one; the academy branch does the same with its own count.
                if (team > 1) AnalyticsManager::LogEvent(Training::TEAM_TRAINING_EXTRA());
                AnalyticsManager::LogEvent(Training::TEAM_TRAINING(), Training::Parameters::NUM_OF_TIMES().Parameter(team));
                break;
            case TrainingState::ACADEMY:
                if (academy > 1) AnalyticsManager::LogEvent(Training::ACADEMY_TRAINING_EXTRA());
                AnalyticsManager::LogEvent(Training::ACADEMY_TRAINING(),
                                           Training::Parameters::NUM_OF_TIMES().Parameter(academy));
                break;
            case TrainingState::INDIVIDUAL: {
                std::int32_t i = 0;
                const auto& developments = latest.PlayerDevelopments();
                if (!developments) break;
                // Sends one event per trained player and counts down from the day's total, so each
                // gets its own number. With three individual trainings today, two of them in this
                // result, the events carry 3 and 2.
                for (const auto& development : *developments) {
                    const auto& positions = development.PlayingPositions();
                    AnalyticsManager::LogEvent(
                        Training::INDIVIDUAL_TRAINING(), Training::Parameters::NUM_OF_TIMES().Parameter(individual - i),
                        Training::Parameters::PLAYER_POSITION().Parameter(
                            positions ? Training::Positions(positions->begin(), positions->end()) : Training::Positions()),
                        Training::Parameters::PLAYER_STATUS().Parameter(
                            std::string(development.IsAcademyPlayer() ? "academy" : "active")));
                    ++i;
                }
                break;
            }
            case TrainingState::DEFAULT:
                break;
        }
    });
}

}  // namespace game::screens::facilities_transfers
