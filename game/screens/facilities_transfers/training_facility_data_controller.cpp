#include "game/screens/facilities_transfers/training_facility_data_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "client_data/facilities/training/training_operations.h"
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
using Controller = TrainingFacilityDataController;
using TrainingState = Controller::TrainingState;
using ButtonState = Controller::ButtonState;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using Role = ::Enum::Services::Player::Role;

bool IsOpen(const Controller::Slot& slot) { return !slot.IsLocked() && !slot.IsCompleted(); }
bool IsFree(const Controller::Slot& slot) { return !slot.IsOccupied() && !slot.IsLocked(); }
bool AnyOpen(const Controller::Slots& slots) { return std::any_of(slots.begin(), slots.end(), IsOpen); }
bool FirstOccupied(const Controller::Slots& slots) { return !slots.empty() && slots.front().IsOccupied(); }

using game::toolkit::basics::Show;

using game::toolkit::basics::SetText;

void Tint(const engine::Handle<engine::Image>& image, const engine::Color& color) {
    if (engine::Image* shown = image.Get()) shown->SetColor(color);
}

// Hidden, and for the start button disabled too.
void Hide(const engine::Handle<Controller::Button>& button, bool disable = false) {
    Controller::Button* shown = button.Get();
    if (shown == nullptr) return;
    if (disable) shown->SetEnabled(false);
    shown->Object().SetActive(false);
}

}  // namespace

TrainingFacilityDataController::TrainingFacilityDataController()
    : teamColors_{ColorUtilities::HexToColor(TEAM_LIGHT_FIELD_COLOR), ColorUtilities::HexToColor(TEAM_DARK_FIELD_COLOR)},
      academyColors_{ColorUtilities::HexToColor(ACADEMY_LIGHT_FIELD_COLOR),
                     ColorUtilities::HexToColor(ACADEMY_DARK_FIELD_COLOR)},
      individualColors_{ColorUtilities::HexToColor(INDIVIDUAL_LIGHT_FIELD_COLOR),
                        ColorUtilities::HexToColor(INDIVIDUAL_DARK_FIELD_COLOR)} {}
TrainingFacilityDataController::~TrainingFacilityDataController() = default;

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

void TrainingFacilityDataController::SceneDisabled() {
    currentlyTraining_ = false;
    hasAutoTrained_ = false;
    currentTrainingState_ = TrainingState::DEFAULT;
    // The scene stays loaded: the next visit starts on the main page, as the state does.
    if (auto* pages = mainPageRoot.Get()) pages->SetToStartPage();
    // Leaving discards the individual trainings chosen and not performed.
    TrainingRequests::RequestClearAssignedTrainings([](network::core::status::RequestStatus) {});
}

// ---- tutorial ----

void TrainingFacilityDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const auto self = engine::Handle<Controller>(*this);
    const auto& teamTraining = TutorialStateIdentifiers::PerformTeamTraining::Optional::TEAM_TRAINING();
    tutorials->TryTriggerTutorialState(teamTraining, [self, &teamTraining] {
        Controller* live = self.Get();
        views::training::TrainingInfo* panel = live != nullptr ? live->teamTrainingInfo.Get() : nullptr;
        const auto highlighter = Highlighter::Instance();
        if (panel == nullptr || !highlighter) return;
        highlighter->HighlightTutorial(panel->Object(), LocalizationManager::Term(TEAM_TRAINING_TUTORIAL_TERM),
                                       teamTraining);
    });
    // Each waits for the object the team view registers for it.
    const auto highlightWhenLoaded = [self](const framework::core::identifiers::UniqueIdentifier<>& subState,
                                            const char* term, std::function<void()> closed) {
        Controller* live = self.Get();
        if (live == nullptr) return;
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
    if (!currentlyTraining_) return;
    const auto& exitTraining = TutorialStateIdentifiers::StartQualificationMatch::Optional::EXIT_TRAINING();
    tutorials->TryTriggerTutorialState(exitTraining, [highlightWhenLoaded, &exitTraining] {
        highlightWhenLoaded(exitTraining, EXIT_TRAINING_TUTORIAL_TERM, [] {
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->CloseAllPopups();
        });
    });
}

