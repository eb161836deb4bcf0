/*
 * Fills the club screen's facility items from separate requests, one for each facility type and
 * one for the running upgrade, whose answers may come in any order. The running upgrade is
 * remembered in upgrade_, so the mark ends up on its item whichever answer is first. A running
 * upgrade also schedules the next refresh, which starts the same cycle again. Apart from this, the
 * controller passes names and upgrade lists on to callers and attaches the tutorial's highlights
 * to the items.
 */
#include "game/screens/facilities_transfers/club_data_controller.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/loop/frame_loop.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/facility_data_controllers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/localization/localization_manager.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::facilities::ArenaRequests;
using client_data::facilities::FacilityRequests;
using engine::Handle;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::Highlighter;
using network::core::status::RequestStatus;

}  // namespace

// Gives null for a type that has no entry as well as for a handle that no longer leads to an item,
// so callers need one check.
views::facilities::FacilityItem* ClubDataController::Item(FacilityType type) const {
    const auto found = facilityItems.find(type);
    return found != facilityItems.end() ? found->second.Get() : nullptr;
}

void ClubDataController::RefreshFacilities() {
    // Has to come before the requests: a facility answer would otherwise put the mark of an
    // upgrade that has since ended back on its item.
    upgrade_.reset();
    for (const FacilityType type : {FacilityType::ARENA, FacilityType::ACADEMY, FacilityType::BOARDROOM,
                                    FacilityType::TRAINING, FacilityType::TRANSFER}) {
        // Each item is filled as its own answer arrives, without waiting for the others. The
        // callback holds a handle, not this, because the controller may be gone by then.
        DataRequest(
            &FacilityRequests::RequestGetFacilityInMyTeam,
            [self = Handle<ClubDataController>(*this)](FacilityData facility) {
                if (ClubDataController* live = self.Get()) live->SetupFacilityItem(facility);
            },
            {}, type);
    }
    DataRequest(
        &FacilityRequests::RequestGetActiveFacilityUpgrade,
        [self = Handle<ClubDataController>(*this)](FacilityUpgradeData upgrade) {
            if (ClubDataController* live = self.Get()) live->SetupUpgradingFacilityItem(upgrade);
        },
        {});
}

// Gives the same result in either order of answers. If the arena's upgrade came first,
// DisableUpgrade clears its mark and the last line restores it from upgrade_; if the facility came
// first, upgrade_ is still empty and SetupUpgradingFacilityItem adds the mark later.
void ClubDataController::SetupFacilityItem(const FacilityData& facility) {
    views::facilities::FacilityItem* item = Item(facility.Type());
    if (item == nullptr) return;
    FacilityType unlocked{};
    // The context may be absent, and the default value of unlocked could equal a real type, so the
    // comparison counts only after TryGet has succeeded.
    const bool newlyUnlocked = DataContext() &&
                               DataContext()->TryGet(DataContextIdentifiers::FacilityUnlocked::NEWLY_UNLOCKED_FACILITY(),
                                                     unlocked) &&
                               unlocked == facility.Type();
    item->SetNewlyUnlocked(newlyUnlocked);
    item->DisableUpgrade();
    item->Apply(facility, *this);
    // The upgrade answer came first: its mark stays.
    if (upgrade_ && upgrade_->Type() == facility.Type()) item->ApplyUpgrade(*upgrade_);
}

