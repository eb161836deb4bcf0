/*
 * Keeps the live match's line-up page in step with two copies of the user's team: the live one,
 * which holds confirmed facts, and the preview copy, which takes edits. LoadContent waits for the
 * match set-up, SetupPage builds the page once per load, and later team callbacks lead back to
 * Rebuild, which lays out the board and then the cards. Drops arrive in OnSlotSwap, which either
 * asks for a preview or puts both cards back. The footer state decides whether the buttons apply
 * and discard or merely close. Callbacks that outlive a call hold a handle to the controller and
 * test it first.
 */
#include "game/screens/match/team/match_team_data_controller.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/logging/logger.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/shell/game_requests/game_requests.h"
#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/animation/interpolator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "live_match/match/live_match.h"
#include "live_match/service/live_match_requests.h"
#include "live_match/service/match_service.h"
#include "network/core/enums/enum_extensions.h"
#include "network/rules/positions/player_utils.h"

namespace game::screens::match::team {

namespace {

using common::logging::Logger;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using client_data::match::live::LivePlayerSwapDataContainer;
using client_data::team::containers::TeamTacticsDataContainer;
using framework::core::app_events::EventManager;
using framework::utilities::scene_objects::SceneObjectUtilities;
using live_match::match::LiveMatch;
using live_match::service::LiveMatchRequests;
using live_match::service::MatchService;
using shell::localization::LocalizationManager;
using views::team::draggable::DraggablePlayer;
using views::team::draggable::DraggablePlayerSlot;
using views::team::formation::PlayerFormationRoot;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using SwapType = DraggablePlayer::SwapType;
using ButtonSchemes = toolkit::styling::ButtonSmallSchemes::ColorSchemes;

bool OnBench(const views::team::lineup::ILineupSlot& slot) { return slot.TeamFormationSlot() == FormationSlot::BENCH; }

// True when the player is on either side of a swap, coming in or going out. SwappedOut below is
// narrower and matches the outgoing side alone, because that is the side which bars a player from
// returning.
bool Takes(const std::vector<LivePlayerSwapDataContainer>& swaps, const std::string& guid) {
    return std::any_of(swaps.begin(), swaps.end(), [&guid](const LivePlayerSwapDataContainer& swap) {
        return swap.InPlayerGUID() == guid || swap.OutPlayerGUID() == guid;
    });
}

bool SwappedOut(const std::vector<LivePlayerSwapDataContainer>& swaps, const std::string& guid) {
    return std::any_of(swaps.begin(), swaps.end(),
                       [&guid](const LivePlayerSwapDataContainer& swap) { return swap.OutPlayerGUID() == guid; });
}

std::vector<LivePlayerDataContainer> PlayersOf(const live_match::team::LiveTeam& team) {
    // Copies first: the cards are not built under the team's lock.
    std::vector<LivePlayerDataContainer> players;
    team.EnumeratePlayers([&players](const LivePlayerDataContainer& player) { players.push_back(player); });
    return players;
}

// Red is tested before yellow, so a player who holds both shows the red card. The last branch
// clears the mark, which matters because cards are pooled and may still show an earlier player's
// penalty.
void ShowPenalty(DraggablePlayer& card, const LivePlayerDataContainer& player) {
    if (player.RedCard()) {
        card.SetPenaltyRedCard();
    } else if (player.YellowCard()) {
        card.SetPenaltyYellowCard();
    } else {
        card.SetNoPenalty();
    }
}

}  // namespace

// Walks the pool and not draggablePlayers, so the result can include cards that stand on no slot
// now. Callers that look for one player therefore compare GUIDs.
std::vector<DraggablePlayer*> MatchTeamDataController::Cards() const {
    std::vector<DraggablePlayer*> cards;
    for (DraggablePlayer* card : playerPool.PooledObjectsAsComponents<DraggablePlayer>()) {
        if (card != nullptr) cards.push_back(card);
    }
    return cards;
}

void MatchTeamDataController::OnWake() {
    // The scene's own slots go; the board makes its own.
    if (views::team::lineup::ILineupPitch* pitch = playerFormationRoot.Get()) {
        for (ILineupSlot* slot : pitch->GetAllSlots(true)) engine::DestroyNow(slot->Object());
    }
    TeamDataController::OnWake();
    // The listeners hold a handle and not this, so a press that comes after the controller is gone
    // does nothing.
    const engine::Handle<MatchTeamDataController> self(*this);
    if (auto* button = leftButton.Get()) {
        button->buttonCallback.ReplaceSlotListener([self] {
            // Discarding has a meaning only while changes are pending, so a press in the DEFAULT
            // state is ignored even if the button still reports it.
            if (self && self->footer_ == FooterState::APPLY) self->DiscardChanges();
        });
    }
    if (auto* button = rightButton.Get()) {
        button->buttonCallback.ReplaceSlotListener([self] {
            if (self) self->RightButton();
        });
    }
}

// One button with two jobs, chosen by the footer: with changes pending it applies them, and
// ApplyChanges then closes the page itself; otherwise it just fades the page out.
void MatchTeamDataController::RightButton() {
    if (footer_ == FooterState::APPLY) {
        ApplyChanges();
    } else {
        HidePage(false);
    }
}

// Pairs with SceneDisabled: swap events are subscribed while the scene is enabled and dropped when
// it is not. Both ends also close the swap popup, so none stays open across the change.
void MatchTeamDataController::SceneEnabled() {
    ShowSwapPopup(false);
    SubscribeSwapEvents();
}

void MatchTeamDataController::SceneDisabled() {
    ShowSwapPopup(false);
    UnsubscribeSwapEvents();
}

void MatchTeamDataController::LoadContent() {
    // The number of this load is copied into the set-up callback below. If a second load starts
    // first, load_ has moved from, say, 1 to 2, the stored 1 no longer matches, and the late
    // callback does nothing.
    const std::uint64_t load = ++load_;
    substitutionsPreviewed_ = 0;
    substitutionsMade_ = 0;
    RefreshSwapMarkers();
    // The instant form switches the page off without telling the match menu or the statistics
    // menu, as nothing was opened yet for them to close.
    HidePage(true);
    SetFooter(FooterState::DEFAULT);

    const engine::Handle<MatchTeamDataController> self(*this);
    LiveMatch::WhenSetupFinished([self, load] {
        if (self && self->load_ == load) self->SetupPage();
    });
    const auto requests = shell::game_requests::GameRequests::Current();
    DataRequest(
        requests->RequestGetTeamTactics,
        [self](TeamTacticsDataContainer tactics) {
            if (!self) return;
            self->availableFormations_ = tactics.TeamFormation().AvailableTactics();
            // A page set up before the answer offers the formations now, not at its next rebuild.
            auto* board = dynamic_cast<PlayerFormationRoot*>(self->playerFormationRoot.Get());
            if (board != nullptr && self->pageSetUpFor_ == self->load_ && self->playerFormationDropdown) {
                self->playerFormationDropdown->Setup(board->GetTeamFormation(), self->availableFormations_);
            }
        },
        {});

    // A reload runs this method again, but the listeners of the first load are still registered.
    // Without this flag each reload would add another set, and one event would rebuild the page
    // several times.
    if (liveListenersRegistered_) return;
    liveListenersRegistered_ = true;
    LiveMatch::UsersTeamWithLocalChanges().RegisterTeamIgnoreChangesCallback([self] {
        if (self) self->Rebuild();
    });
    MatchService::RegisterMatchEventCallback([self](std::vector<LiveMatchEventDataContainer> events) {
        const auto eventManager = EventManager::Instance();
        if (!self || !eventManager) return;
        // The delayed action runs after this callback has returned, so it needs the events in
        // storage of its own. Sharing one constant vector keeps them alive and spares a copy of
        // the whole batch whenever the action object is copied.
        const auto batch = std::make_shared<const std::vector<LiveMatchEventDataContainer>>(std::move(events));
        // In step with the pitch, which plays a second behind.
        eventManager->InvokeGlobalAction(
            [self, batch] {
                for (const LiveMatchEventDataContainer& event : *batch) {
                    if (!self) return;
                    const MatchEvent kind = event.GetMatchEvent();
                    if (kind == MatchEvent::INJURY || kind == MatchEvent::HEAVY_INJURY) {
                        self->PlayerInjured(event.FirstEventPlayer().GUID(), kind == MatchEvent::HEAVY_INJURY);
                    }
                }
            },
            toolkit::animation::Interpolator::GetDelay());
    });
}

void MatchTeamDataController::SetupPage() {
    // Lets one load set the page up once. pageSetUpFor_ starts at 0 and load_ is at least 1 after
    // the first LoadContent, so the first set-up always passes.
    if (pageSetUpFor_ == load_) return;
    pageSetUpFor_ = load_;
    // The board has no formation before the first build: the set-up builds it.
    Rebuild();
    // Registered after the first Rebuild and kept apart from liveListenersRegistered_, since these
    // listeners act on a page that has already been built. A later load builds the page again but
    // does not register them twice.
    if (!pageListenersRegistered_) {
        pageListenersRegistered_ = true;
        const engine::Handle<MatchTeamDataController> self(*this);
        LiveMatch::UsersTeam().RegisterTeamLineupChangeCallback([self] {
            if (!self) return;
            Logger::LogInfo("Match Team - Users team lineup change");
            self->Rebuild();
        });
        LiveMatch::UsersTeamWithLocalChanges().RegisterTeamLineupChangeCallback([self] {
            if (self) self->Rebuild();
        });
        // Energy updates write new values into the existing cards and do not go through Rebuild,
        // so slots, swap marks and pending previews stay as they are.
        LiveMatch::UsersTeam().RegisterTeamEnergyChangeCallback([self](std::int32_t) {
            if (self) self->UpdateEnergy();
        });
        MatchService::RegisterMatchStateCallback([self](LiveMatchStateDataContainer) {
            if (!self) return;
            Logger::LogInfo("Match Team - Users team lineup change");
            self->Rebuild();
        });
    }
    if (auto* dropdown = playerFormationDropdown.Get()) dropdown->SetInteractable(true);
    Logger::LogInfo("Match Team Data Controller is Finished");
    // Comes last, so that the match manager hears of this controller once its board and cards
    // exist.
    if (const auto manager = views::match::MatchManager::Instance()) manager->ReportDataControllerFinished();
}

void MatchTeamDataController::Rebuild() {
    substitutionsPreviewed_ = 0;
    RefreshSwapMarkers();
    auto* board = dynamic_cast<PlayerFormationRoot*>(playerFormationRoot.Get());
    if (board != nullptr) {
        // The board's present formation is the fallback; the preview copy's tactics replace it
        // when there are any. The preview copy is asked because a formation chosen in the dropdown
        // lives there until it is confirmed.
        TeamFormation formation = board->GetTeamFormation();
        if (const auto tactics = LiveMatch::UsersTeamWithLocalChanges().GetTactics()) {
            formation = tactics->TeamFormation().Selected();
        }
        // The bench size is set before ApplyFormation, which lays out the slots that SetupPlayers
        // then collects. availableFormations_ may still be empty here; the tactics answer in
        // LoadContent then fills the dropdown.
        board->BenchSlots = BENCH_SLOTS;
        board->ApplyFormation(formation);
        if (auto* dropdown = playerFormationDropdown.Get()) dropdown->Setup(formation, availableFormations_);
    }
    SetupPlayers();
}

// Deals the preview team's players onto the active slots with cards from the pool, then marks
// those who are locked or in a previewed swap. It starts from nothing each time, so it can run on
// every rebuild and on every opening of the page. Players without a slot, or for whom no slot or
// card is left, are skipped.
void MatchTeamDataController::SetupPlayers() {
    std::vector<DraggablePlayerSlot*> candidates;
    if (views::team::lineup::ILineupPitch* pitch = playerFormationRoot.Get()) {
        for (ILineupSlot* slot : pitch->GetAllSlots(false)) {
            // Slots an earlier build left hidden hold no card.
            auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(slot);
            if (playerSlot != nullptr && playerSlot->Object().IsActiveSelf()) candidates.push_back(playerSlot);
        }
    }
    // The cards go back to the pool before new ones are taken, so the same objects serve again and
    // draggablePlayers lists just the current deal.
    if (playerPool.IsDefined()) playerPool.ResetPooledObjects();
    draggablePlayers.clear();

    live_match::team::LiveTeam& live = LiveMatch::UsersTeam();
    live_match::team::LiveTeam& preview = LiveMatch::UsersTeamWithLocalChanges();
    const std::vector<LivePlayerSwapDataContainer> confirmed = live.PlayerSwaps();
    // The confirmed count comes from the live team, never from the preview, so it rises when the
    // simulator has reported a substitution and not when the user applies one.
    substitutionsMade_ = static_cast<std::int32_t>(confirmed.size());
    const std::vector<LivePlayerSwapDataContainer> previewedSubstitutions = preview.PreviewedPlayerSwaps();
    const std::vector<LivePlayerSwapDataContainer> previewedSwaps = preview.PreviewedPositionSwaps();
    RefreshSwapMarkers();
    const auto tactics = preview.GetTactics();
    Logger::LogInfo("Match Team - New Formation {0}",
                    tactics ? ::network::core::enums::EnumExtensions::MemberName(tactics->TeamFormation().Selected()) : std::string());

    const engine::Handle<MatchTeamDataController> self(*this);
    std::vector<std::pair<DraggablePlayer*, DraggablePlayerSlot*>> placed;
    for (const LivePlayerDataContainer& player : PlayersOf(preview)) {
        const FormationSlot at = player.TeamFormationSlot();
        if (at == FormationSlot::NONE) continue;
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [at](const DraggablePlayerSlot* slot) { return slot->TeamFormationSlot() == at; });
        if (found == candidates.end()) continue;
        // The pointer is copied out before the erase below, which makes the iterator invalid.
        DraggablePlayerSlot* slot = *found;
        // Bench slots all carry the same BENCH value, so a taken one must leave the list or the
        // next bench player would land on it too. With five bench slots the first five bench
        // players take one each and a sixth finds none. Field positions differ from each other and
        // can stay.
        if (at == FormationSlot::BENCH) candidates.erase(found);
        DraggablePlayer* card = playerPool.IsDefined() ? playerPool.GetPooledObject<DraggablePlayer>() : nullptr;
        if (card == nullptr) continue;

        card->SetCurrentSlot(slot);
        SceneObjectUtilities::SetParentAndResetLocal(card->Object(), &slot->DraggableRoot());
        card->ApplyPlayerLive(player);
        slot->HighlightFormationChange(false);
        // A pooled card may come from another player, so its swap mark and click listener are
        // reset before this player's own state is worked out.
        card->SetPreviewSwap(SwapType::NONE);
        card->OnClicked.ReplaceSlotListener({});
        ListenToDrags(*card);

        card->SetFieldLocked(player.RedCard());
        if (player.RedCard()) card->SetPreviewSwap(SwapType::LOCKED);
        if (at == FormationSlot::BENCH) {
            // Three reasons lock a bench card: no substitutions are left, the player was already
            // taken off, or he is injured. At three confirmed substitutions the first test holds
            // for the whole bench.
            if (substitutionsMade_ >= PERMITTED_SUBSTITUTIONS || SwappedOut(confirmed, player.GUID()) ||
                player.IsInjured()) {
                card->SetPreviewSwap(SwapType::LOCKED);
                engine::SceneObject& slotObject = slot->Object();
                // Moves the locked card's slot to the end of its row, behind the players who can
                // still come on: in a row of five children it gets index 4. The candidates were
                // collected earlier, so this move does not change which slot the next player gets.
                if (engine::SceneObject* row = slotObject.Parent()) slotObject.SetIndexInParent(row->ChildCount() - 1);
            } else if (Takes(previewedSubstitutions, player.GUID()) || Takes(previewedSwaps, player.GUID())) {
                card->SetPreviewSwap(SwapType::OUT);
            }
        }
        draggablePlayers.emplace_back(*card);
        placed.emplace_back(card, slot);
    }

