/*
 * Runs a popup with two windows, one to pick a player and one to pick a training card for that
 * player. The context decides which window LoadContent shows; picking a player reloads the scene
 * with a new context that carries the player's GUID and asks for the second window. Each window
 * gathers its data in a request group, and the handlers hold the controller through a handle, so
 * an answer that arrives after its destruction does nothing. The sort state belongs to the player
 * window, while the map from card views to cards links the training window to the final
 * assignment.
 */
#include "game/screens/facilities_transfers/training_details_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/player/requests/skill_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/views/cards/inventory_card_object_pools.h"
#include "game/views/player/details/player_analysis.h"
#include "game/views/player/info/player_info_views.h"
#include "game/views/player/simple/player_single_skill.h"
#include "game/views/training/training_facility_views.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::facilities_transfers {

using game::toolkit::basics::Show;
namespace {

using client_data::facilities::TrainingRequests;
using client_data::inventory::InventoryRequests;
using client_data::inventory::TrainingCardDataContainer;
using client_data::player::containers::PlayerTrainingPrioritiesDataContainer;
using client_data::player::requests::PlayerRequests;
using client_data::player::requests::SkillRequests;
using client_data::team::requests::TeamInfoRequests;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatusCode;
using SortState = TrainingDetailsDataController::SortState;
using TrainingCardTargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

// Scans the whole list for each call; an empty list means that no player has a training.
bool HasAssignedTraining(const TrainingDetailsDataController::Assigned& assigned, const std::string& playerGUID) {
    return std::any_of(assigned.begin(), assigned.end(),
                       [&](const auto& entry) { return entry.TargetGUID() == playerGUID; });
}

// Negative when `a` goes before `b` in the ascending order of the key.
template <class T>
int Compare(const T& a, const T& b) {
    // Needs only operator< of the type, and two values of which neither is less than the other
    // count as equal.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// For the numbers the arguments are swapped to get the descending order. With a aged 30 and b aged
// 20, Compare(20, 30) gives -1, so a goes first. DEFAULT yields 0 for every pair, which leaves the
// order to the caller's stable sort.
int CompareBy(SortState state, const TrainingDetailsDataController::Player& a,
              const TrainingDetailsDataController::Player& b) {
    using shell::text::StringUtilities;
    switch (state) {
        case SortState::NAME:
            return Compare(a.LastName(), b.LastName());
        case SortState::POSITION:
            // Positions are ordered by the text of their short form, so the order is alphabetical
            // and not by place on the pitch.
            return Compare(StringUtilities::PlayingPositionsToShortString(a.PlayingPositions()),
                           StringUtilities::PlayingPositionsToShortString(b.PlayingPositions()));
        // The numbers sort highest first unless flipped.
        case SortState::AGE:
            return Compare(b.Age(), a.Age());
        case SortState::SKILL_VALUE:
            return Compare(b.AverageSkill().AchievedSkill(), a.AverageSkill().AchievedSkill());
        case SortState::POTENTIAL:
            // Potential is a range, and only its lower end counts for the order; players with the
            // same minimum are equal here even if their maximum differs.
            return Compare(b.PotentialSkill().Min().Potential(), a.PotentialSkill().Min().Potential());
        case SortState::DEFAULT:
            break;
    }
    return 0;
}

}  // namespace

TrainingDetailsDataController::TrainingDetailsDataController() = default;
TrainingDetailsDataController::~TrainingDetailsDataController() = default;

// Works on its own copy of the players. Those with an assigned training go behind all others
// whatever the key or direction, and the sort is stable, so ties keep the order in which they came
// in.
std::vector<TrainingDetailsDataController::Player> TrainingDetailsDataController::GetSortedPlayers(
    std::vector<Player> players, const Assigned& assigned, SortState sortState, bool flipSortOrder) {
    std::stable_sort(players.begin(), players.end(), [&](const Player& a, const Player& b) {
        const bool aAssigned = HasAssignedTraining(assigned, a.GUID());
        const bool bAssigned = HasAssignedTraining(assigned, b.GUID());
        // When exactly one of the two is assigned, a goes first if that one is b. The flip is not
        // applied here, so reversing the order never brings assigned players to the top.
        if (aAssigned != bAssigned) return bAssigned;
        const int order = CompareBy(sortState, a, b);
        // The flip tests for a positive result and does not negate the normal test. Negating would
        // make equal players each go before the other, which breaks the strict ordering
        // std::stable_sort requires.
        return flipSortOrder ? order > 0 : order < 0;
    });
    return players;
}

// Without a context, or without a window in it, the player window is chosen. Both roots are hidden
// first, so a window left visible by an earlier load cannot remain beside the new one.
void TrainingDetailsDataController::LoadContent() {
    TrainingDetailsWindow window = TrainingDetailsWindow::SELECT_PLAYER;
    if (DataContext()) DataContext()->TryGet(DataContextIdentifiers::TrainingDetails::WINDOW(), window,
                                             TrainingDetailsWindow::SELECT_PLAYER);
    Show(selectPlayerwindowRoot, false);
    Show(selectTrainingwindowRoot, false);
    if (window == TrainingDetailsWindow::SELECT_PLAYER) {
        SetupPlayerWindow();
    } else if (window == TrainingDetailsWindow::SELECT_TRAINING) {
        SetupTrainingWindow();
    }
}

// Choosing the current key again turns the direction round, and a new key starts unflipped. AGE
// gives the oldest first, AGE again the youngest first, and NAME after that starts at the
// beginning of the alphabet.
void TrainingDetailsDataController::SortBy(SortState state) {
    if (currentPlayerSortState_ == state) {
        flipSortOrder_ = !flipSortOrder_;
    } else {
        currentPlayerSortState_ = state;
        flipSortOrder_ = false;
    }
    RefreshPlayerWindow();
}

// DEFAULT belongs to none of the headers, so the window opens with no sort suffix and with the
// players in the order of the answer.
void TrainingDetailsDataController::SetupPlayerWindow() {
    currentPlayerSortState_ = SortState::DEFAULT;
    flipSortOrder_ = false;
    Show(selectPlayerwindowRoot, true);
    RefreshPlayerWindow();
}

// Updates the headers at once and the rows when the requests have answered. It serves both the
// first display and each change of the sort.
void TrainingDetailsDataController::RefreshPlayerWindow() {
    const std::pair<SortState, const engine::Handle<views::training::LocalizedText>*> headers[] = {
        {SortState::NAME, &nameLocalize},
        {SortState::POSITION, &positionLocalize},
        {SortState::AGE, &ageLocalize},
        {SortState::SKILL_VALUE, &averageSkillLocalize},
        {SortState::POTENTIAL, &potentialLocalize}};
    for (const auto& [state, header] : headers) {
        views::training::LocalizedText* text = header->Get();
        if (text == nullptr) continue;
        // Headers other than the current one get an empty suffix, which also removes the mark of
        // the previous key. Localize has to follow for the new suffix to reach the text.
        text->suffix = state != currentPlayerSortState_ ? "" : flipSortOrder_ ? SORT_UP_SUFFIX : SORT_DOWN_SUFFIX;
        text->Localize();
    }

    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetRecommendedTrainingAllPlayersInMyTeam, {});
    // NotFound is accepted for the assigned trainings, so a team that has none still gets its list
    // of players.
    group->AddRequest(&TrainingRequests::RequestGetAssignedTrainings, {RequestStatusCode::NotFound});
    group->AddRequest(&TrainingRequests::RequestGetIndividualPlayersGUIDsTrainedToday, {RequestStatusCode::NotFound});
    // The parameters of the handler follow the order of the AddRequest calls above; adding or
    // moving a request means changing both.
    group->StartHandledRequests([self = engine::Handle<TrainingDetailsDataController>(*this)](
                                    PlayerTrainingPrioritiesDataContainer priorities, Assigned assigned,
                                    std::vector<std::string>) {
        TrainingDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // Both pools are emptied before any row is taken, or each change of the sort would add its
        // rows to those of the last one.
        live->recommendedPlayerObjectPool.ResetPooledObjects();
        live->playerObjectPool.ResetPooledObjects();
        // The recommended group is the best players followed by the developing ones. That order is
        // visible only under DEFAULT, since any other key sorts across the two.
        std::vector<Player> recommended = *priorities.RecommendedSortedBestPlayers();
        recommended.insert(recommended.end(), priorities.RecommendedSortedDevelopingPlayers()->begin(),
                           priorities.RecommendedSortedDevelopingPlayers()->end());
        const std::pair<std::vector<Player>, toolkit::pools::ObjectPool*> groups[] = {
            {std::move(recommended), &live->recommendedPlayerObjectPool},
            {*priorities.RemainingSortedPlayers(), &live->playerObjectPool}};
        for (const auto& [players, pool] : groups) {
            const bool isRecommended = pool == &live->recommendedPlayerObjectPool;
            // The sort state is read when the answer arrives and not when it was asked for, so a
            // slow answer still builds the rows in the order the headers show. Each group is
            // sorted by itself, and players never move between the two.
            for (const Player& player :
                 GetSortedPlayers(players, assigned, live->currentPlayerSortState_, live->flipSortOrder_)) {
                auto* row = pool->GetPooledObject<views::training::TrainablePlayerListItem>();
                if (row == nullptr) continue;
                // The row gets its own copy of the GUID and the weak handle, because the player
                // belongs to this loop and the row can be tapped long after it.
                row->Setup(player, isRecommended, !HasAssignedTraining(assigned, player.GUID()),
                           [self, guid = player.GUID()] {
                               if (TrainingDetailsDataController* shown = self.Get()) shown->SelectPlayer(guid);
                           });
            }
        }
    });
}

