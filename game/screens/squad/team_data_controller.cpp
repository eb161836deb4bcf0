/*
 * Runs the lineup screen: it places the squad's players as draggable tokens on a formation board
 * and keeps the role slots, team averages, boosters and strength estimate up to date.
 * UpdateContent starts most loads; the board comes from a chain, LoadTeamFormation, then
 * LoadTeamPlayers, then BuildLineup, while roles and boosters load beside it. Role answers that
 * arrive before the board has role slots wait in pendingSpecialPlayers_ until BuildLineup shows
 * them. A drop enters at OnSlotSwap, and OnSwapAnswer then either puts the tokens back or
 * refreshes the figures. Answers can arrive after the screen or a token is gone, so callbacks hold
 * engine handles and test them first.
 */
#include "game/screens/squad/team_data_controller.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <optional>
#include <utility>

#include "client_data/formation/formation_requests.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/containers/stat_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/team/requests/team_tactics_requests.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_size.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/bars/bar_manager.h"
#include "game/shell/bars/bottom_bar_data_controller.h"
#include "game/shell/liminal/liminal_text.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/animation/pivot_animator.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"

namespace game::screens::squad {

namespace {

using client_data::formation::FormationRequests;
using client_data::inventory::InventoryRequests;
using client_data::player::containers::PlayerStatDataContainer;
using client_data::player::requests::PlayerRequests;
using client_data::team::requests::TeamEmblemRequests;
using client_data::team::requests::TeamInfoRequests;
using client_data::team::requests::TeamRequests;
using client_data::team::requests::TeamTacticsRequests;
using common::logging::Logger;
using framework::core::app_events::EventManager;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using framework::utilities::scene_objects::SceneObjectUtilities;
using guided_content::tutorial::Highlighter;
using guided_content::tutorial::TutorialManager;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using shell::localization::LocalizationManager;
using views::team::formation::PlayerFormationRoot;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SwapType = views::team::draggable::DraggablePlayer::SwapType;
using Lineup = TutorialStateIdentifiers::ExplainTeamLineup;
using BoostEnergy = TutorialStateIdentifiers::ExplainBoostEnergy;
using BoosterCardType = views::team::draggable::BoosterCardType;
using LineupContinued = TutorialStateIdentifiers::ExplainTeamLineupContinued;

constexpr const char* LINEUP_HEADER_TERM = "team/lineup";

// Below 2: a bench or reserve place.
bool OffTheField(const views::team::lineup::ILineupSlot& slot) {
    return !views::team::lineup::ILineupSlot::IsFieldSlot(slot.TeamFormationSlot());
}

using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
// The order is relied on twice. SetupSpecialPlayers adds one request per entry and its callback
// takes the holders as captain, penalty, free kick, corner; ShowSpecialPlayers then picks a holder
// by the enum value minus one. An entry moved here would show players in the wrong role.
constexpr SpecialFormationSlot SPECIAL_ROLES[] = {SpecialFormationSlot::TEAM_CAPTAIN, SpecialFormationSlot::PENALTY_TAKER,
                                                 SpecialFormationSlot::FREE_KICK_TAKER, SpecialFormationSlot::CORNER_TAKER};

// Rounds to two places, so 3.456 gives "3.46". snprintf cuts a text longer than 31 characters
// instead of writing past the buffer.
std::string TwoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Cuts toward zero, so a counter running up through 74.9 still shows 74. The value must fit a
// 64-bit integer.
std::string TruncatedText(float value) { return std::to_string(static_cast<std::int64_t>(value)); }

// Without an image manager the result is an empty string, which the tutorial settings then take as
// their header image.
std::string HeaderImage(shell::references::TutorialHeaderImageType type = shell::references::TutorialHeaderImageType::JERSEY) {
    const auto images = shell::references::ImageReferenceManager::Instance();
    return images ? images->GetImage(type) : std::string();
}

// One card on the whole team, or the shop when none is owned; a boost that
// is stored raises the booster event, to which the enabled screen reloads.
void UseTeamBoost(TeamDataController& screen, BoosterCardType type, bool outOfBoosters) {
    if (outOfBoosters) {
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
            transitions->TransitionToScene(SceneType::SHOP);
        }
        // Leaves here so that no boost request is sent for a card the player does not own.
        return;
    }
    screen.DataRequest(
        &InventoryRequests::RequestUseTeamBoost,
        [] {
            if (const auto events = EventManager::Instance()) events->OnSuccessfulBooster.Trigger();
        },
        {}, type, true);
}

}  // namespace

// A dynamic_cast of null gives null, so an unset root and a pitch of another type both come back
// as nullptr. Callers check for it before they use the board.
PlayerFormationRoot* TeamDataController::Board() const {
    return dynamic_cast<PlayerFormationRoot*>(playerFormationRoot.Get());
}

void TeamDataController::OnWake() {
    if (const auto events = EventManager::Instance()) {
        // The event manager can outlive this screen, so the listener holds a handle and does
        // nothing once the screen is gone. The token is kept for OnDestroyed to unsubscribe.
        const engine::Handle<TeamDataController> self(*this);
        matchUpdateToken_ = events->OnMatchUpdate.Subscribe([self] {
            if (self) self->TriggerLoadContent(nullptr);
        });
    }
    // Only slots a formation builds stay on the board.
    if (views::team::lineup::ILineupPitch* pitch = playerFormationRoot.Get()) {
        for (ILineupSlot* slot : pitch->GetAllSlots(true)) engine::DestroyNow(slot->Object());
    }
    views::team::lineup::TeamDataController::OnWake();
    FormatCounters();
}

// SceneDisabled drops the booster subscription as well; doing it here too covers a screen
// destroyed while it is still enabled.
void TeamDataController::OnDestroyed() {
    if (const auto events = EventManager::Instance()) {
        events->OnMatchUpdate.Unsubscribe(matchUpdateToken_);
        events->OnSuccessfulBooster.Unsubscribe(boosterToken_);
    }
    views::team::lineup::TeamDataController::OnDestroyed();
}

// Gives each counter a function that turns its running value into icon and whole number. The
// function keeps string views, not copies, so pattern and icon must live as long as the counter; a
// temporary string passed here would leave it reading freed memory. A counter that is not set is
// skipped.
void TeamDataController::FormatCounters() {
    const auto format = [](engine::Handle<shell::liminal::LiminalText>& counter, std::string_view pattern,
                           std::string_view icon) {
        if (auto* text = counter.Get()) {
            text->TextFormatFunc = [pattern, icon](float value) {
                return platform::text::Format(pattern, icon, TruncatedText(value));
            };
        }
    };
    format(teamEnergyText, ENERGY_TEXT_FORMAT, ENERGY_ICON);
    format(teamMoraleText, MORALE_TEXT_FORMAT, MORALE_ICON);
    format(teamInjuryText, INJURY_TEXT_FORMAT, INJURY_ICON);
}

void TeamDataController::SceneEnabled() {
    ShowSwapPopup(false);
    // The tutorial steps set both of these on the footer. Resetting them lets a screen that was
    // left in the middle of a step come back without an old callback and with input allowed while
    // the bench moves.
    if (auto* footer = benchFooter.Get()) {
        footer->OnOpenFinished = nullptr;
        footer->DisableInputWhileMoving = false;
    }
    SubscribeSwapEvents();
    if (const auto events = EventManager::Instance()) {
        // Unsubscribes before subscribing, so being enabled twice without a disable between leaves
        // one listener and one reload per boost, not two.
        events->OnSuccessfulBooster.Unsubscribe(boosterToken_);
        const engine::Handle<TeamDataController> self(*this);
        boosterToken_ = events->OnSuccessfulBooster.Subscribe([self] {
            if (self) self->UpdateContent();
        });
    }
}