    if (views::team::lineup::ILineupPitch* pitch = playerFormationRoot.Get()) {
        for (ILineupSlot* slot : pitch->GetAllSlots(false)) slot->UpdateVisuals();
    }
    const auto jersey = live.Jersey();
    const auto emblem = live.Emblem();
    for (const auto& [card, slot] : placed) {
        // The slot decides the kit, not the player's own position, so whoever stands in goal wears
        // the goalkeeper's jersey.
        if (slot->TeamFormationSlot() == FormationSlot::GOALKEEPER) {
            card->ApplyGoalkeeperJersey();
        } else {
            card->ApplyJersey(jersey);
        }
        card->ApplyEmblem(emblem);
    }
}

// Markers fill from the left, confirmed substitutions first and previewed ones after them. With 1
// made and 1 previewed, shown is 2: marker 0 is filled in the default colour, marker 1 is filled
// in the preview colour and marker 2 is empty. Call it after either count changes.
void MatchTeamDataController::RefreshSwapMarkers() {
    Logger::LogInfo("Match Team - Subs made:{0} previewed:{1}", substitutionsMade_, substitutionsPreviewed_);
    const std::int32_t made = substitutionsMade_;
    const std::int32_t shown = substitutionsMade_ + substitutionsPreviewed_;
    for (std::size_t i = 0; i < swapMarkers.size(); ++i) {
        engine::Image* marker = swapMarkers[i].Get();
        if (marker == nullptr) continue;
        const auto index = static_cast<std::int32_t>(i);
        marker->SetSpriteName(index < shown ? swapMarkerFilledSprite : swapMarkerEmptySprite);
        marker->SetColor(made <= index && index < shown ? swapMarkerPreviewColor : swapMarkerDefaultColor);
    }
}

