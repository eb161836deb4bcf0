/*
 * Puts a signed-in user around every inventory test and turns plain card and pack records into
 * ones that user owns, ready for the loopback service to answer with. TearDown drops the stored
 * manager and the identifier before the base fixture goes down, and empties the two static maps
 * after it. Listed looks only at what a manager has cached.
 */
#include "testing/inventory/inventory_fixture.h"

namespace test_kit::inventory {

void InventoryTest::SetUp() {
    CachedDataTest::SetUp();
    ::client_data::callbacks::MyIdentifier::Set(Me());
}

void InventoryTest::TearDown() {
    InventoryManager::MyInventory(nullptr);
    ::client_data::callbacks::MyIdentifier::Clear();
    CachedDataTest::TearDown();
    player_data::EmptyMap(InventoryManager::Cards());
    player_data::EmptyMap(InventoryManager::CardPacks());
}

std::shared_ptr<InventoryTest::InventoryManager> InventoryTest::SignIn() {
    auto manager = std::make_shared<InventoryManager>(Me());
    InventoryManager::MyInventory(manager);
    return manager;
}

std::shared_ptr<CardResponse> InventoryTest::Owned(std::shared_ptr<CardResponse> card,
                                                   std::string owner) {
    // An empty `owner` means the user, so this can't make a card with no owner. The caller's own
    // record is changed and handed back, not a copy.
    card->Owner = owner.empty() ? Me() : std::move(owner);
    card->Timestamp = network::core::time::ServerTime::UtcNow();
    return card;
}

std::shared_ptr<PackResponse> InventoryTest::OwnedPack(std::string id, std::string owner) {
    auto pack = Pack(Id(id));
    pack->Owner = owner.empty() ? Me() : std::move(owner);
    pack->Timestamp = network::core::time::ServerTime::UtcNow();
    return pack;
}

void InventoryTest::ServeOwnedCards(const CardList& cards) {
    service.Route(GET_CARD_BY_OWNER_PATH + Me(), player_data::Answer(cards));
    std::vector<std::string> ids;
    // Each card must have an Identifier, as it is dereferenced unchecked.
    for (const auto& card : cards) ids.push_back(*card->Identifier);
    // Without cards there are no ids to build a bulk path from, so only the owner read is served,
    // with an empty list.
    if (!ids.empty())
        service.Route(GetCardPath(ids), player_data::Answer(cards));
}

void InventoryTest::ServeOwnedPacks(const PackList& packs) {
    service.Route(GET_PACK_BY_OWNER_PATH + Me(), player_data::Answer(packs));
}

std::vector<std::string> InventoryTest::Listed(const InventoryManager& manager) {
    InventoryManager::OwnedCardData::OwnerResponsePtr held;
    std::vector<std::string> ids;
    if (!manager.OwnedCards()->TryGetCachedResponse(held) || !held->owned)
        return ids;
    // A card without an id is listed as "-", so the result has one entry for each card.
    for (const auto& card : *held->owned) ids.push_back(card->GetIdentifier().value_or("-"));
    return ids;
}

}  // namespace test_kit::inventory
