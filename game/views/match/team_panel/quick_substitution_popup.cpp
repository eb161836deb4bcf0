/*
 * Offers one substitution, counts down while it is on show and sends the swap when it is accepted.
 * Showing a suggestion stores the two player ids, whether the substitute is on the bench, and the
 * time left; clock ticks and the accept control later work from that stored state alone. Jerseys
 * and emblems are applied by a separate call, which leaves the stored state untouched.
 */
#include "game/views/match/team_panel/quick_substitution_popup.h"

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "game/views/match/state/match_manager.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/service/live_match_requests.h"

namespace game::views::match {

namespace {

using live_match::service::LiveMatchRequests;
using FormationSlot = team::draggable::DraggablePlayer::FormationSlot;

void Fill(const engine::Handle<team::draggable::DraggablePlayer>& token,
          const client_data::match::live::LivePlayerDataContainer& player) {
    team::draggable::DraggablePlayer* card = token.Get();
    if (card == nullptr) return;
    card->ApplyPlayerLive(player);
    card->IsDraggable = false;
}

// An external player wears their own image when there is one; with an empty image the team jersey
// is used instead. The emblem is applied in both cases.
void Dress(const engine::Handle<team::draggable::DraggablePlayer>& token,
           const client_data::match::live::LivePlayerDataContainer& player,
           const client_data::team::containers::TeamJerseyDataContainer& jersey,
           const client_data::team::containers::TeamEmblemDataContainer& emblem) {
    team::draggable::DraggablePlayer* card = token.Get();
    if (card == nullptr) return;
    if (player.IsExternalPlayer() && !player.ExternalImage().empty()) {
        if (team::TeamJersey* shirt = card->shirt.Get()) shirt->ApplyExternalImage(player.ExternalImage());
    } else {
        card->ApplyJersey(jersey);
    }
    card->ApplyEmblem(emblem);
}

}  // namespace

// A second call while the popup is open replaces the pair and starts the countdown afresh.
void QuickSubstitutionPopup::ShowSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayerStruct,
                                                        const LivePlayerDataContainer& playerToReplaceStruct,
                                                        bool showCloseButton) {
    Object().SetActive(true);
    // Kept for the accept step, which sends a different request for a bench player than for one on
    // the field.
    substituteIsBenched_ = substitutePlayerStruct.TeamFormationSlot() == FormationSlot::BENCH;
    substitutePlayerGUID_ = substitutePlayerStruct.GUID();
    playerToReplaceGUID_ = playerToReplaceStruct.GUID();
    Fill(substitutePlayer, substitutePlayerStruct);
    Fill(playerToReplace, playerToReplaceStruct);
    if (engine::SceneObject* close = closeButton.Get()) close->SetActive(showCloseButton);
    const auto manager = MatchManager::Instance();
    const float timeScale = manager ? manager->TimeScale() : MatchManager::DEFAULT_TIME_SCALE;
    // Converts real seconds to match seconds: at a time scale of 18, 6 seconds become 108 ticks.
    remainingDuration_ = timeScale * POPUP_DURATION;
}

void QuickSubstitutionPopup::SetJerseyAndEmblem(const LivePlayerDataContainer& substitutePlayerData,
                                                const LivePlayerDataContainer& playerToReplaceData,
                                                const TeamJerseyDataContainer& jersey,
                                                const TeamEmblemDataContainer& emblem) {
    Dress(substitutePlayer, substitutePlayerData, jersey, emblem);
    Dress(playerToReplace, playerToReplaceData, jersey, emblem);
}

void QuickSubstitutionPopup::OnMatchClockTick() {
    // A hidden popup does not count, so ticks may go on arriving after it has closed.
    if (!Object().IsActiveSelf()) return;
    remainingDuration_ -= 1.0F;
    if (remainingDuration_ <= 0.0F) Object().SetActive(false);
}

// The swap has to be previewed before the apply request, which is sent without naming any players.
void QuickSubstitutionPopup::ExecuteSuggestedSubstitution() {
    if (substituteIsBenched_) {
        LiveMatchRequests::RequestPreviewSwapPlayers(substitutePlayerGUID_, playerToReplaceGUID_);
    } else {
        LiveMatchRequests::RequestPreviewSwapPlayersOnField(substitutePlayerGUID_, playerToReplaceGUID_);
    }
    LiveMatchRequests::RequestApplyPreviewChanges();
    Object().SetActive(false);
}

}  // namespace game::views::match