void TrainingFacilityDataController::RegisterTutorialObjects() {
    const auto registerAll = [self = engine::Handle<Controller>(*this)] {
        Controller* live = self.Get();
        if (live == nullptr) return;
        if (Button* start = live->startTrainingButton.Get()) {
            live->TutorialObjectLoaded(TutorialStateIdentifiers::PerformTeamTraining::PERFORM_TRAINING(), start->Object());
        }
        if (engine::SceneObject* exit = live->exitButton.Get()) {
            live->TutorialObjectLoaded(TutorialStateIdentifiers::StartQualificationMatch::Optional::EXIT_TRAINING(), *exit);
        }
    };
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->CheckTransition(registerAll);
    } else {
        registerAll();
    }
}

// ---- refresh ----

void TrainingFacilityDataController::RefreshEverything() {
    if (currentlyTraining_) return;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_SENIORS);
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::TEAM_JUNIORS);
    group->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, Target::PLAYER);
    group->AddRequest(&TrainingRequests::RequestGetSegmentedTrainingLog, {});
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    group->AddRequest(&TeamInfoRequests::RequestGetFreeTrainingPreparation, {});
    group->AddRequest(&TeamInfoRequests::RequestGetExtraTrainingPreparation, {});
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->StartHandledRequests(
        [self = engine::Handle<Controller>(*this)](
            Slots team, Slots academy, Slots individual, TrainingRequests::SegmentedLog log, std::int32_t preparation,
            std::int32_t freePreparation, std::int32_t extraPreparation,
            std::vector<client_data::player::containers::PlayerDataContainer>,
            views::training::TeamJerseyData jersey, views::training::TeamEmblemData emblem) {
            Controller* live = self.Get();
            if (live == nullptr) return;
            for (const auto& [info, slots] : {std::pair{&live->teamTrainingInfo, &team},
                                              std::pair{&live->academyTrainingInfo, &academy},
                                              std::pair{&live->individualTrainingInfo, &individual}}) {
                if (auto* panel = info->Get()) panel->Setup(*slots, jersey, emblem);
            }
            const LogEntries none;
            const LogEntries segments[3] = {log ? (*log)[0] : none, log ? (*log)[1] : none, log ? (*log)[2] : none};
            live->ApplyRefresh(team, academy, individual, segments, preparation, freePreparation, extraPreparation);
        });
}

void TrainingFacilityDataController::ApplyRefresh(const Slots& team, const Slots& academy, const Slots& individual,
                                                  const LogEntries (&log)[3], std::int32_t preparation,
                                                  std::int32_t freePreparation, std::int32_t extraPreparation) {
    teamSlots_ = team;
    academySlots_ = academy;
    individualSlots_ = individual;
    if (currentTrainingState_ != TrainingState::TEAM) {
        if (auto* bar = preparationBar.Get()) bar->Setup(preparation);
    }
    // The first training of a cycle gives the free amount, later ones the extra.
    const std::int32_t gain = FirstOccupied(team) ? extraPreparation : freePreparation;
    SetText(teamTrainingRewardText, "+" + std::to_string(gain) + "% " + LocalizationManager::Term(PREPARATION_TERM));
    RefreshTrainingLog(log[0], log[1], log[2]);
    if (currentTrainingState_ == TrainingState::INDIVIDUAL) IndividualTrainingInfoClicked(false);

    availableTrainings_.clear();
    if (AnyOpen(team)) availableTrainings_.push_back(TrainingState::TEAM);
    if (AnyOpen(academy)) availableTrainings_.push_back(TrainingState::ACADEMY);
    if (AnyOpen(individual)) availableTrainings_.push_back(TrainingState::INDIVIDUAL);

    AutoStartTeamTraining(team);
    OpenTrainingPage();
}

