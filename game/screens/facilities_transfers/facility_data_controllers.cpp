/*
 * Fills a facility header and the facility upgrade popup from grouped requests whose answers
 * arrive later. Callbacks that need a controller hold a handle to it instead of a bare pointer, so
 * an answer that comes after the controller is gone is dropped. In the popup, RefreshLocalContent
 * sends the requests and Draw fills the widgets; while this facility upgrades, Draw also schedules
 * the next RefreshLocalContent, which closes the loop. The two controllers meet only through
 * OnFacilityUpdated: RefreshGlobalContent triggers it, and an enabled header answers by loading
 * again.
 */
#include "game/screens/facilities_transfers/facility_data_controllers.h"

#include <string>
#include <utility>

#include "client_data/facilities/upgrades/facility_requests.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/button.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/progress/progress_bar_double.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::facilities_transfers {

using game::toolkit::basics::SetText;
namespace {

using client_data::facilities::FacilityConfigValueDataContainerList;
using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityUpgradeDataContainer;
using engine::FrameLoop;
using engine::Handle;
using framework::core::app_events::EventManager;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
using ServerTime = network::core::time::ServerTime;

// Without a translation manager the name is an empty string, so a caller can set its label without
// a check of its own.
std::string FacilityName(FacilityType type) {
    const auto names = shell::references::TranslationReferenceManager::Instance();
    return names.IsEmpty() ? std::string() : names.Get()->GetString(type);
}

}  // namespace

void FacilityDataController::LoadContent() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, facilityType);
    group->AddRequest(&FacilityRequests::RequestGetFacilityUpgrade, {}, facilityType);
    // The callback's parameters follow the order of the AddRequest calls above. It takes no
    // status, unlike the popup's callback, so it has nothing to check but the handles.
    group->StartHandledRequests([self = Handle<FacilityDataController>(*this)](FacilityDataContainer facility,
                                                                                 FacilityUpgradeDataContainer upgrade) {
        FacilityDataController* live = self.Get();
        if (live == nullptr) return;
        if (views::facilities::FacilityHeader* header = live->facilityHeader.Get()) header->Setup(facility, upgrade);
    });
}

// The subscription is made from the object and the method, so that SceneDisabled can name the same
// pair again to remove it. A lambda here would leave nothing to match.
void FacilityDataController::SceneEnabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnFacilityUpdated.Subscribe(EventManager::Event<>::Handler::Of(*this, &FacilityDataController::Reload));
    }
}

void FacilityDataController::SceneDisabled() {
    if (const auto events = EventManager::Instance()) {
        events->OnFacilityUpdated.Unsubscribe(EventManager::Event<>::Handler::Of(*this, &FacilityDataController::Reload));
    }
}

// ---------------------------------------------------------------------------

void FacilityUpgradeDataController::RefreshLocalContent() {
    // Only a starting value for TryGet to overwrite; the early return below keeps DEFAULT from
    // being requested when the context holds no type.
    FacilityType type = FacilityType::DEFAULT;
    const auto& context = DataContext();
    if (context == nullptr ||
        !context->TryGet(framework::core::identifiers::DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE(), type)) {
        return;
    }
    SetText(facilityNameText, FacilityName(type));
    // Numbers this draw so that late answers can be told apart. If draw 1 is still waiting when a
    // press starts draw 2, draws_ is 2, and the answer carrying 1 is dropped even if it arrives
    // last.
    const std::uint64_t draw = ++draws_;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&FacilityRequests::RequestGetFacilityInMyTeam, {}, type);
    group->AddRequest(&FacilityRequests::RequestGetFacilityUpgrade, {}, type);
    group->AddRequest(&FacilityRequests::RequestGetActiveFacilityUpgrade, {});
    group->AddRequest(&FacilityRequests::RequestGetNextLevelUpgradedConfigValues, {}, type);
    // The parameters after the status follow the order of the requests. The second and third have
    // the same type, so swapping those two requests would still compile but would mix up the next
    // step with the running upgrade.
    group->StartRequests([self = Handle<FacilityUpgradeDataController>(*this), type, draw](
                             RequestStatus status, FacilityDataContainer facility, FacilityUpgradeDataContainer upgrade,
                             FacilityUpgradeDataContainer activeUpgrade, FacilityConfigValueDataContainerList values) {
        // The status is handled before the checks for a closed popup or an outdated draw, so a
        // failure reaches the status policy in those cases too.
        if (!framework::core::status_policy::HandleRequestStatus(status, {})) return;
        FacilityUpgradeDataController* live = self.Get();
        if (live == nullptr || live->draws_ != draw) return;
        live->Draw(type, facility, upgrade, activeUpgrade, values);
    });
}

