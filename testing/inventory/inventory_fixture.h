#pragma once
// The fixture of tests of the inventory manager and what builds on it,
// against the loopback inventory-item and player services: the data-area
// fixture with the user signed in, cards and packs of that user as the
// service sends them, the owned-list reads served, and the paths of the
// owned-list and booster-use calls.
//
// The card and pack maps live for the whole process: the fixture empties
// them and drops MyInventory afterwards, so a repeated test starts as the
// first run did.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "testing/inventory/card_records.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/cached_data_fixture.h"

namespace test_kit::inventory {

inline const std::string GET_CARD_BY_OWNER_PATH = "/api/inventoryitem/getcardbyowner/";
inline const std::string GET_PACK_BY_OWNER_PATH = "/api/inventoryitem/getpackbyowner/";
inline const std::string USE_BOOSTER_CARD_PATH = "/api/inventoryitem/useboostercard";

class InventoryTest : public player_data::CachedDataTest {
protected:
    using InventoryManager = ::client_data::inventory::InventoryManager;

    void SetUp() override;
    void TearDown() override;

    // The signed-in user's id (also the id of the user's team).
    std::string Me() const { return Id("me"); }

    // A new manager for the user, stored as MyInventory.
    std::shared_ptr<InventoryManager> SignIn();

    // `card` owned by `owner` (the user by default), stamped now on the server clock.
    std::shared_ptr<CardResponse> Owned(std::shared_ptr<CardResponse> card, std::string owner = {});
    std::shared_ptr<PackResponse> OwnedPack(std::string id, std::string owner = {});

    // Serves the user's owned cards, and their records at the one bulk read
    // of all their ids.
    void ServeOwnedCards(const CardList& cards);
    void ServeOwnedPacks(const PackList& packs);
    // The ids of the cards `manager`'s cached list holds, without reading; none without a list.
    static std::vector<std::string> Listed(const InventoryManager& manager);

    std::size_t OwnedCardReads() const { return Calls(GET_CARD_BY_OWNER_PATH + Me()); }
    std::size_t OwnedPackReads() const { return Calls(GET_PACK_BY_OWNER_PATH + Me()); }
};

}  // namespace test_kit::inventory
