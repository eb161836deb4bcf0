#pragma once
// The record read from a store receipt's JSON text: the payload the purchase
// request hands on to the server.

#include <string>
#include <string_view>

namespace game::services::shop {

struct ShopReceipt {
    std::string Payload;

    friend bool operator==(const ShopReceipt&, const ShopReceipt&) = default;
};

// The receipt of `text`. A text that is not JSON, or has no text "Payload",
// gives an empty payload and one WARNING line; nothing is thrown.
ShopReceipt ReadShopReceipt(std::string_view text);

}  // namespace game::services::shop
