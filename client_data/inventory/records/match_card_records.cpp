/*
 * Copies the name and value pairs of a response message into a new shared list of const pairs that
 * holds its own texts.
 */
#include "client_data/inventory/records/match_card_records.h"

namespace client_data::inventory {

MatchCardEffectDataContainer::NameValuePairs MatchCardEffectDataContainer::NameValuePairsFromResponse(
    const ::common::reflection::Array<
        std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectValues::NameValuePair>>& pairs) {
    // An absent array stays null while an empty one gives an empty list, so callers can tell them
    // apart.
    if (!pairs) return nullptr;
    std::vector<NameValuePair> result;
    result.reserve(pairs->size());
    for (const auto& pair : *pairs) {
        // A null entry still takes its place, so the result keeps the length and order of the
        // input.
        if (!pair) {
            result.emplace_back(std::string(), 0.0f);
            continue;
        }
        result.emplace_back(pair->Name.value_or(std::string()), static_cast<float>(pair->Value));
    }
    return std::make_shared<const std::vector<NameValuePair>>(std::move(result));
}

}  // namespace client_data::inventory
