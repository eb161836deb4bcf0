/*
 * Fills the scouts view and runs the send-scout popup. A load of an unlocked facility, an early
 * finish and a scheduled end all lead to RefreshEverything, which claims the finished scouts, then
 * reads scouts, slot maximum and results as one group for Show. Show redraws both row lists and
 * schedules the next refreshes; a refresh counter and a set of end times keep overlapping
 * refreshes apart. The popup's toggles write a role, a sub-role and a scope, which
 * SendScoutClicked reads. Callbacks that come back to a controller hold a handle to it, so a late
 * answer to a destroyed controller does nothing.
 */
#include "game/screens/facilities_transfers/transfer_scout_data_controller.h"

#include <set>
#include <string>
#include <utility>

#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/screens/facilities_transfers/transfer_facility_parts.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/transfer/filter_views.h"
#include "game/views/transfer/player_auction_item.h"
#include "game/views/transfer/scout_views.h"
#include "network/core/time/server_time.h"
#include "platform/text/format.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::transfer::ScoutDataContainer;
using client_data::transfer::ScoutRegionDataContainer;
using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferRequests;
using engine::Handle;
using framework::core::app_events::EventManager;
using framework::core::debug::DebugWrapper;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using shell::localization::LocalizationManager;
using toolkit::basics::UiEventExtensions;
using views::transfer::PlayerAuctionItem;
using views::transfer::PlayerScoutItem;
using Send = TransferSendScoutDataController;

// Serves the log lines alone; no text drawn on the screen goes through it.
template <class E>
std::string Name(E value) {
    return shell::text::StringUtilities::ObjectToString(value);
}

// Needs no controller, so the free slots can take it as a plain function pointer without a handle
// to the view.
void OpenSendScoutPopup() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(SceneType::TRANSFER_SEND_SCOUT);
    }
}

// On without its handler, and the one the toggle row starts with.
void SwitchOnQuietly(toolkit::toggles::PressReleasableAnimatedToggle* toggle, bool startActive) {
    // Scene handles may be empty, so callers pass what Get() returns without a check of their own.
    if (toggle == nullptr)
        return;
    toggle->Set(true, false);
    // The flag is raised here but not cleared: passing false leaves it as the scene or an earlier
    // call set it.
    if (startActive)
        toggle->startActive = true;
}

}  // namespace

// ---- the scouts view ----

void TransferScoutDataController::OnWake() {
    // Without a template the default-built pool stays in place; the fill methods therefore test
    // each row they ask for.
    if (!scoutSlotTemplate.IsEmpty())
        slotPool_ = toolkit::pools::ObjectPool(scoutSlotTemplate.Get(), scoutSlotParent.Get());
    if (!scoutedPlayerTemplate.IsEmpty()) {
        scoutedPlayerPool_ =
            toolkit::pools::ObjectPool(scoutedPlayerTemplate.Get(), scoutedPlayerParent.Get());
    }
}

void TransferScoutDataController::LoadContent() {
    // The facility is read first because the wrapper decides from it whether RefreshEverything
    // runs. The empty list excuses no status code, and the facility type after it is the request's
    // own argument.
    DataRequest(&client_data::facilities::FacilityRequests::RequestGetFacilityInMyTeam,
                UnlessTransferLocked(*this, &TransferScoutDataController::RefreshEverything), {},
                client_data::facilities::FacilityType::TRANSFER);
}

