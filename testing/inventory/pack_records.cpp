/*
 * Makes pack records with just enough design to be named, and the currency resources that can be
 * added to them.
 */
#include "testing/inventory/pack_records.h"

namespace test_kit::inventory {

std::string GetPackPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_PACK_PATH, ids);
}

std::shared_ptr<PackResponse> Pack(std::string id) {
    auto pack = std::make_shared<PackResponse>();
    // The id is copied, not moved, because both keys below are built from it: "p1" gives "p1/name"
    // and "p1/description".
    pack->Identifier = id;
    pack->Design = std::make_shared<::Message::Services::InventoryItem::PackDesign>();
    pack->Design->Name = std::make_shared<::Message::Shared::TranslationLink>();
    pack->Design->Name->Key = id + "/name";
    pack->Design->Description = std::make_shared<::Message::Shared::TranslationLink>();
    pack->Design->Description->Key = id + "/description";
    return pack;
}

std::shared_ptr<PackResources> Resource(::Enum::Services::GameAccount::PaymentCurrencyType type,
                                        std::uint32_t amount, bool conditioned) {
    auto resource = std::make_shared<PackResources>();
    resource->Type = type;
    resource->Amount = amount;
    // Without a condition the list stays null. With one, it holds a single condition left as
    // constructed.
    if (conditioned) {
        resource->Conditions =
            std::make_shared<std::vector<std::shared_ptr<::Message::Shared::GeneralCondition>>>(
                1, std::make_shared<::Message::Shared::GeneralCondition>());
    }
    return resource;
}

void AddResource(PackResponse& pack, std::shared_ptr<PackResources> resource) {
    // Pack leaves Resources unset, so the first resource has to create the list.
    if (!pack.Resources)
        pack.Resources = std::make_shared<std::vector<std::shared_ptr<PackResources>>>();
    pack.Resources->push_back(std::move(resource));
}

}  // namespace test_kit::inventory