void TrainingFacilityDataController::AutoStartTeamTraining(const Slots& team) {
    bool autoStart = false;
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::Training::AUTO_START_TEAM_TRAINING(), autoStart) ||
        !autoStart || hasAutoTrained_) {
        return;
    }
    const auto open = std::count_if(team.begin(), team.end(), IsOpen);
    if (open == 0) return;
    hasAutoTrained_ = true;
    if (open == 1) {
        TeamTrainingInfoClicked(true, false);
        return;
    }
    SetButtonState(ButtonState::DISABLED);
    Show(popupInfoContainer, false);
    TeamTrainingInfoClicked(true, true);
    const auto start = [self = engine::Handle<Controller>(*this)] {
        if (Controller* live = self.Get()) live->StartTrainingButtonClicked();
    };
    if (auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->CheckTransition(start);
    } else {
        start();
    }
}

void TrainingFacilityDataController::OpenTrainingPage() {
    int page = 0;
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), page)) return;
    if (page == INDIVIDUAL_TRAINING_REF_INDEX) {
        IndividualTrainingInfoClicked(false);
    } else if (page == ACADEMY_TRAINING_REF_INDEX) {
        AcademyTrainingInfoClicked(false);
    } else if (page == TEAM_TRAINING_REF_INDEX) {
        TeamTrainingInfoClicked(false, false);
    }
}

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

void TrainingFacilityDataController::RefreshTrainingLog(const LogEntries& today, const LogEntries& previous,
                                                        const LogEntries& older) {
    const auto fill = [](toolkit::pools::ObjectPool& pool, std::initializer_list<const LogEntries*> lists) {
        bool any = false;
        for (const LogEntries* list : lists) any = any || !list->empty();
        // The group is the object holding the pool's container.
        engine::SceneObject* container = pool.Parent();
        engine::SceneObject* group = container != nullptr ? container->Parent() : nullptr;
        if (group != nullptr) group->SetActive(any);
        if (!pool.IsDefined()) return;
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
            return engine::Color{1.0F, 0.0F, 1.0F, 1.0F};
    }
}

void TrainingFacilityDataController::SetColors(TrainingState currentState, TrainingState nextState) {
    for (const auto* image : {&startTrainingButtonImage, &continueTrainingButtonImage, &leaveButtonImage}) {
        Tint(*image, GetTrainingColor(currentState));
    }
    for (const auto* image : {&continueToNextTrainingButtonImage, &smallContinueToNextTrainingButtonImage}) {
        Tint(*image, GetTrainingColor(nextState));
    }
}

bool TrainingFacilityDataController::TryGetNextAvailbleTraining(TrainingState& nextState) const {
    for (const TrainingState state : availableTrainings_) {
        if (state > currentTrainingState_) {
            nextState = state;
            return true;
        }
    }
    nextState = currentTrainingState_ == TrainingState::INDIVIDUAL
                    ? TrainingState::DEFAULT
                    : static_cast<TrainingState>(static_cast<std::int32_t>(currentTrainingState_) + 1);
    return false;
}

void TrainingFacilityDataController::SetButtonState(ButtonState state) {
    if (state < ButtonState::DISABLED || state > ButtonState::DONE) return;
    if (state != ButtonState::DISABLED) {
        Show(trainingProgressBar, false);
        Show(preparationBarVisualsContainer, false);
    }
    TrainingState next = TrainingState::DEFAULT;
    const bool hasNext = TryGetNextAvailbleTraining(next);
    const auto pointTo = [this, next](const engine::Handle<Button>& button, const engine::Handle<engine::TextLabel>& label,
                                      bool useShort) {
        Button* shown = button.Get();
        if (shown == nullptr) return;
        shown->Object().SetActive(true);
        SetText(label, GetTrainingText(next, useShort));
        UiEventExtensions::RefreshListener(shown->buttonCallback, [self = engine::Handle<Controller>(*this), next] {
            if (Controller* live = self.Get()) live->GotoTraining(next);
        });
    };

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
    Hide(startTrainingButton, true);
    if (state == ButtonState::ADDITIONAL) {
        Show(continueTrainingButton, true);
        if (hasNext) pointTo(smallContinueToNextTrainingButton, smallContinueToNextTrainingText, true);
    } else if (state == ButtonState::DONE) {
        if (hasNext) {
            pointTo(continueToNextTrainingButton, continueToNextTrainingText, false);
        } else {
            Show(leaveButton, true);
        }
    }
}