void TransferScoutDataController::RefreshEverything() {
    // Taken before anything is sent and captured by both callbacks below. If refresh 4 starts
    // while 3 still waits, the counter stands at 4 and the answers to 3 are dropped, whatever
    // order they arrive in.
    const std::uint64_t refresh = ++refreshes_;
    DataRequest(&TransferRequests::RequestClaimAllFinishedScouts,
                [self = Handle<TransferScoutDataController>(*this), refresh](ScoutList claimed) {
                    TransferScoutDataController* live = self.Get();
                    if (live == nullptr || live->refreshes_ != refresh)
                        return;
                    // With NotFound accepted below, having nothing to claim still lands here,
                    // possibly with a null list. The count goes to the log and does not steer the
                    // fill.
                    const std::size_t claimedCount = claimed ? claimed->size() : 0;
                    // The three reads start inside the claim's answer, not beside it; sent
                    // together, they could still list a scout that the claim is just ending.
                    const auto group = live->ActiveRequestGroup();
                    // An empty list is no failure here: the view shows free slots.
                    group->AddRequest(&TransferRequests::RequestGetActiveScouts,
                                      {RequestStatusCode::NotFound});
                    group->AddRequest(&TransferRequests::RequestGetMaxActiveScouts, {});
                    group->AddRequest(&TransferRequests::RequestGetMyScoutResults,
                                      {RequestStatusCode::NotFound});
                    // The callback's parameters follow the order in which the requests were added,
                    // so a request added or moved above has to be matched here.
                    group->StartHandledRequests(
                        [self, refresh, claimedCount](
                            ScoutList scouts, std::int32_t maxActiveScouts, PlayerList results) {
                            // Checked a second time, as another refresh may have begun while the
                            // group was under way.
                            TransferScoutDataController* shown = self.Get();
                            if (shown == nullptr || shown->refreshes_ != refresh)
                                return;
                            shown->Show(claimedCount, scouts, maxActiveScouts, results);
                        });
                },
                {RequestStatusCode::NotFound});
}

// Draws one complete answer. The old schedule has to go before the rows are filled, because
// filling them is what builds the new one.
void TransferScoutDataController::Show(std::size_t claimed, const ScoutList& scouts,
                                       std::int32_t maxActiveScouts, const PlayerList& results) {
    // A null list means no busy scouts. With 1 busy of at most 3 the text below reads "2/3": free
    // slots, then the maximum.
    const std::int32_t busy = scouts ? static_cast<std::int32_t>(scouts->size()) : 0;
    DebugWrapper::Log(platform::text::Format(
        "Transfer Scout - {0} Active Scouts. {1} Finished Scouts. {2} Max Active Scouts", busy,
        claimed, maxActiveScouts));
    if (engine::TextLabel* text = availableScoutsText.Get()) {
        text->SetText(toolkit::basics::StringExtensions::InsertParameters(
            LocalizationManager::Term(AVAILABLE_SCOUTS_TERM),
            std::to_string(maxActiveScouts - busy) + "/" + std::to_string(maxActiveScouts)));
    }
    // This fill schedules every refresh still due; those of earlier fills
    // would stack up with each refresh.
    if (const auto events = EventManager::Instance()) {
        // Must name the same object and method as the key bound in ScheduleRefresh, or the pending
        // actions would not be found.
        const auto key =
            engine::ActionKey::Of(*this, &TransferScoutDataController::RefreshEverything);
        // Repeats until nothing is left under the key, since one fill can schedule several end
        // times.
        while (events->TryCancelInvokeLocalAction(key)) {
        }
    }
    // Goes together with the cancelling above. Were the old times kept, ScheduleRefresh would take
    // them for scheduled and skip them, although their actions are gone.
    scheduled_.clear();
    ShowScoutedPlayers(results);
    ShowSlots(scouts, maxActiveScouts);
    TriggerHierarchyRefresh();
}

void TransferScoutDataController::ShowScoutedPlayers(const PlayerList& results) {
    // Comes before the null check, so an answer without results also removes the rows of the
    // previous fill.
    scoutedPlayerPool_.ResetPooledObjects();
    if (!results)
        return;
    for (const TransferPlayerDataContainer& result : *results) {
        auto* row = scoutedPlayerPool_.GetPooledObject<PlayerAuctionItem>();
        // A result that gets no row is passed over entirely, including the refresh at its end.
        if (row == nullptr)
            continue;
        row->SetupScoutedPlayerAuction(result);
        BindAuctionRowPress(*row);
        ScheduleRefresh(result.EndTime());
        // Made per row, with the jersey read already in it. Nothing here starts the group; it is
        // handed on to the emblem drawing in that state.
        const auto group = ActiveRequestGroup();
        group->AddRequest(&client_data::team::requests::TeamInfoRequests::RequestGetTeamJersey, {});
        DrawAuctionRowEmblem(group, *row);
    }
}