// Changes windows by reloading the scene and not by toggling the roots. The GUID becomes the ID of
// the new context, from which SetupTrainingWindow and SelectTrainingCard later read the player.
void TrainingDetailsDataController::SelectPlayer(const std::string& playerGUID) {
    auto context = std::make_shared<framework::core::identifiers::DataContext>(playerGUID);
    context->Add(DataContextIdentifiers::TrainingDetails::WINDOW(), TrainingDetailsWindow::SELECT_TRAINING);
    context->Add(DataContextIdentifiers::TrainingDetails::PERFORM_ON_SELECT(), false);
    if (auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ReloadScene(std::move(context));
}

void TrainingDetailsDataController::SetupTrainingWindow() {
    const std::string id = DataContext() ? DataContext()->ID() : std::string();
    // Without a player there is nothing to ask for; LoadContent has already hidden both roots, so
    // nothing is shown.
    if (id.empty()) return;
    Show(selectTrainingwindowRoot, true);

    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetPlayerSkills, {}, PlayerRequests::Id(id));
    group->AddRequest(&InventoryRequests::RequestGetTrainingCards, {});
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, PlayerRequests::Id(id));
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TrainingRequests::RequestGetAssignedTrainings, {RequestStatusCode::NotFound});
    // A player without a recommended card is an accepted case, and the handler then receives an
    // empty card.
    group->AddRequest(&PlayerRequests::RequestGetRecommendedTrainingCardForPlayer, {RequestStatusCode::NotFound},
                      PlayerRequests::Id(id));
    group->StartHandledRequests([self = engine::Handle<TrainingDetailsDataController>(*this)](
                                    PlayerRequests::SkillMap skills, std::vector<TrainingCardDataContainer> cards,
                                    Player player, client_data::team::containers::TeamJerseyDataContainer jersey,
                                    Assigned assigned, TrainingCardDataContainer recommended) {
        TrainingDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        // The keys are the addresses of card views, so entries of an earlier setup must go before
        // the views are filled again.
        live->cardInstances_.clear();
        std::vector<std::shared_ptr<const TrainingCardDataContainer>> offered;
        for (const TrainingCardDataContainer& card : cards) {
            // Cards already assigned to anyone are left out, compared by GUID. With cards A, B and
            // C and B assigned, A and C are offered, even if B is of the same kind as A.
            const bool taken = std::any_of(assigned.begin(), assigned.end(), [&](const auto& entry) {
                return entry.Card().GUID() == card.GUID();
            });
            if (!taken) offered.push_back(std::make_shared<const TrainingCardDataContainer>(card));
        }
        // Stays null until a card matches. If several offered cards equal the recommendation, the
        // one set up last is the target.
        engine::LayoutRect* recommendedView = nullptr;
        views::cards::InventoryCardObjectPools::Settings settings;
        // The callback borrows locals of this handler, and recommendedView is read right after
        // Setup, so it relies on running while Setup does. It also fills the map that
        // SelectTrainingCard later searches.
        settings.OnSetupCallback = [live, &recommendedView, &recommended](views::cards::InventoryCardBase& view,
                                                                          const CardPtr& card) {
            engine::LayoutRect* rect = view.Object().GetComponent<engine::LayoutRect>();
            live->cardInstances_[rect] = card;
            // Equal cards share type, rarity and training type; the GUID is
            // not compared. Without a recommendation (704) the card is empty.
            if (!recommended.GUID().empty() && card && card->Equals(recommended)) recommendedView = rect;
        };
        if (auto* pools = live->inventoryCardObjectPools.Get()) pools->Setup(offered, settings);
        // This comes after the pools have placed their cards, because the paginator and the target
        // depend on the pages that now exist. Without a matching card the first page is the
        // target.
        if (auto* snap = live->cardScrollSnap.Get()) {
            snap->RefreshPaginator();
            if (recommendedView != nullptr) {
                snap->SetTarget(*recommendedView);
            } else {
                snap->SetTarget(0, false);
            }
            snap->SnapToTarget(false);
        }
        if (auto* header = live->playerHeader.Get()) header->Setup(player, jersey);
        if (auto* potential = live->playerPotentialWidget.Get()) {
            potential->SetNeutral();
            potential->SetPotential(player.GUID(), {player.PotentialSkill().Min().Potential(),
                                                    player.PotentialSkill().Max().Potential()});
        }
        // The related skills need a second round of requests, as they depend on the player's role,
        // which is known only now. The skill map already read is passed on and not asked for
        // again.
        live->ShowRelatedSkills(player, skills);
    });
}