void ClubDataController::SetupUpgradingFacilityItem(const FacilityUpgradeData& upgrade) {
    // Without a running upgrade nothing is remembered or scheduled, and the items stay as their
    // facility answers set them.
    if (!upgrade.IsUpgrading()) return;
    views::facilities::FacilityItem* item = Item(upgrade.Type());
    if (item == nullptr) return;
    // Stored after the item has been found, so an upgrade for a type without an item is neither
    // remembered nor followed by a timed refresh.
    upgrade_ = upgrade;
    item->ApplyUpgrade(upgrade);
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        // One refresh pending, whichever answer came last.
        const auto refresh = engine::ActionKey::Of(*this, &ClubDataController::RefreshFacilities);
        // Cancels until no matching action is left. The key names the object and the method, so it
        // also finds a refresh scheduled by an earlier answer.
        while (events->TryCancelInvokeLocalAction(refresh)) {
        }
        // The record's end is on the device's clock. An end already passed that the
        // service still reports running is asked again after a pause, not every frame.
        auto refreshNow = engine::ActionKey::Bind(*this, &ClubDataController::RefreshFacilities);
        // An end in the future schedules the refresh for that moment; an end equal to now or
        // earlier takes the pause instead. The refresh asks for the upgrade again, so this repeats
        // until the service reports none running.
        if (upgrade.EndTime() > engine::FrameLoop::UtcNow()) {
            events->InvokeLocalAction(std::move(refreshNow), upgrade.EndTime());
        } else {
            events->InvokeLocalAction(std::move(refreshNow), FacilityUpgradeDataController::ENDED_UPGRADE_RECHECK_SECONDS);
        }
    }
}

void ClubDataController::RequestArenaAndTeamName(NamesCallback callback) {
    // Both names come back in one callback. The results follow the order of the AddRequest calls,
    // and as both are strings, swapping the two calls would still compile and exchange the names.
    const auto group = ActiveRequestGroup();
    group->AddRequest(&ArenaRequests::RequestGetArenaName, {});
    group->AddRequest(&client_data::team::requests::TeamInfoRequests::RequestGetTeamName, {});
    group->StartRequests([callback = std::move(callback)](RequestStatus status, std::optional<std::string> arenaName,
                                                          std::optional<std::string> teamName) {
        callback(status, std::move(arenaName), std::move(teamName));
    });
}

void ClubDataController::RequestFacilityUpgrades(FacilityType facilityType, UpgradesCallback callback) {
    // Unlike the requests in RefreshFacilities, this one hands the status to the callback, so the
    // caller has to look at it before using the list.
    UnhandledDataRequest(
        &FacilityRequests::RequestGetFacilityUpgrades,
        [callback = std::move(callback)](RequestStatus status, std::vector<FacilityUpgradeData> upgrades) {
            callback(status, std::move(upgrades));
        },
        facilityType);
}

void ClubDataController::TutorialStateRefreshed() {
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    struct Step {
        const framework::core::identifiers::UniqueIdentifier<>& subState;
        FacilityType type;
        const char* term;
        bool raised;
    };
    // Pairs each tutorial step with the facility it points to. The arena alone is not raised and
    // keeps the highlighter's default settings.
    const Step steps[] = {
        {TutorialStateIdentifiers::SignAcademyPlayer::Optional::GO_TO_ACADEMY(), FacilityType::ACADEMY, GO_TO_ACADEMY_TERM, true},
        {TutorialStateIdentifiers::PerformTeamTraining::Optional::GO_TO_TRAINING(), FacilityType::TRAINING,
         GO_TO_TRAINING_TERM, true},
        {TutorialStateIdentifiers::UpgradeArena::Optional::GO_TO_ARENA(), FacilityType::ARENA, GO_TO_ARENA_TERM, false},
        {TutorialStateIdentifiers::ExplainTransfer::Optional::GO_TO_TRANSFER(), FacilityType::TRANSFER,
         GO_TO_TRANSFER_TERM, true},
    };
    for (const Step& step : steps) {
        // The step is copied into the callback because the array ends with this method. The item
        // is looked up when the callback runs, so it is the one shown at that time.
        tutorials->TryTriggerTutorialState(step.subState, [self = Handle<ClubDataController>(*this), step] {
            ClubDataController* live = self.Get();
            views::facilities::FacilityItem* item = live != nullptr ? live->Item(step.type) : nullptr;
            const auto highlighter = Highlighter::Instance();
            // With the controller, the item or the highlighter missing there is nothing to point
            // at, and the step passes without a highlight.
            if (item == nullptr || !highlighter) return;
            Highlighter::TutorialSettings settings;
            if (step.raised) settings.VerticalObjectPercent = TUTORIAL_VERTICAL_OBJECT_PERCENT;
            highlighter->HighlightTutorial(item->Object(), shell::localization::LocalizationManager::Term(step.term),
                                           step.subState, settings);
        });
    }
}

}  // namespace game::screens::facilities_transfers