void TransferScoutDataController::ShowSlots(const ScoutList& scouts, std::int32_t maxActiveScouts) {
    slotPool_.ResetPooledObjects();
    std::int32_t busy = 0;
    if (scouts) {
        for (const ScoutDataContainer& scout : *scouts) {
            // Counted before the row is checked, so a busy scout without a row is not replaced by
            // a free slot further down.
            ++busy;
            auto* row = slotPool_.GetPooledObject<PlayerScoutItem>();
            if (row == nullptr)
                continue;
            // The scout is captured by value, because the press can come long after the answer's
            // list is gone.
            row->SetupActive(scout, [self = Handle<TransferScoutDataController>(*this), scout] {
                if (TransferScoutDataController* live = self.Get())
                    live->FinishScout(scout);
            });
            ScheduleRefresh(scout.Progress().EndTime());
        }
    }
    // Starts where the busy scouts stopped: 1 busy of 3 gives i = 1 and 2, so two free rows. At or
    // past the maximum the loop does not run.
    for (std::int32_t i = busy; i < maxActiveScouts; ++i) {
        auto* row = slotPool_.GetPooledObject<PlayerScoutItem>();
        if (row != nullptr)
            row->SetupInactive(&OpenSendScoutPopup);
    }
}

// Puts the coin confirmation before the request. The price is read from the scout at the press and
// passed to the popup, and the scout's GUID is all the confirmed step needs.
void TransferScoutDataController::FinishScout(const ScoutDataContainer& scout) {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    if (!popups)
        return;
    popups->OpenCurrencyConfirmPopup(
        shell::popups::GenericPopupDialogManager::GameCurrencyType::COIN,
        scout.Progress().FinishCost(),
        [self = Handle<TransferScoutDataController>(*this), guid = scout.GUID()] {
            // The popup is a screen of its own, so the view may be gone by the time the player
            // confirms.
            TransferScoutDataController* live = self.Get();
            if (live == nullptr)
                return;
            // The returned scout is ignored. A full refresh follows instead, and its claim is what
            // moves the found player into the list.
            live->DataRequest(
                &TransferRequests::RequestFinishScout,
                [self](ScoutDataContainer) {
                    if (TransferScoutDataController* finished = self.Get())
                        finished->RefreshEverything();
                },
                {}, guid);
        });
}

void TransferScoutDataController::ScheduleRefresh(platform::time::DateTime serverEndTime) {
    // The order of the two tests matters: a time already reached is turned away before it enters
    // the set. The insert then fails for a duplicate, so a scout and a reservation ending on the
    // same tick share one refresh.
    if (serverEndTime <= ServerTime::UtcNow() || !scheduled_.insert(serverEndTime.Ticks()).second)
        return;
    if (const auto events = EventManager::Instance()) {
        // The timed actions run on the device's clock.
        events->InvokeLocalAction(
            engine::ActionKey::Bind(*this, &TransferScoutDataController::RefreshEverything),
            ServerTime::ToLocalUtc(serverEndTime));
    }
}

// ---- the send-scout popup ----

Send::TransferSendScoutDataController()
    : subRoles_{SidedPlayingPosition::DEFAULT,
                SidedPlayingPosition::CENTER_ATTACKING_MIDFIELDER,
                SidedPlayingPosition::LEFT_ATTACKING_MIDFIELDER,
                SidedPlayingPosition::RIGHT_ATTACKING_MIDFIELDER,
                SidedPlayingPosition::CENTER_MIDFIELDER,
                SidedPlayingPosition::LEFT_MIDFIELDER,
                SidedPlayingPosition::RIGHT_MIDFIELDER,
                SidedPlayingPosition::DEFENDING_MIDFIELDER} {}

