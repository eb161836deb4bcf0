#pragma once
// Where a call of a routing class goes on its service, from the service's
// root: "/" + the route + "/" + the call's name in lower case, as the
// generated calls send it ("/api/config/ping"). Calls with ids or an id add
// "/" and the ids after it. For the services' stand-ins, so they answer the
// paths the routings use without writing them again.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace network::routing {

// Raises std::invalid_argument when R has no call `call`.
template <class R>
std::string CallPath(std::string_view call) {
    if (std::find(R::CALL_NAMES.begin(), R::CALL_NAMES.end(), call) == R::CALL_NAMES.end())
        throw std::invalid_argument(std::string(R::kClassName) + " has no call " + std::string(call));
    std::string path = "/";
    path += R::kRoute;
    path += '/';
    for (char c : call) path += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return path;
}

}  // namespace network::routing
