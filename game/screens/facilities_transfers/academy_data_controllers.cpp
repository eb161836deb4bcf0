/*
 * Fills the academy screen and the popup for one recruit from batched data requests, and carries a
 * signing through to its result. The two controllers do not call each other: a recruit row opens
 * the popup with the GUID in a data context, and a finished signing triggers OnFacilityUpdated,
 * which the academy screen listens to while its scene is enabled. Answers arrive later, so
 * callbacks hold a Handle instead of a bare this, and the batched ones also compare a counter to
 * drop outdated answers. The pools must be set up in OnWake before Show draws from them.
 */
#include "game/screens/facilities_transfers/academy_data_controllers.h"

#include <memory>
#include <optional>
#include <utility>

#include "client_data/facilities/academy/academy_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/views/facilities/academy_views.h"
#include "game/views/player/info/player_info_views.h"
#include "network/core/time/server_time.h"

namespace game::screens::facilities_transfers {
namespace {

using client_data::facilities::AcademyEntryDataContainer;
using client_data::facilities::AcademyInfoDataContainer;
using client_data::facilities::AcademyRecruitDataContainer;
using client_data::facilities::AcademyRecruitListDataContainer;
using client_data::facilities::AcademyRequests;
using client_data::facilities::AcademySlotDataContainer;
using client_data::facilities::FacilityDataContainer;
using client_data::facilities::FacilityRequests;
using client_data::facilities::FacilityType;
using client_data::team::containers::TeamJerseyDataContainer;
using client_data::team::requests::TeamInfoRequests;
using engine::Handle;
using framework::core::app_events::EventManager;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using shell::localization::LocalizationManager;
using views::facilities::AcademyCurrentRecruit;
using views::facilities::AcademyPotentialRecruit;
using GUIDs = std::vector<std::string>;
using toolkit::basics::SetText;

// Does nothing when there is no transition manager, so callers need no check of their own.
void ClosePopup() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

// Puts the number into the localized duration term, so the wording around it comes from the
// translation and not from code. Both contract lengths go through here and therefore read alike.
std::string Days(std::uint32_t days) {
    return toolkit::basics::StringExtensions::InsertParameters(
        LocalizationManager::Term(AcademyPlayerDetailsDataController::DURATION_TERM), std::to_string(days));
}

}  // namespace

// ---------------------------------------------------------------------------
// The academy screen.

void AcademyFacilityDataController::OnWake() {
    // Rows are drawn from the template and placed under the grid. With an empty template handle
    // the pool keeps its default state, and Show and ShowRecruits skip any row for which they get
    // no view.
    if (!slotTemplate.IsEmpty()) slotPool_ = toolkit::pools::ObjectPool(slotTemplate.Get(), slotGrid.Get());
    if (!recruitTemplate.IsEmpty()) {
        recruitPool_ = toolkit::pools::ObjectPool(recruitTemplate.Get(), recruitContainer.Get());
    }
}

// Asks for the academy facility first and starts the full refresh only if its manager level unlock
// is not locked. The request status is ignored here because the decision rests on the container
// alone.
void AcademyFacilityDataController::LoadContent() {
    // A failed read answers a locked academy: the screen stays empty.
    UnhandledDataRequest(
        &FacilityRequests::RequestGetFacilityInMyTeam,
        [self = Handle<AcademyFacilityDataController>(*this)](RequestStatus, FacilityDataContainer facility) {
            // The handle is resolved when the answer arrives, as the controller may be gone by
            // then.
            AcademyFacilityDataController* live = self.Get();
            if (live != nullptr && !facility.ManagerLevelUnlock().IsLocked()) live->RefreshEverything();
        },
        FacilityType::ACADEMY);
}

// Brings the tab bar back to its default tab whenever the scene is enabled, then subscribes to
// facility updates. SceneDisabled is the counterpart, so a change to the handler here must be made
// there too.
void AcademyFacilityDataController::SceneEnabled() {
    if (toolkit::tabs::TabBar* tabs = menuTabBar.Get()) tabs->ResetToDefault();
    if (const auto events = EventManager::Instance()) {
        events->OnFacilityUpdated.Subscribe(
            EventManager::Event<>::Handler::Of(*this, &AcademyFacilityDataController::RefreshEverything));
    }
}

void AcademyFacilityDataController::SceneDisabled() {
    if (const auto events = EventManager::Instance()) {
        // The handler is built anew from the same object and method as in SceneEnabled; that pair
        // is what ties this call to the earlier subscription.
        events->OnFacilityUpdated.Unsubscribe(
            EventManager::Event<>::Handler::Of(*this, &AcademyFacilityDataController::RefreshEverything));
    }
}

// Loads everything the screen needs as one group and redraws it in Show. It is called by
// LoadContent, by the facility event and by the action that Show schedules, so several runs can
// overlap.
void AcademyFacilityDataController::RefreshEverything() {
    // Numbers this run. If refreshes_ is 4, this run takes 5; should another start before the
    // answer arrives, refreshes_ becomes 6 and the answer carrying 5 is dropped.
    const std::uint64_t refresh = ++refreshes_;
    const auto group = ActiveRequestGroup();
    // The order of these requests matches the parameters of the callback below: slots, info,
    // recruits, jersey, entries. A request added or moved here needs the same change there.
    group->AddRequest(&AcademyRequests::RequestGetAcademySlotUnlockLevels, {});
    group->AddRequest(&AcademyRequests::RequestGetAcademyInfo, {});
    group->AddRequest(&AcademyRequests::RequestGetHighestRecruitableAcademyPlayersList, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&AcademyRequests::RequestGetAcademyPlayers, {});
    group->StartHandledRequests([self = Handle<AcademyFacilityDataController>(*this), refresh](
                                    Slots slots, AcademyInfoDataContainer info, Recruits recruits,
                                    TeamJerseyDataContainer jersey, Entries entries) {
        AcademyFacilityDataController* live = self.Get();
        if (live == nullptr || live->refreshes_ != refresh) return;
        live->Show(slots, info, recruits, jersey, entries);
    });
}

// Rebuilds both lists from one set of answers. The order counts: clear, schedule the next refresh,
// show recruits, create slots, put players into them, and last report the tutorial target, which
// needs the finished slots.
void AcademyFacilityDataController::Show(const Slots& slots, const AcademyInfoDataContainer& info,
                                         const Recruits& recruits, const Jersey& jersey, const Entries& entries) {
    // The pooled views go back before the handle lists are cleared, and both happen before new
    // views are requested. Otherwise old rows would remain beside the new ones.
    slotPool_.ResetPooledObjects();
    recruitPool_.ResetPooledObjects();
    currentSlots_.clear();
    currentRecruitables_.clear();

    AcademyRecruitListDataContainer list;
    // The clearing has already happened, so an answer without this list leaves the screen with no
    // slots and no recruits.
    if (!info.TryGetRecruitList(LIST_INDEX, list)) return;
    // The refresh time is the server's: compared on its clock, scheduled on the device's.
    if (list.RefreshTime() > ServerTime::UtcNow()) {
        // Reached only while the refresh time is still ahead. A time equal to or before the
        // server's current time starts no timer and schedules nothing, so a list that is already
        // due does not make the screen refresh in a loop.
        for (const auto& timer : newRecruitsTimers) {
            if (toolkit::timer_display::TimerDisplay* shown = timer.Get()) shown->StartTimer(list.RefreshTime());
        }
        if (const auto events = EventManager::Instance()) {
            // A full refresh can run many times before the list is due, for example after several
            // facility updates. Cancelling the earlier action under the same object and method
            // keeps those runs from piling up scheduled refreshes.
            events->TryCancelInvokeLocalAction(engine::ActionKey::Of(*this, &AcademyFacilityDataController::RefreshEverything));
            events->InvokeLocalAction(engine::ActionKey::Bind(*this, &AcademyFacilityDataController::RefreshEverything),
                                      ServerTime::ToLocalUtc(list.RefreshTime()));
        }
    }

    // Recruits come before the slots, so they are shown even if FillSlots fails below.
    ShowRecruits(recruits, jersey);

    for (const AcademySlotDataContainer& slot : slots) {
        auto* view = slotPool_.GetPooledObject<AcademyCurrentRecruit>();
        if (view == nullptr) continue;
        // Views are kept in the order of the slots, and FillSlots matches them to players by
        // index. A slot without a view is skipped, which makes this list shorter than the slots
        // received.
        currentSlots_.emplace_back(*view);
        if (slot.Unlocked()) {
            // An unlocked slot starts out as an invitation to sign someone; FillSlots then puts
            // players over the first ones.
            view->SetSignable([self = Handle<AcademyFacilityDataController>(*this)] {
                if (AcademyFacilityDataController* live = self.Get()) live->GoToPlayerSignPage();
            });
        } else {
            view->SetLocked(slot);
        }
    }
    // With too few slot views the tutorial target is not reported either.
    if (!FillSlots(entries, jersey)) return;

    if (!currentSlots_.empty()) {
        engine::SceneObject* target = nullptr;
        // Picks what the tutorial points at. With players in the academy it is the recruit button;
        // with none it is the first slot, whose tap leads to the same recruits page.
        if (!entries.empty()) {
            if (auto* button = recruitPlayersButton.Get()) target = &button->Object();
        } else if (AcademyCurrentRecruit* first = currentSlots_.front().Get()) {
            target = &first->Object();
        }
        // Reported under the same sub-state that TutorialStateRefreshed checks, which is how the
        // highlight finds its object.
        if (target != nullptr) TutorialObjectLoaded(TutorialStateIdentifiers::SignAcademyPlayer::ACADEMY_SLOT(), *target);
    }
}

// Goes through the recruits twice, because every row is given the complete list of available GUIDs
// and that list must be finished before the first row is set up. With A and C available and B not,
// the list is A, C, and B's row receives it as well.
void AcademyFacilityDataController::ShowRecruits(const Recruits& recruits, const Jersey& jersey) {
    auto available = std::make_shared<GUIDs>();
    for (const AcademyRecruitDataContainer& recruit : recruits) {
        if (recruit.CanBeRecruited()) available->push_back(recruit.GUID());
    }
    // The rows are handed one shared list, not a separately built one per row.
    const views::facilities::PlayerGUIDs availableGUIDs = available;
    for (const AcademyRecruitDataContainer& recruit : recruits) {
        auto* view = recruitPool_.GetPooledObject<AcademyPotentialRecruit>();
        if (view == nullptr) continue;
        currentRecruitables_.emplace_back(*view);
        view->Initialize(recruit, jersey, availableGUIDs);
        if (recruit.CanBeRecruited()) {
            view->SetAvailable(toolkit::color::VKDGradient(colorFromAvailable, colorToAvailable),
                               [guid = recruit.GUID()] {
                                   auto context = std::make_shared<framework::core::identifiers::DataContext>();
                                   context->Add(DataContextIdentifiers::Player::PLAYER_GUID(), guid);
                                   if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                                       transitions->OpenPopup(SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, context);
                                   }
                               });
        } else {
            view->SetUnavailable(toolkit::color::VKDGradient(colorFromUnavailable, colorToUnavailable));
        }
    }
}

