#include "client_data/account/cache/external_tokens.h"

#include <exception>

#include "common/json/json_tokenizer.h"

namespace client_data::account {

bool ExternalItemConsumed(std::string_view data) {
    // The tree also lists the objects inside a top-level array: only a text
    // that opens as an object is the item's own record.
    const std::size_t first = data.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || data[first] != '{') return false;
    try {
        const auto tree = common::json::DeserializationObject::Create(data);
        // Only a text that is one object says anything about the item.
        if (tree.Objects().size() != 1 || tree.Objects().front().object == nullptr) return false;
        bool consumed = false;
        // A key given twice counts as its last value, as a JSON reader takes it.
        for (const auto& member : tree.Objects().front().object->Members) {
            if (member.Name == "consumed") {
                consumed = member.Value.kind == common::json::NodeValue::Kind::Text && member.Value.text == "true";
            }
        }
        return consumed;
    } catch (const std::exception&) {
        return false;
    }
}

bool ExternalItemConsumed(const std::optional<std::string>& data) {
    return data.has_value() && ExternalItemConsumed(std::string_view(*data));
}

std::size_t UnconsumedExternalItemCount(
    const std::shared_ptr<std::vector<std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>>>& items) {
    if (!items) return 0;
    std::size_t count = 0;
    for (const auto& item : *items) {
        if (item && !ExternalItemConsumed(item->JsonData)) ++count;
    }
    return count;
}

}  // namespace client_data::account