// Changes the state and the buttons together, so what a press does agrees with what the buttons
// say. The left button shows only while there is something to discard.
void MatchTeamDataController::SetFooter(FooterState state) {
    footer_ = state;
    const bool apply = state == FooterState::APPLY;
    if (auto* button = leftButton.Get()) button->Object().SetActive(apply);
    if (auto* styler = rightButtonStyler.Get()) {
        styler->SetColorFromDefinition(apply ? ButtonSchemes::Mountain_Meadow : ButtonSchemes::Black);
    }
    if (auto* text = rightButtonText.Get()) text->SetText(LocalizationManager::Term(apply ? "general/accept" : "general/done"));
}

// slot1 is where the dropped card came from and slot2 is where it landed. The checks run before
// any count, mark or request changes, so a refused drop needs nothing undone but the two cards'
// places.
void MatchTeamDataController::OnSlotSwap(ILineupToken& droppedPlayer, ILineupSlot& slot1, ILineupSlot& slot2) {
    auto* dropped = dynamic_cast<DraggablePlayer*>(&droppedPlayer);
    auto* target = dynamic_cast<DraggablePlayer*>(slot2.CurrentDraggable());
    if (dropped == nullptr || target == nullptr) return;

    const bool fromBench = OnBench(slot1);
    const bool toBench = OnBench(slot2);
    const auto placeable = [](const ILineupSlot& slot) {
        return !slot.IsSpecialSlot() && slot.TeamFormationSlot() != FormationSlot::NONE;
    };
    // A sent-off player is barred from exchanges with the bench but may trade places on the field,
    // hence FieldLocked is tested only together with a bench side. SwapLocked bars a card from
    // either kind of swap.
    const bool illegal = (fromBench && toBench) || (fromBench && target->FieldLocked()) ||
                         (toBench && dropped->FieldLocked()) || dropped->SwapLocked() || target->SwapLocked() ||
                         !placeable(slot1) || !placeable(slot2);
    if (illegal) {
        ReverseSwap(*dropped, slot1, target, slot2);
        return;
    }
    const bool substitution = fromBench || toBench;
    if (substitution) {
        // Confirmed and previewed substitutions share one limit: with 2 made and 1 previewed the
        // sum is 3, so the next is put back. Position swaps on the field never reach this test.
        if (substitutionsMade_ + substitutionsPreviewed_ >= PERMITTED_SUBSTITUTIONS) {
            ReverseSwap(*dropped, slot1, target, slot2);
            return;
        }
        ++substitutionsPreviewed_;
        RefreshSwapMarkers();
        // A substitution can be dragged either way. Bench player onto field player marks the
        // dropped card IN and the target OUT; field player onto bench player marks them the other
        // way round.
        const bool targetOnField = ::network::rules::PlayerUtils::InFormation(slot2.TeamFormationSlot());
        dropped->SetPreviewSwap(targetOnField ? SwapType::IN : SwapType::OUT);
        target->SetPreviewSwap(targetOnField ? SwapType::OUT : SwapType::IN);
    } else {
        dropped->SetPreviewSwap(SwapType::FIELD);
        target->SetPreviewSwap(SwapType::FIELD);
    }
    if (auto* slot = dynamic_cast<DraggablePlayerSlot*>(&slot1)) slot->HighlightFormationChange(true);
    if (auto* slot = dynamic_cast<DraggablePlayerSlot*>(&slot2)) slot->HighlightFormationChange(true);
    // Copies, so that in and out below refer to local strings and not to fields of pooled cards,
    // which a rebuild hands to other players.
    const std::string droppedGUID = dropped->playerGUID;
    const std::string targetGUID = target->playerGUID;
    Logger::LogInfo("Match Team - " + LiveMatchRequests::RequestGetPlayer(droppedGUID).LastName() + " replaces " +
                    LiveMatchRequests::RequestGetPlayer(targetGUID).LastName());
    if (substitution) {
        // Whatever the direction of the drag, in is the player from the bench and out the one
        // leaving the field.
        const std::string& in = fromBench ? droppedGUID : targetGUID;
        const std::string& out = fromBench ? targetGUID : droppedGUID;
        LiveMatchRequests::RequestPreviewSwapPlayers(in, out);
    } else {
        LiveMatchRequests::RequestPreviewSwapPlayersOnField(targetGUID, droppedGUID);
    }
    Logger::LogInfo("Match Team - Player swapped, enabling Apply Changes footer");
    SetFooter(FooterState::APPLY);
}

