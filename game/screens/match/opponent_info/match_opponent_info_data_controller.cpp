/*
 * Fills the opponent popup from the live match's opponent team whenever the scene is enabled. The
 * description, the line-up and the jerseys are written at once from the live team, while the
 * team's name and its manager arrive later through request callbacks. Those callbacks carry a
 * handle and the number of their set-up, so an answer that comes after a newer set-up, or after
 * the controller is gone, is dropped. The player cards come from a single pool made in Prepare,
 * which therefore has to run before the first line-up.
 */
#include "game/screens/match/opponent_info/match_opponent_info_data_controller.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "client_data/account/requests/account_requests.h"
#include "client_data/match/live/live_player_data_container.h"
#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/containers/team_tactics_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/player/simple/simple_player.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::match::opponent_info {

namespace {

using client_data::account::AccountRequests;
using client_data::match::live::LivePlayerDataContainer;
using client_data::rewards::requests::RewardRequests;
using client_data::team::requests::TeamInfoRequests;
using common::logging::Logger;
using network::core::enums::EnumExtensions;
using network::core::status::RequestStatus;
using views::team::draggable::DraggablePlayer;
using views::team::draggable::DraggablePlayerSlot;
using views::team::lineup::ILineupSlot;
using FormationSlot = ILineupSlot::FormationSlot;
using ManagerLevelProgress = client_data::rewards::progress::ManagerLevelProgressDataContainer;

// A handle that is unset or whose label is gone is skipped, so the other texts are still filled.
void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void MatchOpponentInfoDataController::Prepare() {
    if (prepared_) return;
    // Set before the work, so that a wake after an early enabling finds it done. A second run
    // would destroy the slots a line-up already uses and replace the pool its cards came from.
    prepared_ = true;
    // The board builds its own slots when a formation is applied.
    if (views::team::formation::PlayerFormationRoot* root = playerFormationRoot.Get()) {
        // Destroyed at once rather than later, because SceneEnabled can go on to apply a formation
        // and ask for the slots within the same call.
        for (ILineupSlot* slot : root->GetAllSlots(true)) engine::DestroyNow(slot->Object());
    }
    if (engine::SceneObject* playerTemplate = draggablePlayerTemplate.Get()) {
        // One card for each of the eleven starters is made up front. Without a template the pool
        // stays undefined, and SetupLineup then places no cards.
        playerPool = toolkit::pools::ObjectPool(playerTemplate, &Object(), PRE_INITIATED_PLAYERS,
                                                toolkit::pools::ChildHierarchyModifier::DEFAULT);
    }
}

// Reads the team afresh at each enabling. Prepare has to come first, since SetupLineup uses its
// pool and its cleared board; the three set-ups write separate parts of the popup.
void MatchOpponentInfoDataController::SceneEnabled() {
    Prepare();
    const live_match::team::LiveTeam& team = live_match::match::LiveMatch::OpponentsTeam();
    SetupInfo(team);
    SetupDescription(team);
    SetupLineup(team);
}

void MatchOpponentInfoDataController::TransitionedTo() {
    using services::preferences::PreferenceUtilities;
    using framework::core::identifiers::PreferenceIdentifiers;
    // Answers true only the first time, so the event is logged once on a device however often the
    // popup opens.
    if (PreferenceUtilities::SingleTriggerPreference(PreferenceIdentifiers::SingleTrigger::VIEWED_OPPONENT_LINEUP())) {
        services::analytics::AnalyticsManager::LogEvent(
            framework::core::identifiers::AnalyticsIdentifiers::Match::VIEW_OPPONENT_LINEUP());
    }
}

void MatchOpponentInfoDataController::ClosePopup() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

// Writes the name, the level and the bar together, so that no value of an earlier manager stays
// beside a new one. A progress of 0 empties the bar.
void MatchOpponentInfoDataController::SetManager(const std::string& name, int level, float progress) {
    SetText(managerNameText, name);
    SetText(managerLevelText, std::to_string(level));
    toolkit::progress::ImageFill::Set(experienceProgressFillImage.Get(), progress);
}

void MatchOpponentInfoDataController::SetupInfo(const live_match::team::LiveTeam& team) {
    // A team without an id still sends its requests, with an empty one; the manager is then filled
    // by the fallback below.
    const std::string teamId = team.GUID().value_or(std::string());
    // If the popup is enabled twice in a row, the answers asked for by set-up 1 find setups_ at 2
    // when they arrive and are dropped; only those of set-up 2 write texts.
    const unsigned setup = ++setups_;
    const engine::Handle<MatchOpponentInfoDataController> self(*this);
    // Called when an answer arrives, not when the request is sent: the handle covers a controller
    // destroyed meanwhile, the number a newer set-up. The callbacks go through it instead of
    // capturing this.
    const auto current = [self, setup]() -> MatchOpponentInfoDataController* { return self && self->setups_ == setup ? self.Get() : nullptr; };
    // The status is ignored on purpose of the text: a missing name empties the label, so that the
    // name of an earlier opponent can't stay.
    TeamInfoRequests::RequestGetTeamNameInTeam(teamId, [current](RequestStatus, std::optional<std::string> name) {
        if (MatchOpponentInfoDataController* live = current()) SetText(live->teamNameText, name.value_or(std::string()));
    });
    AccountRequests::RequestGetShortenedFullNameInTeam(teamId, [current, teamId](RequestStatus status, std::string name) {
        // Checked before the status, so that an outdated answer starts no further request. The
        // inner callbacks check again, because a new set-up can begin while the level is being
        // read.
        if (current() == nullptr) return;
        if (status.IsSuccess()) {
            RewardRequests::RequestGetManagerLevelProgress(
                teamId, [current, name](RequestStatus levelStatus, ManagerLevelProgress progress) {
                    MatchOpponentInfoDataController* live = current();
                    if (live == nullptr) return;
                    // The name is shown even when the level can't be read; the manager then stands
                    // at level 1 with an empty bar.
                    const bool read = levelStatus.IsSuccess();
                    live->SetManager(name, read ? progress.AchievedLevel() : 1, read ? progress.ProgressToNextLevel() : 0.0F);
                });
            return;
        }
        // A team without a manager account: the user's own level stands in.
        RewardRequests::RequestGetMyManagerLevelProgress([current](RequestStatus levelStatus, ManagerLevelProgress progress) {
            // Only the level is taken from the user's progress. The name is cleared and the bar
            // stays empty even when the read succeeds; a failed read gives level 1.
            if (MatchOpponentInfoDataController* live = current()) {
                live->SetManager(std::string(), levelStatus.IsSuccess() ? progress.AchievedLevel() : 1, 0.0F);
            }
        });
    });
}

void MatchOpponentInfoDataController::SetupDescription(const live_match::team::LiveTeam& team) {
    const auto tactics = team.GetTactics();
    // Without tactics there is neither a formation nor a mentality to name, and clearing the text
    // removes the description of an earlier opponent.
    if (!tactics) {
        SetText(descriptionText, std::string());
        return;
    }
    // The tags are markup for the label: a 4-4-2 becomes "<b>4-4-2</b>".
    const std::string formation =
        "<b>" + shell::text::StringUtilities::TeamFormationToString(tactics->TeamFormation().Selected()) + "</b>";
    std::string mentality;
    // Without the translation manager the mentality stays empty between its colour tags, and the
    // rest of the sentence is still shown.
    if (const auto translations = shell::references::TranslationReferenceManager::Instance(); !translations.IsEmpty()) {
        mentality = translations->GetString(tactics->Mentality().Selected());
    }
    mentality = "<color=#F04040>" + mentality + "</color>";
    // The parameters go in by position, the formation first and the mentality second, so their
    // order has to match the placeholders of the translated term.
    const std::string description = toolkit::basics::StringExtensions::InsertParameters(
        shell::localization::LocalizationManager::Term(DESCRIPTION_TERM), std::vector<std::string>{formation, mentality});
    SetText(descriptionText, description);
}

// Rebuilds the line-up from nothing: the cards go back to the pool, the board gets the formation's
// slots, and each player is matched to a slot by its formation slot.
void MatchOpponentInfoDataController::SetupLineup(const live_match::team::LiveTeam& team) {
    const auto tactics = team.GetTactics();
    views::team::formation::PlayerFormationRoot* root = playerFormationRoot.Get();
    // Both the pool and the list are emptied before the early return, so that a team without
    // tactics doesn't show the cards of the opponent before it.
    if (playerPool.IsDefined()) playerPool.ResetPooledObjects();
    draggablePlayers.clear();
    if (!tactics || root == nullptr) return;
    const auto formation = tactics->TeamFormation().Selected();
    const std::string formationName = EnumExtensions::MemberName(formation);
    // The board makes its slots here, so they can be collected only afterwards.
    root->ApplyFormation(formation);
    Logger::LogInfo("Match Opponent Info - Opponent {0} Formation {1}", team.GUID().value_or(std::string()), formationName);
    std::vector<ILineupSlot*> freeSlots = root->GetAllSlots(false);

    team.EnumeratePlayers([&](const LivePlayerDataContainer& player) {
        const FormationSlot at = player.TeamFormationSlot();
        const std::string slotName = EnumExtensions::MemberName(at);
        const auto found = std::find_if(freeSlots.begin(), freeSlots.end(),
                                        [at](const ILineupSlot* slot) { return slot->TeamFormationSlot() == at; });
        // A player whose slot the formation lacks, such as one in a 4-3-3 slot while the team
        // plays a 4-4-2, is logged and left out; the remaining players are still placed.
        if (found == freeSlots.end()) {
            Logger::LogInfo("Match Opponent Info - No {0} slot in formation {1}!", slotName, formationName);
            return;
        }
        Logger::LogInfo("Match Opponent Info - {0} slot in formation {1}", slotName, formationName);
        ILineupSlot* slot = *found;
        // Bench slots share one value, so taking the matched one out of the list lets the next
        // bench player match another. When none is left, that player is logged as having no slot.
        if (at == FormationSlot::NONE || at == FormationSlot::BENCH) {
            // The line-up shows the starting eleven only.
            freeSlots.erase(found);
            return;
        }
        DraggablePlayer* card = playerPool.IsDefined() ? playerPool.GetPooledObject<DraggablePlayer>() : nullptr;
        // No pool, or no card from it, leaves this player out without stopping the others.
        if (card == nullptr) return;
        // The card's slot and its parent in the scene have to name the same slot. SetupJerseys
        // later asks the card for its formation slot to find the goalkeeper.
        card->SetCurrentSlot(slot);
        framework::utilities::scene_objects::SceneObjectUtilities::SetParentAndResetLocal(card->Object(),
                                                                                           &slot->DraggableRoot());
        card->ApplyPlayerLive(player);
        card->SetRatingLive(player);
        // The highlight belongs to DraggablePlayerSlot and not to the slot interface, so slots of
        // another kind are passed over.
        if (auto* playerSlot = dynamic_cast<DraggablePlayerSlot*>(slot)) playerSlot->HighlightFormationChange(false);
        // A pooled card may have been used before, so its swap preview and dragging are set again
        // each time; this board is only for looking at.
        card->SetPreviewSwap(DraggablePlayer::SwapType::NONE);
        card->IsDraggable = false;
        // Kept as a handle, so that a card destroyed later reads as null in SetupJerseys instead
        // of dangling.
        draggablePlayers.emplace_back(*card);
    });

    // Runs after the last card is placed and covers the empty slots too. The board is asked again
    // because freeSlots has lost the bench slots matched above.
    for (ILineupSlot* slot : root->GetAllSlots(false)) slot->UpdateVisuals();
    SetupJerseys(team);
}

// Works on the cards in draggablePlayers, so it has to follow their placing. The choice goes from
// the external picture to the goalkeeper's jersey to the team's own.
void MatchOpponentInfoDataController::SetupJerseys(const live_match::team::LiveTeam& team) {
    const auto jersey = team.Jersey();
    const auto emblem = team.Emblem();
    for (const auto& handle : draggablePlayers) {
        DraggablePlayer* card = handle.Get();
        if (card == nullptr) continue;
        const auto* player = card->PlayerData();
        views::player::SimplePlayer* simple = card->SimplePlayer();
        views::team::TeamJersey* shirt = simple != nullptr ? simple->TeamJersey() : nullptr;
        // The picture comes before the goalkeeper's jersey, so an external goalkeeper keeps it. If
        // the picture's path is empty or the card has no shirt, the player falls through to the
        // ordinary jerseys.
        if (player != nullptr && player->IsExternalPlayer() && !player->ExternalImage().empty() && shirt != nullptr) {
            shirt->ApplyExternalImage(player->ExternalImage());
        } else if (card->GetFormationSlot() == FormationSlot::GOALKEEPER) {
            card->ApplyGoalkeeperJersey();
        } else {
            card->ApplyJersey(jersey);
        }
        // The emblem goes on whichever shirt was chosen, the external one included.
        card->ApplyEmblem(emblem);
    }
}

}  // namespace game::screens::match::opponent_info
