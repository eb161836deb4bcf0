/*
 * Turns the account's ticket list into pooled views on a paged strip, and rebuilds that strip when
 * facilities change or a ticket is dealt with. A refresh first finds out whether the last league
 * match is still unseen, then requests the tickets, resets the pools, and takes one view per
 * ticket, with the match ticket in front. Most views are filled later, when their own requests
 * answer, so callbacks hold handles instead of pointers and check a refresh number before writing.
 * That number, the pools and the current request set live in one shared State. The strip's
 * container separately handles the bounce that invites a tap and the jump to the first ticket.
 */
#include "game/screens/account/home_tickets/home_ticket_data_controller.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client_data/tickets/records/ticket_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/account/home_tickets/home_ticket_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/tickets/home_tickets.h"
#include "game/views/tickets/ticket_templates.h"

namespace game::screens::account::home_tickets {

namespace {

using client_data::facilities::AcademyEntryDataContainer;
using client_data::facilities::AcademySlotDataContainer;
using client_data::facilities::FacilityUpgradeDataContainer;
using client_data::match::records::MatchResultDataContainer;
using client_data::player::containers::PlayerAnalysisDataContainer;
using client_data::player::containers::PlayerContractDataContainer;
using client_data::player::containers::PlayerDataContainer;
using client_data::team::containers::TeamEmblemDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;
using client_data::transfer::ScoutDataContainer;
using client_data::transfer::TransferPlayerDataContainer;
using client_data::transfer::TransferPlayerType;
using framework::core::app_events::EventManager;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using services::preferences::PreferenceUtilities;
using views::tickets::HomeTicketBase;
using views::tickets::HomeTicketKind;
using Ticket = client_data::tickets::records::TicketDataContainer;
using TicketType = Ticket::TicketType;
using FacilityType = Ticket::FacilityType;
using Id = HomeTicketRequests::Id;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using RewardType = screens::rewards::RewardType;
using DataContextPtr = std::shared_ptr<DataContext>;
using ScoutList = HomeTicketRequests::Transfers::ScoutList;

// For ticket buttons whose target scene needs no particular page; the others pass 0 or 1.
constexpr int NO_PAGE = -1;

}  // namespace

// One row ties together a template's name, its kind and the controller member holding it. The
// row's position is also the pool's index: MakePools fills pools[i] from row i and State::Pool
// searches the same rows. A new kind therefore needs a row here, and the number of rows must not
// exceed HOME_TICKET_KIND_COUNT. The list is built on first use and then stays fixed.
const std::vector<TicketTemplateField>& TicketTemplateFields() {
    static const std::vector<TicketTemplateField> fields{
    {"finishedLeagueMatchTicket", HomeTicketKind::LAST_LEAGUE_MATCH, &HomeTicketDataController::finishedLeagueMatchTicket},
    {"academyEmptySlotsTicket", HomeTicketKind::ACADEMY_EMPTY_SLOTS, &HomeTicketDataController::academyEmptySlotsTicket},
    {"arenaUpgradeCompleteTicket", HomeTicketKind::ARENA_UPGRADE_FINISHED, &HomeTicketDataController::arenaUpgradeCompleteTicket},
    {"arenaUpgradeInProgressTicket", HomeTicketKind::ARENA_UPGRADE_IN_PROGRESS,
     &HomeTicketDataController::arenaUpgradeInProgressTicket},
    {"arenaUpgradePromptTicket", HomeTicketKind::ARENA_UPGRADE_PROMPT, &HomeTicketDataController::arenaUpgradePromptTicket},
    {"facilityUpgradeCompleteTicket", HomeTicketKind::FACILITY_UPGRADE_FINISHED,
     &HomeTicketDataController::facilityUpgradeCompleteTicket},
    {"facilityUpgradeInProgressTicket", HomeTicketKind::FACILITY_UPGRADE_IN_PROGRESS,
     &HomeTicketDataController::facilityUpgradeInProgressTicket},
    {"facilityUpgradePromptTicket", HomeTicketKind::FACILITY_UPGRADE_PROMPT, &HomeTicketDataController::facilityUpgradePromptTicket},
    {"auctionPlayerOutbidTicket", HomeTicketKind::AUCTION_PLAYER_OUTBID, &HomeTicketDataController::auctionPlayerOutbidTicket},
    {"auctionPlayerSoldTicket", HomeTicketKind::AUCTION_PLAYER_SOLD, &HomeTicketDataController::auctionPlayerSoldTicket},
    {"auctionPlayerWonTicket", HomeTicketKind::AUCTION_PLAYER_WON, &HomeTicketDataController::auctionPlayerWonTicket},
    {"scoutFinishedTicket", HomeTicketKind::SCOUT_FINISHED, &HomeTicketDataController::scoutFinishedTicket},
    {"scoutInProgressTicket", HomeTicketKind::SCOUT_IN_PROGRESS, &HomeTicketDataController::scoutInProgressTicket},
    {"scoutPromptTicket", HomeTicketKind::SCOUT_PROMPT, &HomeTicketDataController::scoutPromptTicket},
    {"signScoutedPlayerTicket", HomeTicketKind::SCOUT_SIGN_PLAYER, &HomeTicketDataController::signScoutedPlayerTicket},
    {"individualTrainingPromptTicket", HomeTicketKind::INDIVIDUAL_TRAINING_PROMPT,
     &HomeTicketDataController::individualTrainingPromptTicket},
    {"teamTrainingPromptTicket", HomeTicketKind::TRAINING_PROMPT, &HomeTicketDataController::teamTrainingPromptTicket},
    {"playerAnalysisFinishedTicket", HomeTicketKind::PLAYER_ANALYSIS_FINISHED,
     &HomeTicketDataController::playerAnalysisFinishedTicket},
    {"playerAnalysisInProgressTicket", HomeTicketKind::PLAYER_ANALYSIS_IN_PROGRESS,
     &HomeTicketDataController::playerAnalysisInProgressTicket},
    {"playerAnalysisPromptTicket", HomeTicketKind::PLAYER_ANALYSIS_PROMPT, &HomeTicketDataController::playerAnalysisPromptTicket},
    {"playerContractExpiringTicket", HomeTicketKind::PLAYER_CONTRACT_EXPIRING,
     &HomeTicketDataController::playerContractExpiringTicket},
    {"playerInjuredTicket", HomeTicketKind::PLAYER_INJURED, &HomeTicketDataController::playerInjuredTicket},
    {"playerLowEnergyTicket", HomeTicketKind::PLAYER_LOW_ENERGY, &HomeTicketDataController::playerLowEnergyTicket},
    {"playerLowMoraleTicket", HomeTicketKind::PLAYER_LOW_MORALE, &HomeTicketDataController::playerLowMoraleTicket},
    {"playerSpecialAbilityClaimableTicket", HomeTicketKind::PLAYER_SPECIAL_ABILITY_CLAIMABLE,
     &HomeTicketDataController::playerSpecialAbilityClaimableTicket},
    {"playerSpecialAbilityAssignPromptTicket", HomeTicketKind::PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT,
     &HomeTicketDataController::playerSpecialAbilityAssignPromptTicket},
    };
    return fields;
}

namespace {

DataContextPtr ContextWithId(const std::string& id) { return std::make_shared<DataContext>(id); }

// Carries no id; the receiving scene gets the facility as a typed value under its key.
DataContextPtr FacilityUpgradeContext(FacilityType facility) {
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::FacilityUpgrade::FACILITY_TYPE(), facility);
    return context;
}

// The id stays empty for rewards that need none, such as a facility upgrade, while a finished
// transfer passes its auction id. Callers add further keys to the returned context before handing
// it on.
DataContextPtr RewardContext(RewardType type, std::string id = {}) {
    auto context = std::make_shared<DataContext>(std::move(id));
    context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), type);
    return context;
}