// Fills what both states share, then splits on whether this very facility is upgrading. Each
// widget handle is tested separately, so a scene that leaves one unset still gets the rest drawn.
void FacilityUpgradeDataController::Draw(FacilityType type, const FacilityDataContainer& facility,
                                         const FacilityUpgradeDataContainer& upgrade,
                                         const FacilityUpgradeDataContainer& activeUpgrade,
                                         const FacilityConfigValueDataContainerList& values) {
    if (engine::Image* image = facilityImage.Get()) {
        const auto images = shell::references::ImageReferenceManager::Instance();
        // Picture and level text show the level to be gained, while the bar shows the level held.
        // With Level() 2, NextLevel() 3 and MaxLevel() 5, the picture and text are for level 3 and
        // the bar stands at 2 of 5.
        image->SetSpriteName(images.IsEmpty() ? std::string() : images.Get()->GetImage(type, facility.NextLevel()));
    }
    if (toolkit::progress::ProgressBarSegmented* bar = progressBar.Get()) {
        bar->SetMaxValue(facility.MaxLevel());
        bar->SetValue(static_cast<float>(facility.Level()), false);
    }
    if (toolkit::progress::ProgressBarDouble* extra = progressBarExtra.Get()) {
        // During an upgrade from 2 to 3 the second fill is set to 3 and reaches past the main one;
        // otherwise both get the same level and nothing extra shows.
        extra->SetSecondaryBarValue(static_cast<float>(facility.IsUpgrading() ? facility.NextLevel() : facility.Level()));
    }
    SetText(facilityLevelText, toolkit::basics::StringExtensions::InsertParameters(
                                   LocalizationManager::Term(LEVEL_TERM), std::to_string(facility.NextLevel())));
    SetText(upgradeValuesText, StringUtilities::GetFacilityUpgradeConfigString(values));

    if (toolkit::buttons::PressReleasableAnimatedButton* shown = upgradeButton.Get()) {
        if (auto* button = shown->Object().GetComponent<engine::Button>()) {
            // The click is set up on each draw with the records just loaded, so it acts on the
            // same state that the texts show.
            shell::game_utilities::VKDUtilities::SetupUpgradeButtonClickEvent(
                *button, facility, upgrade, activeUpgrade, [self = Handle<FacilityUpgradeDataController>(*this)] {
                    if (FacilityUpgradeDataController* live = self.Get()) live->RefreshGlobalContent();
                });
        }
    }

    toolkit::timer_display::TimerDisplay* timer = upgradeTimer.Get();
    const auto events = EventManager::Instance();
    // The running upgrade belongs to the club, not to this facility, so its type must match as
    // well. If the training is upgrading while the arena's popup is open, the arena takes the
    // lower branch with its own duration and cash price.
    if (activeUpgrade.IsUpgrading() && activeUpgrade.Type() == type) {
        SetText(upgradeDurationText, LocalizationManager::Term(TIME_LEFT_TERM));
        SetText(upgradeButtonText, StringUtilities::GetCurrencyString(GameCurrencyType::COIN, activeUpgrade.FinishCost()));
        // The record's times are on the device's clock; the timer counts on the server's.
        if (timer != nullptr) {
            timer->StartTimer(ServerTime::ToServerUtc(activeUpgrade.StartTime()),
                              ServerTime::ToServerUtc(activeUpgrade.EndTime()));
        }
        if (events) {
            const auto redraw = engine::ActionKey::Of(*this, &FacilityUpgradeDataController::RefreshLocalContent);
            // Each draw in this state schedules another, so the ones still pending are cancelled
            // until none is left. Otherwise every refresh would add one more chain of repeating
            // redraws.
            while (events->TryCancelInvokeLocalAction(redraw)) {
            }
            auto redrawNow = engine::ActionKey::Bind(*this, &FacilityUpgradeDataController::RefreshLocalContent);
            // Both times are on the device's clock, so they are compared without conversion. An
            // end ten seconds ahead schedules the redraw for that moment; an end already past uses
            // the delay in seconds instead, and repeats it as long as the answer still says the
            // upgrade is running.
            if (activeUpgrade.EndTime() > FrameLoop::UtcNow()) {
                events->InvokeLocalAction(std::move(redrawNow), activeUpgrade.EndTime());
            } else {
                events->InvokeLocalAction(std::move(redrawNow), ENDED_UPGRADE_RECHECK_SECONDS);
            }
        }
        return;
    }
    SetText(upgradeDurationText, LocalizationManager::Term(DURATION_TERM));
    // Nothing is counting down here: the timer is given the length of the step, not a start and an
    // end.
    if (timer != nullptr) timer->SetTimer(upgrade.TotalUpgradeTime());
    SetText(upgradeButtonText, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, upgrade.UpgradeCost()));
    // At 5 of 5 there is no further step to buy, so the group holding the button is hidden.
    if (engine::SceneObject* group = upgradeContainer.Get()) group->SetActive(facility.Level() != facility.MaxLevel());
}

// The redraw only sends requests and does not wait for them, so listeners may be told before the
// popup shows its new state. The popup is not a subscriber itself, so the trigger does not draw it
// a second time.
void FacilityUpgradeDataController::RefreshGlobalContent() {
    RefreshLocalContent();
    if (const auto events = EventManager::Instance()) events->OnFacilityUpdated.Trigger();
}

void FacilityUpgradeDataController::CloseDialogue() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

}  // namespace game::screens::facilities_transfers