void TeamDataController::SceneDisabled() {
    ShowSwapPopup(false);
    UnsubscribeSwapEvents();
    if (const auto events = EventManager::Instance()) events->OnSuccessfulBooster.Unsubscribe(boosterToken_);
    // Emptied so that a later Unsubscribe in SceneEnabled or OnDestroyed is not handed a token
    // that has already been used up.
    boosterToken_ = {};
}

// Stores the strength at load time as the baseline that RefreshTeamValues passes to the widgets
// next to the newest estimate. Swaps, boosts and formation changes do not come through here, so
// the baseline stays: loaded at 70 and now at 72, a widget gets 70 and 72. A match update loads
// again and moves it.
void TeamDataController::LoadContent() {
    const engine::Handle<TeamDataController> self(*this);
    DataRequest(
        &TeamRequests::RequestMyEstimatedTeamStrength,
        [self](client_data::team::containers::EstimatedTeamStrengthDataContainer strength) {
            if (!self) return;
            self->startAttackValue = strength.AttackersValue();
            self->startDefenceValue = strength.DefendersValue();
        },
        {});
    UpdateContent(false);
    RefreshTeamValues();
}

// Refreshes the preparation bar and the three averages, and with false also the board, roles and
// boosters. After a swap it is called with true: the tokens already stand in their new places, and
// a rebuild would reset the token pool.
void TeamDataController::UpdateContent(bool onlyUpdatePreparation) {
    const engine::Handle<TeamDataController> self(*this);
    DataRequest(
        &TeamInfoRequests::RequestGetPreparation,
        [self](std::int32_t preparation) {
            if (self && self->preparationBar) self->preparationBar->Setup(preparation);
        },
        {});
    // Makes an answer callback for one counter, named by a pointer to member. The counter is
    // looked up through the screen's handle when the answer arrives, so neither a screen nor a
    // counter that has gone by then is touched.
    const auto count = [self](engine::Handle<shell::liminal::LiminalText> TeamDataController::*counter) {
        return [self, counter](std::int32_t value) {
            if (!self) return;
            if (auto* text = ((*self.Get()).*counter).Get()) {
                // The target has to be set before Run, which starts the counter toward it.
                text->SetUpcomingValue(static_cast<float>(value));
                text->Run(true, 0.0);
            }
        };
    };
    DataRequest(&TeamInfoRequests::RequestGetTeamAverageEnergy, count(&TeamDataController::teamEnergyText), {});
    DataRequest(&TeamInfoRequests::RequestGetTeamAverageMorale, count(&TeamDataController::teamMoraleText), {});
    // This request answers with two numbers, so it needs a wrapper around the one-number callback.
    // The counter shows the injury days; the number of injuries is dropped.
    DataRequest(
        &TeamInfoRequests::RequestGetInjuriesAndInjuryDaysCount,
        [show = count(&TeamDataController::teamInjuryText)](std::int32_t /*injuries*/, std::int32_t injuryDays) {
            show(injuryDays);
        },
        {});
    if (onlyUpdatePreparation) return;
    LoadTeamFormation();
    SetupSpecialPlayers();
    RefreshBoosters();
}

// First link of the chain that builds the board. The tactics are fetched alone because BuildLineup
// needs the selected formation before it can give any player a slot; the player requests start
// from this answer.
void TeamDataController::LoadTeamFormation() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamTacticsRequests::RequestGetTeamTactics, {});
    group->StartHandledRequests([self = engine::Handle<TeamDataController>(*this)](TeamTacticsDataContainer tactics) {
        if (!self) return;
        if (auto* dropdown = self->playerFormationDropdown.Get()) {
            dropdown->Setup(tactics.TeamFormation().Selected(), tactics.TeamFormation().AvailableTactics());
        }
        // Runs whether or not a dropdown is set, as the board does not depend on it.
        self->LoadTeamPlayers(tactics);
    });
}

// Fetches everything BuildLineup needs in one group, so the board is built once with all the
// answers in hand. The tactics are captured by value, because the reference passed in may be gone
// when the answers arrive.
void TeamDataController::LoadTeamPlayers(const TeamTacticsDataContainer& tactics) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInMyTeam, {});
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersOnLoanFromMyTeam, {});
    // NotFound is accepted here because a team may have no player with a free analysis.
    // BuildLineup then gets an empty GUID and marks nobody.
    group->AddRequest(&PlayerRequests::RequestGetPlayerGUIDWithAvailableFreeAnalysis, {RequestStatusCode::NotFound});
    // The answers arrive in the order the requests were added. The squad and lent lists have the
    // same type, so the compiler would not notice if the two were exchanged.
    group->StartHandledRequests([self = engine::Handle<TeamDataController>(*this), tactics](
                                    TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                                    std::vector<PlayerDataContainer> squad, std::vector<PlayerDataContainer> lent,
                                    std::optional<std::string> freeAnalysis) {
        if (self) self->BuildLineup(tactics, jersey, emblem, squad, lent, freeAnalysis.value_or(std::string()));
    });
}

