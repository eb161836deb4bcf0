/*
 * Keeps a match preparation panel in step with the team's energy, morale, injuries and training
 * state, and sends the player's booster and training actions onward. UpdateContent starts several
 * independent requests, whose answers reach the Apply methods, and these write to the widgets. A
 * successful boost does not touch the widgets itself: it raises OnSuccessfulBooster, which leads
 * back to UpdateContent while the controller is subscribed between TransitionedTo and
 * TransitionedFrom. Widgets are reached through handles that are checked before use, so an unset
 * one is skipped. The tutorial methods highlight the same panel when their states are triggered.
 */
#include "game/screens/match/preparation/preparation_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/toolkit/sliders/slider_extensions.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_cards.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::match::preparation {
namespace {

using client_data::facilities::FacilityRequests;
using client_data::facilities::TrainingRequests;
using client_data::inventory::InventoryRequests;
using client_data::team::requests::TeamInfoRequests;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;
using toolkit::basics::StringExtensions;
using toolkit::color::ColorDefinitions;
using toolkit::color::ColorUtilities;
using Preparation = framework::core::identifiers::TutorialStateIdentifiers::ExplainTeamPreparation;
using ContentType = shell::references::TutorialAdditionalContentType;

// The picture is faded through its own color, while the training button is faded through its
// visibility group, so the two strengths are set separately in ApplyTrainings.
constexpr float NO_FREE_SLOT_IMAGE_ALPHA = 0.5F;
constexpr float NO_FREE_SLOT_BUTTON_ALPHA = 0.3F;
// Hex digits without a leading hash, in the form handed to HexToColor.
constexpr const char* NO_FREE_SLOT_TINT = "D7DBDC";

using game::toolkit::basics::Show;

using game::toolkit::basics::SetText;

// Does nothing when the handle resolves to null, so callers can pass optional widgets without
// checking them first.
void SetAlpha(const engine::Handle<engine::GroupVisibility>& group, float alpha) {
    if (engine::GroupVisibility* shown = group.Get()) shown->SetOpacity(alpha);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (engine::Button* shown = button.Get()) shown->SetInteractable(interactable);
}

// A finished training keeps its slot taken: the slot counts as free when it is neither running a
// training nor holding a completed one.
bool IsFree(const client_data::facilities::TrainingSlotDataContainer& slot) {
    return !slot.IsCompleted() && !slot.IsOccupied();
}

// The card's count, its cost text, its alpha and which of its buttons shows;
// `needed` is whether the team lacks what the booster restores.
void ApplyCard(const PreparationDataController::BoosterPart& part, std::int32_t count, std::int32_t cost,
               bool needed) {
    if (auto* card = part.card.Get()) card->SetAmount(count, true);
    // Equality is enough to pay: with a cost of 3, a count of 3 gives the normal color and a count
    // of 2 gives the error color.
    const char* color = count < cost ? PreparationDataController::ERROR_TEXT_COLOR
                                     : PreparationDataController::NORMAL_TEXT_COLOR;
    // The color tag has to stand in front of the localized text to color it. A cost of 3 goes into
    // the term as " x3".
    SetText(part.costText,
            std::string("<color=") + color + ">" +
                StringExtensions::InsertParameters(LocalizationManager::Term(PreparationDataController::BOOST_COST_TERM),
                                                   " x" + std::to_string(cost)));
    // The card is dimmed for either of two reasons: there is none to use, or the team has nothing
    // for it to restore. Too few cards for the cost does not dim it; that case shows in the text
    // color alone.
    SetAlpha(part.cardGroup, count == 0 || !needed ? PreparationDataController::HALF_ALPHA
                                                   : PreparationDataController::FULL_ALPHA);
    // The two buttons exclude each other, since one wants a count above zero and the other a count
    // of zero. When the booster is not needed both are hidden. With a count of 2, a cost of 3 and
    // a need, the boost button shows and the shop button does not.
    Show(part.button, needed && count > 0);
    Show(part.shopButton, needed && count == 0);
}

}  // namespace