// Places player i in slot view i. With five views and three players, indexes 0 to 2 are filled and
// 3 and 4 keep the state Show gave them.
bool AcademyFacilityDataController::FillSlots(const Entries& entries, const Jersey& jersey) {
    // Checked before anything is written, so the indexing below stays in range and a failure
    // leaves the slots untouched.
    if (currentSlots_.size() < entries.size()) {
        framework::core::debug::DebugWrapper::LogError(SLOTS_FEWER_ERROR);
        return false;
    }
    auto guids = std::make_shared<GUIDs>();
    for (const AcademyEntryDataContainer& entry : entries) guids->push_back(entry.GUID());
    const views::facilities::PlayerGUIDs entryGUIDs = guids;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (AcademyCurrentRecruit* slot = currentSlots_[i].Get()) slot->SetAcademyPlayer(entries[i], jersey, entryGUIDs);
    }
    return true;
}

// Updates the players in the existing slot views without touching the recruits, the timers or the
// pools.
void AcademyFacilityDataController::RefreshCurrentRecruits() {
    // Reads the counter without raising it, so this lighter refresh never invalidates a full one
    // that is still under way.
    const std::uint64_t refresh = refreshes_;
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&AcademyRequests::RequestGetAcademyPlayers, {});
    group->StartHandledRequests([self = Handle<AcademyFacilityDataController>(*this), refresh](
                                    TeamJerseyDataContainer jersey, Entries entries) {
        AcademyFacilityDataController* live = self.Get();
        // A full refresh since then shows newer slots.
        if (live == nullptr || live->refreshes_ != refresh || live->currentSlots_.size() < entries.size()) return;
        // The size was compared just before, so a surplus of players is dropped quietly here,
        // without the error FillSlots would log. That covers a call made before Show has created
        // any slots.
        live->FillSlots(entries, jersey);
    });
}