// Ends both drags, assigns each card its own slot again and sends it back there. Setting both
// slots explicitly gives the right result whether or not the drop had already exchanged them. The
// target may be null; then the dropped card alone is returned.
void MatchTeamDataController::ReverseSwap(DraggablePlayer& dropped, ILineupSlot& origin, DraggablePlayer* target,
                                          ILineupSlot& drop) {
    dropped.StopDragging();
    if (target != nullptr) target->StopDragging();
    dropped.SetCurrentSlot(&origin);
    dropped.ReturnToSlot();
    if (target != nullptr) {
        target->SetCurrentSlot(&drop);
        target->ReturnToSlot();
    }
}

void MatchTeamDataController::ChangeTeamFormation(TeamFormation teamFormation) {
    if (!LiveMatch::IsSetupFinished()) return;
    auto* board = dynamic_cast<PlayerFormationRoot*>(playerFormationRoot.Get());
    // Choosing the formation already on the board leaves the footer and the dropdown untouched and
    // sends nothing.
    if (board != nullptr && board->GetTeamFormation() == teamFormation) return;
    if (auto* dropdown = playerFormationDropdown.Get()) {
        // The dropdown is blocked for the cooldown, so formation requests cannot follow each other
        // at once. It is released by a timed action and not by the simulator's answer.
        dropdown->SetInteractable(false);
        if (const auto events = EventManager::Instance()) {
            const engine::Handle<views::team::lineup::TeamDataController> self(*this);
            events->InvokeGlobalAction(
                [self] {
                    if (self && self->playerFormationDropdown) self->playerFormationDropdown->SetInteractable(true);
                },
                FORMATION_CHANGE_COOLDOWN_TIME);
        }
    }
    LiveMatchRequests::RequestPreviewChangeTeamFormation(teamFormation);
    SetFooter(FooterState::APPLY);
}

