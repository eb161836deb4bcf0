#pragma once
// What the transfer facility's pages share: a row's press opens its player,
// its emblem is drawn once the player and the jersey have answered, and a
// page shows nothing while the facility is locked, as the market does.
//
// Main thread only.

#include <functional>
#include <memory>

#include "client_data/facilities/upgrades/facility_requests.h"
#include "engine/scene/handle.h"
#include "game/framework/core/requests/request_group.h"
#include "game/views/transfer/player_auction_item.h"

namespace game::screens::facilities_transfers {

// The row's engine button presses the row, once however often it is reused.
void BindAuctionRowPress(views::transfer::PlayerAuctionItem& row);

// Adds the player of the row to `group`, which holds the jersey request
// already, starts it handled and draws the emblem; a row reused for another
// player since keeps that one's.
void DrawAuctionRowEmblem(const std::shared_ptr<framework::core::requests::RequestGroup>& group,
                          views::transfer::PlayerAuctionItem& row);

// The callback of the user's transfer facility read: `load` on the
// controller, unless the facility is locked by the manager level.
template <class Controller>
std::function<void(client_data::facilities::FacilityDataContainer)> UnlessTransferLocked(
    Controller& controller, void (Controller::*load)()) {
    return [self = engine::Handle<Controller>(controller),
            load](client_data::facilities::FacilityDataContainer facility) {
        Controller* live = self.Get();
        if (live != nullptr && !facility.ManagerLevelUnlock().IsLocked())
            (live->*load)();
    };
}

}  // namespace game::screens::facilities_transfers
