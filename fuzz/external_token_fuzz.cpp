// Reads any text as an external item's JSON data, as the account platform
// sends it. Nothing may crash or throw, and the answer must not depend on
// how often or from which copy the text is read; an item read as consumed
// must say "consumed" somewhere in its text (or spell the key with an
// escape, which a JSON text may do), and its count is then 0.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/account/cache/external_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool consumed = client_data::account::ExternalItemConsumed(std::string_view(text));
    const std::string copy = text;
    if (client_data::account::ExternalItemConsumed(std::string_view(copy)) != consumed) std::abort();
    if (consumed && text.find("consumed") == std::string::npos && text.find('\\') == std::string::npos) std::abort();

    auto items = std::make_shared<std::vector<std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>>>();
    auto item = std::make_shared<Message::Services::VKDAccount::ExternalItemResponse>();
    item->JsonData = text;
    items->push_back(item);
    if (client_data::account::UnconsumedExternalItemCount(items) != (consumed ? 0U : 1U)) std::abort();
    return 0;
}