// Lays out the formation and gives each player a pooled token in a slot, own squad first and lent
// players after it. Whoever finds no slot gets a reserve slot made on the spot. Looks, clicks and
// drags are set on each token here, while the season figures follow with their own answers.
void TeamDataController::BuildLineup(const TeamTacticsDataContainer& tactics, const TeamJerseyDataContainer& jersey,
                                     const TeamEmblemDataContainer& emblem,
                                     const std::vector<PlayerDataContainer>& squad,
                                     const std::vector<PlayerDataContainer>& lent,
                                     const std::string& freeAnalysisGUID) {
    PlayerFormationRoot* board = Board();
    if (board == nullptr) return;
    // Set before ApplyFormation, so the number of bench places is known when the formation is laid
    // out.
    board->BenchSlots = BENCH_SLOTS_AMOUNT;
    board->ApplyFormation(tactics.TeamFormation().Selected());
    std::vector<ILineupSlot*> slots = board->GetAllSlots(false);
    // Hidden slots are an earlier formation's.
    std::erase_if(slots, [](const ILineupSlot* slot) { return slot == nullptr || !slot->Object().IsActiveSelf(); });

    // Pointers into squad and lent, both of which stay alive for this whole call. Callbacks that
    // run later must not keep them, which is why the lambdas below capture the player by value.
    std::vector<const PlayerDataContainer*> players;
    for (const PlayerDataContainer& player : squad) players.push_back(&player);
    // Marks the border between own and lent players. With 22 in the squad and 3 lent, one of them
    // also listed in the squad, the list has 24 entries and indexes 22 and 23 are the lent ones.
    const std::size_t squadSize = players.size();
    for (const PlayerDataContainer& player : lent) {
        // A player in both lists keeps the squad entry; without this check he would get two
        // tokens.
        const bool listed = std::any_of(squad.begin(), squad.end(),
                                        [&player](const PlayerDataContainer& own) { return own.GUID() == player.GUID(); });
        if (!listed) players.push_back(&player);
    }
    // Each build makes a new list and leaves the earlier one as it was, so a popup that was handed
    // the earlier list does not see it change. OpenPlayer passes it on.
    auto list = std::make_shared<std::vector<std::string>>();
    for (const PlayerDataContainer* player : players) list->push_back(player->GUID());
    playerList_ = list;

    // The bench player with the highest achieved skill, which the swap step of the tutorial points
    // at. The comparison is strict, so the first of equals stays: out of 71, 78 and 78 the first
    // 78 is chosen. It stays null when nobody is on the bench, and lent players are not
    // considered.
    const PlayerDataContainer* benchStar = nullptr;
    for (const PlayerDataContainer& player : squad) {
        if (player.TeamFormationSlot() != FormationSlot::BENCH) continue;
        if (benchStar == nullptr || player.AverageSkill().AchievedSkill() > benchStar->AverageSkill().AchievedSkill())
            benchStar = &player;
    }

    // The listener sits on a pooled token. It has to go before the pool is reset, or it would stay
    // on a token that is about to stand for another player.
    RemoveTutorialReturnListener();
    if (playerPool.IsDefined()) playerPool.ResetPooledObjects();
    draggablePlayers.clear();

    const engine::Handle<TeamDataController> self(*this);
    const auto badges = guided_content::badges::NotificationManager::Instance();
    bool reserveMade = false;
    for (std::size_t index = 0; index < players.size(); ++index) {
        const PlayerDataContainer& player = *players[index];
        const bool isLent = index >= squadSize;
        // Ends the injury notice of a player who is not injured, by GUID. It comes before the slot
        // search, so it also reaches players for whom no token can be made.
        if (!player.IsInjured() && badges) {
            badges->FinishNotify(NotificationIdentifiers::Team::Lineup::INJURY(), player.GUID());
        }
        ILineupSlot* slot = nullptr;
        // A lent player skips the search and goes to a reserve slot, whatever place his record
        // names, so he cannot take one from the squad.
        if (!isLent) {
            const auto found = std::find_if(slots.begin(), slots.end(), [&player](const ILineupSlot* candidate) {
                return candidate->TeamFormationSlot() == player.TeamFormationSlot();
            });
            if (found != slots.end()) {
                // The pointer is copied out first, because the erase below invalidates the
                // iterator. Bench places share one formation slot value: the first bench player
                // takes the first of them, the next player the one after, and when they run out
                // the search fails and a reserve slot is made.
                slot = *found;
                // Each bench place takes one player; a position takes only one anyway.
                if (OffTheField(*slot)) slots.erase(found);
            }
        }
        if (slot == nullptr) {
            slot = board->CreateReserveSlot();
            reserveMade = true;
        }
        DraggablePlayer* token = playerPool.IsDefined() ? playerPool.GetPooledObject<DraggablePlayer>() : nullptr;
        // Without a pool or a slot this player is left out and the rest of the lineup is still
        // built.
        if (token == nullptr || slot == nullptr) continue;
        token->SetCurrentSlot(slot);
        // A pooled token can still carry this flag from the tutorial's swap step, which sets it to
        // true.
        token->DisableInputWhileMovingToCurrentSlot = false;
        draggablePlayers.emplace_back(*token);
        SceneObjectUtilities::SetParentAndResetLocal(token->Object(), &slot->DraggableRoot());

        // An external player's image is tested before the goalkeeper jersey, so an external
        // goalkeeper shows his image. An external player without an image is dressed like anyone
        // else.
        if (player.IsExternalPlayer() && !player.ExternalImage().empty()) {
            if (auto* view = token->SimplePlayer(); view != nullptr && view->TeamJersey() != nullptr) {
                view->TeamJersey()->ApplyExternalImage(player.ExternalImage());
            }
        } else if (slot->TeamFormationSlot() == FormationSlot::GOALKEEPER) {
            token->ApplyGoalkeeperJersey();
        } else {
            token->ApplyJersey(jersey);
        }
        token->ApplyEmblem(emblem);

        // Registers this token for the tutorial step that waits for it in TutorialStateRefreshed.
        // The test for an empty GUID keeps "no free analysis" from matching a player whose own
        // GUID is empty.
        if (!freeAnalysisGUID.empty() && freeAnalysisGUID == player.GUID()) {
            TutorialObjectLoaded(Lineup::LOOK_AT_STAR_PLAYER(), token->Object());
        }
        if (benchStar != nullptr && benchStar->GUID() == player.GUID()) {
            TutorialObjectLoaded(LineupContinued::SWAP_STAR_PLAYER(), token->Object());
        }

        // The figures are requested per player and arrive after the board is built. The callback
        // has its own copy of the player and a handle on the token, as neither the loop's
        // reference nor the token is sure to last until then.
        const engine::Handle<DraggablePlayer> handle(*token);
        DataRequest(
            &PlayerRequests::RequestGetCurrentSeasonStats,
            [handle, player](PlayerStatDataContainer statistics) {
                if (handle) handle->ApplyPlayer(player, statistics, false);
            },
            {}, std::optional<std::string>(player.GUID()));

        const auto& loan = player.LoanDataContainer();
        const bool locked = player.IsListed() || (loan.IAmLender() && loan.IsActive());
        token->SetPreviewSwap(locked ? SwapType::LOCKED : SwapType::NONE, false);

        // The listener is replaced, not added: tokens are reused, and an added one would also open
        // the player this token stood for before. The GUID is copied because the loop's reference
        // ends with this call.
        token->OnClicked.ReplaceSlotListener([self, guid = player.GUID()] {
            if (self) self->OpenPlayer(guid);
        });
        ListenToDrags(*token);
    }
    board->EnableSquadVisuals(reserveMade);
    // Runs after the loop, so each slot is refreshed once, with all tokens in their final places.
    for (ILineupSlot* slot : board->GetAllSlots(true)) {
        if (slot != nullptr) slot->UpdateVisuals();
    }
    // Role answers that came before the role slots existed are shown now. They are moved out and
    // the store is cleared first, so the next build does not show the same set again over newer
    // answers.
    if (pendingSpecialPlayers_) {
        const SpecialPlayers roles = std::move(*pendingSpecialPlayers_);
        pendingSpecialPlayers_.reset();
        ShowSpecialPlayers(roles);
    }
    RefreshTeamValues();
}

void TeamDataController::SetupSpecialPlayers() {
    const auto group = ActiveRequestGroup();
    // Nobody holding a role (NotFound) is an empty role, not a failure.
    const auto holder = [](SpecialFormationSlot role, FormationRequests::PlayerCallback callback) {
        // The group passes the role first and the callback last, while this request takes the
        // callback first; the lambda turns the two round.
        FormationRequests::RequestGetSpecialPlayer(std::move(callback), role);
    };
    for (SpecialFormationSlot role : SPECIAL_ROLES) group->AddRequest(holder, {RequestStatusCode::NotFound}, role);
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->StartHandledRequests([self = engine::Handle<TeamDataController>(*this)](
                                    PlayerDataContainer captain, PlayerDataContainer penalty,
                                    PlayerDataContainer freeKick, PlayerDataContainer corner,
                                    TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem) {
        if (!self) return;
        // Filled in the order of SPECIAL_ROLES. The four holders share one type, so a mix-up here
        // would compile and show the wrong player in a role.
        SpecialPlayers roles{{captain, penalty, freeKick, corner}, jersey, emblem};
        const PlayerFormationRoot* board = self->Board();
        // This load and the one that builds the board run side by side, and either may finish
        // first. Without role slots to fill, the answer is kept for the end of BuildLineup; a
        // newer answer replaces a waiting one.
        if (board == nullptr || board->GetAllSpecialSlots().empty()) {
            self->pendingSpecialPlayers_ = std::move(roles);
            return;
        }
        self->ShowSpecialPlayers(roles);
    });
}