// The request for the training amounts is held as a member, and UpdateContent passes that same
// member on each refresh, unlike the other requests, which are named at the call.
PreparationDataController::PreparationDataController()
    : dailyTrainingPreparationAmounts(&TeamInfoRequests::RequestGetConfigDailyTrainingPreparationAmount) {}
PreparationDataController::~PreparationDataController() = default;

// Puts the energy and morale bars at zero before real values arrive, so ApplyBoosters later moves
// them from a known start. Healing has no part in this, as its value is shown as text.
void PreparationDataController::SceneEnabled() {
    // The list holds pointers so that the loop works on the members themselves and copies no part.
    for (const BoosterPart* part : {&energy, &morale}) {
        if (engine::Slider* bar = part->bar.Get()) {
            toolkit::sliders::SliderExtensions::SetProgressBarData(*bar, 0, false, part->valueText.Get());
        }
    }
}

void PreparationDataController::TransitionedTo() {
    auto events = framework::core::app_events::EventManager::Instance();
    // The flag keeps a repeated call from subscribing twice, which would run UpdateContent more
    // than once per boost. If there is no event manager the flag stays false, so a later call can
    // still subscribe.
    if (!events || subscribed_) return;
    events->OnSuccessfulBooster.Subscribe(
        framework::core::events::Handler<>::Of(*this, &PreparationDataController::UpdateContent));
    subscribed_ = true;
}

// Undoes TransitionedTo and stops the panel's animations. Calling it without an earlier
// subscription is harmless to the event, because the flag is tested before unsubscribing.
void PreparationDataController::TransitionedFrom() {
    if (auto events = framework::core::app_events::EventManager::Instance(); events && subscribed_) {
        // The handler is built again from the same object and method as in TransitionedTo; the two
        // must stay identical for the subscription to be matched.
        events->OnSuccessfulBooster.Unsubscribe(
            framework::core::events::Handler<>::Of(*this, &PreparationDataController::UpdateContent));
    }
    // Cleared even when the event manager is already gone, so that the next TransitionedTo
    // subscribes afresh.
    subscribed_ = false;
    for (const auto* animation : {&energy.animation, &morale.animation, &healing.animation, &trainingAnimation}) {
        if (auto* running = animation->Get()) running->ForceStop();
    }
}

