#pragma once
// The place-bid popup (PLACE_BID): "Root" with the "Panel": "PriceText",
// "BidOptions" (the option row, its hidden "OptionTemplate"),
// "RemainingBalanceLabel", "RemainingBalanceAmountText", "ContractInfoText",
// "ContractPreview" (the previews, from the hidden
// "ContractPreviewTemplate": "CostText", "SeasonsText"), "PlaceBidButton"
// (its "Label" the localised term and the coin cost) and "CloseButton".

namespace engine {
class Scene;
}

namespace game::screens::facilities_transfers {

void BuildPlaceBidScene(engine::Scene& scene);

}  // namespace game::screens::facilities_transfers