// Needs the page root that the scene stored in its SceneRoot; without either of them the call does
// nothing.
void AcademyFacilityDataController::GoToPlayerSignPage() {
    framework::core::controllers::SceneRoot* root = SceneRoot();
    if (shell::pages::ContentPageRoot* pages = root != nullptr ? root->MainContentPageRoot.Get() : nullptr) {
        pages->GoToPage(RECRUITS_PAGE);
    }
}

void AcademyFacilityDataController::TutorialStateRefreshed() {
    framework::core::controllers::SceneRoot* root = SceneRoot();
    const shell::pages::ContentPageRoot* pages = root != nullptr ? root->MainContentPageRoot.Get() : nullptr;
    // The highlight belongs to the slots, so it is tried only while page 0 is showing and not on
    // the recruits page.
    if (pages == nullptr || pages->CurrentPage() != 0) return;
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    if (!tutorials) return;
    const auto& subState = TutorialStateIdentifiers::SignAcademyPlayer::ACADEMY_SLOT();
    // Works in two steps: first the tutorial state must be triggered, then the object reported by
    // Show under this sub-state is looked up and highlighted. The controller and the target are
    // checked when their step runs, as either may have gone.
    tutorials->TryTriggerTutorialState(subState, [self = Handle<AcademyFacilityDataController>(*this), &subState] {
        AcademyFacilityDataController* live = self.Get();
        if (live == nullptr) return;
        live->CheckTutorialObjectLoaded(subState, [&subState](TutorialObject target) {
            engine::SceneObject* object = target.Get();
            const auto highlighter = guided_content::tutorial::Highlighter::Instance();
            if (object == nullptr || !highlighter) return;
            highlighter->HighlightTutorial(*object, LocalizationManager::Term(ACADEMY_SLOT_TERM), subState);
        });
    });
}

