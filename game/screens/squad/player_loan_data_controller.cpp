/*
 * Fills a snapping row with the squad's players of one role and sends a loan offer for the one at
 * the active page. LoadContent attaches the listeners and starts the first refresh; RefreshPlayers
 * then gathers four answers and passes them to ShowPlayers, which rebuilds the row. The page index
 * is the key into two parallel lists, one of player data and one of row entries, so both must be
 * filled together and in row order. Answers and scroll events reach the controller through a
 * handle that is tested first, since they may come after it is gone.
 */
#include "game/screens/squad/player_loan_data_controller.h"

#include <algorithm>
#include <utility>

#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/transfer/requests/transfer_requests.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/services/network/network_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/social/player_loan_selection.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/rules/positions/player_utils.h"
#include "platform/text/format.h"

namespace game::screens::squad {
namespace {

using client_data::player::requests::PlayerRequests;
using client_data::team::containers::TeamJerseyDataContainer;
using client_data::team::requests::TeamInfoRequests;
using client_data::transfer::TransferRequests;
using Role = PlayerLoanDataController::Role;
using PlayerDataContainer = PlayerLoanDataController::PlayerDataContainer;
using CreateCode = TransferRequests::TransferCreateAuctionResponseCode;

// A player counts for every role that one of his positions maps to, so someone who plays in
// defence and midfield shows up under both toggles. Without position data he matches no role and
// appears under none.
bool HasRole(const PlayerDataContainer& player, Role role) {
    const auto& positions = player.PlayingPositions();
    if (!positions) return false;
    return std::any_of(positions->begin(), positions->end(), [role](auto position) {
        return network::rules::PlayerUtils::ToRole(network::rules::PlayerUtils::ToPlayingPosition(position)) == role;
    });
}

}  // namespace

const std::vector<Role>& PlayerLoanDataController::Roles() {
    static const std::vector<Role> roles{Role::ATTACKER, Role::MIDFIELDER, Role::DEFENDER, Role::GOALKEEPER};
    return roles;
}

// The pool is made on first use, once both the template and the parent are set. Until then an
// undefined pool is returned, so callers must test IsDefined before taking entries. After that,
// changing either handle has no effect on the pool.
toolkit::pools::ObjectPool& PlayerLoanDataController::Entries() {
    if (!entries_.IsDefined() && playerEntryTemplate && playerEntryParent) {
        entries_ = toolkit::pools::ObjectPool(playerEntryTemplate.Get(), playerEntryParent.Get(), 0,
                                              toolkit::pools::ChildHierarchyModifier::ORDERED);
    }
    return entries_;
}

// The role bar gets its options before the first refresh, because ShowPlayers reads the selected
// role from it and adds no entries without one.
void PlayerLoanDataController::LoadContent() {
    const engine::Handle<PlayerLoanDataController> self(*this);
    if (RoleBar* bar = roleBar.Get()) {
        const engine::Color color{TOGGLE_COLOR[0], TOGGLE_COLOR[1], TOGGLE_COLOR[2], TOGGLE_COLOR[3]};
        bar->Setup(
            Roles(), Role::ATTACKER, [](const Role& role) { return shell::text::StringUtilities::ObjectToString(role); },
            nullptr, [color](const Role&) { return color; });
        // One listener, however often the content loads.
        bar->OnToggled.ReplaceSlotListener([self](Role) {
            if (self) self->RefreshPlayers();
        });
    }
    RefreshPlayers();
    if (toolkit::scroll::ScrollSnap* snap = playerScrollSnap.Get()) {
        // A page change affects only the button; the highlight is moved by the position listener
        // below.
        snap->OnActivePageChange.ReplaceSlotListener([self](int) {
            if (self) self->RefreshInteractButton();
        });
        snap->OnPositionUpdated.ReplaceSlotListener([self](int first, int second, float value) {
            if (self) self->OnPositionUpdated(first, second, value);
        });
    }
    // This jersey is for the button that opens the footer. The row's entries get theirs from the
    // separate request in RefreshPlayers.
    DataRequest(
        &TeamInfoRequests::RequestGetTeamJersey,
        [self](TeamJerseyDataContainer jersey) {
            if (self && self->openButtonJersey) self->openButtonJersey->ApplyJersey(jersey);
        },
        {});
}

// Clears the bar's whole listener list, while the scroll snap's listeners stay attached.
// LoadContent puts the role listener back.
void PlayerLoanDataController::SceneDisabled() {
    if (RoleBar* bar = roleBar.Get()) bar->OnToggled.RemoveAll();
}

void PlayerLoanDataController::OpenPlayerLoanFooter() {
    if (toolkit::scroll::ScrollSnap* snap = playerScrollSnap.Get()) snap->SetTarget(0, true);
    if (toolkit::animation::PivotAnimatedFooter* panel = footer.Get()) panel->Open();
    // A refresh while the footer was closed had no centred player to read.
    RefreshInteractButton();
}

void PlayerLoanDataController::ClosePlayerLoanFooter() {
    if (toolkit::animation::PivotAnimatedFooter* panel = footer.Get()) panel->Close();
}

// Also runs on a role change: the whole squad is fetched again and filtered only when the answers
// arrive. The role that counts is therefore the one selected at that moment, not the one selected
// when the requests left.
void PlayerLoanDataController::RefreshPlayers() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TransferRequests::RequestGetCurrentOutgoingLoans, {});
    group->AddRequest(&TransferRequests::RequestGetMaxOutgoingLoans, {});
    // The callback's parameters follow the order of the AddRequest calls above. The last two are
    // both integers, so swapping those requests would still compile and exchange current and
    // maximum.
    group->StartHandledRequests([self = engine::Handle<PlayerLoanDataController>(*this)](
                                    std::vector<PlayerDataContainer> squad, TeamJerseyDataContainer jersey,
                                    std::int32_t current, std::int32_t maximum) {
        if (self) self->ShowPlayers(squad, jersey, current, maximum);
    });
}

