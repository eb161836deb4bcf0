/*
 * Fills the answer to a pack opening from plain values, leaving out the lists that would be empty.
 */
#include "testing/inventory/pack_opening.h"

namespace test_kit::inventory {

std::shared_ptr<PackOpenResponse> PackOpen(
    std::string packId,
    std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>> cards,
    std::uint32_t cash, std::uint32_t coins, std::vector<std::string> players) {
    auto open = std::make_shared<PackOpenResponse>();
    open->Identifier = std::move(packId);
    open->AddedCash = cash;
    open->AddedCoins = coins;
    // No cards leaves OpenedCards null, so readers meet an absent list and not an empty one.
    if (!cards.empty()) {
        open->OpenedCards = std::make_shared<
            std::vector<std::shared_ptr<::Message::Services::InventoryItem::CardResponse>>>(
            std::move(cards));
    }
    if (!players.empty()) {
        // The message holds optional ids, so each string is copied into one.
        open->OpenedPlayers = std::make_shared<std::vector<std::optional<std::string>>>(
            players.begin(), players.end());
    }
    return open;
}

}  // namespace test_kit::inventory