// ---------------------------------------------------------------------------
// The recruit's details popup.

void AcademyPlayerDetailsDataController::LoadContent() {
    // Works like refreshes_ in the other controller: if a second load starts while the first is
    // waiting, loads_ is 2 and the answer holding 1 is ignored.
    const std::uint64_t load = ++loads_;
    std::string guid;
    // A missing context or key and an empty GUID are logged as different errors, but both close
    // the popup, since there is no recruit to show.
    if (!DataContext() || !DataContext()->TryGet(DataContextIdentifiers::Player::PLAYER_GUID(), guid)) {
        framework::core::debug::DebugWrapper::LogError(NO_GUID_ERROR);
        ClosePopup();
        return;
    }
    if (guid.empty()) {
        framework::core::debug::DebugWrapper::LogError(EMPTY_GUID_ERROR);
        ClosePopup();
        return;
    }
    const auto group = ActiveRequestGroup();
    // These requests and the callback's parameters share one order: recruits, jersey, contract
    // days.
    group->AddRequest(&AcademyRequests::RequestGetHighestRecruitableAcademyPlayersList, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&AcademyRequests::RequestGetAcademyPlayersContractPrePostDays, {});
    group->StartHandledRequests([self = Handle<AcademyPlayerDetailsDataController>(*this), load, guid](
                                    std::vector<AcademyRecruitDataContainer> recruits,
                                    TeamJerseyDataContainer jersey, ContractDays days) {
        AcademyPlayerDetailsDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load) return;
        // The first recruit with the GUID wins and ends the callback. Falling out of the loop
        // means the list no longer holds him, so the popup closes.
        for (const AcademyRecruitDataContainer& recruit : recruits) {
            if (recruit.GUID() != guid) continue;
            live->RefreshAcademyContract(recruit, jersey, days);
            return;
        }
        framework::core::debug::DebugWrapper::LogError(NOT_FOUND_ERROR);
        ClosePopup();
    });
}