// Reads the live team and not the preview, since energy, rating and cards are facts of the match
// and not edits.
void MatchTeamDataController::UpdateEnergy() {
    const std::vector<DraggablePlayer*> cards = Cards();
    for (const LivePlayerDataContainer& player : PlayersOf(LiveMatch::UsersTeam())) {
        for (DraggablePlayer* card : cards) {
            if (card->playerGUID != player.GUID()) continue;
            card->SetEnergy(player.Energy(), false);
            card->SetRatingLive(player);
            ShowPenalty(*card, player);
        }
    }
}

void MatchTeamDataController::PlayerInjured(const std::string& playerGUID, bool isHeavy) {
    for (DraggablePlayer* card : Cards()) {
        if (card->playerGUID == playerGUID) card->SetInjuredLive(isHeavy);
    }
}

// Sends the previewed changes and clears their marks, then closes the page. substitutionsMade_ is
// left alone: it changes when SetupPlayers next reads the confirmed swaps, so a page reopened
// before the report still shows the old count.
void MatchTeamDataController::ApplyChanges() {
    LiveMatchRequests::RequestApplyPreviewChanges();
    SetFooter(FooterState::DEFAULT);
    substitutionsPreviewed_ = 0;
    RefreshSwapMarkers();
    for (DraggablePlayer* card : Cards()) {
        card->SetPreviewSwap(SwapType::NONE);
        if (DraggablePlayerSlot* slot = card->CurrentPlayerSlot()) slot->HighlightFormationChange(false);
    }
    HidePage(false);
}