// Returns the role slot's token, making it from the template the first time and finding it among
// the root's children after that, so repeated loads do not pile up tokens. The result is null when
// the template is missing or has no DraggablePlayer on it.
auto TeamDataController::SpecialToken(DraggablePlayerSlot& slot) -> DraggablePlayer* {
    // A slot without a token root of its own has its label and glow there too: look for the token.
    engine::SceneObject& root = slot.DraggableRoot();
    for (engine::SceneObject* child : root.Children()) {
        if (auto* token = child->GetComponent<DraggablePlayer>()) return token;
    }
    engine::SceneObject* copy = SceneObjectUtilities::InstantiateTemplate(draggablePlayerTemplate.Get(), root);
    auto* token = copy != nullptr ? copy->GetComponent<DraggablePlayer>() : nullptr;
    if (token == nullptr) return nullptr;
    // InheritSpecialSlots reads a role's holder through the slot's current draggable, so the token
    // has to be tied to its slot and not just placed under it.
    token->SetCurrentSlot(&slot);
    SceneObjectUtilities::SetParentAndResetLocal(token->Object(), &root);
    // A role token mirrors a player who has his own token on the board, so it cannot be dragged.
    // It starts hidden and is shown once ShowSpecialPlayers has a holder for it.
    token->IsDraggable = false;
    token->Object().SetActive(false);
    return token;
}

// Puts each role's holder on its slot's token, or hides the token when nobody holds the role.
void TeamDataController::ShowSpecialPlayers(const SpecialPlayers& roles) {
    PlayerFormationRoot* board = Board();
    if (board == nullptr) return;
    const std::vector<DraggablePlayerSlot*> slots = board->GetAllSpecialSlots();
    for (DraggablePlayerSlot* slot : slots) {
        if (slot == nullptr) continue;
        DraggablePlayer* token = SpecialToken(*slot);
        // The enum value minus one is the index into the holders: 2 gives holders[1], the penalty
        // taker. The subtraction is unsigned, so a value of 0 wraps to a huge number, which the
        // range check on the next line turns away.
        const auto index = static_cast<std::size_t>(slot->GetSpecialFormationSlot()) - 1;
        const bool isRole = slot->GetSpecialFormationSlot() != SpecialFormationSlot::NONE && index < roles.holders.size();
        const PlayerDataContainer player = isRole ? roles.holders[index] : PlayerDataContainer();
        if (token == nullptr) continue;
        // The stored GUID is cleared along with hiding the token. Otherwise InheritSpecialSlots,
        // which compares GUIDs, would still find the former holder in this role.
        if (player.GUID().empty()) {
            token->Object().SetActive(false);
            token->playerGUID.clear();
            continue;
        }
        token->Object().SetActive(true);
        if (player.IsExternalPlayer() && !player.ExternalImage().empty()) {
            if (auto* view = token->SimplePlayer(); view != nullptr && view->TeamJersey() != nullptr) {
                view->TeamJersey()->ApplyExternalImage(player.ExternalImage());
            }
        } else {
            token->ApplyJersey(roles.jersey);
        }
        token->ApplyEmblem(roles.emblem);
        // Known at once, so a drop right after the answer finds the holder.
        token->playerGUID = player.GUID();
        const engine::Handle<DraggablePlayer> handle(*token);
        DataRequest(
            &PlayerRequests::RequestGetCurrentSeasonStats,
            [handle, player](PlayerStatDataContainer statistics) {
                if (handle) handle->ApplyPlayer(player, statistics, false);
            },
            {}, std::optional<std::string>(player.GUID()));
    }
    // A second pass once the tokens are set, so the slots are refreshed with the holders just
    // assigned and also where a token was hidden.
    for (DraggablePlayerSlot* slot : slots) {
        if (slot != nullptr) slot->UpdateVisuals();
    }
}

// Sends the player's GUID as the new holder of the slot's role. The token on the role slot is not
// changed here: on success the roles are loaded again, and that answer puts the new holder in
// place.
void TeamDataController::SetSpecialSlot(DraggablePlayer& player, DraggablePlayerSlot& slot) {
    const SpecialFormationSlot role = slot.GetSpecialFormationSlot();
    const auto send = [](std::string guid, SpecialFormationSlot specialSlot, FormationRequests::StatusCallback callback) {
        FormationRequests::RequestSetSpecialTeamFormationSlot(std::move(callback), std::move(guid), specialSlot);
    };
    DataRequest(
        send,
        [self = engine::Handle<TeamDataController>(*this), role] {
            if (self) self->SetupSpecialPlayers();
            using Team = AnalyticsIdentifiers::Team;
            // Outside the check on self, so the choice is logged even if the screen was closed
            // before the answer. A slot without one of the four roles logs nothing.
            switch (role) {
                case SpecialFormationSlot::TEAM_CAPTAIN: services::analytics::AnalyticsManager::LogEvent(Team::SET_CAPTAIN()); break;
                case SpecialFormationSlot::PENALTY_TAKER: services::analytics::AnalyticsManager::LogEvent(Team::SET_PENALTY_TAKER()); break;
                case SpecialFormationSlot::FREE_KICK_TAKER: services::analytics::AnalyticsManager::LogEvent(Team::SET_FREE_KICK_TAKER()); break;
                case SpecialFormationSlot::CORNER_TAKER: services::analytics::AnalyticsManager::LogEvent(Team::SET_CORNER_TAKER()); break;
                default: break;
            }
        },
        {}, player.playerGUID, role);
}

// Passes roles on when a swap takes their holder off the field. A bench player dropped on the
// captain becomes captain; a captain dropped on a bench player hands the role to that player. Each
// role handed on is a request of its own.
void TeamDataController::InheritSpecialSlots(DraggablePlayer& dropped, DraggablePlayer* target, ILineupSlot& from,
                                             ILineupSlot& to) {
    // A drop on an empty slot has no second player who could take a role over.
    if (target == nullptr) return;
    PlayerFormationRoot* board = Board();
    if (board == nullptr) return;
    // Roles are read before any is sent: the answers rebuild the role tokens.
    const auto holding = [board](const std::string& guid) {
        std::vector<engine::Handle<DraggablePlayerSlot>> held;
        // Role tokens without a holder have an empty GUID, so searching for an empty one would
        // return every vacant role as held.
        if (guid.empty()) return held;
        for (DraggablePlayerSlot* slot : board->GetAllSpecialSlots()) {
            const auto* shown = slot != nullptr ? dynamic_cast<const DraggablePlayer*>(slot->CurrentDraggable()) : nullptr;
            if (shown != nullptr && shown->playerGUID == guid) held.emplace_back(*slot);
        }
        return held;
    };
    // The role slots are excluded because a drop on one of them does not push its holder off the
    // field.
    const bool intoField = OffTheField(from) && !to.IsSpecialSlot();
    const bool outOfField = OffTheField(to);
    const auto targetRoles = intoField ? holding(target->playerGUID) : std::vector<engine::Handle<DraggablePlayerSlot>>();
    const auto droppedRoles = outOfField ? holding(dropped.playerGUID) : std::vector<engine::Handle<DraggablePlayerSlot>>();
    for (const auto& slot : targetRoles) {
        if (slot) SetSpecialSlot(dropped, *slot.Get());
    }
    for (const auto& slot : droppedRoles) {
        if (slot) SetSpecialSlot(*target, *slot.Get());
    }
}

