// Any bytes as a store receipt: the reader never throws and always gives a
// payload text (empty when the receipt holds none). A crash or an escaping
// error is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/services/shop/shop_receipt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::services::shop::ShopReceipt receipt = game::services::shop::ReadShopReceipt(text);
    // The payload is a copy out of the text's values, never more than the text.
    if (receipt.Payload.size() > size) __builtin_trap();
    return 0;
}