// Drops the previewed changes and leaves the page open. This method clears marks and counts; the
// cards return to their slots through the ignore-changes callback registered in LoadContent, which
// rebuilds the page.
void MatchTeamDataController::DiscardChanges() {
    LiveMatchRequests::RequestDiscardPreviewChanges();
    SetFooter(FooterState::DEFAULT);
    for (DraggablePlayer* card : Cards()) {
        // Discarding cannot undo a red card, so a sent-off player goes back to LOCKED and not to
        // NONE.
        card->SetPreviewSwap(card->FieldLocked() ? SwapType::LOCKED : SwapType::NONE);
        if (DraggablePlayerSlot* slot = card->CurrentPlayerSlot()) slot->HighlightFormationChange(false);
    }
    substitutionsPreviewed_ = 0;
    RefreshSwapMarkers();
}

void MatchTeamDataController::ShowPage(bool instant) {
    if (matchMenuOpenLineup) matchMenuOpenLineup();
    if (matchStatsForceHide) matchStatsForceHide(true);
    SetFooter(FooterState::DEFAULT);
    if (instant) {
        if (auto* group = page.Get()) group->Object().SetActive(true);
    } else {
        // A fade still under way is stopped first; otherwise two routines would write the page's
        // opacity in the same frames.
        StopRoutine(currentFadeRoutine_);
        currentFadeRoutine_ = StartRoutine(FadeRoutine(this, true, {}));
    }
    // Deals the cards afresh, so changes to the teams since the last build show on opening.
    SetupPlayers();
}