// Loads one player afresh and shows him on the given token and slot. Two groups run in turn, the
// record with its figures first and then jersey and emblem, so the token is dressed in one go when
// everything is there.
void TeamDataController::ForceUpdateSlotVisuals(DraggablePlayer& player, DraggablePlayerSlot& slot) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, std::optional<std::string>(player.playerGUID));
    group->AddRequest(&PlayerRequests::RequestGetCurrentSeasonStats, {}, std::optional<std::string>(player.playerGUID));
    group->StartRequests([self = engine::Handle<TeamDataController>(*this), token = engine::Handle<DraggablePlayer>(player),
                          place = engine::Handle<DraggablePlayerSlot>(slot)](
                             RequestStatus status, PlayerDataContainer record, PlayerStatDataContainer statistics) {
        if (!self) return;
        // StartRequests hands over the status, so this failure shows its own popup. The token is
        // left as it was.
        if (!status.IsSuccess()) {
            if (const auto popups = shell::popups::GenericPopupDialogManager::Instance()) {
                popups->OpenErrorPopup("error/header/something_went_wrong",
                                       "error/content/please_try_again");
            }
            return;
        }
        const auto dress = self->ActiveRequestGroup();
        dress->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
        dress->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
        dress->StartHandledRequests([token, place, record, statistics](TeamJerseyDataContainer jersey,
                                                                       TeamEmblemDataContainer emblem) {
            DraggablePlayer* shown = token.Get();
            if (shown == nullptr) return;
            // If the slot has gone in the meantime the token keeps its present parent but is still
            // dressed.
            if (place) SceneObjectUtilities::SetParentAndResetLocal(shown->Object(), &place->DraggableRoot());
            shown->Object().SetActive(true);
            shown->ApplyJersey(jersey);
            shown->ApplyEmblem(emblem);
            shown->ApplyPlayer(record, statistics, false);
            if (toolkit::drag::DraggableSlot* current = shown->CurrentSlot()) current->UpdateVisuals();
            shown->IsDraggable = false;
        });
    });
}

void TeamDataController::AutoPick() {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    // The lineup is replaced only after a confirmation, so without a popup manager nothing is
    // sent.
    if (!popups) return;
    // Term keys: the popup translates them. It closes itself before the confirmation runs.
    popups->OpenGenericConfirmPopup(
        "information/header/auto_pick_lineup",
        "information/content/are_you_sure",
        [self = engine::Handle<TeamDataController>(*this)] {
            if (!self) return;
            self->DataRequest(
                &FormationRequests::RequestAutoPickTeamLineup,
                [self] {
                    // Any player may have moved, so this is the full reload, board and roles
                    // included.
                    if (self) self->UpdateContent(false);
                },
                {});
        });
}

// Fetches the three card amounts and the three boost costs together, so that ApplyBoosters decides
// on one consistent set. All six answers are plain numbers of one type: their order must follow
// the requests, amounts first and costs after, each as energy, morale, healing.
void TeamDataController::RefreshBoosters() {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&InventoryRequests::RequestGetEnergyBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetMoraleBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetHealingBoosterAmount, {});
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::ENERGY);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::MORALE);
    group->AddRequest(&InventoryRequests::RequestGetTeamBoostCost, {}, BoosterCardType::HEALING);
    group->StartHandledRequests([self = engine::Handle<TeamDataController>(*this)](
                                    std::int32_t energy, std::int32_t morale, std::int32_t healing,
                                    std::int32_t energyCost, std::int32_t moraleCost, std::int32_t healingCost) {
        if (self) self->ApplyBoosters({energy, morale, healing}, {energyCost, moraleCost, healingCost});
    });
}

// Shows the booster area while at least one boost has a cost, and otherwise hides it and lets the
// preparation bar grow into its place. Costs of 0, 3 and 0 keep the area visible, and of the three
// counters only morale is shown.
void TeamDataController::ApplyBoosters(const std::int32_t (&amounts)[3], const std::int32_t (&costs)[3]) {
    const bool noBoostNeeded = std::all_of(std::begin(costs), std::end(costs), [](std::int32_t cost) { return cost < 1; });
    if (engine::SceneObject* root = boosterRoot.Get()) root->SetActive(!noBoostNeeded);
    // isPreparationBarExpanded holds the last target, so a refresh with the same outcome does not
    // start the movement over again.
    if (noBoostNeeded != isPreparationBarExpanded) {
        // A transition still on its way is stopped first, or two routines would set the height in
        // turn each frame.
        if (preparationTransition_.IsRunning()) StopRoutine(preparationTransition_);
        // The height moves in steps only while the screen is active in the scene; otherwise it is
        // set to its end value at once.
        if (Object().IsActiveInHierarchy()) {
            preparationTransition_ = StartRoutine(PreparationHeightTransition(noBoostNeeded));
        } else {
            SetPreparationHeight(noBoostNeeded ? 1.0F : 0.0F);
        }
    } else if (!preparationTransition_.IsRunning()) {
        // A transition cut short when the screen was left ends here.
        SetPreparationHeight(noBoostNeeded ? 1.0F : 0.0F);
    }
    isPreparationBarExpanded = noBoostNeeded;

    // These three flags decide in the click handlers between the shop and a boost request.
    outOfEnergyBoosters = amounts[0] < 1;
    outOfMoraleBoosters = amounts[1] < 1;
    outOfHealingBoosters = amounts[2] < 1;
    // Both arrays follow the order of amounts and costs: energy, morale, healing. The healing
    // boost belongs to the injury counter.
    engine::Handle<views::team::draggable::DraggableBoosterSlot>* slots[] = {&energySlot, &moraleSlot, &healingSlot};
    engine::Handle<shell::liminal::LiminalText>* counters[] = {&teamEnergyText, &teamMoraleText, &teamInjuryText};
    for (std::size_t kind = 0; kind < 3; ++kind) {
        if (auto* slot = slots[kind]->Get()) slot->UpdateBooster(amounts[kind], costs[kind] > 0);
        if (auto* counter = counters[kind]->Get()) counter->Object().SetActive(costs[kind] > 0);
    }
}

// Maps 0 to the default height and 1 to the expanded one, in a straight line: with heights of 40
// and 80, a progress of 0.25 gives 50. The spacer above grows by the same factor. Values outside
// the range are clamped, and a missing spacer or bar is skipped.
void TeamDataController::SetPreparationHeight(float progress) {
    const float t = std::clamp(progress, 0.0F, 1.0F);
    if (engine::LayoutSize* spacer = preparationTopSpacer.Get()) spacer->SetFlexibleHeight(t);
    auto* size = preparationBar ? preparationBar->Object().GetComponent<engine::LayoutSize>() : nullptr;
    if (size != nullptr) size->SetPreferredHeight(preparationDefaultHeight + t * (preparationExpandedHeight - preparationDefaultHeight));
}

