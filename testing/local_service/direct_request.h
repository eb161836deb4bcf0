#pragma once
// A request sent to a local world's service as from any client of the
// account, past the client's own checks (a record of another account, a
// price the client would not send).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/json/serializer.h"
#include "network/core/message/network_message.h"
#include "testing/local_service/local_world.h"

namespace test_kit::local_service {

// The HTTP status, or the service's own code above 600.
inline int SendDirect(LocalWorld& world, const std::string& method, const std::string& target, std::string body = "") {
    tools::local_service::Request sent;
    sent.method = method;
    sent.target = target;
    sent.body = std::move(body);
    sent.headers.push_back({"Authorization", "Bearer " + world.Service().TokenFor(world.Account(), false)});
    const auto answer = world.Service().Dispatcher().Dispatch(sent);
    for (const auto& header : answer.headers)
        if (header.name == "KLD-Status") return std::stoi(header.value);
    return answer.status;
}

// The body of a call that takes one request.
template <class Request>
std::string BodyOf(std::shared_ptr<Request> request) {
    return common::json::Serializer::Serialize(::network::core::message::NetworkMessage<Request>(
        std::make_shared<std::vector<std::shared_ptr<Request>>>(1, std::move(request))));
}

}  // namespace test_kit::local_service
