#pragma once
// The contract preview of a bid: which renewal lengths of the auctioned
// player the user could still afford after paying the bid. Shared by the
// place-bid popup and the bid window of the player details, which place
// the two texts differently.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::views::transfer {

struct ContractPreviewTexts {
    // "transfer/included_contract" with the default contract length.
    std::string contractText;
    // Due when the longest renewal is out of reach: the longest affordable
    // one, or the full warning when none is affordable.
    std::optional<std::string> warning;
};

// Fills `previewPool` (of ContractPreviewObject) with one preview per
// renewal length, in order, each affordable when `remainingBalance` covers
// its cost, and answers the texts.
ContractPreviewTexts SetupContractPreview(const client_data::transfer::TransferPlayerDataContainer& auction,
                                          std::int64_t remainingBalance, std::int32_t defaultTransferContractLength,
                                          toolkit::pools::ObjectPool& previewPool);

}  // namespace game::views::transfer
