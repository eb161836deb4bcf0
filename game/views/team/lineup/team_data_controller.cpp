/*
 * Carries a token drag through the line-up: its start paints the field slots and fades the other
 * field tokens, hovers ask for two strengths that arrive later, and its end undoes the paint.
 * These steps share the token list, the pitch handle and a preview counter; asking, clearing and
 * ending a drag raise the counter, so an older answer no longer matches it. Token listeners and
 * event subscriptions lead into the steps through handles, so a callback that outlives the
 * controller does nothing.
 */
#include "game/views/team/lineup/team_data_controller.h"

#include <utility>

#include "common/logging/logger.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/requests/request_group.h"
#include "game/shell/game_requests/game_requests.h"

namespace game::views::team::lineup {

namespace {

using common::logging::Logger;
using shell::game_requests::EstimatedTeamStrengthDataContainer;
using shell::game_requests::GameRequests;
using FormationSlot = ILineupSlot::FormationSlot;

SlotGlowColor Fit(const ILineupToken& player, FormationSlot slot) {
    return PositionFit(player.AvailablePlayingPositions(), player.SuboptimalPlayingPositions(), slot);
}

}  // namespace

void TeamDataController::OnWake() {
    if (draggablePlayerTemplate) {
        playerPool = toolkit::pools::ObjectPool(draggablePlayerTemplate.Get(), &Object(), PRE_INITIATED_PLAYERS,
                                                toolkit::pools::ChildHierarchyModifier::DEFAULT);
    } else {
        // The screen still shows its other parts; a build without tokens stays empty.
        Logger::LogError("TeamDataController - No player token template on {0}", DescribeForLog());
    }
    if (playerFormationDropdown) {
        // The lambda calls the virtual method, so the choice reaches the override of the derived
        // screen.
        playerFormationDropdown->OnOptionSelected.Add(
            *this, [this](TeamFormation teamFormation) { ChangeTeamFormation(teamFormation); });
    }
}

void TeamDataController::ChangeTeamFormation(TeamFormation /*teamFormation*/) {}

void TeamDataController::OnSlotSwap(ILineupToken& /*droppedPlayer*/, ILineupSlot& /*slot1*/,
                                    ILineupSlot& /*slot2*/) {}

void TeamDataController::OnPlayerDragStart(ILineupToken& draggedPlayer) {
    if (ILineupPitch* pitch = playerFormationRoot.Get()) {
        // Asked without reserves, so the glow of a reserve slot is left as it was.
        for (ILineupSlot* slot : pitch->GetAllSlots(false)) {
            if (slot == nullptr || slot->IsSpecialSlot() || !ILineupSlot::IsFieldSlot(slot->TeamFormationSlot()))
                continue;
            slot->SetHighlightColor(Fit(draggedPlayer, slot->TeamFormationSlot()));
        }
    }
    for (const auto& handle : draggablePlayers) {
        ILineupToken* token = handle.Get();
        // The list can hold handles of destroyed tokens, which read null. The dragged token is
        // told apart by address and stays opaque.
        if (token == nullptr || token == &draggedPlayer) continue;
        const ILineupSlot* slot = token->LineupSlot();
        if (slot == nullptr || slot->IsSpecialSlot() || !ILineupSlot::IsFieldSlot(slot->TeamFormationSlot()))
            continue;
        token->SetDragTransparent(true);
    }
}

void TeamDataController::OnPlayerDragEnd() {
    // Wider than the test at the start of a drag: a slot of value NONE that is not special passes
    // too, so a token that now sits in a reserve slot is made opaque again.
    const auto outsideSpecialAndBench = [](const ILineupSlot& slot) {
        return !slot.IsSpecialSlot() && slot.TeamFormationSlot() != FormationSlot::BENCH;
    };
    if (ILineupPitch* pitch = playerFormationRoot.Get()) {
        for (ILineupSlot* slot : pitch->GetAllSlots(false)) {
            if (slot != nullptr && outsideSpecialAndBench(*slot)) slot->SetHighlightColor(SlotGlowColor::NONE);
        }
    }
    for (const auto& handle : draggablePlayers) {
        ILineupToken* token = handle.Get();
        if (token == nullptr) continue;
        const ILineupSlot* slot = token->LineupSlot();
        if (slot != nullptr && outsideSpecialAndBench(*slot)) token->SetDragTransparent(false);
    }
    // A preview still on its way belongs to the finished drag.
    ++swapPreview_;
    ShowSwapPopup(false);
}

void TeamDataController::OnPreviewSwap(ILineupToken* draggedPlayer, ILineupToken* hoveredPlayer) {
    // Raised before the null check, so a clear also outdates a request under way. With preview 4
    // waiting, a missing hovered token makes the counter 5, and answer 4 is then dropped.
    const std::uint64_t preview = ++swapPreview_;
    if (draggedPlayer == nullptr || hoveredPlayer == nullptr) {
        ShowSwapPopup(false);
        return;
    }
    const auto requests = GameRequests::Current();
    auto group = framework::core::requests::RequestGroup::Create("TeamDataController");
    // The requests are added in the order of the handler's parameters: the current strength, then
    // the one after the swap.
    group->AddRequest(requests->RequestMyEstimatedTeamStrength, {});
    group->AddRequest(requests->RequestMyEstimatedTeamStrengthOnSwap, {}, draggedPlayer->playerGUID,
                      hoveredPlayer->playerGUID);
    group->StartHandledRequests(
        [self = engine::Handle<TeamDataController>(*this), preview,
         dragged = engine::Handle<ILineupToken>(*draggedPlayer), hovered = engine::Handle<ILineupToken>(*hoveredPlayer)](
            EstimatedTeamStrengthDataContainer current, EstimatedTeamStrengthDataContainer swapped) {
            // The controller's handle is tested before the counter is read through it. The tokens
            // are tested because PreviewSwap takes them by reference.
            if (!self || self->swapPreview_ != preview || !dragged || !hovered) return;
            if (ISwapPreview* popup = self->playerSwitchPopup.Get()) {
                popup->PreviewSwap(*dragged, *hovered, current.AttackersValue(), current.DefendersValue(),
                                   swapped.AttackersValue(), swapped.DefendersValue());
            }
        });
}

void TeamDataController::SubscribeSwapEvents() {
    const auto events = framework::core::app_events::EventManager::Instance();
    if (!events) return;
    // Drops an earlier pair of subscriptions first. Without this a second call would overwrite
    // their tokens, and the old handlers could no longer be removed.
    UnsubscribeSwapEvents();
    const engine::Handle<TeamDataController> self(*this);
    slotSwapToken_ = events->OnPlayerFormationSwap.Subscribe(
        [self](toolkit::drag::Draggable* dropped, toolkit::drag::DraggableSlot* from, toolkit::drag::DraggableSlot* to) {
            // The events carry the toolkit's general types. A drop that involves another kind of
            // draggable or slot casts to null and is ignored.
            auto* token = dynamic_cast<ILineupToken*>(dropped);
            auto* origin = dynamic_cast<ILineupSlot*>(from);
            auto* target = dynamic_cast<ILineupSlot*>(to);
            if (self && token != nullptr && origin != nullptr && target != nullptr) {
                self->OnSlotSwap(*token, *origin, *target);
            }
        });
    previewSwapToken_ = events->OnPreviewFormationSwap.Subscribe(
        [self](toolkit::drag::Draggable* dragged, toolkit::drag::Draggable* hovered) {
            // Unlike a drop, a failed cast is passed on as null, which OnPreviewSwap treats as a
            // clear.
            if (self) self->OnPreviewSwap(dynamic_cast<ILineupToken*>(dragged), dynamic_cast<ILineupToken*>(hovered));
        });
}

void TeamDataController::UnsubscribeSwapEvents() {
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        events->OnPlayerFormationSwap.Unsubscribe(slotSwapToken_);
        events->OnPreviewFormationSwap.Unsubscribe(previewSwapToken_);
    }
    // Reset even when the event manager is gone, so no stale subscription token is kept.
    slotSwapToken_ = {};
    previewSwapToken_ = {};
}

void TeamDataController::ListenToDrags(ILineupToken& token) {
    const engine::Handle<TeamDataController> self(*this);
    // Holds the token by handle, so a listener that runs after the token's destruction does not
    // reach OnPlayerDragStart.
    const auto dragStart = [self, handle = engine::Handle<ILineupToken>(token)] {
        if (self && handle) self->OnPlayerDragStart(*handle);
    };
    const auto dragEnd = [self] {
        if (self) self->OnPlayerDragEnd();
    };
    // Replacing instead of adding lets a pooled token be set up again without running the same
    // handler twice.
    token.OnStartDrag.ReplaceSlotListener(dragStart);
    token.OnStartHold.ReplaceSlotListener(dragStart);
    token.OnReturnedToSlot.ReplaceSlotListener(dragEnd);
    token.OnEndHold.ReplaceSlotListener(dragEnd);
}

void TeamDataController::ShowSwapPopup(bool show) {
    if (ISwapPreview* popup = playerSwitchPopup.Get()) popup->ShowPopup(show);
}

}  // namespace game::views::team::lineup