// Fills the skill rows from the role's skill types, in the order they are listed, using the values
// the player has.
void TrainingDetailsDataController::ShowRelatedSkills(const Player& player, const SkillMap& skills) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&SkillRequests::RequestGetConfigSkillTypesRelatedToRole, {}, player.PreferredRole());
    // The GUID and the skills are captured as copies, since the references passed in belong to the
    // calling handler and are gone when this answer arrives.
    group->StartHandledRequests([self = engine::Handle<TrainingDetailsDataController>(*this),
                                 guid = player.GUID(), skills](std::vector<SkillRequests::SkillType> skillTypes) {
        TrainingDetailsDataController* live = self.Get();
        if (live == nullptr) return;
        live->skillObjectPool.ResetPooledObjects();
        // A role lists a skill once per position that needs it: one row each.
        std::vector<SkillRequests::SkillType> shown;
        for (const auto type : skillTypes) {
            // The limit counts rows actually shown. Repeated types and types the player has no
            // value for are skipped before they are added, so they take up no place: P, P, Q gives
            // two rows when the map holds both.
            if (shown.size() == MAX_SKILL_ROWS) break;
            // Without a skill map there are no rows, but the pool has been reset by then, so the
            // skills of an earlier player do not stay on display.
            if (!skills) break;
            if (std::find(shown.begin(), shown.end(), type) != shown.end()) continue;
            const auto found = skills->find(type);
            if (found == skills->end()) continue;
            auto* row = live->skillObjectPool.GetPooledObject<views::player::PlayerSingleSkill>();
            if (row == nullptr) break;
            row->SetupSkill(guid, found->second, false);
            shown.push_back(type);
        }
    });
}

