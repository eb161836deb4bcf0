#pragma once
// TransferWatchListDataController: the transfer facility's watch list (a
// page of TRANSFER_FACILITY). One list of the running auctions the user's
// team is in, its own listings and the auctions it has bid on, soonest
// ending first whichever list they came from; ended ones are never shown.
// Each row shows the player's emblem in the jersey of the player's team and,
// on another team's auction with bids, the highest bidder's team name.
//
// Built on each load; it does not follow auction changes. Like the market,
// it shows nothing while the facility is locked. A failed listing
// or bid read keeps the list as it was; a failed emblem or bidder name leaves
// that part of its row empty. Only the newest load's answer is drawn.
//
// Main thread only.

#include <cstdint>

#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::screens::facilities_transfers {

class TransferWatchListDataController final : public framework::core::controllers::DataController {
public:
    using PlayerList = client_data::transfer::TransferPlayerList;

    TransferWatchListDataController() = default;

    // Scene data. The row template carries a PlayerAuctionItem and an engine
    // button.
    engine::Handle<engine::SceneObject> listParent;
    engine::Handle<engine::SceneObject> detailedAuctionTemplate;

    const toolkit::pools::ObjectPool& RowPool() const noexcept { return rowPool_; }

    void Refresh();

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void Show(const PlayerList& listings, const PlayerList& bids);
    void ShowEntry(const client_data::transfer::TransferPlayerDataContainer& entry);

    toolkit::pools::ObjectPool rowPool_;
    std::uint64_t loads_ = 0;
};

}  // namespace game::screens::facilities_transfers
