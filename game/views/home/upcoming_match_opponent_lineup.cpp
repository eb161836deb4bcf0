/*
 * Shows the opponent's players as locked tokens on a pitch that starts hidden. Waking prepares an
 * empty pitch and a token pool, SetupLineup fills the pitch, and ShowLineup alone makes it
 * visible, so a line-up can be built while hidden. SetupLineup works in two passes: it first puts
 * a token under the slot matching each player's position, then dresses the tokens after the slots
 * have updated their visuals. The pool, draggablePlayers and IsSetupFor carry the state from one
 * set-up to the next.
 */
#include "game/views/home/upcoming_match_opponent_lineup.h"

#include <algorithm>
#include <utility>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "common/logging/logger.h"
#include "engine/scene/engine.h"
#include "game/framework/utilities/scene_objects/scene_object_utilities.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "game/views/team/formation/player_formation_root.h"
#include "network/core/enums/enum_extensions.h"

namespace game::views::home {

using common::logging::Logger;
using network::core::enums::EnumExtensions;
using team::draggable::DraggablePlayer;
using team::lineup::ILineupSlot;
using FormationSlot = ILineupSlot::FormationSlot;

void UpcomingMatchOpponentLineup::OnWake() {
    team::formation::PlayerFormationRoot* pitch = playerFormationRoot.Get();
    // The scene's own slots go; the pitch makes its own.
    if (pitch != nullptr) {
        for (ILineupSlot* slot : pitch->GetAllSlots(true)) engine::DestroyNow(slot->Object());
    }
    if (draggablePlayerTemplate) {
        // Without a template the pool stays undefined, which is why SetupLineup checks IsDefined
        // before each use.
        playerPool = toolkit::pools::ObjectPool(draggablePlayerTemplate.Get(), &Object(), PRE_INITIATED_PLAYERS,
                                                toolkit::pools::ChildHierarchyModifier::DEFAULT);
    }
    if (pitch != nullptr) pitch->Object().SetActive(false);
}

void UpcomingMatchOpponentLineup::SetupLineup(
    const std::string& opponentGUID, TeamFormation formation,
    const std::vector<client_data::player::containers::PlayerDataContainer>& allPlayers,
    const client_data::team::containers::TeamJerseyDataContainer& teamJersey,
    const client_data::team::containers::TeamEmblemDataContainer& teamEmblem) {
    const std::string formationName = EnumExtensions::MemberName(formation);
    Logger::LogInfo("Match Opponent Info - Opponent {0} Formation {1}", opponentGUID, formationName);
    team::formation::PlayerFormationRoot* pitch = playerFormationRoot.Get();
    std::vector<ILineupSlot*> slots;
    if (pitch != nullptr) {
        // The formation goes first, because the slots fetched next are the ones the players are
        // matched against. Without a pitch the list stays empty and each player ends in the log
        // branch below.
        pitch->ApplyFormation(formation);
        slots = pitch->GetAllSlots(false);
    }
    // The previous set-up's tokens are given up before new ones are drawn, and the handles to them
    // are dropped at the same time.
    if (playerPool.IsDefined()) playerPool.ResetPooledObjects();
    draggablePlayers.clear();

    std::vector<std::pair<DraggablePlayer*, FormationSlot>> placed;
    for (const auto& player : allPlayers) {
        const FormationSlot at = player.TeamFormationSlot();
        const auto found = std::find_if(slots.begin(), slots.end(),
                                        [at](const ILineupSlot* slot) { return slot->TeamFormationSlot() == at; });
        if (found == slots.end()) {
            Logger::LogInfo("Match Opponent Info - No " + EnumExtensions::MemberName(at) + " slot in formation " +
                            formationName);
            continue;
        }
        ILineupSlot* slot = *found;
        // A bench player uses up one slot of the local list and gets no token. With two bench
        // slots and three bench players, the third finds none left and is logged.
        if (at == FormationSlot::NONE || at == FormationSlot::BENCH) {
            slots.erase(found);
            continue;
        }
        DraggablePlayer* token = playerPool.IsDefined() ? playerPool.GetPooledObject<DraggablePlayer>() : nullptr;
        if (token == nullptr) continue;
        token->ApplyPlayer(player, false);
        token->SetCurrentSlot(slot);
        framework::utilities::scene_objects::SceneObjectUtilities::SetParentAndResetLocal(token->Object(),
                                                                                           &slot->DraggableRoot());
        token->IsDraggable = false;
        draggablePlayers.emplace_back(*token);
        // The position is kept beside the token because the jersey is chosen only in the last
        // loop.
        placed.emplace_back(token, at);
    }
    if (pitch != nullptr) {
        // The slots are fetched again because bench players have removed entries from the local
        // list.
        for (ILineupSlot* slot : pitch->GetAllSlots(false)) slot->UpdateVisuals();
    }
    for (const auto& [token, at] : placed) {
        if (at == FormationSlot::GOALKEEPER) {
            token->ApplyGoalkeeperJersey();
        } else {
            token->ApplyJersey(teamJersey);
        }
        token->ApplyEmblem(teamEmblem);
    }
    // Written last, and also when some players were skipped, so it names the opponent handled, not
    // a complete line-up.
    IsSetupFor = opponentGUID;
}

void UpcomingMatchOpponentLineup::ShowLineup(bool show) {
    Logger::LogInfo(std::string("Match Opponent Info - ") + (show ? "Showing" : "Hiding") + " lineup");
    if (team::formation::PlayerFormationRoot* pitch = playerFormationRoot.Get()) pitch->Object().SetActive(show);
}

}  // namespace game::views::home
