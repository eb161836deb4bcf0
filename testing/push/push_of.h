#pragma once
// A push of one message as the push server sends it: the type's number and
// the message's JSON text.

#include <cstdint>

#include "common/json/serializer.h"
#include "network/core/push/push_request.h"
#include "network/core/push/push_types.h"

namespace test_kit::push {

template <class M>
network::core::push::PushRequest PushOf(network::core::push::PushType type, const M& message) {
    network::core::push::PushRequest request;
    request.MessageType = static_cast<std::int32_t>(type);
    request.Message = common::json::Serializer::Serialize(message);
    return request;
}

}  // namespace test_kit::push
