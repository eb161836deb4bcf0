/*
 * Shows one player of the loan list and blends its scale and dimming with a highlight amount.
 * SetupPlayer stores whether the player can be transferred, and SetHighlighting reads that, so
 * set-up comes first. Set-up leaves the scale alone, so a reused entry keeps its old scale until
 * the next highlight call.
 */
#include "game/views/social/player_loan_selection.h"

#include <algorithm>

#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"

namespace game::views::social {

void PlayerLoanSelection::SetupPlayer(const client_data::player::containers::PlayerDataContainer& player,
                                      const client_data::team::containers::TeamJerseyDataContainer& teamJersey) {
    if (player::PlayerContainer* container = playerContainer.Get()) {
        container->SetupPlayer(player);
        container->SetJersey(teamJersey);
    }
    if (player::PlayerEmblem* emblem = playerEmblem.Get()) emblem->Setup(player, teamJersey, true);
    const bool loaned = player.HasActiveLoan();
    const bool lender = player.LoanDataContainer().IAmLender();
    // At most one of the two images is on: the borrower's side sees "in", the lender's "out", and
    // without an active loan both are hidden.
    if (engine::Image* in = transferInImage.Get()) in->Object().SetActive(loaned && !lender);
    if (engine::Image* out = transferOutImage.Get()) out->Object().SetActive(loaned && lender);
    canTransfer_ = player.CanTransfer();
    if (engine::GroupVisibility* group = dimming.Get()) group->SetOpacity(canTransfer_ ? minDimming : maxDimming);
}

void PlayerLoanSelection::SetHighlighting(float highlightAmount) {
    const float h = std::clamp(highlightAmount, 0.0F, 1.0F);
    if (player::PlayerContainer* container = playerContainer.Get()) {
        // With the default range, 0.5 gives 0.8 + 0.5 * 0.2 = 0.9.
        const float scale = minScale + h * (maxScale - minScale);
        engine::LayoutRect::On(container->Object()).SetLocalScale({scale, scale});
    }
    // Zero pins the opacity at maxDimming for a player that cannot be transferred, though it still
    // grows. At 0.5 a transferable one gets 0.5 + 0.5 * (0 - 0.5) = 0.25.
    const float d = canTransfer_ ? h : 0.0F;
    if (engine::GroupVisibility* group = dimming.Get()) group->SetOpacity(maxDimming + d * (minDimming - maxDimming));
}

}  // namespace game::views::social