// The first active ticket view under `object`, depth first.
HomeTicketBase* FirstActiveTicket(const engine::SceneObject& object) {
    // An inactive child is skipped with its whole subtree, and a child is tested before its own
    // children. The starting object itself is not tested. Null means that no ticket is showing.
    for (engine::SceneObject* child : object.Children()) {
        if (!child->IsActiveInHierarchy()) continue;
        if (auto* view = child->GetComponent<HomeTicketBase>()) return view;
        if (HomeTicketBase* found = FirstActiveTicket(*child)) return found;
    }
    return nullptr;
}

// A null list counts as no scouts, so callers need no check of their own.
std::size_t Count(const ScoutList& scouts) { return scouts ? scouts->size() : 0U; }

}  // namespace

// ---- the container ----

void TicketContainer::Open() {
    // Page 0 belongs to the upcoming match and the tickets start at page 1, so this brings the
    // first ticket into view.
    if (auto* snap = scrollSnap.Get()) snap->SetTarget(1, false);
}

// Undoes GoToBounce: the animation goes back to idle and the first ticket gets its own click back.
void TicketContainer::GoToIdle() {
    if (auto* live = animator.Get()) {
        // Clearing the opposite trigger first keeps a bounce that was set but not yet consumed
        // from firing after the idle one. GoToBounce does the same the other way round.
        live->ResetTrigger(bounceTrigger);
        live->SetTrigger(idleTrigger);
    }
    if (HomeTicketBase* first = FirstActiveTicket(Object())) first->SetOnClickOverride(nullptr);
}

// The bounce invites the user to the tickets, so it makes sense only from page 0. With page 1 or
// later active the container goes idle instead; without a snap component it bounces anyway.
void TicketContainer::GoToBounce() {
    auto* snap = scrollSnap.Get();
    if (snap != nullptr && snap->ActivePageIndex() > 0) {
        GoToIdle();
        return;
    }
    if (HomeTicketBase* first = FirstActiveTicket(Object())) {
        // While bouncing, a tap on the first ticket opens the strip instead of following the
        // ticket's own button. The action is stored on the ticket view and could outlast the
        // container, hence the handle that is looked up again on each tap.
        first->SetOnClickOverride([self = engine::Handle<TicketContainer>(*this)] {
            if (TicketContainer* live = self.Get()) live->Open();
        });
    }
    if (auto* live = animator.Get()) {
        live->ResetTrigger(idleTrigger);
        live->SetTrigger(bounceTrigger);
    }
}

// ---- the controller ----

struct HomeTicketDataController::State {
    // Indexed by row of TicketTemplateFields(), not by the value of the kind, so look pools up
    // through Pool().
    std::array<toolkit::pools::ObjectPool, views::tickets::HOME_TICKET_KIND_COUNT> pools;
    bool poolsMade = false;
    // Replaced at the start of each refresh. Callbacks that run later read it from here again
    // instead of keeping a reference to the earlier set.
    std::shared_ptr<const HomeTicketRequests> requests;
    // Every refresh takes the next number; a view remembers the number of the
    // refresh that last took it, and a data answer fills its view only while
    // that is still the answer's refresh.
    std::uint64_t refreshes = 0;
    // Keyed by the pooled object's address. Views are reused, so taking one again overwrites its
    // old number, and that is what turns late answers away.
    std::unordered_map<const engine::SceneObject*, std::uint64_t> takenBy;
    engine::Handle<toolkit::scroll::ScrollView> scrollView;
    // Set once the scroll callback is added, so repeated refreshes don't add it again.
    bool followsScroll = false;

    // Finds the row for the kind and uses its index. A kind without a row gets the first pool,
    // whose views are league match tickets; a caller asking for another view type then finds no
    // such component.
    toolkit::pools::ObjectPool& Pool(HomeTicketKind kind) {
        const auto& fields = TicketTemplateFields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].kind == kind) return pools[i];
        }
        return pools[0];
    }
};

HomeTicketDataController::HomeTicketDataController() : state_(std::make_unique<State>()) {}
// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
HomeTicketDataController::~HomeTicketDataController() = default;

void HomeTicketDataController::OnWake() { MakePools(); }

