#pragma once
// Pack records as the inventory-item service sends them, their currency
// resources, and the paths of their reads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/core/enums/game_account.h"
#include "network/core/messages/shared.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/player_data/service_texts.h"

namespace test_kit::inventory {

using PackResponse = ::Message::Services::InventoryItem::PackResponse;
using PackList = std::vector<std::shared_ptr<PackResponse>>;
using PackResources = ::Message::Services::InventoryItem::PackResources;

inline const std::string GET_PACK_PATH = "/api/inventoryitem/getpack/";

// The pack reads of `ids` in one call.
inline std::string GetPackPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_PACK_PATH, ids);
}

// A pack with a design named by the keys "<id>/name" and "<id>/description"
// and nothing in it.
inline std::shared_ptr<PackResponse> Pack(std::string id) {
    auto pack = std::make_shared<PackResponse>();
    pack->Identifier = id;
    pack->Design = std::make_shared<::Message::Services::InventoryItem::PackDesign>();
    pack->Design->Name = std::make_shared<::Message::Shared::TranslationLink>();
    pack->Design->Name->Key = id + "/name";
    pack->Design->Description = std::make_shared<::Message::Shared::TranslationLink>();
    pack->Design->Description->Key = id + "/description";
    return pack;
}

// `amount` of `type`, under one condition when `conditioned`.
inline std::shared_ptr<PackResources> Resource(
    ::Enum::Services::GameAccount::PaymentCurrencyType type, std::uint32_t amount,
    bool conditioned = false) {
    auto resource = std::make_shared<PackResources>();
    resource->Type = type;
    resource->Amount = amount;
    if (conditioned) {
        resource->Conditions =
            std::make_shared<std::vector<std::shared_ptr<::Message::Shared::GeneralCondition>>>(
                1, std::make_shared<::Message::Shared::GeneralCondition>());
    }
    return resource;
}

inline void AddResource(PackResponse& pack, std::shared_ptr<PackResources> resource) {
    if (!pack.Resources)
        pack.Resources = std::make_shared<std::vector<std::shared_ptr<PackResources>>>();
    pack.Resources->push_back(std::move(resource));
}

}  // namespace test_kit::inventory
