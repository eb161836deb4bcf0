#pragma once
// The body of every push: the JSON text of a message of a numbered push type,
// the users to receive it and the queue settings the senders choose. Written
// from the descriptions, members left out while they hold their defaults.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"

namespace network::core::push {

class PushRequestQueue : public message::NetworkResponse {
public:
    common::reflection::Array<std::optional<std::string>> Identifiers;  // "identifiers"
    std::int32_t MaxCount = 0;                                          // "maxcount"
    std::int32_t MaxLifetimeMinutes = 0;                                // "maxlifetimeminutes"

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class PushRequest : public message::NetworkRequest {
public:
    static constexpr std::string_view USER_IDS_ID = "userids";
    static constexpr std::string_view MESSAGE_TYPE_ID = "messagetype";
    static constexpr std::string_view MESSAGE_ID = "message";
    static constexpr std::string_view QUEUE_ID = "queue";

    common::reflection::Array<std::optional<std::string>> UserIds;  // who receives it
    std::int32_t MessageType = 0;                                    // the push type number (push_types.h)
    std::optional<std::string> Message;                              // JSON text of the message
    std::shared_ptr<PushRequestQueue> Queue;                         // may be absent

    PushRequest() = default;

    // The same push for other users: type, message and the queue object
    // itself; no patch operations.
    std::shared_ptr<PushRequest> Copy(common::reflection::Array<std::optional<std::string>> userIds) const;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace network::core::push