// Fills the popup from one recruit. In the pair of days, first is the youth contract and second
// the pro contract: a pair of 10 and 20 shows 10 in the youth label and 20 in the pro label.
void AcademyPlayerDetailsDataController::RefreshAcademyContract(const AcademyRecruitDataContainer& recruit,
                                                                const TeamJerseyDataContainer& jersey,
                                                                ContractDays days) {
    if (views::player::PlayerDetailsHeaderWidget* header = academyContractPlayerHeader.Get()) header->Setup(recruit, jersey);
    const std::string youthContract =
        "<style=\"Bold (700)\"><uppercase>" + LocalizationManager::Term(YOUTH_CONTRACT_TERM) + "</uppercase></style>";
    const std::string youthDays = Days(days.first);
    const std::string proDays = Days(days.second);
    // The parameters are positional: the youth contract name twice, then the youth days, then the
    // pro days. Translations of the term rely on this order.
    SetText(academyContractDescriptionText,
            toolkit::basics::StringExtensions::InsertParameters(
                LocalizationManager::Term(DESCRIPTION_TERM),
                std::vector<std::string>{youthContract, youthContract, "<style=\"Bold (700)\">" + youthDays + "</style>",
                                         "<style=\"Bold (700)\">" + proDays + "</style>"}));
    SetText(academyYouthContractLengthText, youthDays);
    SetText(academyProContractLengthText, proDays);
    SetText(academyButtonText,
            shell::text::StringUtilities::GetCurrencyString(::Enum::Services::GameAccount::GameCurrencyType::COIN,
                                                            recruit.Cost()));
    if (toolkit::buttons::PressReleasableAnimatedButton* button = academyExtendButton.Get()) {
        // Holds its own copy of the recruit, since the one passed in lives only as long as the
        // answer's callback.
        toolkit::basics::UiEventExtensions::RefreshListener(
            button->buttonCallback, [self = Handle<AcademyPlayerDetailsDataController>(*this), recruit] {
                if (AcademyPlayerDetailsDataController* live = self.Get()) live->RequestRecruit(recruit);
            });
    }
}

// Shows the price for confirmation and signs only from the confirm callback. Without a popup
// manager nothing is signed.
void AcademyPlayerDetailsDataController::RequestRecruit(const AcademyRecruitDataContainer& recruit) {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    if (!popups) return;
    popups->OpenCurrencyConfirmPopup(::Enum::Services::GameAccount::GameCurrencyType::COIN, recruit.Cost(),
                                     [self = Handle<AcademyPlayerDetailsDataController>(*this), guid = recruit.GUID()] {
                                         if (AcademyPlayerDetailsDataController* live = self.Get()) live->SignRecruit(guid);
                                     });
}

// Sends the signing and turns its status into a popup. The callback keeps only the GUID and uses
// no member of the controller.
void AcademyPlayerDetailsDataController::SignRecruit(const std::string& recruitGUID) {
    UnhandledDataRequest(
        &AcademyRequests::RequestSignAcademyRecruit,
        [recruitGUID](RequestStatus status) {
            // Closes the recruit popup before opening the error, so the close request is not made
            // with the error already up.
            const auto showError = [](const char* text) {
                ClosePopup();
                if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                    popups->OpenErrorPopup(LocalizationManager::Term(ERROR_TITLE_TERM), LocalizationManager::Term(text));
                }
            };
            // These two refusals get their own texts, and so are tested before the general
            // handling at the end.
            if (status.Code() == RequestStatusCode::AlreadyExists) {
                showError(ALREADY_SIGNED_TERM);
            } else if (status.Code() == RequestStatusCode::InsufficientSpace) {
                showError(ACADEMY_FULL_TERM);
            } else if (status.IsSuccess()) {
                ClosePopup();
                // The context carries the GUID and the reward type, telling the reward popup which
                // player to present and as what.
                auto context = std::make_shared<framework::core::identifiers::DataContext>(recruitGUID);
                context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), rewards::RewardType::NEW_ACADEMY_PLAYER);
                if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
                    transitions->OpenPopup(SceneType::REWARD, context);
                }
            } else {
                // Other failures go to the common status handling and return early: the recruit
                // popup is not closed here and no facility update is triggered.
                framework::core::status_policy::HandleRequestStatus(status, {});
                return;
            }
            // Reached after a success and after both refusals above. A refusal means the screen
            // may be showing old data, so it refreshes then too.
            if (const auto events = EventManager::Instance()) events->OnFacilityUpdated.Trigger();
        },
        recruitGUID);
}

}  // namespace game::screens::facilities_transfers