// Starts four pieces of work that do not wait for one another, so their answers may arrive in a
// different order. Each Apply method must therefore rely on its own arguments and not on what
// another one has already shown.
void PreparationDataController::UpdateContent() {
    // 1: the cards, the costs and the team's values.
    const auto group = ActiveRequestGroup();
    // The order of these requests fixes the order of the callback's parameters: three card counts,
    // three costs, then energy, morale and preparation. Most of them are plain integers, so
    // swapping two lines would still compile and show one value in another's place.
    group->AddRequest(&InventoryRequests::RequestGetEnergyBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetMoraleBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetHealingBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::ENERGY);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::MORALE);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::HEALING);
    group->AddRequest(&TeamInfoRequests::RequestGetTeamAverageEnergy, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamAverageMorale, {});
    group->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
    // The answers can come after the controller is destroyed. The callback keeps a handle and
    // resolves it on arrival, dropping the result if nothing is left to update.
    group->StartHandledRequests([self = engine::Handle<PreparationDataController>(*this)](
                                    std::int32_t energyCards, std::int32_t moraleCards, std::int32_t healingCards,
                                    std::int32_t energyCost, std::int32_t moraleCost, std::int32_t healingCost,
                                    std::int32_t averageEnergy, std::int32_t averageMorale, std::int32_t preparation) {
        if (PreparationDataController* live = self.Get()) {
            live->ApplyBoosters(energyCards, moraleCards, healingCards, energyCost, moraleCost, healingCost,
                                averageEnergy, averageMorale, preparation);
        }
    });

    // 2: the slots and today's trainings, outside the screen's wait.
    const auto trainings = framework::core::requests::RequestGroup::Create("PreparationDataController");
    // Here too the order matters: seniors, juniors and players all arrive as the same slot type,
    // and ApplyTrainings treats the seniors' list differently from the other two.
    trainings->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, TrainingCardTargetType::TEAM_SENIORS);
    trainings->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, TrainingCardTargetType::TEAM_JUNIORS);
    trainings->AddRequest(&TrainingRequests::RequestGetTrainingSlots, {}, TrainingCardTargetType::PLAYER);
    trainings->AddRequest(&TrainingRequests::RequestGetTrainingsCompletedToday, {});
    trainings->StartHandledRequests([self = engine::Handle<PreparationDataController>(*this)](
                                        Slots seniors, Slots juniors,
                                        Slots players, LogEntries today) {
        if (PreparationDataController* live = self.Get()) live->ApplyTrainings(seniors, juniors, players, today);
    });

    // 3: what the two daily trainings add to the preparation.
    DataRequest(
        dailyTrainingPreparationAmounts,
        [this](std::shared_ptr<std::vector<std::int32_t>> amounts) {
            // The amounts come through a shared pointer that may be null; in that case the labels
            // keep their present text.
            if (amounts) ApplyTrainingAmounts(*amounts);
        },
        {});

    // 4: the training facility's picture.
    DataRequest(
        &FacilityRequests::RequestGetFacilityInMyTeam,
        [this](client_data::facilities::FacilityDataContainer facility) {
            auto images = shell::references::ImageReferenceManager::Instance();
            engine::Image* image = trainingFacilityImage.Get();
            // The sprite depends on the facility's level, so it is looked up again on each
            // refresh. ApplyTrainings changes the color of this same image, not its sprite, so the
            // two answers can land in either order.
            if (images && image != nullptr) image->SetSpriteName(images->GetImage(FacilityType::TRAINING, facility.Level()));
        },
        {}, FacilityType::TRAINING);
}

// Applies the first group's answers: energy timer, bars, then the energy and morale cards. Healing
// needs the injury count as well, so its card is completed by a further request that ends in
// ApplyInjuries.
void PreparationDataController::ApplyBoosters(std::int32_t energyCards, std::int32_t moraleCards,
                                              std::int32_t healingCards, std::int32_t energyCost,
                                              std::int32_t moraleCost, std::int32_t healingCost,
                                              std::int32_t averageEnergy, std::int32_t averageMorale,
                                              std::int32_t preparationValue) {
    // One test drives the label, the timer and later the energy card, so they agree. An average
    // equal to MAX_ENERGY counts as full.
    const bool energyLow = averageEnergy < MAX_ENERGY;
    Show(fullEnergyLabel, energyLow);
    Show(maxEnergyTimer, energyLow);
    // At full energy there is no time left to count, so the request is not sent and the timer is
    // merely hidden.
    if (energyLow) {
        UnhandledDataRequest(&TeamInfoRequests::RequestGetTimeToMaxEnergy,
                             [this](RequestStatus status, platform::time::DateTime full) {
                                 // This request hands its status to the callback, which has to
                                 // check it before using the time. On failure the timer is not
                                 // started.
                                 if (!status.IsSuccess()) return;
                                 // The data layer adds the time left to the device's now; the timer counts on the
                                 // server's clock.
                                 if (auto* timer = maxEnergyTimer.Get()) {
                                     timer->StartTimer(network::core::time::ServerTime::ToServerUtc(full));
                                 }
                             });
    }
    // The values are copied into the lambda and the controller is held by handle, so the step does
    // not depend on this method's parameters or on the controller still existing when it runs.
    AnimationWrapper([self = engine::Handle<PreparationDataController>(*this), averageEnergy, averageMorale,
                      preparationValue] {
        PreparationDataController* live = self.Get();
        if (live == nullptr) return;
        // Pairs each bar with its own value so that both go through the same call. The pointers
        // refer to members of the live controller and are used within this block.
        const std::pair<const BoosterPart*, std::int32_t> bars[] = {{&live->energy, averageEnergy},
                                                                    {&live->morale, averageMorale}};
        for (const auto& [part, value] : bars) {
            if (engine::Slider* bar = part->bar.Get()) {
                toolkit::sliders::SliderExtensions::SetProgressBarData(*bar, value, true, part->valueText.Get());
            }
        }
        if (auto* bar = live->preparationBar.Get()) bar->Setup(preparationValue, false);
    });
    ApplyCard(energy, energyCards, energyCost, energyLow);
    // Morale has a maximum of its own, and the card counts as needed while the average is below
    // it.
    ApplyCard(morale, moraleCards, moraleCost, averageMorale < MAX_MORALE);

    DataRequest(
        &TeamInfoRequests::RequestGetInjuriesAndInjuryDaysCount,
        [this, healingCards, healingCost](std::int32_t injured, std::int32_t days) {
            ApplyInjuries(healingCards, healingCost, injured, days);
        },
        {});
}

