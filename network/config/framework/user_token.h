#pragma once
// What the document accessors read of the signed-in user's access token: its
// A/B tags, the constant tags and the token itself.

#include <optional>
#include <string>
#include <utility>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace network::config::framework::detail {

using StatusAndText = std::pair<network::core::status::RequestStatus, std::optional<std::string>>;

// The access token's A/B tags with the flow's own tag (the constant tags
// when the token cannot be had); the status is a success.
platform::async::Task<StatusAndText> UserTagsAsync();
// The constant A/B tags joined by ";", none when there are none. Never waits.
std::optional<std::string> ConstantTags();
// The signed-in user's access token, or the failing status of reading it.
platform::async::Task<StatusAndText> UserTokenAsync();

}  // namespace network::config::framework::detail
