#pragma once
// PlaceBidDataController: the place-bid popup (PLACE_BID) for one auction,
// whose GUID is the context's ID. A bid auction offers its next bids as a
// row of options; each selection reads the cash, the auction and the
// default contract length anew and shows the bid's price, the cash left
// after it, the renewal lengths still affordable, and arms the place-bid
// button with the auction as read. A buy-now auction shows its price and
// preview and arms nothing. After a bid the user lands on the market.
//
// Only the answer of the latest selection writes: an earlier one, answering
// late, would show one price while the button bids another.
//
// Main thread only.

#include <cstdint>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine
namespace client_data::transfer {
class TransferPlayerDataContainer;
}
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::toggles {
class ToggleButtons;
}

namespace game::screens::facilities_transfers {

class PlaceBidDataController final : public framework::core::controllers::DataController {
public:
    using Auction = client_data::transfer::TransferPlayerDataContainer;

    // Scene data.
    engine::Handle<engine::TextLabel> priceText;
    engine::Handle<toolkit::toggles::ToggleButtons> bidOptions;
    engine::Handle<engine::TextLabel> remainingBalanceAmountText;
    engine::Handle<engine::TextLabel> remainingBalanceLabel;
    engine::Handle<engine::TextLabel> contractInfoText;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> placeBidButton;
    engine::Handle<shell::localization::LocalizedTermText> placeBidLabel;
    engine::Handle<engine::SceneObject> contractPreviewContainer;
    engine::Handle<engine::SceneObject> contractPreviewTemplate;

    // The selected bid option.
    int currentBidIndex = 0;

    void ToggleBidAmount(int bidOptionIndex);

protected:
    void OnWake() override;
    void LoadContent() override;

private:
    void ShowBuyNow(const Auction& auction, std::int64_t cash, std::int32_t defaultTransferContractLength);
    void ShowBidOptions(const Auction& auction);
    void ShowBid(const Auction& auction, std::int64_t cash, std::int32_t defaultTransferContractLength);
    // No option at the selected index: nothing to show or to bid.
    void ShowNoOption();
    void SetupContractPreview(const Auction& auction, std::int64_t remainingBalance,
                              std::int32_t defaultTransferContractLength);

    toolkit::pools::ObjectPool contractPreviewPool_;
};

}  // namespace game::screens::facilities_transfers