void Send::OnWake() {
    // The role toggle's own slot holds its width listener; the role handler
    // is added once beside it.
    const Handle<Send> self(*this);
    // The position in the list doubles as the Role value, which SetScoutingRole casts back.
    for (std::size_t i = 0; i < roleToggles.size(); ++i) {
        views::transfer::RoleSelectionToggle* role = roleToggles[i].Get();
        toolkit::toggles::PressReleasableAnimatedToggle* toggle =
            role != nullptr ? role->toggle.Get() : nullptr;
        if (toggle == nullptr)
            continue;
        // Added in OnWake and not in LoadContent, where each further load would add another copy.
        toggle->toggleCallback.Add([self, i](bool on) {
            // Just the change to on counts; a toggle going off could otherwise write its own role
            // over the new one.
            if (Send* live = self.Get(); live != nullptr && on)
                live->SetScoutingRole(i);
        });
    }
}

// Sets the fields by hand, because the toggles are switched on quietly further down and so do not
// report their choice. Clearing the sending flag lets the popup send again.
void Send::LoadContent() {
    sending_ = false;
    currentlySelectedScoutingRole_ = Role::DEFAULT;
    currentlySelectedScoutingSubRole_ = SidedPlayingPosition::DEFAULT;
    currentlySelectedScoutingScope_ = NationalityRegionLevel::ALL_NATIONALITIES;
    if (engine::SceneObject* container = subRoleContainer.Get())
        container->SetActive(false);

    for (std::size_t i = 0; i < roleToggles.size(); ++i) {
        if (views::transfer::RoleSelectionToggle* role = roleToggles[i].Get())
            role->Setup(static_cast<Role>(i));
    }
    const Handle<Send> self(*this);
    // Bounded by both sizes: the toggles come from the scene, while the position table has a fixed
    // length.
    for (std::size_t i = 0; i < subRoleToggles.size() && i < SUB_ROLE_COUNT; ++i) {
        toolkit::toggles::PressReleasableAnimatedToggle* toggle = subRoleToggles[i].Get();
        if (toggle == nullptr)
            continue;
        // Index 0 stands for DEFAULT, which is no single position, so it takes its label from a
        // term of its own.
        toolkit::buttons::SetTextOnAllChildren(
            toggle->Object(),
            i == 0 ? LocalizationManager::Term(ALL_TERM)
                   : shell::text::StringUtilities::PlayingPositionToShortString(subRoles_[i]));
        // Replaces the listener where OnWake adds one, so this may run on every load without
        // handlers piling up.
        UiEventExtensions::RefreshListener(toggle->toggleCallback, [self, i](bool on) {
            if (Send* live = self.Get(); live != nullptr && on)
                live->SetScoutingSubRole(live->subRoles_[i]);
        });
    }
    // The list can be empty and its first handle unset, so both are tested before the toggle is
    // reached.
    if (!roleToggles.empty() && roleToggles[0].Get() != nullptr)
        SwitchOnQuietly(roleToggles[0]->toggle.Get(), true);
    if (!subRoleToggles.empty())
        SwitchOnQuietly(subRoleToggles[0].Get(), false);

    // Just the regions are drawn. The scouts and the maximum stay as unnamed parameters, which
    // keeps the callback in step with the three requests.
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TransferRequests::RequestGetScoutingRegions, {});
    group->AddRequest(&TransferRequests::RequestGetActiveScouts, {RequestStatusCode::NotFound});
    group->AddRequest(&TransferRequests::RequestGetMaxActiveScouts, {});
    group->StartHandledRequests(
        [self](RegionList regions, TransferScoutDataController::ScoutList, std::int32_t) {
            if (Send* live = self.Get())
                live->ShowRegions(regions);
        });
    // Matches the scope set at the top. The reach handlers are attached later, when the regions
    // arrive.
    SwitchOnQuietly(globalAreaToggle.Get(), true);
}

