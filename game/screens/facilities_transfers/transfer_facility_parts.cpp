/*
 * Gives pooled auction rows their press listener and their emblem. Both callbacks hold a handle to
 * the row, so a press or an answer that comes after the row is gone does nothing.
 */
#include "game/screens/facilities_transfers/transfer_facility_parts.h"

#include <string>

#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/handle.h"
#include "engine/widgets/button.h"
#include "game/toolkit/basics/ui_event_extensions.h"

namespace game::screens::facilities_transfers {

using views::transfer::PlayerAuctionItem;

void BindAuctionRowPress(PlayerAuctionItem& row) {
    auto* button = row.Object().GetComponent<engine::Button>();
    if (button == nullptr)
        return;
    // Runs again each time a pooled row is reused, so the listener is refreshed, not added;
    // otherwise one tap could press the row several times.
    toolkit::basics::UiEventExtensions::RefreshListener(
        button->OnClick(), [row = engine::Handle<PlayerAuctionItem>(row)] {
            if (PlayerAuctionItem* live = row.Get())
                live->Pressed();
        });
}

void DrawAuctionRowEmblem(const std::shared_ptr<framework::core::requests::RequestGroup>& group,
                          PlayerAuctionItem& row) {
    const std::string guid = row.playerGUID();
    // Added after the jersey, hence the callback's second parameter.
    group->AddRequest(&client_data::player::requests::PlayerRequests::RequestGetPlayer, {}, guid);
    group->StartHandledRequests([row = engine::Handle<PlayerAuctionItem>(row), guid](
                                    client_data::team::containers::TeamJerseyDataContainer jersey,
                                    client_data::player::containers::PlayerDataContainer player) {
        PlayerAuctionItem* live = row.Get();
        // If the row was set up for player A and now shows B, A's late answer no longer matches
        // and is dropped.
        if (live == nullptr || live->playerGUID() != guid)
            return;
        live->SetupPlayerEmblem(player, jersey);
    });
}

}  // namespace game::screens::facilities_transfers