// Moves the bar one step per frame and counts progress from 0 to 1 in both directions; shrinking
// uses one minus that. With a duration of 0.5 seconds and frames of 0.125, each step is 0.25 and
// the loop runs four times.
engine::Routine TeamDataController::PreparationHeightTransition(bool grow) {
    if (!preparationBar) co_return;
    float progress = 0.0F;
    while (progress < 1.0F) {
        SetPreparationHeight(grow ? progress : 1.0F - progress);
        // A duration of zero or less would divide by zero or never finish, so the whole way is
        // then taken in one step.
        const float step = preparationGrowDuration > 0.0F
                               ? static_cast<float>(Loop().FrameTime().TotalSeconds()) / preparationGrowDuration
                               : 1.0F;
        progress += step;
        co_await engine::NextFrame{};
    }
    // The loop ends as soon as progress reaches 1, without drawing that value, so the end height
    // is set here. It also evens out a last step that went past 1.
    SetPreparationHeight(grow ? 1.0F : 0.0F);
}

// The three handlers use the flags from the last booster answer, so a click needs no inventory
// request before it chooses between shop and boost.
void TeamDataController::EnergyBoostClicked() { UseTeamBoost(*this, BoosterCardType::ENERGY, outOfEnergyBoosters); }
void TeamDataController::MoraleBoostClicked() { UseTeamBoost(*this, BoosterCardType::MORALE, outOfMoraleBoosters); }
void TeamDataController::HealingBoostClicked() { UseTeamBoost(*this, BoosterCardType::HEALING, outOfHealingBoosters); }

// Sends the request directly and not through DataRequest, because a failure is to stay silent
// here. The widgets get the baseline from LoadContent together with the new estimate.
void TeamDataController::RefreshTeamValues() {
    TeamRequests::RequestMyEstimatedTeamStrength(
        [self = engine::Handle<TeamDataController>(*this)](
            RequestStatus status, client_data::team::containers::EstimatedTeamStrengthDataContainer strength) {
            // No popup for a failed estimate; the indicators keep what they show.
            if (!self || !status.IsSuccess()) return;
            const float attack = strength.AttackersValue();
            const float defence = strength.DefendersValue();
            Logger::LogDebug("Team Values - ATT: " + TwoDecimals(attack) + " DEF: " + TwoDecimals(defence));
            for (const auto& widget : self->attWidgets) {
                if (widget) widget->UpdateValue(self->startAttackValue, attack, true);
            }
            for (const auto& widget : self->defWidgets) {
                if (widget) widget->UpdateValue(self->startDefenceValue, defence, true);
            }
        });
}

// Takes the tutorial's listener off the token it was added to and forgets both. If the token is
// gone there is nothing to remove, and a second call finds an empty handle, so callers need not
// check first.
void TeamDataController::RemoveTutorialReturnListener() {
    if (DraggablePlayer* token = tutorialReturnToken_.Get()) token->OnReturnedToSlot.Remove(tutorialReturnListener_);
    tutorialReturnToken_.Reset();
    tutorialReturnListener_ = 0;
}

// Opens the player popup with this player's GUID and the list from the last BuildLineup, in which
// the own squad comes first and the lent players after it.
void TeamDataController::OpenPlayer(const std::string& playerGUID) {
    const auto transitions = shell::scenes::TransitionManager::Instance();
    if (!transitions) return;
    auto context = std::make_shared<framework::core::identifiers::DataContext>(playerGUID);
    context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), playerList_);
    transitions->OpenPopup(SceneType::PLAYER, std::move(context));
}

// Choosing the formation that is already on the board sends nothing. Without a board there is
// nothing to compare with, and the request goes out.
void TeamDataController::ChangeTeamFormation(TeamFormation teamFormation) {
    const PlayerFormationRoot* board = Board();
    if (board != nullptr && board->GetTeamFormation() == teamFormation) return;
    SetTeamFormation(teamFormation);
}

void TeamDataController::SetTeamFormation(TeamFormation teamFormation) {
    const auto send = [](TeamFormation formation, TeamTacticsRequests::StatusCallback callback) {
        TeamTacticsRequests::RequestSetTeamTactic(formation, std::move(callback));
    };
    DataRequest(
        send,
        [self = engine::Handle<TeamDataController>(*this), teamFormation] {
            services::analytics::AnalyticsManager::LogEvent(
                AnalyticsIdentifiers::Team::CHANGE_FORMATION(),
                AnalyticsIdentifiers::Team::Parameters::FORMATION().Parameter(
                    ::network::core::enums::EnumExtensions::MemberName(teamFormation)));
            // Runs just the chain that rebuilds the board. BuildLineup refreshes the team values
            // at its end, so the estimate follows the new formation. The event above is logged
            // even when the screen has closed.
            if (self) self->LoadTeamFormation();
        },
        {}, teamFormation);
}

// Takes a finished drop and decides what it means: a new role holder, a change of places to send,
// or nothing to send. The two slots' own places go out with the request, and the answer is handled
// in OnSwapAnswer.
void TeamDataController::OnSlotSwap(ILineupToken& droppedPlayer, ILineupSlot& slot1, ILineupSlot& slot2) {
    auto* dropped = dynamic_cast<DraggablePlayer*>(&droppedPlayer);
    auto* from = dynamic_cast<DraggablePlayerSlot*>(&slot1);
    auto* to = dynamic_cast<DraggablePlayerSlot*>(&slot2);
    if (dropped == nullptr || from == nullptr || to == nullptr) return;
    // Null when the slot was empty; the drop is then a move and not an exchange.
    auto* target = dynamic_cast<DraggablePlayer*>(slot2.CurrentDraggable());

    // A player from the field dropped on a role slot takes the role and keeps his position, so no
    // swap is sent.
    if (slot2.IsSpecialSlot() && !slot1.IsSpecialSlot() && ILineupSlot::IsFieldSlot(slot1.TeamFormationSlot())) {
        SetSpecialSlot(*dropped, *to);
        return;
    }
    InheritSpecialSlots(*dropped, target, slot1, slot2);
    // The remaining drops on a role slot end here, as do drops on the same slot and between two
    // slots of the same kind: one bench player dropped on another changes nothing that could be
    // sent.
    if (slot2.IsSpecialSlot() || &slot1 == &slot2 || slot1.TeamFormationSlot() == slot2.TeamFormationSlot()) return;

    // The tutorial step counts as done once a real change of places is under way, without waiting
    // for the answer.
    if (const auto tutorials = TutorialManager::Instance()) {
        tutorials->TryFinishTutorialState(LineupContinued::SWAP_STAR_PLAYER());
    }
    dropped->DisableInputWhileMovingToCurrentSlot = false;
    // Keeps handles on both tokens and both slots, because a reload may destroy them before the
    // answer comes. For a move to an empty slot the target handle stays empty.
    Swap swap{engine::Handle<DraggablePlayer>(*dropped),
              target != nullptr ? engine::Handle<DraggablePlayer>(*target) : engine::Handle<DraggablePlayer>(),
              engine::Handle<DraggablePlayerSlot>(*from), engine::Handle<DraggablePlayerSlot>(*to)};
    // Sent without DataRequest because OnSwapAnswer has to see a failure too, to put the tokens
    // back. An empty second GUID stands for the empty slot.
    FormationRequests::RequestSwapTeamFormationSlots(
        [self = engine::Handle<TeamDataController>(*this), swap](RequestStatus status) {
            if (self) self->OnSwapAnswer(swap, status);
        },
        dropped->playerGUID, slot1.TeamFormationSlot(),
        target != nullptr ? target->playerGUID : std::string(), slot2.TeamFormationSlot());
}