void PlayerLoanDataController::ShowPlayers(const std::vector<PlayerDataContainer>& squad,
                                           const TeamJerseyDataContainer& jersey, std::int32_t current,
                                           std::int32_t maximum) {
    // With a maximum of 2, two loans out reach the limit and one does not. A maximum of 0 is
    // reached with no loans at all.
    isAtMaxPlayerLoans = current >= maximum;
    if (engine::TextLabel* label = signButtonLabel.Get()) {
        label->SetText(platform::text::Format("{0}/{1}", current, maximum) + " " +
                       shell::localization::LocalizationManager::Term(signButtonTerm));
    }
    toolkit::pools::ObjectPool& entries = Entries();
    if (entries.IsDefined()) entries.ResetPooledObjects();
    // Both lists are emptied even if no role is selected or the pool is undefined, so no player of
    // the previous role can still be offered.
    currentPlayerList.clear();
    currentObjectsList.clear();
    const RoleBar* bar = roleBar.Get();
    const std::optional<Role> selected = bar != nullptr ? bar->SelectedOption() : std::nullopt;
    if (selected && entries.IsDefined()) {
        for (const PlayerDataContainer& player : squad) {
            if (!HasRole(player, *selected)) continue;
            auto* entry = entries.GetPooledObject<views::social::PlayerLoanSelection>();
            // A player without an entry is left out of both lists; adding him to one alone would
            // shift every later index.
            if (entry == nullptr) continue;
            entry->SetupPlayer(player, jersey);
            // The list is still empty only for the first player added, so he gets 1 and the rest
            // 0. This has to stay ahead of the push_back.
            entry->SetHighlighting(currentPlayerList.empty() ? 1.0F : 0.0F);
            currentPlayerList.push_back(player);
            currentObjectsList.emplace_back(*entry);
        }
    }
    RefreshInteractButton();
}

// Needs the list and the limit flag from ShowPlayers, which is why that method calls it last. An
// index outside the list, as with an empty row, leaves the button in its previous state;
// OfferPlayerLoan checks the bounds again for itself.
void PlayerLoanDataController::RefreshInteractButton() {
    const toolkit::scroll::ScrollSnap* snap = playerScrollSnap.Get();
    engine::Button* button = signButton.Get();
    if (snap == nullptr || button == nullptr) return;
    const int index = snap->ActivePageIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= currentPlayerList.size()) return;
    button->SetInteractable(snap->ActiveChildCount() > 0 && currentPlayerList[static_cast<std::size_t>(index)].CanTransfer() &&
                            !isAtMaxPlayerLoans);
}

// Shares the highlight between two entries while the row moves. At value 0.25 between entries 2
// and 3, entry 2 gets 0.75 and entry 3 gets 0.25. All entries are dimmed beforehand so that one
// left behind by a quick scroll does not stay lit. Equal indices change nothing.
void PlayerLoanDataController::OnPositionUpdated(int first, int second, float value) {
    if (first == second) return;
    for (const auto& entry : currentObjectsList) {
        if (entry) entry->SetHighlighting(0.0F);
    }
    // Either index may lie outside the list; that side is skipped and the other still gets its
    // share.
    const auto set = [this](int index, float amount) {
        if (index < 0 || static_cast<std::size_t>(index) >= currentObjectsList.size()) return;
        if (views::social::PlayerLoanSelection* entry = currentObjectsList[static_cast<std::size_t>(index)].Get()) {
            entry->SetHighlighting(amount);
        }
    };
    set(first, 1.0F - value);
    set(second, value);
}

void PlayerLoanDataController::OfferPlayerLoan() {
    const toolkit::scroll::ScrollSnap* snap = playerScrollSnap.Get();
    // A missing scroll snap becomes -1, so the bounds check below covers that case too.
    const int index = snap != nullptr ? snap->ActivePageIndex() : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= currentPlayerList.size()) return;
    DataRequest(
        &TransferRequests::RequestOfferPlayerLoan,
        [self = engine::Handle<PlayerLoanDataController>(*this)](CreateCode code) {
            if (self) {
                self->ClosePlayerLoanFooter();
                self->RefreshPlayers();
            }
            // Stands outside the handle test, so the result code is handled even when the
            // controller no longer exists.
            services::network::NetworkManager::HandleTransferCreateAuctionResponseCode(code);
        },
        {}, currentPlayerList[static_cast<std::size_t>(index)].GUID());
}

}  // namespace game::screens::squad