// Makes all pools or reports none as made: the first missing template, or a missing root, ends the
// loop with poolsMade still false. RefreshTickets calls this again, so references assigned after
// waking are picked up then, starting over from row 0. Once it has succeeded, further calls do
// nothing.
void HomeTicketDataController::MakePools() {
    if (state_->poolsMade) return;
    engine::SceneObject* parent = ticketRoot.Get();
    const auto& fields = TicketTemplateFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        engine::SceneObject* objectTemplate = (this->*fields[i].field).Get();
        if (objectTemplate == nullptr || parent == nullptr) return;
        // All the pools share one parent and place their objects in the order they are taken.
        // Pages therefore follow the order of the SetupTicket calls, even when neighbouring
        // tickets come from different pools.
        state_->pools[i] = toolkit::pools::ObjectPool(objectTemplate, parent, 0,
                                                      toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    state_->poolsMade = true;
}

void HomeTicketDataController::LoadContent() { RefreshTickets(); }

// Listens for facility changes only while the scene is enabled. SceneDisabled builds an equal
// handler from the same object and method to unsubscribe, so the two calls must be changed
// together.
void HomeTicketDataController::SceneEnabled() {
    if (auto events = EventManager::Instance(); EventManager* live = events.Get()) {
        live->OnFacilityUpdated.Subscribe(
            framework::core::events::Handler<>::Of(*this, &HomeTicketDataController::RefreshTickets));
    }
}

void HomeTicketDataController::SceneDisabled() {
    if (auto events = EventManager::Instance(); EventManager* live = events.Get()) {
        live->OnFacilityUpdated.Unsubscribe(
            framework::core::events::Handler<>::Of(*this, &HomeTicketDataController::RefreshTickets));
    }
}

void HomeTicketDataController::OnPageChanged(int page) {
    framework::core::debug::DebugWrapper::Log("Home Ticket - page " + std::to_string(page));
}

// Works in stages, because the strip can't be built until it is known whether a league match
// ticket leads it. The start time and id of the last match come first, then, if that match is
// unseen, its details, and then SetupTickets loads the ordinary tickets. With nothing new to show,
// SetupTickets is called at once with no leading action.
void HomeTicketDataController::RefreshTickets() {
    MakePools();
    state_->requests = HomeTicketRequests::Current();
    // The callbacks capture this number by value, so each one keeps the number of its own refresh
    // even after a newer one has started.
    const std::uint64_t refresh = ++state_->refreshes;
    const auto& requests = *state_->requests;
    auto group = ActiveRequestGroup();
    group->AddRequest(requests.RequestGetLastCompletedLeagueMatchStartTimeAsync, {}, false);
    group->AddRequest(requests.RequestGetLastCompletedLeagueMatchGUIDAsync, {});
    // This form passes the status along with the values, so failure is handled here. The
    // StartHandledRequests calls further down receive the values alone.
    group->StartRequests([self = engine::Handle<HomeTicketDataController>(*this), refresh](RequestStatus status,
                                                                              platform::time::DateTime startTime,
                                                                              Id matchGUID) {
        HomeTicketDataController* controller = self.Get();
        if (controller == nullptr) return;
        const auto& seenKey = PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME();
        // A failed request, a missing id and an empty id all mean there is no match to show, but
        // the ordinary tickets still have to load.
        if (!status.IsSuccess() || !matchGUID || matchGUID->empty()) {
            controller->SetupTickets(refresh, nullptr);
            return;
        }
        if (!PreferenceUtilities::IsPreferenceInitiated(seenKey)) {
            // The first run counts the last match as seen.
            PreferenceUtilities::SetPreference(seenKey, startTime);
            controller->SetupTickets(refresh, nullptr);
            return;
        }
        // Equal counts as seen, because closing the ticket stores exactly this start time. With
        // 15:00 stored, the 15:00 match stays hidden and one that started at 18:00 is shown.
        if (startTime <= PreferenceUtilities::GetPreference(seenKey)) {
            controller->SetupTickets(refresh, nullptr);
            return;
        }
        const auto& requests = *controller->state_->requests;
        auto match = controller->ActiveRequestGroup();
        match->AddRequest(requests.RequestGetMatchResult, {}, matchGUID);
        match->AddRequest(requests.RequestGetMatchOutcome, {}, matchGUID);
        match->AddRequest(requests.RequestGetMyUserID, {});
        match->AddRequest(requests.RequestGetSeasonGameNumberOfMatch, {}, matchGUID);
        // The id is copied out of the optional, which belongs to the outer callback and is gone by
        // the time these answers arrive.
        match->StartHandledRequests([self, refresh, startTime, guid = *matchGUID](
                                        MatchResultDataContainer result, MatchOutcome outcome, Id myUserId,
                                        std::int32_t seasonGameNumber) {
            HomeTicketDataController* controller = self.Get();
            if (controller == nullptr) return;
            // The match view isn't taken yet: SetupTickets resets the pools before filling them
            // and would give the view straight back. The work is passed along as an action to run
            // after that reset, with the results stored inside it.
            controller->SetupTickets(refresh, [self, refresh, startTime, guid, result = std::move(result), outcome,
                                               myUserId = myUserId.value_or(""), seasonGameNumber] {
                HomeTicketDataController* live = self.Get();
                if (live == nullptr) return;
                engine::SceneObject* object = live->state_->Pool(HomeTicketKind::LAST_LEAGUE_MATCH).GetPooledObject();
                auto* view = object != nullptr ? object->GetComponent<views::tickets::LastLeagueMatch>() : nullptr;
                if (view == nullptr) return;
                // Stamped like the views from SetupTicket, although this one is filled immediately
                // from data already at hand.
                live->state_->takenBy[object] = refresh;
                // Runs when the view reports the match as seen. It stores the start time first, so
                // the refresh that follows finds the match already seen and leaves its ticket out.
                // The time is stored even if the controller no longer exists.
                view->SetupTicket(guid, result, seasonGameNumber, outcome, myUserId, [self, startTime] {
                    PreferenceUtilities::SetPreference(
                        PreferenceIdentifiers::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME(), startTime);
                    if (HomeTicketDataController* seen = self.Get()) seen->RefreshTickets();
                });
            });
        });
    });
}

// Needs state_->requests, which RefreshTickets sets beforehand. An empty preTicketAction means no
// match ticket leads the strip. The stored snoozes go out with the request, and the answer brings
// back both the tickets and a possibly updated snooze list.
void HomeTicketDataController::SetupTickets(std::uint64_t refresh, std::function<void()> preTicketAction) {
    const PreferenceUtilities::TextList stored = PreferenceUtilities::GetPreference(PreferenceIdentifiers::SNOOZED_TICKETS());
    HomeTicketRequests::Tickets::SnoozeList snoozes;
    // An empty list is sent as a null pointer, the same form in which the answer may bring back an
    // empty list.
    if (!stored.empty()) snoozes = std::make_shared<const std::vector<std::string>>(stored);
    DataRequest(
        state_->requests->RequestGetTickets,
        [self = engine::Handle<HomeTicketDataController>(*this), refresh, pre = std::move(preTicketAction)](
            HomeTicketRequests::Tickets::Tickets tickets, HomeTicketRequests::Tickets::SnoozeList updated,
            bool changed) {
            HomeTicketDataController* controller = self.Get();
            if (controller == nullptr) return;
            // The preference is written only when the list really changed, and before the early
            // return below, so an update is kept even when no ticket is left to show. A null list
            // is stored as an empty one.
            if (changed) {
                PreferenceUtilities::SetPreference(PreferenceIdentifiers::SNOOZED_TICKETS(),
                                                   updated ? *updated : PreferenceUtilities::TextList{});
            }
            // Both sources must be empty before the strip closes: a league match ticket alone
            // keeps it open.
            if ((tickets == nullptr || tickets->empty()) && !pre) {
                controller->Collapse();
                controller->ResetPools();
                return;
            }
            controller->Expand();
            auto events = EventManager::Instance();
            EventManager* manager = events.Get();
            // The strip opens itself once, at the first refresh that has something to show. The
            // flag is cleared right away, so later refreshes don't pull the user to page 1 again.
            if (controller->firstShown_) {
                controller->firstShown_ = false;
                if (TicketContainer* container = controller->ticketContainerObject.Get(); container && manager) {
                    manager->InvokeLocalAction(engine::ActionKey::Bind(*container, &TicketContainer::Open),
                                               TICKET_FIRST_POPUP_DELAY);
                }
            }
            // The order matters: reset first, so earlier views go back to their pools, then the
            // match ticket, then the list. Because views are placed as they are taken, this puts
            // the match in front and keeps the list's own order.
            controller->ResetPools();
            if (pre) pre();
            if (tickets != nullptr) {
                for (const Ticket& ticket : *tickets) controller->SetupTicket(ticket, refresh);
            }
            if (manager != nullptr) {
                // The alpha depends on the page positions, and the views taken above have just
                // changed the pages, so it is worked out after a delay instead of at once.
                manager->InvokeLocalAction(
                    engine::ActionKey::Bind(*controller, &HomeTicketDataController::SetUpcomingMatchAlpha),
                    UPCOMING_MATCH_ALPHA_DELAY);
            }
            // The flag is set only when a snap component is there, so a later refresh can still
            // attach the callback. The reported values are ignored, because SetUpcomingMatchAlpha
            // reads the position itself.
            if (!controller->state_->followsScroll) {
                if (auto* snap = controller->ticketScrollSnap.Get()) {
                    controller->state_->followsScroll = true;
                    snap->OnPositionUpdated.Add(*controller, [self](int, int, float) {
                        if (HomeTicketDataController* live = self.Get()) live->SetUpcomingMatchAlpha();
                    });
                }
            }
        },
        {}, snoozes);
}

void HomeTicketDataController::Expand() {
    if (TicketContainer* container = ticketContainerObject.Get()) container->Object().SetActive(true);
}

// Restores full opacity before hiding the strip. On a ticket page the upcoming match has faded to
// 0, and with the strip gone no scrolling would bring it back.
void HomeTicketDataController::Collapse() {
    if (auto* group = upcomingMatchFadeGroup.Get()) group->SetOpacity(1.0F);
    if (TicketContainer* container = ticketContainerObject.Get()) container->Object().SetActive(false);
}

// Gives back the views of all kinds at once. The numbers in takenBy stay and are overwritten when
// an object is taken again. Until MakePools has succeeded there is nothing to give back.
void HomeTicketDataController::ResetPools() {
    if (!state_->poolsMade) return;
    for (auto& pool : state_->pools) pool.ResetPooledObjects();
}

// The toolkit's target position is the content position that centres the
// page, so the alpha is 1 at page 0's and falls linearly to 0 at page 1's.
void HomeTicketDataController::SetUpcomingMatchAlpha() {
    auto* group = upcomingMatchFadeGroup.Get();
    auto* snap = ticketScrollSnap.Get();
    if (group == nullptr || snap == nullptr) return;
    // Looked up on first need and then kept: the view the snap component refers to is preferred,
    // otherwise one on the same object is used. If neither exists, the next call tries again.
    if (state_->scrollView.Get() == nullptr) {
        state_->scrollView = snap->scrollView.Get() != nullptr
                                 ? snap->scrollView
                                 : engine::Handle<toolkit::scroll::ScrollView>(
                                       snap->Object().GetComponent<toolkit::scroll::ScrollView>());
    }
    const auto* view = state_->scrollView.Get();
    if (view == nullptr) return;
    const float first = snap->GetTargetPosition(0).x;
    const float second = snap->GetTargetPosition(1).x;
    // Without a ticket page there is nothing to fade to.
    if (snap->ActiveChildCount() < 2 || first == second) {
        group->SetOpacity(1.0F);
        return;
    }
    const float position = view->Position(engine::LayoutAxis::HORIZONTAL);
    // With page 0 at 0 and page 1 at -300, a position of -75 gives (-75 + 300) / 300 = 0.75.
    // Scrolled on to -450 the result is -0.5, which the clamp turns into 0, so later ticket pages
    // keep the match hidden. The sign of the direction cancels out.
    group->SetOpacity(std::clamp((position - second) / (first - second), 0.0F, 1.0F));
}

// Dismisses one ticket and removes its page in place, without loading the whole list again. The
// view comes as a handle because it may be gone when the answer arrives. Both the snooze button
// and the actions from snoozeThis end up here.
void HomeTicketDataController::SnoozeTicket(const Ticket& ticket, Object view) {
    DataRequest(
        state_->requests->RequestDismissTicket,
        [self = engine::Handle<HomeTicketDataController>(*this), view](std::optional<std::string> snooze) {
            HomeTicketDataController* controller = self.Get();
            if (controller == nullptr) return;
            // Without a value there is nothing to remember, but the page is still removed.
            if (snooze) PreferenceUtilities::AddElementToPreference(PreferenceIdentifiers::SNOOZED_TICKETS(), *snooze);
            auto* snap = controller->ticketScrollSnap.Get();
            engine::SceneObject* object = view.Get();
            int page = -1;
            std::vector<engine::LayoutRect*> pages;
            if (snap != nullptr && object != nullptr) {
                // Inactive children are left out, so the index found here counts the pages the
                // user can actually scroll through.
                pages = snap->GetActiveChildren();
                for (std::size_t i = 0; i < pages.size(); ++i) {
                    if (&pages[i]->Object() == object) {
                        page = static_cast<int>(i);
                        break;
                    }
                }
            }
            // Reached when the snap component or the view is gone, or when the view is not among
            // the current pages. There is then no page to remove, so the strip is rebuilt from
            // fresh data.
            if (page < 0) {
                controller->RefreshTickets();
                return;
            }
            // Counted before this view is hidden: two pages are the upcoming match and this
            // ticket, so nothing remains to show. With three, another ticket is left and the strip
            // stays open.
            if (pages.size() <= 2) controller->Collapse();
            object->SetActive(false);
            // Moves to the page before the removed one: dismissing page 2 leads to page 1, and
            // dismissing page 1 leads back to the upcoming match.
            snap->SetTarget(page - 1, false);
        },
        {}, ticket);
}

// ---- one ticket ----

void HomeTicketDataController::SetupTicket(const Ticket& ticket, std::uint64_t refresh) {
    // Most cases below follow one pattern: read the ticket's ids, take a view, set its button,
    // request the data, and fill the view when the answer comes. The helpers that capture by
    // reference run only during this call. Those handed to later callbacks, current and
    // snoozeThis, capture by value, since this frame and the ticket reference may be gone by then.
    const auto& requests = *state_->requests;
    State& state = *state_;
    const engine::Handle<HomeTicketDataController> self(*this);

    // A view of `kind`, stamped with this refresh; its snooze button bound.
    const auto take = [&]<class View>(HomeTicketKind kind) -> View* {
        // Null means the pool gave no object or the object lacks the wanted component; callers
        // then leave the ticket out.
        engine::SceneObject* object = state.Pool(kind).GetPooledObject();
        if (object == nullptr) return nullptr;
        state.takenBy[object] = refresh;
        auto* view = object->GetComponent<View>();
        if (view != nullptr) {
            // The ticket is copied into the action, because the list it comes from lives only as
            // long as the answer that delivered it.
            view->SetupSnoozeButton([self, ticket, handle = Object(*object)] {
                if (HomeTicketDataController* live = self.Get()) live->SnoozeTicket(ticket, handle);
            });
        }
        return view;
    };
    // Whether the view may still be filled by an answer of this refresh.
    const auto current = [self, refresh](const engine::Handle<engine::SceneObject>& object) -> bool {
        // Requires a live controller, a live object and a matching number. If refresh 5 asked for
        // a player and refresh 6 has since taken the same object, the stamp reads 6 and the answer
        // for 5 is dropped, so it can't write one ticket's data into another's view.
        HomeTicketDataController* live = self.Get();
        const engine::SceneObject* target = object.Get();
        if (live == nullptr || target == nullptr) return false;
        const auto found = live->state_->takenBy.find(target);
        return found != live->state_->takenBy.end() && found->second == refresh;
    };
    // The same dismissal as the snooze button, packed as an action for SetupTicketButton. Finished
    // transfers and finished upgrades pass it along with their target scene.
    const auto snoozeThis = [self](const Ticket& t, HomeTicketBase& view) {
        return [self, t, handle = Object(view.Object())] {
            if (HomeTicketDataController* live = self.Get()) live->SnoozeTicket(t, handle);
        };
    };
    // Player, jersey and emblem, then the view's own fill.
    const auto playerJerseyEmblem = [&]<class View>(HomeTicketKind kind, SceneType scene, DataContextPtr context,
                                                     int page) {
        // The id is read before a view is taken, so a ticket without one leaves no empty page in
        // the strip.
        Id playerId;
        if (!ticket.TryGetItemIdentifier(playerId)) return;
        View* view = take.template operator()<View>(kind);
        if (view == nullptr) return;
        // A caller that passes no context gets the player's id for the player scene. For other
        // scenes, such as the team scene, the context stays null.
        if (!context) context = scene == SceneType::PLAYER ? ContextWithId(*playerId) : nullptr;
        // The button is set before the data is requested and so doesn't depend on the answers.
        view->SetupTicketButton(scene, context, page);
        auto group = ActiveRequestGroup();
        group->AddRequest(requests.RequestGetPlayer, {}, playerId);
        group->AddRequest(requests.RequestGetTeamJersey, {});
        group->AddRequest(requests.RequestTeamEmblem, {});
        group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                        PlayerDataContainer player, TeamJerseyDataContainer jersey,
                                        TeamEmblemDataContainer emblem) {
            // After this check object.Get() can't be null, so the component is read from it
            // directly. The view is looked up again because no raw pointer is kept across the
            // wait.
            if (!current(object)) return;
            if (auto* live = object.Get()->GetComponent<View>()) live->SetupTicket(ticket, player, jersey, emblem);
        });
    };
    // The same course as playerJerseyEmblem with one more request, the analysis now running, which
    // these views also display. The target is always the player scene with the player's id.
    const auto playerAnalysis = [&]<class View>(HomeTicketKind kind) {
        Id playerId;
        if (!ticket.TryGetItemIdentifier(playerId)) return;
        View* view = take.template operator()<View>(kind);
        if (view == nullptr) return;
        view->SetupTicketButton(SceneType::PLAYER, ContextWithId(*playerId), NO_PAGE);
        auto group = ActiveRequestGroup();
        group->AddRequest(requests.RequestGetPlayer, {}, playerId);
        group->AddRequest(requests.RequestGetCurrentlyAnalysingPlayerDevelopment, {});
        group->AddRequest(requests.RequestGetTeamJersey, {});
        group->AddRequest(requests.RequestTeamEmblem, {});
        group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                        PlayerDataContainer player, PlayerAnalysisDataContainer analysis,
                                        TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem) {
            if (!current(object)) return;
            if (auto* live = object.Get()->GetComponent<View>()) {
                live->SetupTicket(ticket, player, analysis, jersey, emblem);
            }
        });
    };
    FacilityType facility{};
    std::int32_t level = 0;
    Ticket::ArenaUpgradeType arenaUpgrade{};
    // When the ticket has no facility data, isArena is false too, which by itself would look like
    // an ordinary facility. The facility cases therefore test hasFacility before they choose a
    // view.
    const bool hasFacility = ticket.TryGetFacilityData(facility, level, arenaUpgrade);
    const bool isArena = hasFacility && facility == FacilityType::ARENA;

    switch (ticket.Type()) {
        case TicketType::IN_PROGRESS_PLAYER_ANALYSIS:
            playerAnalysis.template operator()<views::tickets::PlayerAnalysisInProgress>(
                HomeTicketKind::PLAYER_ANALYSIS_IN_PROGRESS);
            return;
        case TicketType::FINISHED_PLAYER_ANALYSIS:
            playerAnalysis.template operator()<views::tickets::PlayerAnalysisFinished>(
                HomeTicketKind::PLAYER_ANALYSIS_FINISHED);
            return;
        case TicketType::IN_PROGRESS_FACILITY_UPGRADE: {
            if (!hasFacility) return;
            // Arena and other facilities differ in view type and target but share the upgrade
            // request. Generic over the view, this helper keeps the two on the same path.
            const auto fill = [&]<class View>(HomeTicketKind kind, SceneType scene, DataContextPtr context) {
                View* view = take.template operator()<View>(kind);
                if (view == nullptr) return;
                view->SetupTicketButton(scene, std::move(context), NO_PAGE);
                DataRequest(
                    requests.RequestGetActiveFacilityUpgrade,
                    [current, ticket, object = Object(view->Object())](FacilityUpgradeDataContainer upgrade) {
                        if (!current(object)) return;
                        if (auto* live = object.Get()->GetComponent<View>()) live->SetupTicket(ticket, upgrade);
                    },
                    {});
            };
            // The arena has a scene of its own and needs no context; the shared upgrade scene has
            // to be told which facility to show.
            if (isArena) {
                fill.template operator()<views::tickets::ArenaUpgradeInProgress>(
                    HomeTicketKind::ARENA_UPGRADE_IN_PROGRESS, SceneType::ARENA, nullptr);
            } else {
                fill.template operator()<views::tickets::FacilityUpgradeInProgress>(
                    HomeTicketKind::FACILITY_UPGRADE_IN_PROGRESS, SceneType::FACILITY_UPGRADE,
                    FacilityUpgradeContext(facility));
            }
            return;
        }
        case TicketType::IN_PROGRESS_SCOUT: {
            Id scoutId;
            if (!ticket.TryGetItemIdentifier(scoutId)) return;
            auto* view = take.template operator()<views::tickets::ScoutInProgress>(HomeTicketKind::SCOUT_IN_PROGRESS);
            if (view == nullptr) return;
            view->SetupTicketButton(SceneType::TRANSFER_FACILITY, nullptr, 1);
            auto group = ActiveRequestGroup();
            // Only the length of this list is used, set against the maximum; the scout on the
            // ticket is fetched separately by its id.
            group->AddRequest(requests.RequestGetActiveScouts, {});
            group->AddRequest(requests.RequestGetMaxActiveScouts, {});
            group->AddRequest(requests.RequestGetActiveScout, {}, *scoutId);
            group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                            ScoutList scouts, std::int32_t maxScouts, ScoutDataContainer scout) {
                if (!current(object)) return;
                if (auto* live = object.Get()->GetComponent<views::tickets::ScoutInProgress>()) {
                    live->SetupTicket(ticket, scout, static_cast<std::int32_t>(Count(scouts)), maxScouts);
                }
            });
            return;
        }
        // Both types need the same data and the same target, and differ only in the view they
        // take.
        case TicketType::FINISHED_SCOUT:
        case TicketType::RECOMMEND_SEND_SCOUT: {
            const bool finished = ticket.Type() == TicketType::FINISHED_SCOUT;
            // The cast gives both branches one common type, since the two view classes are
            // otherwise unrelated to the conditional operator.
            HomeTicketBase* view = finished ? static_cast<HomeTicketBase*>(take.template operator()<views::tickets::ScoutFinished>(
                                                  HomeTicketKind::SCOUT_FINISHED))
                                            : take.template operator()<views::tickets::ScoutPrompt>(HomeTicketKind::SCOUT_PROMPT);
            if (view == nullptr) return;
            view->SetupTicketButton(SceneType::TRANSFER_FACILITY, nullptr, 1);
            auto group = ActiveRequestGroup();
            group->AddRequest(requests.RequestGetActiveScouts, {});
            group->AddRequest(requests.RequestGetMaxActiveScouts, {});
            group->StartHandledRequests([current, ticket, object = Object(view->Object())](ScoutList scouts,
                                                                                            std::int32_t maxScouts) {
                if (!current(object)) return;
                // The component on the object tells which view was taken, so the callback needs no
                // extra flag. The finished view gets just the count, while the prompt gets the
                // scouts themselves, with a null list passed as an empty one.
                if (auto* done = object.Get()->GetComponent<views::tickets::ScoutFinished>()) {
                    done->SetupTicket(ticket, static_cast<std::int32_t>(Count(scouts)), maxScouts);
                } else if (auto* prompt = object.Get()->GetComponent<views::tickets::ScoutPrompt>()) {
                    prompt->SetupTicket(ticket, scouts ? *scouts : std::vector<ScoutDataContainer>{}, maxScouts);
                }
            });
            return;
        }
        case TicketType::FINISHED_TRANSFER: {
            Id auctionId;
            bool owned = false;
            if (!ticket.TryGetAuctionData(auctionId, owned)) return;
            // An auction the user owned shows as sold; otherwise the user was the buyer and it
            // shows as won.
            HomeTicketBase* view =
                owned ? static_cast<HomeTicketBase*>(
                            take.template operator()<views::tickets::AuctionPlayerSold>(HomeTicketKind::AUCTION_PLAYER_SOLD))
                      : take.template operator()<views::tickets::AuctionPlayerWon>(HomeTicketKind::AUCTION_PLAYER_WON);
            if (view == nullptr) return;
            auto context = RewardContext(RewardType::TRANSFER_COMPLETED, *auctionId);
            // The reward scene receives the auction id and also the kind of transfer it belongs
            // to.
            context->Add(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), TransferPlayerType::AUCTION);
            view->SetupTicketButton(SceneType::REWARD, context, 0, snoozeThis(ticket, *view));
            auto group = ActiveRequestGroup();
            group->AddRequest(requests.RequestGetAuction, {}, *auctionId);
            group->AddRequest(requests.RequestGetTeamJersey, {});
            group->AddRequest(requests.RequestTeamEmblem, {});
            group->StartHandledRequests([current, ticket, owned, object = Object(view->Object())](
                                            TransferPlayerDataContainer auction, TeamJerseyDataContainer jersey,
                                            TeamEmblemDataContainer emblem) {
                if (!current(object)) return;
                // The answer must agree with the ticket: if owned is true but the auction isn't
                // the user's, the view is left unfilled. The type is tested first, so Auction() is
                // read only for an auction.
                if (auction.Type() != TransferPlayerType::AUCTION || auction.Auction().IsUserAuction() != owned) return;
                if (auto* sold = object.Get()->GetComponent<views::tickets::AuctionPlayerSold>()) {
                    sold->SetupTicket(ticket, auction, jersey, emblem);
                } else if (auto* won = object.Get()->GetComponent<views::tickets::AuctionPlayerWon>()) {
                    won->SetupTicket(ticket, auction, jersey, emblem);
                }
            });
            return;
        }
        case TicketType::FINISHED_FACILITY_UPGRADE: {
            if (!hasFacility) return;
            HomeTicketBase* view =
                isArena ? static_cast<HomeTicketBase*>(take.template operator()<views::tickets::ArenaUpgradeFinished>(
                              HomeTicketKind::ARENA_UPGRADE_FINISHED))
                        : take.template operator()<views::tickets::FacilityUpgradeFinished>(
                              HomeTicketKind::FACILITY_UPGRADE_FINISHED);
            if (view == nullptr) return;
            const auto rewardContext = [facility] {
                auto context = RewardContext(RewardType::FACILITY_UPGRADED);
                context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(), facility);
                return context;
            };
            // A non-zero arena upgrade type leads to the arena scene with an empty context. For
            // example, an arena ticket with type 0 goes to the reward scene, as every other
            // facility does.
            if (isArena && static_cast<std::int32_t>(arenaUpgrade) != 0) {
                view->SetupTicketButton(SceneType::ARENA, std::make_shared<framework::core::identifiers::DataContext>(), 0, snoozeThis(ticket, *view));
            } else {
                view->SetupTicketButton(SceneType::REWARD, rewardContext(), 0, snoozeThis(ticket, *view));
            }
            // The ticket holds all these views need, so they are filled at once, with no request
            // and no refresh check.
            if (auto* arena = dynamic_cast<views::tickets::ArenaUpgradeFinished*>(view)) {
                arena->SetupTicket(ticket);
            } else if (auto* other = dynamic_cast<views::tickets::FacilityUpgradeFinished*>(view)) {
                other->SetupTicket(ticket);
            }
            return;
        }
        case TicketType::CLAIMABLE_SPECIAL_ABILITY:
            playerJerseyEmblem.template operator()<views::tickets::PlayerSpecialAbilityClaimable>(
                HomeTicketKind::PLAYER_SPECIAL_ABILITY_CLAIMABLE, SceneType::PLAYER, nullptr, NO_PAGE);
            return;
        // Has a case of its own because the view also needs the contract, which playerJerseyEmblem
        // doesn't request.
        case TicketType::PLAYER_CONTRACT_ENDING: {
            Id playerId;
            if (!ticket.TryGetItemIdentifier(playerId)) return;
            auto* view = take.template operator()<views::tickets::PlayerContractExpiring>(
                HomeTicketKind::PLAYER_CONTRACT_EXPIRING);
            if (view == nullptr) return;
            view->SetupTicketButton(SceneType::PLAYER, ContextWithId(*playerId), NO_PAGE);
            auto group = ActiveRequestGroup();
            group->AddRequest(requests.RequestGetPlayer, {}, playerId);
            group->AddRequest(requests.RequestGetContract, {}, playerId);
            group->AddRequest(requests.RequestGetTeamJersey, {});
            group->AddRequest(requests.RequestTeamEmblem, {});
            group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                            PlayerDataContainer player, PlayerContractDataContainer contract,
                                            TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem) {
                if (!current(object)) return;
                if (auto* live = object.Get()->GetComponent<views::tickets::PlayerContractExpiring>()) {
                    live->SetupTicket(ticket, player, contract, jersey, emblem);
                }
            });
            return;
        }
        case TicketType::PLAYER_LOW_ENERGY:
            // These three player warnings lead to page 0 of the team scene. The null context stays
            // null there, so the scene isn't told which player it was.
            playerJerseyEmblem.template operator()<views::tickets::PlayerLowEnergy>(
                HomeTicketKind::PLAYER_LOW_ENERGY, SceneType::TEAM, nullptr, 0);
            return;
        case TicketType::PLAYER_LOW_MORALE:
            playerJerseyEmblem.template operator()<views::tickets::PlayerLowMorale>(
                HomeTicketKind::PLAYER_LOW_MORALE, SceneType::TEAM, nullptr, 0);
            return;
        case TicketType::PLAYER_INJURED:
            playerJerseyEmblem.template operator()<views::tickets::PlayerInjured>(HomeTicketKind::PLAYER_INJURED,
                                                                                  SceneType::TEAM, nullptr, 0);
            return;
        case TicketType::AUCTION_OUTBID: {
            Id auctionId;
            if (!ticket.TryGetItemIdentifier(auctionId)) return;
            // No button is set here yet: the ticket names the auction, and the player's id is
            // known only from the answer.
            auto* view =
                take.template operator()<views::tickets::AuctionPlayerOutbid>(HomeTicketKind::AUCTION_PLAYER_OUTBID);
            if (view == nullptr) return;
            auto group = ActiveRequestGroup();
            group->AddRequest(requests.RequestGetAuction, {}, *auctionId);
            group->AddRequest(requests.RequestGetTeamJersey, {});
            group->AddRequest(requests.RequestTeamEmblem, {});
            group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                            TransferPlayerDataContainer auction, TeamJerseyDataContainer jersey,
                                            TeamEmblemDataContainer emblem) {
                if (!current(object) || auction.Type() != TransferPlayerType::AUCTION) return;
                if (auto* live = object.Get()->GetComponent<views::tickets::AuctionPlayerOutbid>()) {
                    // Done inside the callback, after the type check, because the target player
                    // comes from the auction itself.
                    live->SetupTicketButton(SceneType::PLAYER, ContextWithId(auction.PlayerDetails().GUID()), NO_PAGE);
                    live->SetupTicket(ticket, auction, jersey, emblem);
                }
            });
            return;
        }
        // Prompts are filled from the ticket alone, so both branches finish without waiting for
        // data.
        case TicketType::RECOMMEND_FACILITY_UPGRADE: {
            if (!hasFacility) return;
            if (isArena) {
                auto* view =
                    take.template operator()<views::tickets::ArenaUpgradePrompt>(HomeTicketKind::ARENA_UPGRADE_PROMPT);
                if (view == nullptr) return;
                view->SetupTicketButton(SceneType::ARENA, nullptr, NO_PAGE);
                view->SetupTicket(ticket);
            } else {
                auto* view = take.template operator()<views::tickets::FacilityUpgradePrompt>(
                    HomeTicketKind::FACILITY_UPGRADE_PROMPT);
                if (view == nullptr) return;
                view->SetupTicketButton(SceneType::FACILITY_UPGRADE, FacilityUpgradeContext(facility), NO_PAGE);
                view->SetupTicket(ticket);
            }
            return;
        }
        case TicketType::RECOMMEND_GET_JUNIOR_PLAYER: {
            auto* view = take.template operator()<views::tickets::AcademyEmptySlots>(HomeTicketKind::ACADEMY_EMPTY_SLOTS);
            if (view == nullptr) return;
            view->SetupTicketButton(SceneType::ACADEMY_FACILITY, nullptr, 1);
            auto group = ActiveRequestGroup();
            // Slots and players are requested as one group, so the view receives both together and
            // is not filled from just one of them.
            group->AddRequest(requests.RequestGetAcademySlotUnlockLevels, {});
            group->AddRequest(requests.RequestGetAcademyPlayers, {});
            group->StartHandledRequests([current, ticket, object = Object(view->Object())](
                                            std::vector<AcademySlotDataContainer> slots,
                                            std::vector<AcademyEntryDataContainer> players) {
                if (!current(object)) return;
                if (auto* live = object.Get()->GetComponent<views::tickets::AcademyEmptySlots>()) {
                    live->SetupTicket(ticket, slots, players);
                }
            });
            return;
        }
        case TicketType::RECOMMEND_START_TEAM_TRAINING: {
            auto* view = take.template operator()<views::tickets::TrainingPrompt>(HomeTicketKind::TRAINING_PROMPT);
            // This prompt shows nothing that depends on data, so setting its button completes it.
            if (view != nullptr) view->SetupTicketButton(SceneType::TRAINING_FACILITY, nullptr, NO_PAGE);
            return;
        }
        case TicketType::RECOMMEND_START_INDIVIDUAL_TRAINING: {
            Id playerId;
            Ticket::TrainingCardType card{};
            // Fails unless the ticket holds individual training data. The card is read along with
            // the id, but only the id is used here.
            if (!ticket.TryGetIndividualTrainingData(playerId, card)) return;
            auto* view = take.template operator()<views::tickets::IndividualTrainingPrompt>(
                HomeTicketKind::INDIVIDUAL_TRAINING_PROMPT);
            if (view == nullptr) return;
            view->SetupTicketButton(SceneType::TRAINING_FACILITY, ContextWithId(*playerId), NO_PAGE);
            DataRequest(
                requests.RequestGetPlayer,
                [current, ticket, object = Object(view->Object())](PlayerDataContainer player) {
                    if (!current(object)) return;
                    if (auto* live = object.Get()->GetComponent<views::tickets::IndividualTrainingPrompt>()) {
                        // The view takes the ready-made short name instead of the whole player.
                        live->SetupTicket(ticket, shell::text::StringUtilities::ShortName(player));
                    }
                },
                {}, playerId);
            return;
        }
        case TicketType::RECOMMEND_START_PLAYER_ANALYSIS:
            // Passing no context lets playerJerseyEmblem supply the player's id, since the target
            // is the player scene. The special ability prompt below relies on the same rule.
            playerJerseyEmblem.template operator()<views::tickets::PlayerAnalysisPrompt>(
                HomeTicketKind::PLAYER_ANALYSIS_PROMPT, SceneType::PLAYER, nullptr, NO_PAGE);
            return;
        case TicketType::RECOMMEND_ASSIGN_SPECIAL_ABILITY_CARD:
            playerJerseyEmblem.template operator()<views::tickets::PlayerSpecialAbilityAssignPrompt>(
                HomeTicketKind::PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT, SceneType::PLAYER, nullptr, NO_PAGE);
            return;
        case TicketType::RECOMMEND_CUP_EVENT:
        default:
            // No page.
            return;
    }
}

}  // namespace game::screens::account::home_tickets