// Finishes a swap the screen already shows. If it was refused or changed nothing, both tokens go
// back to the slots they came from; otherwise the figures that depend on the lineup are refreshed.
void TeamDataController::OnSwapAnswer(const Swap& swap, const RequestStatus& status) {
    DraggablePlayer* dropped = swap.dropped.Get();
    DraggablePlayer* target = swap.target.Get();
    if (dropped != nullptr) dropped->UpdatePlate();
    if (target != nullptr) target->UpdatePlate();
    Logger::LogDebug("Team - Swapped " + (dropped != nullptr ? dropped->playerGUID : std::string()) + " with " +
                     (target != nullptr ? target->playerGUID : std::string()));
    // NoChange needs no popup: the order of the two checks matters.
    const bool undo = status.Code() == RequestStatusCode::NoChange ||
                      !framework::core::status_policy::HandleRequestStatus(status, {});
    if (undo) {
        if (dropped != nullptr && swap.from) {
            // The slot is set before ReturnToSlot, which takes the token to its current slot; the
            // other way round it would stay at the place of the refused swap.
            dropped->SetCurrentSlot(swap.from.Get());
            dropped->UpdatePlate();
            dropped->ReturnToSlot();
        }
        if (target != nullptr && swap.to) {
            target->SetCurrentSlot(swap.to.Get());
            target->UpdatePlate();
            target->ReturnToSlot();
        }
        // Nothing was changed, so the refreshes below are not needed.
        return;
    }
    // Called separately, because UpdateContent(true) stops before the boosters. The board itself
    // is not rebuilt.
    RefreshBoosters();
    UpdateContent(true);
    RefreshTeamValues();
    const bool fromGoal = swap.from && swap.from->TeamFormationSlot() == FormationSlot::GOALKEEPER;
    const bool toGoal = swap.to && swap.to->TeamFormationSlot() == FormationSlot::GOALKEEPER;
    if (fromGoal || toGoal) DressAfterGoalkeeperSwap(swap);
}

// Exchanges the jerseys after a swap that involved the goal. If the dropped player came from the
// goal, the target is the new goalkeeper, otherwise the dropped player is. Dropping a defender on
// the goalkeeper therefore gives the defender the goalkeeper jersey and the former keeper the
// team's.
void TeamDataController::DressAfterGoalkeeperSwap(const Swap& swap) {
    const bool leftGoal = swap.from && swap.from->TeamFormationSlot() == FormationSlot::GOALKEEPER;
    const auto group = framework::core::requests::RequestGroup::Create("TeamDataController");
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    // Captures the swap's handles and not the screen, so it depends on the tokens alone. With an
    // empty target one of the two roles has nobody to dress and is skipped.
    group->StartHandledRequests([swap, leftGoal](TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem) {
        DraggablePlayer* dropped = swap.dropped.Get();
        DraggablePlayer* target = swap.target.Get();
        DraggablePlayer* keeper = leftGoal ? target : dropped;
        DraggablePlayer* fielder = leftGoal ? dropped : target;
        if (keeper != nullptr) keeper->ApplyGoalkeeperJersey();
        if (fielder != nullptr) fielder->ApplyJersey(jersey);
        if (dropped != nullptr) dropped->ApplyEmblem(emblem);
    });
}

// Exchanges two tokens on the board without sending a request. Both slots are read before either
// is set, since the first assignment would overwrite the slot the second one needs.
void TeamDataController::SwapPlayers(DraggablePlayer& inPlayer, DraggablePlayer& outPlayer) {
    toolkit::drag::DraggableSlot* inSlot = inPlayer.CurrentSlot();
    toolkit::drag::DraggableSlot* outSlot = outPlayer.CurrentSlot();
    inPlayer.SetCurrentSlot(outSlot);
    outPlayer.SetCurrentSlot(inSlot);
    for (auto [token, slot] : {std::pair{&inPlayer, outSlot}, std::pair{&outPlayer, inSlot}}) {
        // A token that had no slot leaves its partner without one; the partner then stays where it
        // is in the scene.
        if (slot == nullptr) continue;
        SceneObjectUtilities::SetParentAndResetLocal(token->Object(), &slot->DraggableRoot());
        slot->UpdateVisuals();
    }
    outPlayer.IsDraggable = false;
}

void TeamDataController::OnPageSwitch(int page) {
    // The swap popup belongs to the formation page, so it is closed on a switch to any other.
    if (page != FORMATION_PAGE_INDEX) ShowSwapPopup(false);
}

// Callers may pass a null target, for a button that is not set or a missing bottom bar; then no
// highlight opens. The term is a key and is translated here.
void TeamDataController::Highlight(engine::SceneObject* target, const char* term,
                                   const framework::core::identifiers::UniqueIdentifier<>& subState,
                                   bool finishOnClose) {
    const auto highlighter = Highlighter::Instance();
    if (!highlighter || target == nullptr) return;
    Highlighter::TutorialSettings settings;
    settings.FinishOnClose = finishOnClose;
    highlighter->HighlightTutorial(*target, LocalizationManager::Term(term), subState, std::move(settings));
}