// Finds the card through the page the scroll view is resting on: the page's rectangle is the key
// under which the setup callback stored the card.
void TrainingDetailsDataController::SelectTrainingCard() {
    const toolkit::scroll::ScrollSnap* snap = cardScrollSnap.Get();
    const engine::LayoutRect* page = snap != nullptr ? snap->ActivePage() : nullptr;
    const auto found = page != nullptr ? cardInstances_.find(page) : cardInstances_.end();
    // A missing scroll view, no active page, an unknown page and a card of another type all end in
    // a null pointer, so the single check below covers them.
    const auto* card = found != cardInstances_.end()
                           ? dynamic_cast<const TrainingCardDataContainer*>(found->second.get())
                           : nullptr;
    // With no card there is nothing to assign, so the error is logged and the popup closes without
    // a request.
    if (card == nullptr) {
        framework::core::debug::DebugWrapper::LogError(NO_CARD_ERROR);
        if (auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
        return;
    }
    // The target is the player whose GUID is the context's ID, the same one the window was built
    // for. The popup closes in the callback and not right after the call, so it stays open while
    // the request is under way.
    DataRequest(
        &TrainingRequests::RequestAddAssignedIndividualTraining,
        [] {
            if (auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
        },
        {}, *card, DataContext() ? DataContext()->ID() : std::string(), TrainingCardTargetType::PLAYER);
}

}  // namespace game::screens::facilities_transfers
