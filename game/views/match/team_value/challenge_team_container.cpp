/*
 * Switches a seat between club emblem and placeholder: both methods end in the same switch, which
 * sets the two sides to opposite states, and new emblem data is applied before the emblem is
 * turned on.
 */
#include "game/views/match/team_value/challenge_team_container.h"

namespace game::views::match {

void ChallengeTeamContainer::SetEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblemData) {
    if (team::TeamEmblem* shown = emblem.Get()) shown->ApplyEmblem(emblemData);
    SetEmblemActive(true);
}

void ChallengeTeamContainer::SetEmblemActive(bool active) {
    if (team::TeamEmblem* shown = emblem.Get()) {
        shown->Object().SetActive(active);
        shown->SetSymbolActive(active);
    }
    if (engine::TextLabel* placeholder = emblemText.Get()) placeholder->Object().SetActive(!active);
    if (engine::Image* placeholder = emblemBackgroundImage.Get()) placeholder->Object().SetActive(!active);
}

}  // namespace game::views::match