// Offers the tutorial manager an action for each step this screen can explain; the manager decides
// which of them runs. The actions may run later, so they look up the screen, the highlighter and
// their targets again instead of relying on what existed here.
void TeamDataController::TutorialStateRefreshed() {
    const auto tutorials = TutorialManager::Instance();
    if (!tutorials) return;
    const engine::Handle<TeamDataController> self(*this);
    const auto toFirstPage = [self] {
        if (self && self->teamContentPageRoot) self->teamContentPageRoot->SetToStartPage();
    };
    const auto blockFooter = [self](bool block) {
        if (self && self->benchFooter) self->benchFooter->DisableInputWhileMoving = block;
    };
    // Opens the bench, then hands the sub-state's token to `show` once it is registered.
    const auto onBenchOpened = [self](const framework::core::identifiers::UniqueIdentifier<>& subState,
                                      std::function<void(engine::SceneObject&)> show) {
        toolkit::animation::PivotAnimatedFooter* footer = self ? self->benchFooter.Get() : nullptr;
        if (footer == nullptr) return;
        footer->OnOpenFinished = [self, &subState, show] {
            if (!self || !self->benchFooter) return;
            self->benchFooter->OnOpenFinished = nullptr;
            self->benchFooter->DisableInputWhileMoving = false;
            self->CheckTutorialObjectLoaded(subState, [show](TutorialObject object) {
                if (engine::SceneObject* target = object.Get()) show(*target);
            });
        };
        footer->Open();
    };
    // Explains a step without pointing at an object, so it takes its header text and image from
    // the lineup as a whole.
    const auto generic = [](const char* term, const framework::core::identifiers::UniqueIdentifier<>& subState,
                            bool skip) {
        const auto highlighter = Highlighter::Instance();
        if (!highlighter) return;
        Highlighter::TutorialSettings settings;
        settings.Header = LocalizationManager::Term(LINEUP_HEADER_TERM);
        settings.HeaderSuffixImage = HeaderImage();
        settings.ShowSkipButton = skip;
        highlighter->HighlightTutorial(LocalizationManager::Term(term), subState, std::move(settings));
    };

    tutorials->TryTriggerTutorialState(Lineup::TEAM_GENERIC(), [toFirstPage, generic] {
        // Back to the first page before the text opens, so that the lineup it speaks of is on
        // screen.
        toFirstPage();
        generic("tutorial/new/explain_lineup/lineup_generic", Lineup::TEAM_GENERIC(), true);
    });
    tutorials->TryTriggerTutorialState(Lineup::OPEN_BENCH(), [self, blockFooter] {
        blockFooter(true);
        if (self) self->Highlight(self->benchButton.Get(), "tutorial/new/explain_lineup/explain_bench", Lineup::OPEN_BENCH());
    });
    tutorials->TryTriggerTutorialState(Lineup::LOOK_AT_STAR_PLAYER(), [self, onBenchOpened] {
        onBenchOpened(Lineup::LOOK_AT_STAR_PLAYER(), [self](engine::SceneObject& target) {
            auto* token = target.GetComponent<DraggablePlayer>();
            const auto highlighter = Highlighter::Instance();
            if (token == nullptr || !highlighter) return;
            // The earlier value is kept because the token may not have been draggable before.
            // Closing the highlight restores that value through a handle, as the token may be gone
            // by then.
            const bool wasDraggable = token->IsDraggable;
            token->IsDraggable = false;
            Highlighter::TutorialSettings settings;
            settings.OnClosedCallback = [handle = engine::Handle<DraggablePlayer>(*token), wasDraggable] {
                if (handle) handle->IsDraggable = wasDraggable;
            };
            highlighter->HighlightTutorial(target, LocalizationManager::Term("tutorial/new/explain_lineup/look_at_star_player"),
                                           Lineup::LOOK_AT_STAR_PLAYER(), std::move(settings));
        });
    });
    // While the bench footer is active the swap can be shown directly; otherwise the player is
    // first led to the button that opens it.
    const bool benchShown = benchFooter && benchFooter->Object().IsActiveSelf();
    if (benchShown) {
        tutorials->TryTriggerTutorialState(LineupContinued::SWAP_STAR_PLAYER(), [self, blockFooter, onBenchOpened] {
            blockFooter(true);
            onBenchOpened(LineupContinued::SWAP_STAR_PLAYER(), [self](engine::SceneObject& target) {
                auto* token = target.GetComponent<DraggablePlayer>();
                const auto highlighter = Highlighter::Instance();
                if (token == nullptr || !highlighter || !self) return;
                // Beside the drag end's listener, which clears the glows.
                self->RemoveTutorialReturnListener();
                self->tutorialReturnToken_ = engine::Handle<DraggablePlayer>(*token);
                // A token that comes back to its slot was not swapped, so the tutorial is
                // refreshed and can offer the drag again.
                self->tutorialReturnListener_ = token->OnReturnedToSlot.Add([] {
                    if (const auto manager = TutorialManager::Instance()) manager->TriggerTutorialStateRefresh();
                });
                // Stays set until a swap is sent in OnSlotSwap or the token is handed out again in
                // BuildLineup.
                token->DisableInputWhileMovingToCurrentSlot = true;
                // Clicks are off during this step, since a tap on the token would open the player
                // popup in the middle of the explanation. The earlier value comes back on closing.
                const bool wasClickable = token->IsClickable;
                token->IsClickable = false;
                Highlighter::TutorialSettings settings;
                // Closing the highlight does not finish this step: it is finished by the swap
                // itself, in OnSlotSwap.
                settings.FinishOnClose = false;
                settings.OnClosedCallback = [handle = engine::Handle<DraggablePlayer>(*token), wasClickable] {
                    if (handle) handle->IsClickable = wasClickable;
                };
                highlighter->HighlightTutorial(target, LocalizationManager::Term("tutorial/new/explain_lineup/drag_star_player"),
                                               LineupContinued::SWAP_STAR_PLAYER(), std::move(settings));
            });
        });
    } else {
        tutorials->TryTriggerTutorialState(LineupContinued::Optional::OPEN_BENCH(), [self, toFirstPage, blockFooter] {
            toFirstPage();
            blockFooter(true);
            if (self) {
                self->Highlight(self->benchButton.Get(), "tutorial/new/explain_lineup/explain_bench",
                                LineupContinued::Optional::OPEN_BENCH());
            }
        });
    }
    tutorials->TryTriggerTutorialState(LineupContinued::SEE_VALUE_CHANGE(), [self] {
        const auto highlighter = Highlighter::Instance();
        engine::SceneObject* target = self ? self->TeamValuesRoot.Get() : nullptr;
        if (!highlighter || target == nullptr) return;
        Highlighter::TutorialSettings settings;
        settings.TargetVisibility = Highlighter::Visibility::VISIBLE;
        highlighter->HighlightTutorial(*target, LocalizationManager::Term("tutorial/new/explain_lineup/attack_defence_values"),
                                       LineupContinued::SEE_VALUE_CHANGE(), std::move(settings));
    });
    tutorials->TryTriggerTutorialState(LineupContinued::LINEUP_GENERIC(), [generic] {
        generic("tutorial/new/explain_lineup/formation_autopick_captain_setpiece", LineupContinued::LINEUP_GENERIC(), false);
    });
    tutorials->TryTriggerTutorialState(BoostEnergy::BOOST_ENERGY(), [self] {
        if (!self) return;
        if (self->benchFooter) self->benchFooter->Close();
        views::team::draggable::DraggableBoosterSlot* slot = self->energySlot.Get();
        const auto highlighter = Highlighter::Instance();
        if (slot == nullptr || !highlighter) return;
        // The card stays put while the highlight explains the slot.
        const engine::Handle<views::team::draggable::DraggableBooster> card = slot->booster;
        // The handle is copied before the highlight opens, so the closing callback reaches the
        // same card even if the slot has since been given another.
        if (card) card->IsDraggable = false;
        Highlighter::TutorialSettings settings;
        settings.Header = LocalizationManager::Term("tutorial/new/explain_lineup/low_energy_header");
        settings.HeaderSuffixImage = HeaderImage(shell::references::TutorialHeaderImageType::ENERGY_CARD);
        settings.OnClosedCallback = [card] {
            if (card) card->IsDraggable = true;
        };
        highlighter->HighlightTutorial(slot->Object(), LocalizationManager::Term("tutorial/new/explain_lineup/low_energy"),
                                       BoostEnergy::BOOST_ENERGY(), std::move(settings));
    });
    tutorials->TryTriggerTutorialState(BoostEnergy::RETURN_TO_HOME(), [self] {
        if (!self) return;
        // Without a bottom bar there is no button to point at.
        const auto bar = shell::bars::BarManager::BottomBar();
        // Without a bar the target is null and Highlight returns without showing anything.
        self->Highlight(bar ? bar->GetButton(SceneType::HOME) : nullptr, "tutorial/new/explain_lineup/return_to_home",
                        BoostEnergy::RETURN_TO_HOME());
    });
}

}  // namespace game::screens::squad