void Send::ShowRegions(const RegionList& regions) {
    if (!regions)
        return;
    for (const ScoutRegionDataContainer& region : *regions) {
        DebugWrapper::Log(platform::text::Format("Transfer Scout - {0} {1}", region.RegionName(),
                                                 region.TimeRequired().ToString()));
        views::transfer::ScoutAreaObject* area = nullptr;
        toolkit::toggles::PressReleasableAnimatedToggle* toggle = nullptr;
        // Picks the area object and its toggle by level. The continue under default belongs to the
        // loop, so a region of another level is logged and then skipped.
        switch (region.RegionLevel()) {
            case NationalityRegionLevel::ALL_NATIONALITIES:
                area = globalArea.Get();
                toggle = globalAreaToggle.Get();
                break;
            case NationalityRegionLevel::MULTIPLE_NATIONALITIES:
                area = regionalArea.Get();
                toggle = regionalAreaToggle.Get();
                break;
            case NationalityRegionLevel::SINGLE_NATIONALITY:
                area = localArea.Get();
                toggle = localAreaToggle.Get();
                break;
            default:
                continue;
        }
        if (area != nullptr)
            area->Setup(region.RegionName(), region.TimeRequired());
        if (toggle != nullptr) {
            // Attached per region received: an area whose level is absent from the answer gets no
            // handler here, and pressing it then leaves the scope alone.
            UiEventExtensions::RefreshListener(
                toggle->toggleCallback,
                [self = Handle<Send>(*this), level = region.RegionLevel()](bool on) {
                    if (Send* live = self.Get(); live != nullptr && on)
                        live->SetScoutingScope(level);
                });
        }
    }
}

void Send::SetScoutingRole(std::size_t role) {
    currentlySelectedScoutingRole_ = static_cast<Role>(role);
    DebugWrapper::Log(
        platform::text::Format("Transfer Scout - Role {0}", Name(currentlySelectedScoutingRole_)));
    if (engine::SceneObject* container = subRoleContainer.Get()) {
        // Midfielders are the one role with sub-roles here, so any other choice hides the
        // container.
        container->SetActive(currentlySelectedScoutingRole_ == Role::MIDFIELDER);
    }
    // Dropped on each role change. Otherwise midfielder, left midfielder, then defender would send
    // a defender search with a midfield position.
    currentlySelectedScoutingSubRole_ = SidedPlayingPosition::DEFAULT;
    // Quiet, as the field already holds the choice this toggle stands for.
    if (!subRoleToggles.empty())
        SwitchOnQuietly(subRoleToggles[0].Get(), false);
}

void Send::SetScoutingSubRole(SidedPlayingPosition subRole) {
    currentlySelectedScoutingSubRole_ = subRole;
    DebugWrapper::Log(platform::text::Format("Transfer Scout - Subrole {0}", Name(subRole)));
}

void Send::SetScoutingScope(NationalityRegionLevel scope) {
    currentlySelectedScoutingScope_ = scope;
    DebugWrapper::Log(platform::text::Format("Transfer Scout - Scope {0}", Name(scope)));
}

void Send::SendScoutClicked() {
    // A second tap before the answer would send a second scout.
    if (sending_)
        return;
    // Set before the request goes out and cleared by the next LoadContent, not by the answer.
    sending_ = true;
    DebugWrapper::Log(platform::text::Format(
        "Transfer Scout - {0}, {1}, {2}", Name(currentlySelectedScoutingRole_),
        Name(currentlySelectedScoutingSubRole_), Name(currentlySelectedScoutingScope_)));
    // The callback captures nothing and ignores both arguments, so it does not depend on this
    // controller still being there and treats success and failure alike.
    TransferRequests::RequestSendScout(
        currentlySelectedScoutingRole_, currentlySelectedScoutingSubRole_,
        currentlySelectedScoutingScope_, [](RequestStatus, ScoutDataContainer) {
            // Only this popup, should another have opened above it since.
            if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                transitions->ClosePopup(SceneType::TRANSFER_SEND_SCOUT);
            }
        });
}

void Send::CancelClicked() {
    // Sends nothing and resets nothing; LoadContent starts the choice over when the popup opens
    // again.
    if (const auto transitions = shell::scenes::TransitionManager::Instance())
        transitions->ClosePopup();
}

}  // namespace game::screens::facilities_transfers
