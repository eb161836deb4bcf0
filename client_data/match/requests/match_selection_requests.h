#pragma once
// The match cards the user's team takes into its next match. Each request
// runs its body as a tracked task under its own name and answers once, on
// the main thread, with a status first.

#include <functional>
#include <utility>
#include <vector>

#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status.h"

namespace client_data::match::requests {

using network::core::status::RequestStatus;

class MatchSelectionRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    using MatchCard =
        std::pair<::Enum::Services::InventoryItem::MatchCardType, ::Enum::Services::InventoryItem::CardRarity>;

    MatchSelectionRequests() = delete;

    // Stores `matchCards` into the team's unlocked slots, in order; the slots
    // after them are emptied. Signed out answers 401, more cards than
    // unlocked slots answer 400 and send nothing. An answer arriving after a
    // logout is not stored.
    static void RequestSetMatchCardSelections(std::vector<MatchCard> matchCards, StatusCallback callback);
    // Fills the unlocked slots from the user's owned match cards, lower kinds
    // and, within a kind, lower rarities first; slots left over stay empty.
    static void RequestFillMatchCardSelections(StatusCallback callback);
};

}  // namespace client_data::match::requests