void MatchTeamDataController::HidePage(bool instant) {
    if (instant) {
        if (auto* group = page.Get()) group->Object().SetActive(false);
        return;
    }
    StopRoutine(currentFadeRoutine_);
    const engine::Handle<MatchTeamDataController> self(*this);
    // The menus are told when the fade has ended, not when it starts, so the statistics stay
    // hidden until the page is gone.
    currentFadeRoutine_ = StartRoutine(FadeRoutine(this, false, [self] {
        if (!self) return;
        if (self->matchMenuCloseLineup) self->matchMenuCloseLineup();
        if (self->matchStatsForceHide) self->matchStatsForceHide(false);
    }));
}

// Runs one step per frame until progress reaches 1. A frame of 0.15 s adds 0.5 at a duration of
// 0.3 s, so a fade in shows 0, 0.5 and then 1. The last step writes the exact end value, so an
// overshoot past 1 never reaches the page.
engine::Routine MatchTeamDataController::FadeRoutine(MatchTeamDataController* self, bool in, std::function<void()> done) {
    float progress = 0.0F;
    if (in) {
        if (auto* group = self->page.Get()) group->Object().SetActive(true);
    }
    while (true) {
        // Fetched anew each frame, as the page may go away between two frames. The routine still
        // runs to its end then, and done is still called.
        engine::GroupVisibility* group = self->page.Get();
        if (progress >= 1.0F) {
            if (group != nullptr) {
                group->SetOpacity(in ? 1.0F : 0.0F);
                group->Object().SetActive(in);
            }
            if (done) done();
            co_return;
        }
        if (group != nullptr) group->SetOpacity(in ? progress : 1.0F - progress);
        co_await engine::NextFrame{};
        progress += static_cast<float>(self->Loop().FrameTime().TotalSeconds()) / PAGE_FADE_DURATION;
    }
}

}  // namespace game::screens::match::team
