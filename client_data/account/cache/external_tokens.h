#pragma once
// Which of the account platform's external items (tokens) are still to be
// used: an item's JSON data marks it used with "consumed": true. Data that
// is missing, not JSON or not a JSON object marks nothing, so such an item
// counts as not consumed.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/messages/vkd_account/account.h"

namespace client_data::account {

// Whether `data` reads as a JSON object whose "consumed" is true. Never throws.
bool ExternalItemConsumed(std::string_view data);
bool ExternalItemConsumed(const std::optional<std::string>& data);

// The items of `items` not consumed; null items and a null list count nothing.
std::size_t UnconsumedExternalItemCount(
    const std::shared_ptr<std::vector<std::shared_ptr<Message::Services::VKDAccount::ExternalItemResponse>>>& items);

}  // namespace client_data::account