// ---- views ----

void TrainingFacilityDataController::GotoTraining(TrainingState training) {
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

void TrainingFacilityDataController::TeamTrainingInfoClicked(bool instantTransition, bool hideContent) {
    OpenView(TrainingState::TEAM, instantTransition, hideContent);
}

void TrainingFacilityDataController::AcademyTrainingInfoClicked(bool instantTransition) {
    OpenView(TrainingState::ACADEMY, instantTransition, false);
}

void TrainingFacilityDataController::IndividualTrainingInfoClicked(bool instantTransition) {
    OpenView(TrainingState::INDIVIDUAL, instantTransition, false);
}

const TrainingFacilityDataController::Slots& TrainingFacilityDataController::SlotsOf(TrainingState state) const {
    return state == TrainingState::TEAM ? teamSlots_ : state == TrainingState::ACADEMY ? academySlots_ : individualSlots_;
}

void TrainingFacilityDataController::OpenView(TrainingState state, bool instantTransition, bool hideContent) {
    currentTrainingState_ = state;
    RefreshField();
    const bool individual = state == TrainingState::INDIVIDUAL;
    Show(individualTrainingsContainer, individual);
    if (individual || !hideContent) Show(popupInfoContainer, !individual);
    if (auto* pages = mainPageRoot.Get(); pages != nullptr && fieldPage.Get() != nullptr) {
        instantTransition ? pages->SetPage(*fieldPage.Get()) : pages->GoToPage(*fieldPage.Get());
    }
    TrainingState next = TrainingState::DEFAULT;
    TryGetNextAvailbleTraining(next);
    SetColors(state, individual ? TrainingState::INDIVIDUAL : next);

    if (state == TrainingState::TEAM) RegisterTutorialObjects();
    const Slots& slots = SlotsOf(state);
    if (individual) {
        SetButtonState(ButtonState::FIRSTTRAINING);
        if (!AnyOpen(slots)) SetButtonState(ButtonState::DONE);
        // Only assigned and not yet performed slots make a training to start.
        const bool trained = std::any_of(slots.begin(), slots.end(),
                                         [](const Slot& slot) { return slot.IsOccupied() && !slot.IsCompleted(); });
        if (Button* start = startTrainingButton.Get()) start->SetEnabled(trained);
        return;
    }
    if (hideContent) return;
    const bool anyFree = std::any_of(slots.begin(), slots.end(), IsFree);
    if (!anyFree) {
        SetButtonState(ButtonState::DONE);
    } else if (FirstOccupied(slots)) {
        SetButtonState(ButtonState::ADDITIONAL);
        // The paid training asks for its price first.
        if (Button* paid = continueTrainingButton.Get()) {
            UiEventExtensions::RefreshListener(paid->buttonCallback, [self = engine::Handle<Controller>(*this), state] {
                Controller* live = self.Get();
                if (live == nullptr) return;
                const Slots& current = live->SlotsOf(state);
                const auto unpaid = std::find_if(current.begin(), current.end(),
                                                 [](const Slot& slot) { return !slot.IsOccupied(); });
                const std::int64_t cost = unpaid != current.end() ? unpaid->Cost() : 0;
                if (auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenCurrencyConfirmPopup(::Enum::Services::GameAccount::GameCurrencyType::COIN, cost, [self] {
                        if (Controller* confirmed = self.Get()) confirmed->StartTrainingButtonClicked();
                    });
                }
            });
        }
    } else {
        SetButtonState(ButtonState::FIRSTTRAINING);
    }
}

// ---- individual slots ----

void TrainingFacilityDataController::SelectPlayer() {
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    context->Add(DataContextIdentifiers::TrainingDetails::WINDOW(), TrainingDetailsWindow::SELECT_PLAYER);
    context->Add(DataContextIdentifiers::TrainingDetails::PERFORM_ON_SELECT(), false);
    if (auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(framework::core::scene_type::SceneType::TRAINING_DETAILS, std::move(context));
    }
}

void TrainingFacilityDataController::ClearAssignedSlot(const Slot& slot) {
    if (slot.Card().GUID().empty()) return;
    DataRequest(
        &TrainingRequests::RequestRemoveAssignedTraining, [this] { RefreshEverything(); }, {}, slot.Card().GUID());
}

void TrainingFacilityDataController::Autofill(Role role) {
    DataRequest(
        &TrainingRequests::RequestCoachPickAssignedTrainings,
        [this](const TrainingRequests::Assigned&) { IndividualTrainingInfoClicked(false); }, {}, role);
}

void TrainingFacilityDataController::CoachPicksAutofillClicked() { Autofill(Role::DEFAULT); }
void TrainingFacilityDataController::AttackersAutofillClicked() { Autofill(Role::ATTACKER); }
void TrainingFacilityDataController::MidfieldersAutofillClicked() { Autofill(Role::MIDFIELDER); }
void TrainingFacilityDataController::DefendersAutofillClicked() { Autofill(Role::DEFENDER); }
void TrainingFacilityDataController::GoalKeepersAutofillClicked() { Autofill(Role::GOALKEEPER); }

// ---- starting ----

void TrainingFacilityDataController::StartTrainingButtonClicked() {
    // A second tap while the first start's requests run would perform (and
    // charge) a second training unasked.
    if (startInFlight_) return;
    Show(popupInfoContainer, false);
    Show(individualTrainingsContainer, false);
    const auto self = engine::Handle<Controller>(*this);
    const auto perform = [this, self](void (*request)(TrainingRequests::Callback<TeamDevelopmentDataContainer>)) {
        const auto group = ActiveRequestGroup();
        group->AddRequest(request, {});
        group->OnFinished = [self](network::core::status::RequestStatus) {
            if (Controller* live = self.Get()) live->StartEnded();
        };
        group->StartHandledRequests([self](TeamDevelopmentDataContainer result) {
            if (Controller* live = self.Get()) live->TrainingPerformed(result);
        });
    };
    switch (currentTrainingState_) {
        case TrainingState::TEAM: {
            startInFlight_ = true;
            const auto group = ActiveRequestGroup();
            group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
            group->OnFinished = [self](network::core::status::RequestStatus status) {
                Controller* live = self.Get();
                if (live != nullptr && !status.IsSuccess()) live->StartEnded();
            };
            group->StartHandledRequests([self, perform](std::int32_t) {
                if (self.Get() != nullptr) perform(&TrainingRequests::RequestPerformTeamTraining);
            });
            break;
        }
        case TrainingState::ACADEMY:
            startInFlight_ = true;
            perform(&TrainingRequests::RequestPerformAcademyTraining);
            break;
        case TrainingState::INDIVIDUAL:
            startInFlight_ = true;
            perform(&TrainingRequests::RequestPerformAssignedTrainings);
            break;
        case TrainingState::DEFAULT:
            break;
    }
}

void TrainingFacilityDataController::TrainingPerformed(const TeamDevelopmentDataContainer&) {
    UpdateTrainingAnalytics();
    RunTrainingVisuals();
}

void TrainingFacilityDataController::RunTrainingVisuals() {
    // The animated run on the field ends in a refresh of the whole screen;
    // until it exists the refresh follows at once.
    currentlyTraining_ = false;
    RefreshEverything();
}

void TrainingFacilityDataController::UpdateTrainingAnalytics() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TrainingRequests::RequestGetTrainingsCompletedToday, {});
    group->AddRequest(&TrainingRequests::RequestGetLatestPerformedTraining, {});
    group->StartHandledRequests([self = engine::Handle<Controller>(*this)](TrainingRequests::LogEntries today,
                                                                           TeamDevelopmentDataContainer latest) {
        Controller* live = self.Get();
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