void PreparationDataController::ApplyInjuries(std::int32_t healingCards, std::int32_t healingCost,
                                              std::int32_t injured, std::int32_t days) {
    // Healing is needed as soon as one player is injured; the number of days affects the text
    // alone.
    ApplyCard(healing, healingCards, healingCost, injured > 0);
    // The injured count goes in before the days, and the localized term has to take its parameters
    // in that order. With 2 injured and 5 days it receives "2" and "5"; with nobody injured the
    // term is skipped and a bare "0" is shown.
    SetText(healing.valueText, injured > 0 ? StringExtensions::InsertParameters(
                                                 LocalizationManager::Term(INJURIES_TERM),
                                                 std::vector<std::string>{std::to_string(injured),
                                                                          std::to_string(days)})
                                           : "0");
}

// Turns the slot lists and today's log into two facts, whether a slot is free and how many senior
// team trainings were done today, and derives the look of the training area from them.
void PreparationDataController::ApplyTrainings(const Slots& seniors,
                                               const Slots& juniors,
                                               const Slots& players,
                                               const LogEntries& today) {
    std::int32_t teamTrainings = 0;
    // A missing log is treated like an empty one, giving a count of zero.
    if (today) {
        teamTrainings = static_cast<std::int32_t>(std::count_if(today->begin(), today->end(), [](const auto& entry) {
            // Junior team and individual player trainings are left out of the count, though their
            // slots do matter for freeSlot below.
            return entry.TargetType() == TrainingCardTargetType::TEAM_SENIORS;
        }));
    }
    // One free slot in any of the three lists is enough. Empty lists hold no free slot, so with
    // all three empty the checkbox shows and the picture and button are faded.
    const bool freeSlot = std::any_of(seniors.begin(), seniors.end(), IsFree) ||
                          std::any_of(juniors.begin(), juniors.end(), IsFree) ||
                          std::any_of(players.begin(), players.end(), IsFree);
    Show(trainingCheckbox, !freeSlot);
    if (engine::Image* image = trainingFacilityImage.Get()) {
        image->SetColor({1.0F, 1.0F, 1.0F, freeSlot ? 1.0F : NO_FREE_SLOT_IMAGE_ALPHA});
    }
    SetAlpha(trainingButtonGroup, freeSlot ? 1.0F : NO_FREE_SLOT_BUTTON_ALPHA);
    // Counts unlocked senior slots, whether in use or not. The second checkbox appears from two
    // unlocked slots upward; with one it stays hidden.
    const auto unlocked = std::count_if(seniors.begin(), seniors.end(), [](const auto& slot) { return !slot.IsLocked(); });
    Show(secondTrainingCheckboxContainer, unlocked > 1);

    // After one training today, the first checkmark shows and its button is off, while the second
    // checkmark is hidden and its button still works. After two or more, both checkmarks show and
    // both buttons are off.
    const bool none = teamTrainings == 0;
    Show(firstTrainingCheckmark, !none);
    SetInteractable(firstTrainingCheckmarkButton, none);
    Show(secondTrainingCheckmark, teamTrainings >= 2);
    SetInteractable(secondTrainingCheckmarkButton, teamTrainings < 2);
    if (engine::Image* image = trainingButtonImage.Get()) {
        // The color tells whether a team training is still due today. The extra tint applies once
        // at least one is done and no slot is free; while none is done, the team color stays
        // untinted even with no free slot.
        engine::Color color = none ? ColorDefinitions::TrainingTeam : ColorDefinitions::TrainingGeneric;
        if (!none && !freeSlot) color = color * ColorUtilities::HexToColor(NO_FREE_SLOT_TINT);
        image->SetColor(color);
    }
    // The text follows the same condition as the button's color and its click action, so all three
    // change together after the first team training.
    SetText(trainingButtonText, LocalizationManager::Term(none ? TEAM_TRAINING_TERM : TRAINING_TERM));
    if (engine::Button* button = trainingButton.Get()) {
        // This method runs again on each refresh, so the click listener is refreshed rather than
        // added to, and it carries the current value of none. A listener left from an earlier pass
        // would act on an outdated training count.
        toolkit::basics::UiEventExtensions::RefreshListener(
            button->OnClick(), [self = engine::Handle<PreparationDataController>(*this), none] {
                if (PreparationDataController* live = self.Get()) live->GoToTrainingButtonClicked(none);
            });
    }
}

