#pragma once
// The match cards the user's team takes into its next match. Each request
// runs its body as a tracked task under its own name and answers once, on
// the main thread, with a status first.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/status/request_status.h"

namespace client_data::match::requests {

using network::core::status::RequestStatus;

class MatchSelectionRequests {
public:
    using StatusCallback = std::function<void(RequestStatus)>;
    using Slots = std::shared_ptr<std::vector<rewards::progress::ManagerLevelUnlockDataContainer>>;
    using SlotsCallback = std::function<void(RequestStatus, Slots)>;
    using MatchCard =
        std::pair<::Enum::Services::InventoryItem::MatchCardType, ::Enum::Services::InventoryItem::CardRarity>;

    MatchSelectionRequests() = delete;

    // The match-card slots, after the reward-track and team documents: the
    // slots every team has (level 1), then one per manager level that adds
    // slots (the level index plus one), in that order; the first ones are
    // unlocked, as many as the team record holds now, and every entry carries
    // the user's manager-level progress. The sign-in is not checked: signed
    // out, the missing team or track fails the request.
    static void RequestGetUnlockedMatchCardSlots(SlotsCallback callback);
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
