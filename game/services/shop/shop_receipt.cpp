#include "game/services/shop/shop_receipt.h"

#include <exception>
#include <memory>
#include <optional>

#include "common/json/json_reader.h"
#include "common/logging/logger.h"
#include "common/reflection/class_desc.h"

namespace game::services::shop {
namespace {

// The reader's view of a receipt; optional, so a missing payload is told
// from an empty one.
struct ReceiptJson : common::reflection::Described {
    std::optional<std::string> Payload;

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& d = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<ReceiptJson>("ShopReceipt")
                .DataContract()
                .Member<&ReceiptJson::Payload>("Payload", "Payload")
                .Build());
        return d;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace

ShopReceipt ReadShopReceipt(std::string_view text) {
    std::shared_ptr<ReceiptJson> read;
    try {
        read = common::json::Deserializer::Deserialize<ReceiptJson>(text);
    } catch (const std::exception&) {
        read = nullptr;
    }
    if (!read || !read->Payload) {
        // The receipt itself stays out of the log: it identifies a purchase.
        common::logging::Logger::LogWarning("The store receipt holds no payload; the purchase is sent without one");
        return {};
    }
    return ShopReceipt{std::move(*read->Payload)};
}

}  // namespace game::services::shop