// Writes the first two amounts to the two training labels; further entries are ignored. With fewer
// than two, neither label is changed, which also keeps the indexing below within bounds.
void PreparationDataController::ApplyTrainingAmounts(const std::vector<std::int32_t>& amounts) {
    if (amounts.size() < 2) return;
    const std::pair<const TrainingLabel*, std::int32_t> labels[] = {{&firstTrainingLabel, amounts[0]},
                                                                    {&secondTrainingLabel, amounts[1]}};
    for (const auto& [label, amount] : labels) {
        // An amount of 5 gives "+5% " followed by the label's own localized term.
        SetText(label->label, "+" + std::to_string(amount) + "% " + LocalizationManager::Term(label->term));
    }
}

void PreparationDataController::EnergyBoostButtonClicked() {
    UseTeamBoost(BoosterCardType::ENERGY, "Use Energy Boosters Failed");
}
void PreparationDataController::MoraleBoostButtonClicked() {
    UseTeamBoost(BoosterCardType::MORALE, "Use Morale Boosters Failed");
}
// Passing null for the log text means that a failed healing request writes no log line here,
// unlike the other two boosters.
void PreparationDataController::HealAllButtonClicked() { UseTeamBoost(BoosterCardType::HEALING, nullptr); }

// Shared path for the three booster buttons. The failure text is kept as a raw pointer until the
// answer arrives, so it must outlive the request; string literals, as passed by the callers, do.
void PreparationDataController::UseTeamBoost(BoosterCardType type, const char* failureLog) {
    UnhandledDataRequest(
        &InventoryRequests::RequestUseTeamBoost,
        [type, failureLog](RequestStatus status) {
            // A failed request leaves here, before the event and the analytics entry, so neither
            // is produced for a boost that did not happen.
            if (!framework::core::status_policy::HandleRequestStatus(status, {})) {
                if (failureLog != nullptr) framework::core::debug::DebugWrapper::Log(failureLog);
                return;
            }
            if (const auto events = framework::core::app_events::EventManager::Instance()) {
                // This is what refreshes the panel: the subscription made in TransitionedTo runs
                // UpdateContent, which fetches the new counts and team values.
                events->OnSuccessfulBooster.Trigger();
            }
            services::analytics::AnalyticsManager::LogUseBoosterEvent(type, true);
        },
        type, false);
}

// Opens the training facility as a popup. The argument is true when no senior team training was
// logged today, as captured by the listener in ApplyTrainings.
void PreparationDataController::GoToTrainingButtonClicked(bool alwaysGoToTeamTraining) {
    auto transitions = shell::scenes::TransitionManager::Instance();
    if (!transitions) return;
    auto context = std::make_shared<framework::core::identifiers::DataContext>();
    // The key is added for the true case alone; otherwise the popup still receives a context, but
    // without this entry.
    if (alwaysGoToTeamTraining) context->Add(DataContextIdentifiers::Training::AUTO_START_TEAM_TRAINING(), true);
    transitions->OpenPopup(SceneType::TRAINING_FACILITY, std::move(context));
}

void PreparationDataController::ShopButtonClicked() {
    if (auto transitions = shell::scenes::TransitionManager::Instance()) transitions->TransitionToScene(SceneType::SHOP);
}

// Offers both tutorial states to the manager, the general explanation first and the training hint
// second. Which callback runs is left to the manager.
void PreparationDataController::TutorialStateRefreshed() {
    auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    // Both callbacks copy this handle and resolve it when they run, so a controller destroyed in
    // the meantime is skipped.
    const auto self = engine::Handle<PreparationDataController>(*this);
    tutorials->TryTriggerTutorialState(Preparation::PREPARATION_GENERIC(), [self] {
        if (PreparationDataController* live = self.Get()) live->HighlightPreparation();
    });
    tutorials->TryTriggerTutorialState(Preparation::GO_TO_TRAINING(), [self] {
        if (PreparationDataController* live = self.Get()) live->HighlightTraining();
    });
}

void PreparationDataController::HighlightPreparation() {
    auto templates = shell::references::TemplateReferenceManager::Instance();
    auto highlighter = guided_content::tutorial::Highlighter::Instance();
    if (!templates || !highlighter) return;
    shell::references::TemplateHandle bar;
    shell::references::TemplateHandle energyVisual;
    shell::references::TemplateHandle moraleVisual;
    shell::references::TemplateHandle healingVisual;
    // All four visuals are required: the first one not found ends the method, and no partly filled
    // tutorial is shown.
    if (!templates->TryGetTemplate(ContentType::PREPARATION_BAR_VISUAL, bar) ||
        !templates->TryGetTemplate(ContentType::ENERGY_BOOST_VISUAL, energyVisual) ||
        !templates->TryGetTemplate(ContentType::MORALE_BOOST_VISUAL, moraleVisual) ||
        !templates->TryGetTemplate(ContentType::HEALING_BOOST_VISUAL, healingVisual)) {
        return;
    }
    guided_content::tutorial::Highlighter::TutorialSettings settings;
    settings.Header = LocalizationManager::Term(PREPARATION_HEADER_TERM);
    // The bar goes above the text and the booster visuals below it, in the order energy, morale,
    // healing.
    settings.UpperAdditionalContent = {bar};
    settings.LowerAdditionalContent = {energyVisual, moraleVisual, healingVisual};
    // This form names no target object, whereas HighlightTraining passes the object to point at.
    highlighter->HighlightTutorial(LocalizationManager::Term(PREPARATION_TOOLTIP_TERM),
                                   Preparation::PREPARATION_GENERIC(), std::move(settings));
}

void PreparationDataController::HighlightTraining() {
    auto highlighter = guided_content::tutorial::Highlighter::Instance();
    engine::SceneObject* target = trainingRoot.Get();
    // The target is dereferenced below, so without a training root there is no highlight at all.
    if (!highlighter || target == nullptr) return;
    guided_content::tutorial::Highlighter::TutorialSettings settings;
    settings.Header = LocalizationManager::Term(TRAINING_HEADER_TERM);
    highlighter->HighlightTutorial(*target, LocalizationManager::Term(TRAINING_TOOLTIP_TERM),
                                   Preparation::GO_TO_TRAINING(), std::move(settings));
}

}  // namespace game::screens::match::preparation
